// C65: oblique leader lines.  Type 1 ends the oblique line on the
// horizontal or vertical through the end point; type 2 keeps the slope
// against a base direction, mirrored towards the pointer, with a cursor of
// its own along that direction.  Optionally a leader from the oblique
// line's end to the end point.
#pragma once

#include "plugins/standard/common/state_fields.h"

namespace drawcmds {

// The end of the oblique line of type 1 from S at the slope q (radians),
// on the vertical or the horizontal through E, whichever is nearer.
stdcmd::Point leader_type1_end(stdcmd::Point s, stdcmd::Point e, double q);
// The end of the oblique line of type 2 from S towards the pointer C, at
// the slope q against the base direction b (radians), on the parallel to
// the base through C.  False when there is no such point (the slope lies
// along the base).
bool leader_type2_end(stdcmd::Point s, stdcmd::Point c, double q, double b, stdcmd::Point& p);

void leader_command();
void leader_cursor();       // the USA hook while C65 runs
void leader_rubber_band();  // the USSR hook while C65 runs

}  // namespace drawcmds
