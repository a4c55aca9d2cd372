// Reading files that must be ordinary files on disk.  Readers of documents
// use it so that a name that leads to a folder, a device (/dev/zero,
// /dev/urandom), a pipe or a socket is refused before anything is read (a
// pipe is opened without waiting for a writer), no more than the size the
// file had when it was opened is ever read, and running out of memory is an
// answer instead of an abort.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class FileReadStatus {
    kOk,
    kMissing,     // no such file
    kDirectory,   // the name is a folder
    kNotRegular,  // a device, pipe, socket or other special file
    kTooLarge,    // larger than the caller's limit
    kNoMemory,    // the bytes could not be held in memory
    kError,       // any other failure to open or read (permissions, I/O)
};

// True when the path names an ordinary file (links followed).
bool is_regular_file(std::string_view posix_path);

// Reads the whole file (links followed) into bytes.  A file larger than
// max_size is refused without reading.  On any status but kOk bytes is
// empty.
FileReadStatus read_regular_file(std::string_view posix_path, std::uint64_t max_size,
                                 std::string& bytes);

// Reads at most count bytes from the start of the file, with the same
// checks (a file shorter than count gives what it has).
FileReadStatus read_regular_file_prefix(std::string_view posix_path, std::size_t count,
                                        std::string& bytes);

// Reads the whole file into 32-bit words, its bytes as they lie (the last
// word padded with zero bytes), for readers of word arrays that would
// otherwise hold the file twice; its size in bytes goes to *size.
FileReadStatus read_regular_file_words(std::string_view posix_path, std::uint64_t max_size,
                                       std::vector<std::int32_t>& words, std::size_t* size);

}  // namespace platform
