// The callback-table slots of the parameter panel, the widgets, value
// input and the calculator, and the start-up and shut-down hooks of their
// tables.
#pragma once

#include "main/host/table/xproc.h"

void panels_fill_callback_slots(Xproc* t);
void panels_install_hooks();
