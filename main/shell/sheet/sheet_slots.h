// The information sheet and its pickers in the callback table, and the
// sheet's drawing as the host's hook.
#pragma once

#include "main/host/table/xproc.h"

void sheet_fill_callback_slots(Xproc* t);
void sheet_install_hooks();
