// Comparing a file's last-write time with a moment of local time.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

struct LocalMoment {
    int year, month, day, hour, minute, second;
};

// 1 when the file was last written before the moment (local time, daylight
// saving as the time zone says), 0 when at or after it, -1 when the file
// cannot be looked at.
int file_written_before(std::string_view posix_path, const LocalMoment& moment);

// Sets the file's last-write time to the moment (tests of the rule above);
// false on failure.
bool set_file_write_time(std::string_view posix_path, const LocalMoment& moment);

// The file's last-write time as a moment of local time; false when the file
// cannot be looked at.
bool file_write_moment(std::string_view posix_path, LocalMoment& out);

// A file's size and times in seconds since 1970-01-01 UTC.  The birth time
// is known only where the file system keeps it.
struct FileTimes {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    bool has_birth = false;
    std::int64_t birth = 0;
};
// false when the file cannot be looked at.
bool file_times(std::string_view posix_path, FileTimes& out);

}  // namespace platform
