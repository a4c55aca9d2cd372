/*
 * Turns the texts of label sheets into plain values: control texts into a kind with a column or
 * number, placeholder letters into column indexes, clipboard text into records of columns. A
 * column index from either reader can go straight to `sheet_value`, which answers every index,
 * even -1, with a text. The slaves are sorted before the start position is looked up, and that
 * position counts the master as 0. Nothing is kept between calls but one constant empty string.
 */
#include "plugins/sheets/pageimage/sheet_records.h"

#include <cmath>
#include <cstdlib>

namespace pageimage {

namespace {

// Must stay in capitals: `sheet_starts_with` raises the letters of the text, not those of the word
// it compares with.
constexpr const char* kSheetMark = "&VOQ.SHEET&";

char sheet_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sheet_starts_with(const std::string& text, size_t at, const char* word)
{
    for (size_t i = 0; word[i] != '\0'; ++i)
        if (at + i >= text.size() || sheet_upper(text[at + i]) != word[i]) return false;
    return true;
}

bool sheet_blank(char c) { return c == ' ' || c == '\t' || c == ','; }

// The next token of the text from `at` (blanks and commas separate).
std::string sheet_token(const std::string& text, size_t& at)
{
    while (at < text.size() && sheet_blank(text[at])) ++at;
    const size_t start = at;
    while (at < text.size() && !sheet_blank(text[at])) ++at;
    return text.substr(start, at - start);
}

}  // namespace

SheetControl read_sheet_control(const std::string& text)
{
    SheetControl c;
    if (!sheet_starts_with(text, 0, kSheetMark)) return c;
    // The length of `kSheetMark`; the two change together.
    size_t at = 11;
    const std::string word = sheet_token(text, at);
    std::string upper;
    for (char ch : word) upper += sheet_upper(ch);
    if (upper == "MASTER") {
        c.kind = SheetControl::Master;
        const std::string next = sheet_token(text, at);
        // The letter is tested as written: "C" gives column 2, while "c" or "CC" leaves -1, no
        // condition.
        if (next.size() == 1 && next[0] >= 'A' && next[0] <= 'Z') c.condition_column = next[0] - 'A';
    } else if (upper.compare(0, 5, "SLAVE") == 0) {
        c.kind = SheetControl::Slave;
        // "SLAVE3" carries its number in the word, "SLAVE 3" in the next token; without digits
        // `strtol` gives 0.
        std::string number = word.substr(5);
        if (number.empty()) number = sheet_token(text, at);
        const long n = std::strtol(number.c_str(), nullptr, 10);
        // Limited while still a long, so that the cast to int cannot lose bits.
        c.number = n > 1000000 ? 1000000 : (n < -1000000 ? -1000000 : static_cast<int>(n));
    }
    return c;
}

int placeholder_column(const std::string& text)
{
    auto capital = [](char ch) { return ch >= 'A' && ch <= 'Z'; };
    if (text.size() == 1 && capital(text[0])) return text[0] - 'A';
    // 'A' is 65 and 26 x 65 + 65 = 1755, so AB gives 1 and BA gives 26.
    if (text.size() == 2 && capital(text[0]) && capital(text[1])) return 26 * text[0] + text[1] - 1755;
    return -1;
}

std::vector<std::vector<std::string>> split_sheet_records(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF and LF CR are one line end each.
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) ++i;
        start = i + 1;
    }
    // A last line without a line end still counts, and a line end closing the text adds no record.
    // A blank line in between becomes a record of one empty column.
    if (start < text.size()) lines.push_back(text.substr(start));
    std::vector<std::vector<std::string>> records;
    records.reserve(lines.size());
    for (const std::string& line : lines) {
        std::vector<std::string> columns;
        size_t from = 0;
        for (;;) {
            const size_t tab = line.find('\t', from);
            if (static_cast<int>(columns.size()) == kSheetColumns - 1 || tab == std::string::npos) {
                // The last column keeps the rest, tabs and all.
                columns.push_back(line.substr(from));
                break;
            }
            columns.push_back(line.substr(from, tab - from));
            from = tab + 1;
        }
        records.push_back(std::move(columns));
    }
    return records;
}

const std::string& sheet_value(const std::vector<std::string>& record, int column)
{
    // Static because a reference is returned; a reference to a real column lasts only as long as
    // the record is unchanged.
    static const std::string empty;
    return column >= 0 && column < static_cast<int>(record.size()) ? record[column] : empty;
}

bool sheet_condition_met(const std::vector<std::string>& record, int condition_column)
{
    if (condition_column < 0) return true;
    const std::string& v = sheet_value(record, condition_column);
    if (v.empty()) return false;
    char* end = nullptr;
    // Text after the number is ignored, so "1x" meets the condition, as does "1.9", truncated to
    // 1.
    const double d = std::strtod(v.c_str(), &end);
    if (end == v.c_str()) return false;
    return std::isfinite(d) && std::trunc(d) == 1.0;
}

void sort_sheet_slaves(std::vector<SheetSlave>& slaves)
{
    // Insertion sort; the strict comparison never swaps equal numbers, which keeps their order.
    for (size_t i = 1; i < slaves.size(); ++i)
        for (size_t j = i; j > 0 && slaves[j].number < slaves[j - 1].number; --j) std::swap(slaves[j], slaves[j - 1]);
}

int sheet_start_position(const std::vector<SheetSlave>& sorted, int start_number)
{
    // Numbers 2, 5, 5 with start 5 give 2: the first match is at k = 1, plus one for the master.
    for (size_t k = 0; k < sorted.size(); ++k)
        if (sorted[k].number == start_number) return static_cast<int>(k) + 1;
    return 0;
}

}  // namespace pageimage
