/*
 * Turns one text record into a line in drawing units, or into nothing at the first check that
 * fails. parse_clip_record cuts the record into views of the caller's text, without copying, then
 * reads whole numbers through int_of and coordinates through number_of, on which int_of also
 * rests. No state is kept between calls.
 */
#include "plugins/aids/clipcols/clip_records.h"

#include <charconv>
#include <cmath>

namespace clipcols {

namespace {

constexpr double kLargestUnits = 2147483647.0;

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole field as a number, or nothing.
std::optional<double> number_of(std::string_view field)
{
    field = trimmed(field);
    // from_chars accepts a minus sign but no plus, so "+5" would fail without this step.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    double v = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), v);
    // from_chars stops quietly at the first character it can't use: "1000x" gives 1000, and only
    // the end check rejects it.
    if (error != std::errc() || end != field.data() + field.size() || field.empty()) return std::nullopt;
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// An int field: a whole number within the int range.
std::optional<int> int_of(std::string_view field)
{
    const std::optional<double> v = number_of(field);
    // The range is checked before the cast, which is undefined for a double outside int. "2.0"
    // passes as 2, "1.5" does not.
    if (!v || *v != std::trunc(*v) || *v < -2147483648.0 || *v > 2147483647.0) return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace

std::optional<ClipLine> parse_clip_record(std::string_view record, double unit_factor)
{
    if (record.size() >= kLongRecord || !(unit_factor > 0) || !std::isfinite(unit_factor)) return std::nullopt;
    std::string_view fields[9];
    int count = 0;
    size_t start = 0;
    // Running i up to size() itself closes the last field, which has no separator behind it.
    for (size_t i = 0; i <= record.size() && count < 9; ++i) {
        if (i == record.size() || record[i] == ',' || record[i] == '\t') {
            fields[count++] = record.substr(start, i - start);
            start = i + 1;
        }
    }
    if (count < 9) return std::nullopt;
    const std::optional<int> kind = int_of(fields[0]);
    if (!kind || *kind != 2) return std::nullopt;
    ClipLine line;
    int* attributes[4] = {&line.layer, &line.group, &line.colour, &line.style};
    for (int k = 0; k < 4; ++k) {
        const std::optional<int> v = int_of(fields[1 + k]);
        if (!v) return std::nullopt;
        *attributes[k] = *v;
    }
    double* points[4] = {&line.x1, &line.y1, &line.x2, &line.y2};
    for (int k = 0; k < 4; ++k) {
        const std::optional<double> v = number_of(fields[5 + k]);
        if (!v) return std::nullopt;
        const double units = *v / unit_factor;
        // A finite value can still overflow in the division by a small factor. Odd k are the y
        // values.
        if (!std::isfinite(units) || std::fabs(units) > kLargestUnits) return std::nullopt;
        *points[k] = (k % 2 == 1) ? -units : units;
    }
    return line;
}

}  // namespace clipcols
