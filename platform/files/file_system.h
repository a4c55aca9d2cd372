// Files and folders: wildcard listings (find-first/find-next), sizes and
// times, the private temporary folder.  Names here are POSIX/UTF-8 unless a
// function says "stored".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// 64-bit file time: 100-nanosecond ticks since 1601-01-01 UTC (the Windows
// FILETIME scale the stored data and settings use).
using FileTime = std::uint64_t;

struct DirEntry {
    std::string name;       // UTF-8 name as on disk
    bool is_dir = false;
    bool is_hidden = false; // name begins with "." (not "." or "..")
    bool is_read_only = false;  // the owner may not write it
    std::uint64_t size = 0;
    FileTime write_time = 0;
};

// Lists the entries of the folder part of pattern whose names match the
// last component ("*" and "?" wildcards, ASCII letters ignoring case).  The
// folder part is matched ignoring case too.  "." and ".." are listed when
// the pattern matches them, as find-first does.  As find-first does too, a
// pattern ending in ".*" also matches names without a dot ("*.*" lists
// everything).  Sorted by name (bytes).  Links are followed; a dangling link
// is listed as a file.
std::vector<DirEntry> list_matching(std::string_view posix_pattern);

// Wildcard match of one name, ignoring ASCII case.  "?" matches one UTF-8
// character.
bool wildcard_match(std::string_view pattern, std::string_view name);

// Information about one file; false when it does not exist.
bool file_info(std::string_view posix_path, DirEntry& out);
bool file_exists(std::string_view posix_path);
bool is_directory(std::string_view posix_path);
// A folder in which this process may make files.
bool is_writable_folder(std::string_view posix_path);
FileTime file_write_time(std::string_view posix_path);  // 0 when missing

// Times before 1601 give 0; times past the range give the largest value.
FileTime unix_to_file_time(std::int64_t seconds, std::int64_t nanoseconds);

// The private temporary folder of this process: made with mkdtemp (mode
// 0700) under $TMPDIR or /tmp on first use, removed with its contents at
// normal exit (by the process that made it: a forked child leaves it).
// Returned with a trailing "/".  When no folder can be made the message goes
// to standard error and the answer is a folder below /dev/null, where every
// create fails, never a shared or relative place.
const std::string& private_temp_folder();

// Reads or writes a whole file; false on failure.  write_file_atomic writes
// a temporary file beside the target (created exclusively), flushes it to
// disk and renames it over the target; on failure the temporary file is
// removed and the target is untouched.  A replaced file keeps its mode; a
// symbolic link is kept and the file it points to is replaced.
bool read_file(std::string_view posix_path, std::string& bytes);
bool write_file_atomic(std::string_view posix_path, std::string_view bytes);

}  // namespace platform
