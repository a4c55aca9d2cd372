// Where the host finds and keeps things.  The application sets these before
// start-up; tests set them to a temporary install.
//
// - The program folder is the install tree (read-only): the folder settings
//   file TOV_V3SS.INI beside the program and the system folder below it are
//   read from there.
// - The user settings folder is the per-user writable copy
//   ($XDG_CONFIG_HOME/quorvel/): the folder settings file, the host settings
//   file TOV_V3.INI (in the mirror of the system folder) and the plug-ins'
//   own settings files are written there, copied from the install tree the
//   first time.
// - Plug-ins are loaded only from inside the plug-in folders.
#pragma once

#include <string>
#include <vector>

// POSIX folders, ending in "/".  An empty text restores the default.
void host_set_program_folder(const std::string& posix_folder);
const std::string& host_program_folder();
void host_set_user_settings_folder(const std::string& posix_folder);
const std::string& host_user_settings_folder();
// The folders plug-ins may be loaded from (default: the program folder and
// the per-user data folder's "plugins/"); kept in canonical form.
void host_set_plugin_folders(const std::vector<std::string>& posix_folders);
const std::vector<std::string>& host_plugin_folders();

// The start-up trace switch (set when DBG.TXT exists in the program folder).
void host_set_startup_trace(bool on);
bool host_startup_trace();

// The stored form of a POSIX folder ("Z:\...\"), ending in "\".
std::string host_stored_folder(const std::string& posix_folder);
// The per-user copy of a file of the install tree: the same path below the
// user settings folder when the file lies inside the program folder, else
// the file itself.  POSIX paths.
std::string host_user_copy_path(const std::string& posix_install_path);
// Makes sure the per-user copy exists: when it is missing and the install
// file exists, the install file is copied (the folders are made in any
// case).  Returns the per-user path.
std::string host_prepare_user_copy(const std::string& posix_install_path);
