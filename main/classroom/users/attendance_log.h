// The attendance log of a student in the log folder P2: "<number>_<name>.txt",
// text lines ending in CR LF, newest first.  A login writes
// "in\t<date>\t<time>\t<class>", a logout
// "out\t<date>\t<time>\t<class>\t<commands>\t<seconds since login>".
//
// The name is used only as a file-name part (classroom_file_name_part),
// every field is stripped of control characters, and the folder is opened
// once: the log, its new copy ".2" (created exclusively) and the moment's
// backup ".3" are read, created, renamed and removed inside it without
// following links.
#pragma once

#include <string>

struct AttendanceClock {
    std::string date;        // "yyyy/mm/dd"
    std::string time;        // "hh:mm:ss"
    long seconds_of_day = 0;
};
AttendanceClock attendance_clock_now();

struct AttendanceEntry {
    long number = 0;
    std::string name;   // CP932
    std::string klass;  // CP932
};

// Writes one line (kind 0 login, 1 logout) into the log of the folder
// (POSIX); on a login `login_seconds` takes the time of day, a logout
// reads it.  1 on success, 0 when nothing was written.
int attendance_log_write_in(const std::string& p2_posix, const AttendanceEntry& who, int kind,
                            const AttendanceClock& now, long commands, long& login_seconds);

// The log file's name (UTF-8) for a student.
std::string attendance_log_name(long number, const std::string& name_cp932);
