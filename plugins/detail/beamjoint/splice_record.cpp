/*
 * Converts a record to its text line and back. One table drives both directions: its order is the
 * order of the number fields in the line, and its ranges limit what is read. Writing goes through
 * the kit's number formatter, while reading splits the line with the kit's token taker, turns each
 * text into a number and limits it. Names and notes are cut to a byte limit on reading, without
 * splitting a character.
 */
#include "plugins/detail/beamjoint/splice_record.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace beamjoint {

namespace {

// One number field of the line: an int or a double member, with the range
// the panel allows (a flag reads 1 only for 1).
struct SpliceNumberField {
    // Exactly one of the two member pointers is set in each entry; the other is null, and that
    // tells the reader and the writer which type to use.
    int32_t SpliceRecord::*integer;
    double SpliceRecord::*real;
    double low, high;
    bool flag;
};

constexpr double kSpliceDimensionHigh = 9900;
// A wide range for values that may be negative.
constexpr double kSpliceKeptLimit = 1e9;

// The entry at index i is field i + 2 of the line, behind name and note. Moving or inserting an
// entry changes the file format, and the field count of 28 in parse_splice_line must equal the
// entries plus two.
const SpliceNumberField kSpliceFields[] = {
    {&SpliceRecord::locked, nullptr, 0, 1, true},
    {nullptr, &SpliceRecord::depth, 0, kSpliceDimensionHigh, false},
    {nullptr, &SpliceRecord::width, 0, kSpliceDimensionHigh, false},
    {nullptr, &SpliceRecord::web_thickness, 0, kSpliceDimensionHigh, false},
    {nullptr, &SpliceRecord::flange_thickness, 0, kSpliceDimensionHigh, false},
    {nullptr, &SpliceRecord::fillet, 0, kSpliceDimensionHigh, false},
    // Any diameter is kept (the calculation maps those above 24 to 20).
    {&SpliceRecord::bolt_diameter, nullptr, 0, kSpliceDimensionHigh, false},
    {&SpliceRecord::web_bolts_per_column, nullptr, 0, 100, false},
    {&SpliceRecord::web_columns, nullptr, 0, 100, false},
    {&SpliceRecord::flange_bolts, nullptr, 0, 100, false},
    {&SpliceRecord::flange_row_kind, nullptr, 0, 2, false},
    {nullptr, &SpliceRecord::gauge_g1, 0, kSpliceDimensionHigh, false},
    {nullptr, &SpliceRecord::gauge_g2, 0, kSpliceDimensionHigh, false},
    {&SpliceRecord::web_plate_on, nullptr, 0, 1, true},
    {nullptr, &SpliceRecord::web_plate_thickness, -kSpliceKeptLimit, kSpliceKeptLimit, false},
    {&SpliceRecord::outer_plate_on, nullptr, 0, 1, true},
    {nullptr, &SpliceRecord::outer_plate_thickness, 0, kSpliceDimensionHigh, false},
    {&SpliceRecord::inner_plate_on, nullptr, 0, 1, true},
    {nullptr, &SpliceRecord::inner_plate_thickness, 0, kSpliceDimensionHigh, false},
    {nullptr, &SpliceRecord::web_end_distance, 0, kSpliceDimensionHigh, false},
    {nullptr, &SpliceRecord::web_edge_distance, 0, kSpliceDimensionHigh, false},
    {nullptr, &SpliceRecord::flange_end_distance, 0, kSpliceDimensionHigh, false},
    {nullptr, &SpliceRecord::spare_distance, -kSpliceKeptLimit, kSpliceKeptLimit, false},
    {nullptr, &SpliceRecord::web_pitch_across, 0, kSpliceDimensionHigh, false},
    {nullptr, &SpliceRecord::web_pitch_along, 0, kSpliceDimensionHigh, false},
    {nullptr, &SpliceRecord::flange_pitch, 0, kSpliceDimensionHigh, false},
};

std::string splice_number_text(const SpliceTextKit& kit, double v)
{
    // Without a formatter, or when it returns null, the number is written as "0".
    const char* t = kit.format_number != nullptr ? kit.format_number(v, 0) : nullptr;
    return t != nullptr ? t : "0";
}

// A field's text as a number: a decimal real, 0 for anything else.
double splice_field_number(const char* text)
{
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // Text without a leading number gives 0, and so do "nan" and values that overflow to infinity.
    // Text after a number is ignored: "12x" reads 12.
    if (end == text || !std::isfinite(v)) return 0;
    return v;
}

// The fields of a line as the host's token taker splits it.
std::vector<std::string> splice_fields(const std::string& line, const SpliceTextKit& kit, size_t wanted)
{
    std::vector<std::string> out;
    if (kit.take_token == nullptr) return out;
    // The taker works on a copy, since it shortens the text as it goes. The token buffer has room
    // for the whole line in a single field.
    std::vector<char> rest(line.begin(), line.end()), token(line.size() + 2, '\0');
    rest.push_back('\0');
    // The count also bounds the loop, and a short line simply gives fewer fields.
    while (out.size() < wanted && rest[0] != '\0') {
        kit.take_token(rest.data(), token.data());
        out.emplace_back(token.data());
    }
    return out;
}

// A text cut to the name limit, never through a double-byte character.
std::string splice_cut_name(const std::string& text)
{
    if (text.size() <= kSpliceNameLimit) return text;
    size_t i = 0;
    while (i < kSpliceNameLimit) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Lead bytes of Shift-JIS take two bytes. When such a character would start on the last
        // byte allowed, the loop stops and the result is one byte shorter than the limit.
        const size_t step = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
        if (i + step > kSpliceNameLimit) break;
        i += step;
    }
    return text.substr(0, i);
}

}  // namespace

std::string splice_record_line(const SpliceRecord& r, const SpliceTextKit& kit)
{
    // The texts go between the quotes unchanged, so a name must not contain a quote itself;
    // splice_name_storable tests for that.
    std::string line = "\"" + r.name + "\",\"" + r.note + "\",";
    for (const SpliceNumberField& f : kSpliceFields) {
        const double v = f.integer != nullptr ? static_cast<double>(r.*f.integer) : r.*f.real;
        line += splice_number_text(kit, v) + ",";
    }
    return line;
}

SpliceRecord parse_splice_line(const std::string& line, const SpliceTextKit& kit)
{
    SpliceRecord r;
    const std::vector<std::string> fields = splice_fields(line, kit, 28);
    if (!fields.empty()) r.name = splice_cut_name(fields[0]);
    if (fields.size() > 1) r.note = splice_cut_name(fields[1]);
    for (size_t i = 0; i < std::size(kSpliceFields); ++i) {
        const SpliceNumberField& f = kSpliceFields[i];
        double v = i + 2 < fields.size() ? splice_field_number(fields[i + 2].c_str()) : 0;
        if (f.integer != nullptr) v = std::trunc(v);
        // The flag test has to come before the limits: a 2 limited to 0..1 would become 1 and
        // switch the flag on, whereas here it reads 0.
        if (f.flag) v = v == 1 ? 1 : 0;
        if (v < f.low) v = f.low;
        // Limiting before the conversion keeps the value within the range of int32_t.
        if (v > f.high) v = f.high;
        if (f.integer != nullptr) r.*f.integer = static_cast<int32_t>(v);
        else r.*f.real = v;
    }
    return r;
}

std::string splice_line_name(const std::string& line, const SpliceTextKit& kit)
{
    // Takes one token and leaves the numbers unread, which is enough when just the name is wanted.
    const std::vector<std::string> fields = splice_fields(line, kit, 1);
    return fields.empty() ? std::string() : splice_cut_name(fields[0]);
}

bool splice_name_storable(const std::string& text)
{
    if (text.size() > kSpliceNameLimit) return false;
    // Bytes from 0x80 up are accepted, so Shift-JIS names pass; the second byte of such a
    // character is never a quote, a control code or 0x7F. An empty text passes as well.
    for (unsigned char c : text)
        if (c == '"' || c < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace beamjoint
