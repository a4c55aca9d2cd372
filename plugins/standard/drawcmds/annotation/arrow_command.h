// C89: arrow heads made of lines, on a segment given by two clicks (with
// or without the shaft), at the ends of a picked line or arc, or as half
// heads on one side of a picked line; open or closed; eight memory sets
// and a memo set.
#pragma once

#include <cstdint>

#include "plugins/standard/common/state_fields.h"

namespace drawcmds {

// The settings of one memory set (section "C89-n").
struct ArrowSettings {
    double depth = 100;         // C89OKU, millimetres
    double opening = 30;        // C89KAK, degrees
    int32_t closed = 0;         // C89TOJ
    int32_t mode = 2;           // C89MD: 0 two points, 1 both ends, 2 the nearer end, 3 half heads
    int32_t picked_style = 1;   // C89LIN: 1 the picked line's attributes
    int32_t shaft = 0;          // c89_draw_line_sw
    int32_t shaft_from_back = 0;  // c89_draw_line_back_sw
    double arc_ratio = 1;       // m89_okuratio
    int32_t heads_at = 0;       // m89_nemoto: 0 first point, 1 second point, 2 both
    int32_t new_group = 0;      // m89_group_sw
    int32_t print_size = 0;     // m89_pscale
};

constexpr int kArrowMemoSet = 8;

void arrow_command();
void arrow_rubber_band();  // the USSR hook while C89 runs

}  // namespace drawcmds
