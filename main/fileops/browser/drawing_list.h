// The program's own full-screen list of the drawings of one folder (slot
// 518, and the file manager J37): open a drawing, register the current
// drawing under a listed or typed name, delete a file, edit comments, sort,
// preview and copy the list to the clipboard.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// Flags: bit 0 opening allowed, bit 1 registering allowed, bit 2 the
// list-first check box, bit 3 (with 0) the read-settings check box, bit 4
// (with 1) the embed-settings check box.  The folder defaults to the home
// folder; ".GYP" or ".GYW" at the end of `file` chooses the kind.  On
// return the host state's selected folder, extension and name (without
// extension, empty when cancelled) tell what was chosen.  Always 1.
int file_list_drawings(ZumenRecord* z, int flags, const char* folder, const char* file, const char* title,
                       int unused1, int unused2);
// Slot 518 with the settings file and section of the running command.
int file_list_drawings_slot(ZumenRecord* z, int flags, const char* folder, const char* file, const char* title,
                            int unused1, int unused2);

// The list-first switch of this run ("優先"): J37 goes straight to the list.
int& drawing_list_first_switch();
