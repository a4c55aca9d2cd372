// Making folders for the per-user copies of settings and data.
#pragma once

#include <string_view>

namespace platform {

// Makes the folder and its missing parents (mode 0700 for the ones made,
// or the mode given less the process's umask); true when the folder exists
// afterwards.
bool make_folders(std::string_view posix_folder, unsigned mode = 0700);

}  // namespace platform
