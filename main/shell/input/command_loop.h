// The second half of start-up and the program's top-level command loop.
// The view's first paint posts the start command once; its handler
// finishes start-up (snap bar, information sheet and pop-up bar from the
// settings, start drawing, start command) and then waits for input, finds
// the screen zone of each event and hands it to that zone's handler until
// the exit is requested.  Then it writes the bars' settings back and asks
// the main window to close.
#pragma once

// The start command (32771): start-up tail and loop; returns when the
// program ends.
void command_loop_run();
// The start-up tail alone (the loop's first part).
void command_loop_start_tail();
// The loop alone, and what it writes when it ends.
void command_loop_body();
void command_loop_write_bar_settings();

// 1 while the loop waits for input with no command running.
bool command_loop_waiting();
void command_loop_set_waiting(bool waiting);

// The information sheet's size mode (0..4, setting INFO_MODE) and its size
// in text cells (columns x rows) for a mode; another mode counts as 3.
int command_loop_info_mode();
void command_loop_set_info_mode(int mode);
void info_sheet_cells(int mode, int& columns, int& rows);

// The undo run number of this run (100002..999964).
int command_loop_undo_run_number();
// A run number for a random value r in [0, 1).
int undo_run_number_for(double r);
// The version fraction the plug-in check uses (the version modulo 100).
double command_loop_version_fraction();
