#include "platform/files/canonical_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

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

bool file_target_inside(std::string_view posix_folder, std::string_view posix_target)
{
    const std::string folder = canonical_path(posix_folder);
    if (folder.empty() || posix_target.empty() || posix_target.front() != '/') return false;
    const std::string target(posix_target);
    struct stat st{};
    if (::stat(target.c_str(), &st) == 0) {
        // An existing name (a link is followed to what it names).
        if (!S_ISREG(st.st_mode)) return false;
        return path_is_inside(canonical_path(target), folder);
    }
    struct stat link{};
    if (::lstat(target.c_str(), &link) == 0) return false;  // a dangling link
    std::string parent = target;
    while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
    const size_t slash = parent.rfind('/');
    if (slash == std::string::npos) return false;
    const std::string name = parent.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return false;
    parent = slash == 0 ? std::string("/") : parent.substr(0, slash);
    const std::string holder = canonical_path(parent);
    return !holder.empty() && (holder == folder || path_is_inside(holder, folder));
}

}  // namespace platform
