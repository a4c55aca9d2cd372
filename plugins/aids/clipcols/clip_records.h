// The line records of the clipboard text: fields separated by a comma or a
// tab, kind (only 2, a line, is read), layer, group, colour, line style,
// then the two end points in real units.  Pure: tests and the fuzz target
// call it without a host.
#pragma once

#include <optional>
#include <string_view>

namespace clipcols {

// Records of this many bytes or more are skipped.
constexpr size_t kLongRecord = 4000;

struct ClipLine {
    int layer = -1, group = -1, colour = -1, style = -1;  // as written; the host keeps its active value
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;                 // drawing units, y turned downward
};

// The line of one record, with its coordinates divided by the unit factor
// (millimetres per drawing unit) and y negated; nothing for a record that
// is no whole line record: another kind, fewer than nine fields, a field
// that is not a number (read in the C locale), a value that is not finite
// or whose size in drawing units exceeds 2147483647, a record of
// kLongRecord bytes or more, or a unit factor that is not positive.
std::optional<ClipLine> parse_clip_record(std::string_view record, double unit_factor);

}  // namespace clipcols
