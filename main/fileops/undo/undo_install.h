// Puts the undo service and the file choosers into the program: the
// commands J111, J112, J203 and J204, and the slots 360, 471, 508 and 539
// of the callback table.  Called once before the host starts.
#pragma once

#include "main/host/table/xproc.h"

void files_undo_install();
// The table filler it registers.
void files_undo_fill_slots(Xproc* table);
