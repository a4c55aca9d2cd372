// Filling the host callback table at start-up.
#pragma once

#include "main/host/table/xproc.h"

// Stores the address of every built service into its slot and returns the
// table (null for a null table).  Slots of services not built yet stay as
// they are (null in a fresh table).
Xproc* host_fill_callback_table(Xproc* table);
