/*
 * Names one per-user options file by plain concatenation, adding no separator.
 */
#include "platform/files/jw_bridge_options.h"

#include "platform/files/user_folders.h"

namespace platform {

std::string jw_bridge_options_file() { return user_config_folder() + "Jwbridge32.INI"; }

}  // namespace platform
