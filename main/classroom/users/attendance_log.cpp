#include "main/classroom/users/attendance_log.h"

#include <cstdio>
#include <ctime>

#include "main/classroom/users/classroom_files.h"
#include "platform/files/folder_handle.h"
#include "platform/text/cp932.h"

namespace {

constexpr uint64_t kAttendanceLogBytes = 64u * 1024 * 1024;

}  // namespace

AttendanceClock attendance_clock_now()
{
    AttendanceClock c;
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    c.date = text;
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    c.time = text;
    c.seconds_of_day = t.tm_hour * 3600L + t.tm_min * 60L + t.tm_sec;
    return c;
}

std::string attendance_log_name(long number, const std::string& name_cp932)
{
    return std::to_string(number) + "_" + classroom_file_name_part(platform::cp932_to_utf8(name_cp932)) + ".txt";
}

int attendance_log_write_in(const std::string& p2_posix, const AttendanceEntry& who, int kind,
                            const AttendanceClock& now, long commands, long& login_seconds)
{
    platform::FolderHandle folder;
    if (!folder.open(p2_posix)) return 0;
    const std::string log = attendance_log_name(who.number, who.name);
    const std::string fresh = log + ".2", backup = log + ".3";
    std::string old;
    const bool had_log = folder.exists(log);
    if (had_log && !folder.read(log, old, kAttendanceLogBytes)) return 0;  // a link or an unreadable log
    const std::string klass = classroom_log_field(who.klass);
    std::string line;
    if (kind == 1) {
        long seconds = now.seconds_of_day - login_seconds;
        if (seconds < 0) seconds += 24L * 3600;  // the login was before midnight
        line = "out\t" + classroom_log_field(now.date) + "\t" + classroom_log_field(now.time) + "\t" + klass + "\t" +
               std::to_string(commands) + "\t" + std::to_string(seconds) + "\r\n";
    } else {
        login_seconds = now.seconds_of_day;
        line = "in\t" + classroom_log_field(now.date) + "\t" + classroom_log_field(now.time) + "\t" + klass + "\r\n";
    }
    // A ".2" left by a failed run (or a link planted there) goes first: it
    // is removed as a name, never followed.
    if (folder.exists(fresh)) folder.remove(fresh);
    if (!folder.create(fresh, line + old, 0644)) return 0;
    if (!had_log) {
        if (folder.rename(fresh, log)) return 1;
        folder.remove(fresh);
        return 0;
    }
    // The old log stands under the backup name only for the moment of the swap.
    if (!folder.rename(log, backup)) {
        folder.remove(fresh);
        return 0;
    }
    if (!folder.rename(fresh, log)) {
        folder.rename(backup, log);
        folder.remove(fresh);
        return 0;
    }
    folder.remove(backup);
    return 1;
}
