// The standard file dialog as commands and plug-ins use it (slot 508) and
// the file selection driven by fields of the host state (slot 360).
//
// Paths in and out are stored paths (CP932, "Z:\home\..."); the dialog of
// platform/system/file_dialog.h shows POSIX folders.  Filters are
// "label|patterns|...||".
#pragma once

// Slot 508.  Modes: 1 open, 2 save (asks before replacing a file), 11 open
// with multiple selection (the files go to the host state's selected-file
// list), other values open.  With a settings key the start path is read
// from the settings file and section (default_text when missing) and the
// chosen path written back.  A required extension (with its dot) refuses
// any other file.  Returns the chosen path as a host string replacing the
// old one, or null (the old one freed) when nothing was chosen.
char* file_show_common_dialog(char* old_result, int mode, const char* title, const char* start_path,
                              const char* filter, const char* extension, const char* key,
                              const char* file, const char* section, const char* default_text);

// Slot 360: runs the dialog with the host state's file-selection fields
// (folder, name, extension, title, filter, mode; with sel_use_ini 1 the
// start values come from the running command's settings, keys
// SEL_D_STRING, SEL_F_STRING and SEL_EX_STRING).  sel_result becomes 1 with
// the chosen folder (ending in "\"), name and extension in the fields and
// the keys written back, or 2 when cancelled.  The filter is emptied and the
// mode reset to 0.  Returns 0.
int file_run_select_dialog();
