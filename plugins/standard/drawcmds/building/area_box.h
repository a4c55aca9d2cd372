// C118: rectangles from two opposite corners, up to two of them each inset
// by its own margin, with the area of the corner rectangle in square metres
// and tsubo shown while the second corner is dragged and after placing.
#pragma once

#include <cstdint>

namespace drawcmds {

struct AreaBoxSettings {
    int32_t draw_a = 1;      // c118_line_mode[0]
    double margin_a = 0;     // c118_line_nori[0], millimetres
    int32_t draw_b = 0;      // c118_line_mode[1]
    double margin_b = 50;    // c118_line_nori[1]
    int32_t new_group = 1;   // c118_group_mode
    int32_t sort_corners = 1;  // c118_kakijun_mushi
};

// The area text of the rectangle spanned by two corners (stored units),
// "面積 a㎡（t坪）" in CP932.
void area_text(double x0, double y0, double x1, double y1, char* out, int size);

void area_box_command();
void area_box_rubber_band();

}  // namespace drawcmds
