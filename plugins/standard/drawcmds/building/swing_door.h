// C120: the plan symbol of a swing door in a wall opening: leaves and
// swing arcs of four door types, the jambs across the wall, the side and
// swing chosen with the cursor, and on request the wall faces cut at the
// jambs.
#pragma once

#include <cstdint>

namespace drawcmds {

struct SwingDoorSettings {
    int32_t type = 0;          // m120_fig->f_type: 0 single, 1 double, 2 single double-acting, 3 double-acting pair
    int32_t second_snap_on = 0;  // m120_fig->sec_snap_sw
    int32_t second_snap = 2;   // m120_fig->sec_snap
    int32_t offset_on = 0;     // m120_fig->f_offsw
    double offset = 0;         // m120_fig->f_offset, millimetres
    int32_t origin = 0;        // m120_fig->f_origin: 0 left end, 1 centre, 2 right end
    int32_t cut_walls = 0;     // m120_fig->f_houraku
    double leaf_a = 900;       // m120_fig->pA
    double leaf_b = 640;       // m120_fig->pB
};

void swing_door_command();
void swing_door_rubber_band();

}  // namespace drawcmds
