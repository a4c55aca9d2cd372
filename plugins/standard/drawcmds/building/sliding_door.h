// C117: the plan symbol of a sliding door in a wall opening: the jambs,
// then a double sliding pair or a single panel with its open position
// dashed; on request the wall face lines are first cut out of the opening.
#pragma once

#include <cstdint>

namespace drawcmds {

struct SlidingDoorSettings {
    double width = 1700;     // C117_V1, millimetres
    double gap = 50;         // C117_V2: wall face to single panel
    int32_t end_aligned = 0; // C117_3
    int32_t offset_on = 0;   // C117_4
    double offset = 0;       // C117_V4
    int32_t keep_walls = 0;  // C117_5: 1 leaves the wall face lines whole
    int32_t single = 0;      // C117_0: 0 double sliding pair, 1 single panel
    int32_t group = 1;       // C117_SMN
    int32_t group_mode = 1;  // C117_SM: 1 that group, 0 or 2 a new free group
};

void sliding_door_command();

}  // namespace drawcmds
