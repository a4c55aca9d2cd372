// The box check of a new text size: the box a text would have with the
// given width, height, spacing, angle and slant at its origin point must
// lie inside the 32-bit coordinate range.  Pure: tests call it directly.
#pragma once

#include <cstdint>

namespace kitpage_f {

struct TextShape {
    int32_t width = 0, height = 0, spacing = 0;  // drawing units
    int32_t characters = 0;
    double angle = 0, slant = 0;  // degrees
    int origin_code = 0;
    double x = 0, y = 0;  // origin point
};

// The box is (width + spacing) x characters - spacing long and height high,
// placed against the origin point by the origin code (column code mod 4,
// row code div 4), slanted and turned; true when both coordinates of all
// four corners lie strictly between -2147483647 and 2147483647 and the
// first and fourth corner are less than 2147483647 apart.
bool text_box_fits(const TextShape& t);

}  // namespace kitpage_f
