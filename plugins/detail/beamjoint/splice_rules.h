// The splice command's engineering rules: the standard bolt pitch by the
// bolt diameter, the flange gauges g1 and g2 by the beam width, the flange
// row kind by the width, the automatic calculation, and the flange bolt
// positions along the beam that both figures use.
#pragma once

#include "plugins/detail/beamjoint/splice_record.h"

namespace beamjoint {

enum FlangeRowKind : int { kOneRow = 0, kStaggered = 1, kTwoRows = 2 };

// The standard pitch of a bolt diameter; a diameter above 24 becomes 20.
double standard_pitch(int32_t& bolt_diameter);
struct Gauges {
    double g1 = 0, g2 = 0;
};
Gauges gauges_of_width(double width);
int row_kind_of_width(double width);
// Pitches, distances, gauges and the row kind from the diameter and width.
void splice_auto_calculate(SpliceRecord& r);

// The flange bolts along the beam on one side of the joint: the pitch, the
// number of positions and the plate's half length.
struct FlangeBolts {
    double pitch = 0;
    int count = 0;
    double plate_half_length = 0;
};
FlangeBolts flange_bolts_of(const SpliceRecord& r, double gap);

}  // namespace beamjoint
