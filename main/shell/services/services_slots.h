// The shell's small services in the callback table (path parts, the
// attribute stack, deleting a primitive, text parameter sets), and the
// hooks through which the host reads text parameter sets.
#pragma once

#include "main/host/table/xproc.h"

void services_fill_callback_slots(Xproc* t);
void services_install_hooks();
