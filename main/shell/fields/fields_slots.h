// The ready-made panel fields in the callback table, and the hooks that
// keep their name tables over start-up and shut-down.
#pragma once

#include "main/host/table/xproc.h"

void fields_fill_callback_slots(Xproc* t);
void fields_install_hooks();
