// Where data lives: the read-only install tree (the program folder and its
// system folder) and a per-user writable copy under the XDG folders.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The user's home folder: $HOME, else the password database; without a
// trailing "/" ("/" when neither names one).
std::string home_folder();
// Folder of the running program (the executable's folder), with "/".
const std::string& program_folder();
// $XDG_CONFIG_HOME/quorvel/ (default ~/.config/quorvel/), made on demand
// (mode 0700, missing parents too).  A relative XDG variable is ignored.
std::string user_config_folder();
// $XDG_DATA_HOME/quorvel/ (default ~/.local/share/quorvel/), made on demand.
std::string user_data_folder();
// $XDG_CACHE_HOME/quorvel/ (default ~/.cache/quorvel/), made on demand.
std::string user_cache_folder();
// Folder for a shell folder name of the Windows registry ("Personal" or "My
// Documents", "Desktop", "My Pictures", "AppData", "Local AppData"; names
// ignore ASCII case), mapped to the XDG user folders (user-dirs.dirs, else
// ~/Documents, ~/Desktop, ~/Pictures) and to user_config_folder and
// user_data_folder.  Without a trailing "/", like the registry values; not
// created.  Empty when unknown.
std::string shell_folder(std::string_view name);
// Where the user keeps documents, to start new drawings and file choosers
// in: the XDG documents folder when it exists, else the home folder.  Ends
// in "/"; not created.
std::string documents_folder();

}  // namespace platform
