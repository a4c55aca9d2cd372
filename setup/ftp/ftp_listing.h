// Directory listings an FTP server sends, read line by line: MLSD facts
// (type, size, modify) and the LIST formats of Unix and DOS servers; and
// the checks a name from a server passes before anything uses it.  Pure:
// the server's bytes are outside input and never leave a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ftpeasy {

struct ListedEntry {
    std::string name;  // as the server sent it
    bool folder = false;
    int64_t size = 0;
    int32_t date = 0;  // yyyymmdd, local time
    int32_t time = 0;  // hhmmss, local time
};

// One MLSD line ("type=file;size=12;modify=20261219101112; name"); false for
// lines without a name or of the current and parent folders (cdir, pdir).
bool parse_mlsd_line(std::string_view line, ListedEntry& out);
// One LIST line of a Unix ("-rw-r--r-- 1 u g 12 Dec 19 10:11 name") or DOS
// ("12-19-26  10:11AM  12 name", "<DIR>") server; `now_year` places dates
// without a year.  False for totals and lines it does not know.
bool parse_list_line(std::string_view line, ListedEntry& out, int now_year, int now_month);

// The name a server gave, in CP932 as the program keeps names, when it may
// be used: not empty, not "." or "..", no "/", "\", NUL or other control
// characters, at most 255 bytes, and convertible (from UTF-8 when the server
// speaks it, else its bytes taken as CP932).  Anything else is left out.
bool accepted_remote_name(std::string_view raw, bool server_utf8, std::string& cp932);

// Windows-style wildcard match without ASCII case ("*", "?"); "*.*" and "*"
// match every name.
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace ftpeasy
