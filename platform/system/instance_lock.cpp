/*
 * Implements the shared and exclusive locks with flock on a descriptor that the object keeps open;
 * closing that descriptor gives the lock up.
 */
#include "platform/system/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/files/user_folders.h"

namespace platform {

std::string running_lock_path() { return user_config_folder() + "running.lock"; }

bool InstanceLock::take(const std::string& path, int how)
{
    // An object holds at most one lock. The old one goes first, so a failed attempt leaves nothing
    // held.
    release();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (::flock(fd, how | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool InstanceLock::hold_shared(const std::string& path) { return take(path, LOCK_SH); }

bool InstanceLock::try_exclusive(const std::string& path) { return take(path, LOCK_EX); }

void InstanceLock::release()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
