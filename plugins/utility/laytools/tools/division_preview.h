// The tick pattern the line division panel previews in its first row:
// the bar and the ticks as filled boxes in panel pixels, pure.
#pragma once

#include <vector>

namespace laytools {

struct DivisionSettings {
    int mode = 0;        // 0 equal parts, 1 by distance
    int parts = 2;       // 1 .. 2147483647
    double distance = 100;
    double short_length = 100;
    int long_on = 0;
    double long_length = 200;
    int long_pitch = 10;  // 1 .. 2147483647
    int both_sides = 0;
};

struct PreviewBox {
    double x1, y1, x2, y2;
    bool long_tick;
};

// The bar and then the ticks k = 0 .. n at x0 for a pattern `width` wide
// in a row `height` high: n is the division count, 11 by distance or for
// more than 11 parts.
std::vector<PreviewBox> division_preview(const DivisionSettings& s, double x0, double width, double height);

}  // namespace laytools
