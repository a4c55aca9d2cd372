// The files of a classroom installation: the marker that puts the program
// in school mode ("教室.TXT" or "授業.TXT" in STD_SYS of the program
// folder, written by the installation), the chain of folder prefixes to
// the roster and the logs ("V3_MEIBO_ENTRANCE.TXT" -> P1,
// "<P1>V3_MEIBO_PATH.TXT" -> P2) and the roster "<P2>V3_MEIBO.TXT": two
// heading lines, then per student number, name, school, course and class.
// Texts are CP932.
#pragma once

#include <string>

// Whether a marker exists in STD_SYS of the program folder (POSIX).
bool classroom_marker_present(const std::string& program_folder);

// P2 as a POSIX folder: each prefix is the first line of its file, trimmed
// and mapped as a stored path; a P2 that is not an existing folder gives
// false (no roster, no logs).
bool classroom_log_folder(const std::string& program_folder, std::string& p2_posix);

struct RosterEntry {
    std::string name, school, course, klass;  // CP932
};

// The student of the roster file's bytes: 1 when found.
int roster_find(const std::string& roster_bytes, long number, RosterEntry& out);
// The same from the roster of a log folder; -1 when the roster cannot be
// read, 0 when the number is not in it.
int roster_lookup_in(const std::string& p2_posix, long number, RosterEntry& out);

// A text usable as part of a file name: "/", "\", control characters, a
// leading dot and ".." become "_" (UTF-8 in and out).
std::string classroom_file_name_part(const std::string& utf8);
// A field for a log line: control characters (tabs, line ends) removed.
std::string classroom_log_field(const std::string& cp932);
