#include "platform/net/fetch_area.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/files/owned_files.h"

namespace platform {
namespace {

constexpr const char* kFetchAreaLock = ".lock";
// An area without its lock file is one whose run was killed while making
// it, or one being made right now: only an old one is taken for left.
constexpr std::time_t kFetchAreaUnlockedAge = 3600;

// An area of a run that ended without removing it: our own folder (not a
// link), whose lock file is there and not held, or is missing in an old one.
bool fetch_area_left(const std::string& folder)
{
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    const std::string lock = folder + "/" + kFetchAreaLock;
    const int fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::time(nullptr) - st.st_mtime > kFetchAreaUnlockedAge;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

}  // namespace

std::string FetchArea::base_folder()
{
    const char* env = std::getenv("TMPDIR");
    std::string base = env != nullptr && env[0] == '/' ? env : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

int FetchArea::sweep(std::string_view prefix)
{
    if (prefix.empty() || prefix.find('/') != std::string_view::npos) return 0;
    const std::string base = base_folder();
    DIR* d = ::opendir(base.c_str());
    if (d == nullptr) return 0;
    std::vector<std::string> left;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string folder = base + "/" + name;
        if (fetch_area_left(folder)) left.push_back(folder);
    }
    ::closedir(d);
    int removed = 0;
    for (const std::string& folder : left) {
        FileIdentity id;
        if (!entry_identity(folder, id)) continue;
        if (remove_folder_tree(folder, true, true, &id) == TreeRemoval::Done) ++removed;
    }
    return removed;
}

bool FetchArea::make(std::string_view prefix)
{
    remove();
    if (prefix.empty() || prefix.find('/') != std::string_view::npos) return false;
    sweep(prefix);
    const std::string folder = create_unique_folder(base_folder(), prefix);
    if (folder.empty()) return false;
    // The lock is taken under another name and then named: a sweep of
    // another run never sees a lock file that is not yet held.
    const std::string taking = folder + "/.lock-taking";
    const int fd = ::open(taking.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        std::rename(taking.c_str(), (folder + "/" + kFetchAreaLock).c_str()) != 0) {
        if (fd >= 0) ::close(fd);
        remove_folder_tree(folder, true, true);
        return false;
    }
    lock_fd_ = fd;
    folder_ = folder + "/";
    return true;
}

void FetchArea::remove()
{
    if (!folder_.empty()) remove_folder_tree(folder_.substr(0, folder_.size() - 1), true, true);
    folder_.clear();
    if (lock_fd_ >= 0) ::close(lock_fd_);
    lock_fd_ = -1;
}

}  // namespace platform
