#include "platform/files/canonical_path.h"

#include <cstdlib>
#include <unistd.h>

namespace platform {

std::string canonical_path(std::string_view posix_path)
{
    if (posix_path.empty() || posix_path.front() != '/') return {};
    std::string path(posix_path);
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return {};
    std::string canonical = real;
    std::free(real);
    return canonical;
}

std::string absolute_path(std::string_view posix_path)
{
    if (posix_path.empty()) return {};
    if (posix_path.front() == '/') return std::string(posix_path);
    char* cwd = ::getcwd(nullptr, 0);
    if (cwd == nullptr) return {};
    std::string path = cwd;
    std::free(cwd);
    if (path.empty() || path.back() != '/') path += '/';
    path += posix_path;
    return path;
}

bool path_is_inside(std::string_view canonical_path, std::string_view canonical_folder)
{
    if (canonical_folder.empty() || canonical_path.empty()) return false;
    std::string folder(canonical_folder);
    if (folder.back() != '/') folder += '/';
    return canonical_path.size() > folder.size() &&
           canonical_path.compare(0, folder.size(), folder) == 0;
}

}  // namespace platform
