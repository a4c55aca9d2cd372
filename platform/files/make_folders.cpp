/*
 * Creates a folder path one prefix at a time, parents first, ignoring single mkdir results and
 * judging only whether the folder finally exists.
 */
#include "platform/files/make_folders.h"

#include <string>
#include <sys/stat.h>

#include "platform/files/file_system.h"

namespace platform {

bool make_folders(std::string_view posix_folder, unsigned mode)
{
    std::string path(posix_folder);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty()) return false;
    // For "/a/b" this makes "/a", then "/a/b".
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        ::mkdir(path.substr(0, i).c_str(), static_cast<mode_t>(mode));
    }
    return is_directory(path);
}

}  // namespace platform
