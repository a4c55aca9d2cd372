// Opening and saving drawings for the user.  Every open and save of the
// program passes through file_open_drawing and file_save_drawing (slots 275
// and 276): the File menu, the command line and the start file, the
// overwrite-save command, the jump lists, the file manager and plug-ins.
// They ask before unsaved work is replaced, choose the format by the
// extension (asking when it is unknown), keep the backup ".BAK", ask about
// the unit of a Gyp file, reset the undo ring after an open and keep the
// drawing's name and the window title right.
//
// Results: 1 done, 0 failed, 200 cancelled by the user (callers end
// quietly).  Jump mode: -1 silent (no question, no backup, no jump-list
// entry, the drawing keeps its file name), 0 normal, other values register
// the file right after the current jump-list entry.  A call is interactive
// when it works on the current drawing with start index 0 and a jump mode
// other than -1.
#pragma once

#include "main/drawlib/store/zumen_record.h"

enum FileServiceResult : int {
    FILE_FAILED = 0,
    FILE_DONE = 1,
    FILE_CANCELLED = 200,
};

// Slot 275.  A start index above 0 merges the file's primitives from that
// index on.
int file_open_drawing(ZumenRecord* z, const char* path, int start, int jump_mode);
// Slot 276.  Gyp unit: -1.0 automatic.
int file_save_drawing(ZumenRecord* z, const char* path, int start, double gyp_unit, int jump_mode);

// Slot 278: mode 1 opens (the drawing takes control_text_read first), 0
// saves (control_text_write); other modes give 0.
int open_or_save_drawing(ZumenRecord* z, const char* path, int mode, int option, double value,
                         int flag);
// Slot 277: slot 278 on the current drawing with the prompt text as path
// and the mode and option of file_service_args; file_service_result := 0
// when done, -1 otherwise.
int open_or_save_by_state();

// Saves a copy into the simultaneous-write folder first (when that is on),
// then the file itself; the result is that of the main save.  A failed copy
// is told in the message line and does not stop the main save.
int file_save_with_dual_copy(ZumenRecord* z, const char* path, int start, double gyp_unit,
                             int jump_mode);
// The "参照" button beside the simultaneous-write folder: the folder chooser
// of the file manager; a chosen folder replaces dual_save_path_00.
int file_choose_dual_save_folder();
// Command J258: saves the current drawing over its own file.
void cmd_overwrite_save();

// Fills slots 275 to 278 of the table.
struct Xproc;
void open_save_fill_slots(Xproc* t);

// The jump list's registration of an opened (saved 0) or saved (saved 1)
// file, stamped with the time of that event; the list makes the returned
// entry its current one.  Left null until the jump lists are there; then
// nothing is registered.
using JumpListRegister = int (*)(const char* path, int jump_mode, int saved);
JumpListRegister& open_save_jump_list_register();
