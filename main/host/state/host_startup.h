// Host start-up and shut-down: the view's creation builds the host core
// (Xval, Xproc, the current drawing, folders, every host setting, key tables,
// panel pictures, floating bars) and its destruction saves the settings and
// frees it all.
//
// Where files are: the folder settings file TOV_V3SS.INI and the system
// folder are read from the install tree (host_program_folder()); every
// settings file is written to the per-user copy (host_user_settings_folder()),
// which is made from the install tree the first time.  SYS_STRING names the
// system folder relative to the program folder; USER_STRING and UNDO_PATH
// name folders relative to the per-user folder, so that everything the
// program writes lands in the user's own copy.
#pragma once

#include <string>

// Builds the host core.  1 when all went well, 0 when one of the three
// panel pictures could not be loaded (after its message); it never stops
// early.  Call host_set_program_folder and host_set_user_settings_folder
// first (host_paths.h) unless the defaults fit.
int host_create_state();
// Saves (unless start-up failed or Shift is held) and frees what start-up
// made.  Xval and Xproc stay allocated: the view releases them afterwards
// (host_release_state).
void host_shutdown();

// The start-up-failed flag: set by a start-up that returned 0; the view may
// set it too.  Shut-down then saves nothing.
void host_set_startup_failed(bool failed);
bool host_startup_failed();

// Per-user files of this run (stored paths): the folder settings file and
// the mirror of the system folder that holds TOV_V3.INI and start.tvj.
const std::string& host_folder_settings_file();
const std::string& host_settings_folder();
