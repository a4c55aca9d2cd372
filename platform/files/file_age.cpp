#include "platform/files/file_age.h"

#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace platform {

namespace {

std::time_t to_time(const LocalMoment& m)
{
    std::tm t{};
    t.tm_year = m.year - 1900;
    t.tm_mon = m.month - 1;
    t.tm_mday = m.day;
    t.tm_hour = m.hour;
    t.tm_min = m.minute;
    t.tm_sec = m.second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

}  // namespace

int file_written_before(std::string_view posix_path, const LocalMoment& moment)
{
    struct stat st;
    if (::stat(std::string(posix_path).c_str(), &st) != 0) return -1;
    return st.st_mtim.tv_sec < to_time(moment) ? 1 : 0;
}

bool set_file_write_time(std::string_view posix_path, const LocalMoment& moment)
{
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = to_time(moment);
    times[1].tv_nsec = 0;
    return ::utimensat(AT_FDCWD, std::string(posix_path).c_str(), times, 0) == 0;
}

bool file_write_moment(std::string_view posix_path, LocalMoment& out)
{
    struct stat st;
    if (::stat(std::string(posix_path).c_str(), &st) != 0) return false;
    std::tm t{};
    const std::time_t when = st.st_mtim.tv_sec;
    if (localtime_r(&when, &t) == nullptr) return false;
    out = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
    return true;
}

}  // namespace platform

namespace platform {

bool file_times(std::string_view posix_path, FileTimes& out)
{
    out = FileTimes {};
    const std::string path(posix_path);
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_SIZE | STATX_MTIME | STATX_BTIME, &sx) != 0) return false;
    out.size = sx.stx_size;
    out.modified = sx.stx_mtime.tv_sec;
    if (sx.stx_mask & STATX_BTIME) {
        out.has_birth = true;
        out.birth = sx.stx_btime.tv_sec;
    }
    return true;
}

}  // namespace platform
