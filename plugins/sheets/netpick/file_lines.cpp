/*
 * Turns drawings' names, sizes and dates into fixed-layout text lines and back, and sorts and
 * thins lists of such lines. format_list_line builds a tail laid out to be 24 characters long, and
 * parse_list_line counts back from the line's end on that layout, so the two have to change
 * together. sort_list_lines parses its lines once and orders them by the parsed fields.
 * drop_repeated_lines compares whole lines and upsets their order, so a sort belongs after it.
 */
#include "plugins/sheets/netpick/file_lines.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace netpick {

namespace {

bool lines_ext_is(const std::string& ext, const char* want)
{
    if (ext.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (std::toupper(static_cast<unsigned char>(ext[i])) != want[i]) return false;
    return true;
}

bool lines_out_of_order(const ListLine& l, const ListLine& i, ListKey key, bool descending)
{
    int c = 0;
    if (key == ListKey::Name) c = compare_without_case(l.name, i.name);
    else if (key == ListKey::Count) c = l.count < i.count ? -1 : l.count > i.count ? 1 : 0;
    else c = l.date < i.date ? -1 : l.date > i.date ? 1 : 0;
    return descending ? c < 0 : c > 0;
}

}  // namespace

int64_t listed_count(const std::string& ext, int64_t size)
{
    // A .GYP of 1178 bytes gives (1178 - 1024) / 14 - 1 = 10; a file shorter than its header gives
    // a negative count.
    if (lines_ext_is(ext, ".GYP")) return (size - 1024) / 14 - 1;
    if (lines_ext_is(ext, ".GYW")) return (size - 4096) / 28 - 1;
    return size - 1;
}

std::string comma_number(int64_t value)
{
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also covers the lowest int64_t, whose positive value does
    // not fit the signed type.
    uint64_t v = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(v);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string format_list_line(const std::string& name, int name_width, int64_t count, int32_t date)
{
    std::string line = name;
    if (static_cast<int>(line.size()) < name_width) line.append(static_cast<size_t>(name_width) - line.size(), ' ');
    char tail[64];
    std::snprintf(tail, sizeof tail, " %12s %4d.%2d/%2d", comma_number(count).c_str(), date / 10000, date / 100 % 100,
                  date % 100);
    return line + tail;
}

bool parse_list_line(const std::string& line, ListLine& out)
{
    // 23 is the least length for which the subtractions below do not wrap around.
    if (line.size() < 23) return false;
    const std::string date = line.substr(line.size() - 10);
    const std::string count = line.substr(line.size() - 22, 11);
    std::string name = line.substr(0, line.size() - 23);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    std::string digits;
    for (char c : count)
        if (c != ',' && c != ' ') digits += c;
    out.name = name;
    out.count = std::strtoll(digits.c_str(), nullptr, 10);
    // A one-digit month or day is padded with a blank, which atoi skips: " 5" gives 5.
    const int year = std::atoi(date.substr(0, 4).c_str());
    const int month = std::atoi(date.substr(5, 2).c_str());
    const int day = std::atoi(date.substr(8, 2).c_str());
    out.date = year * 10000 + month * 100 + day;
    return true;
}

int compare_without_case(const std::string& a, const std::string& b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x - y;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

void sort_list_lines(std::vector<std::string>& lines, ListKey key, bool descending, int& chosen)
{
    std::vector<ListLine> parsed(lines.size());
    // A line that does not parse stays in the list under its whole text, with count and date 0.
    for (size_t i = 0; i < lines.size(); ++i)
        if (!parse_list_line(lines[i], parsed[i])) parsed[i].name = lines[i];
    for (size_t l = 0; l < lines.size(); ++l) {
        for (size_t i = l + 1; i < lines.size(); ++i) {
            if (!lines_out_of_order(parsed[l], parsed[i], key, descending)) continue;
            std::swap(lines[l], lines[i]);
            std::swap(parsed[l], parsed[i]);
            // The else matters: a second independent test would move the index straight back.
            if (chosen == static_cast<int>(l)) chosen = static_cast<int>(i);
            else if (chosen == static_cast<int>(i)) chosen = static_cast<int>(l);
        }
    }
}

void drop_repeated_lines(std::vector<std::string>& lines)
{
    for (size_t i = 1; i < lines.size();) {
        bool repeated = false;
        for (size_t k = 0; k < i && !repeated; ++k) repeated = lines[k] == lines[i];
        if (!repeated) {
            ++i;
            continue;
        }
        // The index stays put, since the line moved in here has yet to be compared with the
        // earlier ones.
        lines[i] = lines.back();
        lines.pop_back();
    }
}

}  // namespace netpick
