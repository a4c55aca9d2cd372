#include "platform/files/regular_file_read.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

FileReadStatus status_of_errno(int e)
{
    return e == ENOENT || e == ENOTDIR ? FileReadStatus::kMissing : FileReadStatus::kError;
}

// Opens the file and checks that it is a regular file; its size goes to
// *size.  O_NONBLOCK keeps the open of a pipe from waiting for a writer;
// it changes nothing for a regular file.
FileReadStatus open_regular(std::string_view posix_path, int* fd_out, std::uint64_t* size)
{
    *fd_out = -1;
    if (posix_path.empty()) return FileReadStatus::kMissing;
    const std::string path(posix_path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return status_of_errno(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return status_of_errno(e);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return FileReadStatus::kDirectory;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileReadStatus::kNotRegular;
    }
    *fd_out = fd;
    *size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    return FileReadStatus::kOk;
}

// Reads up to want bytes into the buffer; how many were read goes to *got.
bool read_bytes_into(int fd, char* buffer, std::size_t want, std::size_t* got)
{
    *got = 0;
    while (*got < want) {
        const ssize_t n = ::read(fd, buffer + *got, want - *got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;  // the file became shorter while it was read
        *got += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads up to want bytes into bytes (resized to what was read).
FileReadStatus read_into(int fd, std::size_t want, std::string& bytes)
{
    try {
        bytes.resize(want);
    } catch (const std::bad_alloc&) {
        bytes = std::string();
        return FileReadStatus::kNoMemory;
    } catch (const std::length_error&) {
        bytes = std::string();
        return FileReadStatus::kNoMemory;
    }
    std::size_t got = 0;
    if (!read_bytes_into(fd, bytes.data(), want, &got)) {
        bytes = std::string();
        return FileReadStatus::kError;
    }
    bytes.resize(got);
    return FileReadStatus::kOk;
}

}  // namespace

bool is_regular_file(std::string_view posix_path)
{
    const std::string path(posix_path);
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileReadStatus read_regular_file(std::string_view posix_path, std::uint64_t max_size,
                                 std::string& bytes)
{
    bytes.clear();
    int fd = -1;
    std::uint64_t size = 0;
    const FileReadStatus opened = open_regular(posix_path, &fd, &size);
    if (opened != FileReadStatus::kOk) return opened;
    const Fd guard(fd);
    if (size > max_size || size > std::numeric_limits<std::size_t>::max() / 2)
        return FileReadStatus::kTooLarge;
    return read_into(fd, static_cast<std::size_t>(size), bytes);
}

FileReadStatus read_regular_file_prefix(std::string_view posix_path, std::size_t count,
                                        std::string& bytes)
{
    bytes.clear();
    int fd = -1;
    std::uint64_t size = 0;
    const FileReadStatus opened = open_regular(posix_path, &fd, &size);
    if (opened != FileReadStatus::kOk) return opened;
    const Fd guard(fd);
    return read_into(fd, size < count ? static_cast<std::size_t>(size) : count, bytes);
}

FileReadStatus read_regular_file_words(std::string_view posix_path, std::uint64_t max_size,
                                       std::vector<std::int32_t>& words, std::size_t* size)
{
    words.clear();
    *size = 0;
    int fd = -1;
    std::uint64_t file_size = 0;
    const FileReadStatus opened = open_regular(posix_path, &fd, &file_size);
    if (opened != FileReadStatus::kOk) return opened;
    const Fd guard(fd);
    if (file_size > max_size || file_size > std::numeric_limits<std::size_t>::max() / 2)
        return FileReadStatus::kTooLarge;
    const std::size_t want = static_cast<std::size_t>(file_size);
    try {
        words.resize((want + 3) / 4);
    } catch (const std::bad_alloc&) {
        words = std::vector<std::int32_t>();
        return FileReadStatus::kNoMemory;
    }
    std::size_t got = 0;
    if (!read_bytes_into(fd, reinterpret_cast<char*>(words.data()), want, &got)) {
        words = std::vector<std::int32_t>();
        return FileReadStatus::kError;
    }
    words.resize((got + 3) / 4);
    *size = got;
    return FileReadStatus::kOk;
}

}  // namespace platform
