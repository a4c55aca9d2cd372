// Whole-file reads and safe writes of drawing files named by stored
// (Windows-style, CP932) paths.  Only ordinary files are read (never a
// folder, a device or a pipe), never more than the file's own size, and a
// file is never written over when it is read-only or not an ordinary file.
// Refusals leave a message for the user (Japanese, CP932) in *error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The largest drawing file read (the DXF group list addresses its bytes
// with 32-bit offsets).
constexpr std::uint64_t DRAWING_FILE_MAX_BYTES = 0xFFFFFFFFu;

// The POSIX path of a stored path for reading: an existing file is found
// ignoring ASCII case.
std::string drawing_file_posix_for_read(const char* stored_path);
// The POSIX path of a stored path for writing: an existing file or folder
// is found ignoring case; a new file goes into the existing folder.
std::string drawing_file_posix_for_write(const char* stored_path);

// Reads the whole file; false when it cannot be read.
bool drawing_file_read(const char* stored_path, std::string& bytes, std::string* error = nullptr,
                       std::uint64_t max_size = DRAWING_FILE_MAX_BYTES);
// Reads at most `limit` bytes from the start of the file.
bool drawing_file_read_prefix(const char* stored_path, size_t limit, std::string& bytes);
// Writes the file safely: a temporary file in the same folder, flushed and
// renamed over the target; on failure the old file is untouched.  A target
// that is read-only, a folder or a special file is refused.
bool drawing_file_write(const char* stored_path, std::string_view bytes,
                        std::string* error = nullptr);
