/*
 * Turns one line of a server's directory listing into a ListedEntry, and separately decides which
 * names may be used and which fit a pattern. Both line parsers strip the line end first and return
 * false for a line they refuse; the entry may then be half filled, so it counts only after true.
 * Names are copied as the server's raw bytes, so accepted_remote_name has to run before a name is
 * used as CP932. No state is kept between calls, but MLSD times depend on the time zone of the
 * process.
 */
#include "setup/ftp/ftp_listing.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/text/cp932.h"

namespace ftpeasy {

namespace {

// A name runs to the end of its line, so a CR left here would become part of it and
// accepted_remote_name would refuse it as a control character.
std::string_view listing_trimmed(std::string_view s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// Empty input is false, so a missing number is not read as 0 by listing_number, which checks
// nothing itself.
bool listing_digits(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Expects digits only. Returns -1 for a number too long, which the parsers turn into a refusal by
// testing size >= 0.
int64_t listing_number(std::string_view s)
{
    int64_t v = 0;
    for (char c : s) {
        // Tested before multiplying: the largest v that passes is 2^52, and ten times that plus 9
        // is about 4.5e16, well inside int64_t.
        if (v > (int64_t{1} << 52)) return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// A UTC time of the server in local date and time.
void listing_local_time(int year, int month, int day, int hour, int minute, int second, bool utc, ListedEntry& out)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    // MLSD times are UTC and are moved to the local zone; LIST times are taken as they stand. If
    // the conversion fails, the UTC fields are kept.
    if (utc) {
        const std::time_t t = timegm(&tm);
        std::tm local{};
        if (t != static_cast<std::time_t>(-1) && localtime_r(&t, &local) != nullptr) tm = local;
    }
    // Packed as decimal digits: 19 December 2026, 10:11:12 gives 20261219 and 101112. Leading
    // zeros vanish, so 00:05:00 is 500.
    out.date = (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
    out.time = tm.tm_hour * 10000 + tm.tm_min * 100 + tm.tm_sec;
}

// Returns 1 to 12 for an English three-letter month in either case, and 0 for anything else.
int listing_month(std::string_view m)
{
    static const char* const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    if (m.size() != 3) return 0;
    for (int i = 0; i < 12; ++i) {
        bool same = true;
        for (int k = 0; k < 3; ++k)
            same = same && std::tolower(static_cast<unsigned char>(m[k])) == names[i][k];
        if (same) return i + 1;
    }
    return 0;
}

// The blank-separated fields of a line and where each begins.
struct ListingFields {
    // Views into the caller's line, valid only as long as its text.
    std::vector<std::string_view> field;
    // Same order as `field`. A name may hold blanks, so the parsers take it from the last offset
    // to the end of the line, not from the last field.
    std::vector<size_t> start;
};

ListingFields listing_split(std::string_view line, size_t most)
{
    ListingFields f;
    size_t i = 0;
    while (i < line.size() && f.field.size() < most) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size()) break;
        const size_t b = i;
        while (i < line.size() && line[i] != ' ') ++i;
        f.field.push_back(line.substr(b, i - b));
        f.start.push_back(b);
    }
    return f;
}

bool listing_unix(std::string_view line, ListedEntry& out, int now_year, int now_month)
{
    // Nine columns: mode, links, owner, group, size, month, day, time or year, name. A "total 12"
    // line fails the count.
    const ListingFields f = listing_split(line, 9);
    if (f.field.size() < 9) return false;
    const std::string_view mode = f.field[0];
    if (mode.size() < 10 || std::strchr("-dl", mode[0]) == nullptr) return false;
    if (!listing_digits(f.field[4])) return false;
    const int month = listing_month(f.field[5]);
    if (month == 0 || !listing_digits(f.field[6]) || f.field[6].size() > 2) return false;
    const int day = static_cast<int>(listing_number(f.field[6]));
    // The eighth column settles the year: "10:11" keeps now_year or the year before, "2019"
    // replaces it and leaves the time at 00:00.
    int year = now_year, hour = 0, minute = 0;
    const std::string_view when = f.field[7];
    if (when.size() == 5 && when[2] == ':' && listing_digits(when.substr(0, 2)) && listing_digits(when.substr(3))) {
        hour = static_cast<int>(listing_number(when.substr(0, 2)));
        minute = static_cast<int>(listing_number(when.substr(3)));
        if (month > now_month) --year;  // a date without a year lies in the last twelve months
    } else if (when.size() == 4 && listing_digits(when)) {
        year = static_cast<int>(listing_number(when));
    } else {
        return false;
    }
    std::string_view name = line.substr(f.start[8]);
    // A link shows "name -> target"; only the part before the arrow is its name. It is reported as
    // a file, since only 'd' sets folder.
    if (mode[0] == 'l') {
        const size_t arrow = name.find(" -> ");
        if (arrow != std::string_view::npos) name = name.substr(0, arrow);
    }
    out.name.assign(name);
    out.folder = mode[0] == 'd';
    out.size = listing_number(f.field[4]);
    listing_local_time(year, month, day, hour, minute, 0, false, out);
    return out.size >= 0;
}

bool listing_dos(std::string_view line, ListedEntry& out)
{
    const ListingFields f = listing_split(line, 4);
    if (f.field.size() < 4) return false;
    const std::string_view d = f.field[0], t = f.field[1];
    // The length is checked first, so the fixed positions read below exist: "12-19-26" or
    // "12-19-1999", month before day.
    if (d.size() != 8 && d.size() != 10) return false;
    if (d[2] != '-' || d[5] != '-') return false;
    if (!listing_digits(d.substr(0, 2)) || !listing_digits(d.substr(3, 2)) || !listing_digits(d.substr(6))) return false;
    if (t.size() != 7 || t[2] != ':' || !listing_digits(t.substr(0, 2)) || !listing_digits(t.substr(3, 2))) return false;
    const bool pm = std::toupper(static_cast<unsigned char>(t[5])) == 'P';
    if (!pm && std::toupper(static_cast<unsigned char>(t[5])) != 'A') return false;
    int year = static_cast<int>(listing_number(d.substr(6)));
    // Two-digit years below 70 fall in the 2000s, the rest in the 1900s: 26 is 2026, 99 is 1999.
    if (d.size() == 8) year += year < 70 ? 2000 : 1900;
    // The remainder makes 12 o'clock 0 before the afternoon is added: 12:05AM is hour 0, 12:05PM
    // is 12, 10:11PM is 22.
    int hour = static_cast<int>(listing_number(t.substr(0, 2))) % 12 + (pm ? 12 : 0);
    out.folder = f.field[2] == "<DIR>";
    if (!out.folder && !listing_digits(f.field[2])) return false;
    out.size = out.folder ? 0 : listing_number(f.field[2]);
    out.name.assign(line.substr(f.start[3]));
    listing_local_time(year, static_cast<int>(listing_number(d.substr(0, 2))),
                       static_cast<int>(listing_number(d.substr(3, 2))), hour,
                       static_cast<int>(listing_number(t.substr(3, 2))), 0, false, out);
    return out.size >= 0;
}

// Matches without recursion by remembering only the last star. For "*b" and "abb" the star first
// takes "a", then, as a "b" is left over, "ab", and the match succeeds.
bool listing_wild(std::string_view p, std::string_view n)
{
    size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || std::tolower(static_cast<unsigned char>(p[pi])) ==
                                                   std::tolower(static_cast<unsigned char>(n[ni])))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string_view::npos) {
            // Mismatch after a star: let the star take one more byte and retry the pattern behind
            // it.
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

}  // namespace

bool parse_mlsd_line(std::string_view line, ListedEntry& out)
{
    line = listing_trimmed(line);
    const size_t blank = line.find(' ');
    // The first blank ends the facts; later blanks belong to the name.
    if (blank == std::string_view::npos || blank + 1 >= line.size()) return false;
    std::string_view facts = line.substr(0, blank);
    out = ListedEntry{};
    out.name.assign(line.substr(blank + 1));
    bool typed = false;
    while (!facts.empty()) {
        const size_t semi = facts.find(';');
        const std::string_view fact = facts.substr(0, semi);
        facts = semi == std::string_view::npos ? std::string_view{} : facts.substr(semi + 1);
        const size_t eq = fact.find('=');
        if (eq == std::string_view::npos) continue;
        std::string key(fact.substr(0, eq));
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string value(fact.substr(eq + 1));
        for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (key == "type") {
            // Type decides whether the line counts: a missing type, or one other than dir and
            // file, leaves `typed` false and the line is refused.
            if (value == "cdir" || value == "pdir") return false;
            out.folder = value == "dir";
            typed = value == "dir" || value == "file";
        } else if (key == "size" && listing_digits(value)) {
            // A size too long becomes -1 and fails the final test; a missing one stays 0, as is
            // usual for folders.
            out.size = listing_number(value);
        } else if (key == "modify" && value.size() >= 14 && listing_digits(value.substr(0, 14))) {
            auto num = [&](size_t at, size_t n) { return static_cast<int>(listing_number(std::string_view(value).substr(at, n))); };
            listing_local_time(num(0, 4), num(4, 2), num(6, 2), num(8, 2), num(10, 2), num(12, 2), true, out);
        }
    }
    return typed && out.size >= 0;
}

bool parse_list_line(std::string_view line, ListedEntry& out, int now_year, int now_month)
{
    line = listing_trimmed(line);
    out = ListedEntry{};
    if (line.empty()) return false;
    // DOS lines begin with the month's digits, Unix lines with a mode letter or dash, so the first
    // byte picks the format.
    if (std::isdigit(static_cast<unsigned char>(line[0]))) return listing_dos(line, out);
    return listing_unix(line, out, now_year, now_month);
}

// `cp932` is written only on success; after false it keeps its earlier value.
bool accepted_remote_name(std::string_view raw, bool server_utf8, std::string& cp932)
{
    if (raw.empty() || raw.size() > 255 || raw == "." || raw == "..") return false;
    for (unsigned char c : raw)
        if (c < 0x20 || c == 0x7F || c == '/') return false;
    std::string converted;
    if (server_utf8) {
        if (!platform::utf8_to_cp932(raw, converted).ok) return false;
    } else {
        // The UTF-8 result is thrown away: the conversion only proves that the bytes are valid
        // CP932.
        std::string check;
        if (!platform::cp932_to_utf8(raw, check).ok) return false;
        converted.assign(raw);
    }
    if (converted.empty() || converted.size() > 255 || converted == "." || converted == "..") return false;
    // A backslash is a separator in the program's paths: only the second
    // byte of a double-byte character may be one.
    for (size_t i = 0; i < converted.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(converted[i]);
        // Skips both bytes of a pair, so 0x95 0x5C passes although 0x5C alone is a backslash.
        if (platform::cp932_is_lead(c) && i + 1 < converted.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c < 0x20) return false;
    }
    cp932 = std::move(converted);
    return true;
}

bool wildcard_match(std::string_view pattern, std::string_view name)
{
    // Needed for "*.*", which listing_wild would match only against names with a dot.
    if (pattern == "*" || pattern == "*.*") return true;
    return listing_wild(pattern, name);
}

}  // namespace ftpeasy
