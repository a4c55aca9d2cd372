/*
 * Reads regular files at given offsets, and replaces files so that the target changes only once
 * the new contents are complete. InputFile fixes the size when it opens and keeps reads within it.
 * ReplacingFile writes to a temporary file in the target's folder; commit flushes it and renames
 * it over the target, while abort, also run by the destructor, deletes it. Both keep the errno of
 * a failure in error_, and opening either again first gives up what it held.
 */
#include "platform/storage/stream_files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Shared by all ReplacingFile objects of the process, so that two opens of one target in the same
// second still get different temporary names.
std::atomic<unsigned> g_counter{0};

}  // namespace

InputFile::~InputFile() { close(); }

bool InputFile::open(std::string_view posix_path)
{
    close();
    error_ = 0;
    const std::string path(posix_path);
    // O_NONBLOCK: a pipe is not waited for; it is refused below.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    struct stat st;
    // Asked of the descriptor and not the path, so type and size belong to the very file that was
    // opened even if the path is replaced meanwhile.
    if (::fstat(fd_, &st) != 0) {
        error_ = errno;
        close();
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close();
        return false;
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
    return true;
}

// Returns the bytes read, 0 from the end onwards and -1 on an error. Fewer than n come back at the
// end of the file, or when it has shrunk since it was opened.
long long InputFile::read_at(std::uint64_t offset, void* out, std::size_t n)
{
    if (fd_ < 0) {
        error_ = EBADF;
        return -1;
    }
    // Never past the size the file had when it was opened.
    if (offset >= size_) return 0;
    // With a size of 1000, asking for 200 bytes at 900 gives 100. Subtracting avoids offset + n,
    // which could overflow.
    if (n > size_ - offset) n = static_cast<std::size_t>(size_ - offset);
    std::size_t done = 0;
    auto* p = static_cast<unsigned char*>(out);
    while (done < n) {
        const ssize_t r = ::pread(fd_, p + done, n - done, static_cast<off_t>(offset + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return -1;
        }
        if (r == 0) break;
        done += static_cast<std::size_t>(r);
    }
    return static_cast<long long>(done);
}

// Leaves error_ alone, because open calls this after storing the reason for a failure.
void InputFile::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

ReplacingFile::~ReplacingFile() { abort(); }

bool ReplacingFile::open(std::string_view posix_target)
{
    abort();
    error_ = 0;
    std::string target(posix_target);
    if (target.empty() || target.back() == '/') {
        error_ = EISDIR;
        return false;
    }
    struct stat lst;
    // A rename replaces a link itself, not the file it points to, so the link is resolved and the
    // real file becomes the target.
    if (::lstat(target.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        if (char* real = ::realpath(target.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode)) {
            error_ = EISDIR;
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            error_ = EINVAL;
            return false;
        }
        // A rename needs rights on the folder only; without this check a write-protected file
        // would be replaced.
        if (::access(target.c_str(), W_OK) != 0) {
            error_ = EACCES;
            return false;
        }
    }
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".%ld.%u.%lx.tmp", static_cast<long>(::getpid()), g_counter.fetch_add(1),
                      static_cast<unsigned long>(std::time(nullptr)));
        // For plans/a.gyz the name is plans/.a.gyz. followed by process id, counter and time. The
        // same folder matters because rename cannot move a file to another file system.
        temp_ = folder + "." + base + suffix;
        // O_EXCL refuses a name that exists, so no other file is overwritten; only that error
        // leads to another attempt, with the next counter value.
        fd_ = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        error_ = errno;
        temp_.clear();
        return false;
    }
    // The new file takes over the old one's permission bits, which the rename would otherwise
    // lose.
    if (exists) ::fchmod(fd_, st.st_mode & 07777);
    target_ = target;
    return true;
}

// Pieces may come in any order, so a head at offset 0 can follow the data after it. On failure
// part of the data may be written, but only to the temporary file.
bool ReplacingFile::write_at(std::uint64_t offset, const void* data, std::size_t n)
{
    if (fd_ < 0) {
        error_ = EBADF;
        return false;
    }
    const auto* p = static_cast<const unsigned char*>(data);
    // Large buffers go in pieces of 1 MiB: one write of tens of megabytes
    // costs the kernel several times what the same bytes cost in pieces.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = ::pwrite(fd_, p + done, std::min(n - done, kPiece), static_cast<off_t>(offset + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        done += static_cast<std::size_t>(r);
    }
    return true;
}

bool ReplacingFile::commit()
{
    if (fd_ < 0) {
        error_ = EBADF;
        return false;
    }
    // Flushed before the rename, or a crash could leave the target's name on contents that never
    // reached the disk.
    bool ok = ::fsync(fd_) == 0;
    if (!ok) error_ = errno;
    if (::close(fd_) != 0 && ok) {
        error_ = errno;
        ok = false;
    }
    // Cleared even when close failed, so that abort does not close the number again after it may
    // have been reused.
    fd_ = -1;
    if (ok && ::rename(temp_.c_str(), target_.c_str()) != 0) {
        error_ = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    temp_.clear();
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target_.substr(0, slash + 1);
    // Flushing the folder makes the rename itself last through a crash. The outcome is not
    // reported, as the target has been replaced by then.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// Does nothing after a commit, which leaves no descriptor and no temporary name, so the destructor
// can call it in every state.
void ReplacingFile::abort()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

}  // namespace platform
