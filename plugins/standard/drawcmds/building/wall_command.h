// C58: walls drawn from an axis (one segment or a polyline): two faces of
// a thickness, optionally off the axis towards a picked side, mitred at
// the corners; at their ends they stop at (and may cut open) the line they
// meet, keep a gap, get closing lines and carry finish faces.
#pragma once

#include <cstdint>

namespace drawcmds {

struct WallSettings {
    double thickness = 100;     // C58AT, millimetres
    double offset = 0;          // C58HD
    int32_t continuous = 0;     // renzoku_sw
    int32_t offset_on = 0;      // C58HS
    int32_t cleanup = 0;        // houraku_syori: 0 none, 1 cut the line met, 2 stop at it
    int32_t square_first = 0;   // m58_tyokkou_yuusen_sw
    int32_t second_snap_on = 0; // m58_second_snap_sw
    int32_t second_snap = 0;    // m58_second_snap_code
    int32_t gap_on = 0;         // hanare_sw
    int32_t gap_square = 0;     // hanare_type: 0 along the faces, 1 square to the line met
    double gap = 0;             // hanare_kyori
    int32_t close_ends = 0;     // husagi_sw
    int32_t finish_on = 0;      // siage_sw
    double finish = 32;         // siage_dist
    int32_t finish_layer_on = 0;   // siage_layer_sw
    int32_t finish_layer = 101;    // siage_layer_num
    int32_t finish_colour_on = 0;  // siage_color_sw
    int32_t finish_colour = 2;     // siage_color_num
    int32_t extended = 0;       // extend_sw
    int32_t new_group = 0;      // chg_group_sw
};

void wall_command();

}  // namespace drawcmds
