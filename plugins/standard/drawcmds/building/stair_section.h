// C105: the section of a straight flight of stairs between two points:
// risers and treads fitted exactly between them, and on request the finish
// line, the handrail with its posts, the balusters and the slab underside.
#pragma once

#include <cstdint>

namespace drawcmds {

struct StairSettings {
    int32_t steps = 10;       // C105_DANSU
    int32_t balusters = 1;    // C105_TESUN, per step
    int32_t fixed_by = 2;     // stepa_mode: 1 the rise, 2 the tread, 3 the number of steps
    int32_t finish_on = 1;    // siage_mode
    int32_t handrail_on = 1;  // tesuh_mode
    int32_t balusters_on = 1; // tesun_mode
    int32_t slab_on = 1;      // surab_mode
    double tread = 270;       // C105_HUMIZ, millimetres
    double rise = 200;        // C105_KEAGE
    double recess = 30;       // C105_OKUYU
    double slab = 250;        // C105_SURAB
    double rail_height = 1100;  // C105_TESUH
    double rail_thickness = 30; // C105_TESUA
    double finish = 30;       // C105_SIAGE
};

void stair_command();

}  // namespace drawcmds
