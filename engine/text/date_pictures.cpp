/*
 * Turns a time into text by a picture, and finds the Japanese era of a day. FormatDateTimePattern
 * breaks the time into local fields, prepares the era and weekday texts the picture may ask for,
 * then scans the picture from left to right. At a format letter the longest picture is tried first
 * and the index moves past what was used, so the order of the tests decides what a run of letters
 * means. The era texts come from JapaneseEraOf, which compares the day with a table of first days.
 */
#include "engine/text/date_pictures.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/text/value_units.h"
#include "engine/support/number_pictures.h"
#include "platform/text/cp932.h"
#include "platform/text/sjis_chars.h"
#include "platform/text/ascii_case.h"

namespace {

struct DatePicturesEra {
    int year, month, day;  // first day of the era
    const char* name;      // UTF-8
    char letter;
};

// The eras from Meiji on, by the day each began.
const DatePicturesEra kDatePicturesEras[] = {
    {1868, 1, 1, "明治", 'M'}, {1912, 7, 30, "大正", 'T'}, {1926, 12, 25, "昭和", 'S'},
    {1989, 1, 8, "平成", 'H'}, {2019, 5, 1, "令和", 'R'},
};

// The defaults stand for a time that could not be converted: month 0 keeps the era lookup off, and
// the time fields use -1 because 0 is a real hour, minute or second.
struct DatePicturesFields {
    int year = 0, month = 0, day = 0, weekday = 0;  // weekday 1 Sunday .. 7
    int hour = -1, minute = -1, second = -1;
};

DatePicturesFields DatePicturesLocalFields(int64_t time)
{
    DatePicturesFields f;
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm tm {};
    // The cast back shows whether time_t could hold the value, and localtime_r gives null when the
    // year does not fit its int; both ways the caller gets the default fields.
    if (static_cast<int64_t>(t) != time || !localtime_r(&t, &tm)) return f;
    f.year = tm.tm_year + 1900;
    f.month = tm.tm_mon + 1;
    f.day = tm.tm_mday;
    f.weekday = tm.tm_wday + 1;
    f.hour = tm.tm_hour;
    f.minute = tm.tm_min;
    f.second = tm.tm_sec;
    return f;
}

bool DatePicturesIsLetter(char c, char lower) { return platform::ascii_lower(static_cast<unsigned char>(c)) == lower; }

// Whether the n characters at p are all c, or all its upper-case form.
bool DatePicturesGroup(const std::string& p, std::size_t at, int n, char lower)
{
    if (at + static_cast<std::size_t>(n) > p.size()) return false;
    const char upper = static_cast<char>(platform::ascii_upper(static_cast<unsigned char>(lower)));
    // Mixed case is no group. In March "mmM" therefore gives "03" for its first two letters and
    // "3" for the last, while "Mmm" is one picture, because callers test only the letters after
    // the first.
    bool allLower = true, allUpper = true;
    for (int k = 0; k < n; ++k) {
        allLower = allLower && p[at + k] == lower;
        allUpper = allUpper && p[at + k] == upper;
    }
    return allLower || allUpper;
}

// Passes over the letter in either case, so a run longer than its picture is used up at once:
// "yyyyyy" writes the year one time.
std::size_t DatePicturesSkipRun(const std::string& p, std::size_t at, char lower)
{
    while (at < p.size() && DatePicturesIsLetter(p[at], lower)) ++at;
    return at;
}

std::string DatePicturesLastTwo(int year)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", year);
    const std::string text = buffer;
    return text.size() > 2 ? text.substr(text.size() - 2) : text;
}

// A field by the picture "0", "00" or "0000", appended: as
// FormatNumberPattern writes it, without its work for the common
// non-negative fields.
void DatePicturesField(std::string& out, int value, int digits)
{
    if (value < 0) {
        out += FormatNumberPattern(value, std::string(static_cast<std::size_t>(digits), '0'));
        return;
    }
    char buffer[16];
    int n = 0;
    // Digits come out lowest first, and the loop runs at least once so that 0 still gives a digit.
    // The digits argument is a minimum width: 5 with 2 becomes "05", 12 with 1 stays "12".
    do {
        buffer[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 15);
    for (int k = n; k < digits; ++k) out += '0';
    while (n > 0) out += buffer[--n];
}

}  // namespace

bool JapaneseEraOf(int year, int month, int day, JapaneseEraDay* out)
{
    const DatePicturesEra* found = nullptr;
    const long key = static_cast<long>(year) * 10000 + month * 100 + day;
    // The table ascends, so the last era that has begun wins. 1989-01-07 has the key 19890107,
    // below 19890108, and stays in era S with year 1989 - 1926 + 1 = 64. A new era must go at the
    // end.
    for (const DatePicturesEra& era : kDatePicturesEras)
        if (key >= static_cast<long>(era.year) * 10000 + era.month * 100 + era.day) found = &era;
    if (!found) return false;
    if (out) {
        // Converted once, on the first call that wants the result. The names are pushed in table
        // order, which lets the distance of found from the table's start pick the name.
        static const std::vector<std::string> kNames = [] {
            std::vector<std::string> names;
            for (const DatePicturesEra& era : kDatePicturesEras) names.push_back(platform::utf8_to_cp932(era.name));
            return names;
        }();
        out->name = kNames[static_cast<std::size_t>(found - kDatePicturesEras)];
        out->year = year - found->year + 1;
        out->letter = found->letter;
    }
    return true;
}

std::string FormatDateTimePattern(int64_t time, const std::string& p)
{
    DatePicturesFields f = DatePicturesLocalFields(time);

    // The era texts; empty before the first era and when the time has none.
    std::string eraName, eraYear, eraYear2, eraLetter;
    JapaneseEraDay era;
    const bool wantsEra = p.find_first_of("gGeE") != std::string::npos;
    if (wantsEra && f.month > 0 && JapaneseEraOf(f.year, f.month, f.day, &era)) {
        eraName = era.name;
        eraYear = std::to_string(era.year);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02d", era.year);
        eraYear2 = buffer;
        eraLetter = std::string(1, era.letter);
    }
    const bool wantsDay = p.find_first_of("aA") != std::string::npos;
    const std::string localShortDay = wantsDay ? GetWeekdayName(f.weekday, 3) : std::string();
    const std::string localLongDay = wantsDay ? GetWeekdayName(f.weekday, 4) : std::string();

    // The mark is looked for in the whole picture before the scan, because an h may stand before
    // it, as in "h:nn am/pm". Hours 13 to 23 lose 12; 0 and 12 stay as they are.
    const bool twelveHour = p.find("am/pm") != std::string::npos || p.find("AM/PM") != std::string::npos;
    const int hour = twelveHour && f.hour > 12 ? f.hour - 12 : f.hour;

    std::string out;
    out.reserve(p.size() + 16);
    std::size_t i = 0;
    while (i < p.size()) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (platform::sjis_byte_class(c) == platform::SJIS_BYTE_LEAD) {
            // Both bytes go out together, since a second byte may look like a format letter: ア is
            // 0x83 0x41, and 0x41 is "A". A lead byte that ends the picture is copied alone.
            out += p[i++];
            if (i < p.size()) out += p[i++];
            continue;
        }
        const char ch = p[i];
        const std::size_t next = i + 1;
        if (DatePicturesIsLetter(ch, 'a')) {
            if (DatePicturesGroup(p, next, 3, 'a')) {
                out += localLongDay;
                i = DatePicturesSkipRun(p, next + 3, 'a');
            } else if (DatePicturesGroup(p, next, 2, 'a')) {
                out += localShortDay;
                i = next + 2;
            } else if (next < p.size() && DatePicturesIsLetter(p[next], 'a')) {
                // Two letters that start no longer picture are copied as typed; three give the
                // short weekday name and four or more the long one.
                out += p.substr(i, 2);
                i = next + 1;
            } else if (p.compare(next, 4, "m/pm") == 0) {
                // Uses the 24-hour field, not hour, which may already have lost its 12.
                out += f.hour > 11 ? "pm" : "am";
                i = next + 4;
            } else if (p.compare(next, 4, "M/PM") == 0) {
                out += f.hour > 11 ? "PM" : "AM";
                i = next + 4;
            } else {
                out += ch;
                i = next;
            }
        } else if (DatePicturesIsLetter(ch, 'd')) {
            if (DatePicturesGroup(p, next, 3, 'd')) {
                out += GetWeekdayName(f.weekday, 2);
                i = DatePicturesSkipRun(p, next + 3, 'd');
            } else if (DatePicturesGroup(p, next, 2, 'd')) {
                out += GetWeekdayName(f.weekday, 1);
                i = next + 2;
            } else if (next < p.size() && DatePicturesIsLetter(p[next], 'd')) {
                DatePicturesField(out, f.day, 2);
                i = next + 1;
            } else {
                DatePicturesField(out, f.day, 1);
                i = next;
            }
        } else if (DatePicturesIsLetter(ch, 'e')) {
            if (next < p.size() && DatePicturesIsLetter(p[next], 'e')) {
                out += eraYear2;
                i = DatePicturesSkipRun(p, next, 'e');
            } else {
                out += eraYear;
                i = next;
            }
        } else if (DatePicturesIsLetter(ch, 'g')) {
            if (DatePicturesGroup(p, next, 2, 'g')) {
                out += eraName;
                i = DatePicturesSkipRun(p, next + 2, 'g');
            } else if (next < p.size() && DatePicturesIsLetter(p[next], 'g')) {
                // Two bytes are one CP932 kanji, the first of the era name; with no era the name
                // is empty and substr(0, 2) gives an empty string.
                out += eraName.substr(0, 2);
                i = next + 1;
            } else {
                out += eraLetter;
                i = next;
            }
        } else if (DatePicturesIsLetter(ch, 'h') || DatePicturesIsLetter(ch, 'n') || DatePicturesIsLetter(ch, 's')) {
            const char lower = static_cast<char>(platform::ascii_lower(static_cast<unsigned char>(ch)));
            // Minutes have their own letter, because m is the month here even right after an h.
            const int value = lower == 'h' ? hour : lower == 'n' ? f.minute : f.second;
            if (next < p.size() && DatePicturesIsLetter(p[next], lower)) {
                DatePicturesField(out, value, 2);
                i = DatePicturesSkipRun(p, next, lower);
            } else {
                DatePicturesField(out, value, 1);
                i = next;
            }
        } else if (DatePicturesIsLetter(ch, 'm')) {
            if (DatePicturesGroup(p, next, 3, 'm')) {
                out += GetMonthName(f.month, 2);
                i = DatePicturesSkipRun(p, next + 3, 'm');
            } else if (DatePicturesGroup(p, next, 2, 'm')) {
                out += GetMonthName(f.month, 1);
                i = next + 2;
            } else if (next < p.size() && DatePicturesIsLetter(p[next], 'm')) {
                DatePicturesField(out, f.month, 2);
                i = next + 1;
            } else {
                DatePicturesField(out, f.month, 1);
                i = next;
            }
        } else if (DatePicturesIsLetter(ch, 'y')) {
            if (DatePicturesGroup(p, next, 2, 'y')) {
                DatePicturesField(out, f.year, 4);
                i = DatePicturesSkipRun(p, next + 2, 'y');
            } else if (next < p.size() && DatePicturesIsLetter(p[next], 'y')) {
                out += DatePicturesLastTwo(f.year);
                i = next + 1;
            } else {
                out += DatePicturesLastTwo(f.year);
                i = next;
            }
        } else {
            out += ch;
            i = next;
        }
    }
    return out;
}
