// Filling the host callback table at start-up.
#pragma once

#include "main/host/table/xproc.h"

// Stores the address of every built service into its slot and returns the
// table (null for a null table): first the host's own slots and those of the
// layers below it, then the slots of each registered filler in the order
// they were registered.  Slots of services not built yet stay as they are
// (null in a fresh table).
Xproc* host_fill_callback_table(Xproc* table);

// Only the slots of the host and the layers below it.
Xproc* host_fill_own_slots(Xproc* table);

// A layer above the host (the shell, the built-in commands, the file
// services, printing) fills the slots of its services with a filler it
// registers before the host starts.  Registering a filler twice keeps one.
using HostTableFiller = void (*)(Xproc* table);
void host_add_table_filler(HostTableFiller filler);
void host_remove_table_filler(HostTableFiller filler);
