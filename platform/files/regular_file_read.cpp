#include "platform/files/regular_file_read.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <memory>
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

// Reads of more than this go through a buffer of this size, appended to
// the bytes (room for all of them made at once): a string resized to the
// file's size would first be filled with zeros, and a read into the fresh
// memory of a large string costs more than one into a buffer the cache
// holds and the copy from it.
constexpr std::size_t kRegularFileReadChunk = std::size_t{1} << 16;

// Reads up to want bytes into bytes (resized to what was read).
FileReadStatus read_into(int fd, std::size_t want, std::string& bytes)
{
    bytes.clear();
    std::unique_ptr<char[]> chunk;
    try {
        if (want <= kRegularFileReadChunk) {
            bytes.resize(want);
        } else {
            bytes.reserve(want);
            chunk = std::make_unique_for_overwrite<char[]>(kRegularFileReadChunk);
        }
    } catch (const std::bad_alloc&) {
        bytes = std::string();
        return FileReadStatus::kNoMemory;
    } catch (const std::length_error&) {
        bytes = std::string();
        return FileReadStatus::kNoMemory;
    }
    if (!chunk) {
        std::size_t got = 0;
        if (!read_bytes_into(fd, bytes.data(), want, &got)) {
            bytes = std::string();
            return FileReadStatus::kError;
        }
        bytes.resize(got);
        return FileReadStatus::kOk;
    }
    while (bytes.size() < want) {
        const std::size_t step = std::min(kRegularFileReadChunk, want - bytes.size());
        std::size_t got = 0;
        if (!read_bytes_into(fd, chunk.get(), step, &got)) {
            bytes = std::string();
            return FileReadStatus::kError;
        }
        bytes.append(chunk.get(), got);
        if (got < step) break;  // the file became shorter while it was read
    }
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
