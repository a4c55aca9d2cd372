// The two ways the file manager's panels let the user pick a folder: the
// open-file dialog, of whose choice only the folder (and extension) is
// used, and a panel of twelve remembered folders.
#pragma once

// Before the call the caller puts the start folder into sel_folder and an
// extension into sel_ext; returns 1 when a file was chosen in the dialog
// (sel_folder, sel_file and sel_ext then hold its parts), else 0.  The
// three texts are written to the running command's settings file as
// SEL_D_STRING, SEL_F_STRING and SEL_EX_STRING in either case.  The dialog
// is the select dialog of the table (slot 360); without it nothing is
// chosen.
int file_manager_choose_folder();

// The panel of remembered folders with its top-left corner at the screen
// position: takes the caller's folder host string (owned; null counts as
// "A:\") and returns the host string to keep in its place: the chosen
// memory after a left click outside the panel, the folder unchanged after a
// right click.  The memories ("mem_num", "mem_char[0]" .. "mem_char[11]")
// live in the settings file and section given (null: the running
// command's), and edits of them are kept either way.
char* folder_memories_panel(char* folder, int x, int y, const char* settings_file, const char* section);
