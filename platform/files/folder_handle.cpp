/*
 * Holds one folder open as a descriptor and does the file work relative to it, so later calls keep
 * reaching the same folder even if its path is renamed or replaced. open must succeed first; until
 * then fd_ is negative and the file methods return false. Names pass is_single_name before they
 * reach a system call, which keeps them inside the folder. The object owns fd_ and closes it on
 * reopening or destruction.
 */
#include "platform/files/folder_handle.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// The zero byte matters because names are passed on through c_str(): "a", a zero byte and "b"
// would reach the system as plain "a".
bool is_single_name(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

FolderHandle::~FolderHandle()
{
    if (fd_ >= 0) ::close(fd_);
}

bool FolderHandle::open(const std::string& posix_folder)
{
    // The old folder is released before the new one is tried, so a failed open leaves the object
    // closed, not on its former folder.
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(posix_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd_ >= 0;
}

bool FolderHandle::exists(const std::string& name) const
{
    struct stat st;
    return fd_ >= 0 && is_single_name(name) && ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool FolderHandle::read(const std::string& name, std::string& bytes, uint64_t max) const
{
    bytes.clear();
    if (fd_ < 0 || !is_single_name(name)) return false;
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO; the S_ISREG
    // test below then rejects it.
    const int f = ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (f < 0) return false;
    struct stat st;
    // The type and size are taken from the opened descriptor, not the name, so they describe the
    // file that is read even if the name is replaced meanwhile. The limit is checked before memory
    // is reserved.
    bool ok = ::fstat(f, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= max;
    if (ok) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::read(f, &bytes[at], bytes.size() - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        bytes.resize(at);
    }
    ::close(f);
    if (!ok) bytes.clear();
    return ok;
}

bool FolderHandle::create(const std::string& name, const std::string& bytes, unsigned mode) const
{
    if (fd_ < 0 || !is_single_name(name)) return false;
    // The umask can still clear bits of mode.
    const int f = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           static_cast<mode_t>(mode));
    if (f < 0) return false;
    size_t at = 0;
    bool ok = true;
    while (at < bytes.size()) {
        const ssize_t n = ::write(f, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        at += static_cast<size_t>(n);
    }
    // close can report a write error that was delayed until then, so its result counts too.
    if (::close(f) != 0) ok = false;
    // O_EXCL made sure the name was new, so this removes no file that was there before the call.
    if (!ok) ::unlinkat(fd_, name.c_str(), 0);
    return ok;
}

bool FolderHandle::rename(const std::string& from, const std::string& to) const
{
    // An existing file under the new name is replaced in one step.
    return fd_ >= 0 && is_single_name(from) && is_single_name(to) &&
           ::renameat(fd_, from.c_str(), fd_, to.c_str()) == 0;
}

bool FolderHandle::remove(const std::string& name) const
{
    // With flags 0, unlinkat refuses a folder.
    return fd_ >= 0 && is_single_name(name) && ::unlinkat(fd_, name.c_str(), 0) == 0;
}

}  // namespace platform
