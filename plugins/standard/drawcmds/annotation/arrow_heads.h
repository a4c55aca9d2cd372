// The shape of an arrow head made of lines: a tip, a depth along the shaft
// and an opening angle between the two wings.
#pragma once

#include "plugins/standard/common/state_fields.h"

namespace drawcmds {

struct ArrowHead {
    stdcmd::Point tip, wing1, wing2;
};

// The head at the tip T with the depth h (coordinate units), the opening
// angle (degrees) and the direction angle alpha (degrees, counter-clockwise
// as seen) from the tip back along the shaft.  False when there is no head:
// a depth of 0, or an opening angle of 180 (after bringing it into
// 0..360).
bool arrow_head_shape(stdcmd::Point tip, double h, double opening, double alpha, ArrowHead& head);

// An angle in degrees brought into 0..360 by whole turns.
double into_turn_degrees(double a);

}  // namespace drawcmds
