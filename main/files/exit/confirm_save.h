// The save panel shown when the program is about to end (J40) or to be
// updated: with unsaved changes it offers to save the drawing (with the
// backup and the simultaneous copy), to edit its comment and to choose the
// drawing the next start opens.
#pragma once

#include <string>

// 1 to go on with ending, 0 to stay in the program.
int file_confirm_save();

// The save dialog behind "登録終了": starts at a stored path, gives the
// chosen stored path; false when cancelled.  The window's file dialog
// (which asks before a file is replaced) unless a test puts another here.
using ExitSaveDialog = bool (*)(const std::string& start_stored, std::string& chosen_stored);
ExitSaveDialog& exit_save_dialog();
