// Dates and times written by pictures that users type into drawing texts:
// y yy yyyy (year), m mm (month), mmm mmmm (month names), d dd (day), ddd
// dddd (weekday names), h hh, n nn, s ss (hour, minute, second), am/pm and
// AM/PM (twelve-hour clock), aa aaaa (Japanese weekday names), g gg ggg
// (era letter, first character of the era name, era name) and e ee (era
// year).  Every other character is copied; double-byte characters whole.
#pragma once

#include <cstdint>
#include <string>

// The time (seconds since 1970-01-01 UTC) in local time by the picture.
std::string FormatDateTimePattern(int64_t time, const std::string& pattern);

// The Japanese era of a day of the Gregorian calendar: its name (CP932),
// its year (1 in the era's first year) and its letter (M, T, S, H, R).
// false before 1868-01-01, where no era is given.
struct JapaneseEraDay {
    std::string name;
    int year = 0;
    char letter = 0;
};
bool JapaneseEraOf(int year, int month, int day, JapaneseEraDay* out);
