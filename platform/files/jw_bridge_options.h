// The options file of the JW-CAD converter library, which the program's
// settings page writes and the library reads: one per-user file (never a
// shared temporary folder, where another user could plant it).
#pragma once

#include <string>

namespace platform {

// user_config_folder() + "Jwbridge32.INI" (a POSIX path).
std::string jw_bridge_options_file();

}  // namespace platform
