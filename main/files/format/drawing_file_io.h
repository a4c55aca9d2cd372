// Whole-file reads and safe writes of drawing files named by stored
// (Windows-style, CP932) paths.
#pragma once

#include <string>
#include <string_view>

// The POSIX path of a stored path for reading: an existing file is found
// ignoring ASCII case.
std::string drawing_file_posix_for_read(const char* stored_path);
// The POSIX path of a stored path for writing: an existing file or folder
// is found ignoring case; a new file goes into the existing folder.
std::string drawing_file_posix_for_write(const char* stored_path);

// Reads the whole file; false when it cannot be read.
bool drawing_file_read(const char* stored_path, std::string& bytes);
// Reads at most `limit` bytes from the start of the file.
bool drawing_file_read_prefix(const char* stored_path, size_t limit, std::string& bytes);
// Writes the file safely: a temporary file in the same folder, flushed and
// renamed over the target; on failure the old file is untouched.
bool drawing_file_write(const char* stored_path, std::string_view bytes);
