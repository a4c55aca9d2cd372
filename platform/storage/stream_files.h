// Files read and written piece by piece at positions, for archives that
// seek: an ordinary file opened for reading, and a file written in place of
// another through a temporary file beside it, renamed over the target only
// when the whole file was written.  Failures keep the system's error number
// (errno) so that callers can tell a full disk from a missing folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// An ordinary file opened for reading (links followed; folders, devices,
// pipes and sockets refused).  Its size is the one it had when opened.
class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // False with error() set: ENOENT missing, EISDIR a folder, EINVAL not an
    // ordinary file, or the error of open().
    bool open(std::string_view posix_path);
    // Reads up to n bytes at the offset; the bytes read, or -1 with error().
    long long read_at(std::uint64_t offset, void* out, std::size_t n);
    std::uint64_t size() const { return size_; }
    int error() const { return error_; }
    void close();

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    int error_ = 0;
};

// A new content for a file: written into a temporary file beside the target
// (created exclusively), which commit() flushes to disk and renames over the
// target.  Until then the target is untouched; abort() or the destructor
// removes the temporary file.  A target that is a folder, a special file or
// a file we may not write is refused; a symbolic link is kept and the file
// it points to is replaced; a replaced file keeps its mode.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False with error() set: EISDIR, EINVAL (special file), EACCES
    // (read-only target or folder), ENOENT (no folder) ...
    bool open(std::string_view posix_target);
    // Writes n bytes at the offset; false with error() (ENOSPC, EFBIG ...).
    bool write_at(std::uint64_t offset, const void* data, std::size_t n);
    // Flushes, renames over the target and makes the rename durable; false
    // with error() (the temporary file is then removed).
    bool commit();
    void abort();
    bool is_open() const { return fd_ >= 0; }
    int error() const { return error_; }
    const std::string& target() const { return target_; }

private:
    int fd_ = -1;
    std::string target_;
    std::string temp_;
    int error_ = 0;
};

}  // namespace platform
