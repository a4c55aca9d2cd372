// The lines of the selector's file list: name, primitive count and date of
// a drawing ("%-*s %12s %4d.%2d/%2d"), read back from the line's end so
// that a name longer than the column still parses; the exchange sort of
// the list by name, count or date.  Pure: no host calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace netpick {

// The primitive count a file of this size shows: (size - header) / slot - 1
// with 1024 and 14 bytes for ".GYP", 4096 and 28 for ".GYW", 0 and 1 for
// any other extension (compared without case).
int64_t listed_count(const std::string& ext, int64_t size);
// A number with thousands commas ("12,345", "-1").
std::string comma_number(int64_t value);

std::string format_list_line(const std::string& name, int name_width, int64_t count, int32_t date);

struct ListLine {
    std::string name;
    int64_t count = 0;
    int32_t date = 0;  // yyyymmdd
};
// False for a line too short to hold a count and a date.
bool parse_list_line(const std::string& line, ListLine& out);

enum class ListKey : int { Name = 0, Count = 1, Date = 2 };
// The exchange sort: each line compared with every later one and swapped
// when out of order (descending when `descending`); `chosen` follows its
// line.  Names compare without ASCII case.
void sort_list_lines(std::vector<std::string>& lines, ListKey key, bool descending, int& chosen);
// Drops every line equal to an earlier one, the last line moving into the
// gap (the order afterwards is the caller's to restore).
void drop_repeated_lines(std::vector<std::string>& lines);
// ASCII case-insensitive comparison (<0, 0, >0).
int compare_without_case(const std::string& a, const std::string& b);

}  // namespace netpick
