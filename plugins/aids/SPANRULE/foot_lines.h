// FOOTLINE: from a point on a picked line or arc, the perpendicular (or,
// with Ctrl, the parallel) towards the pointer, drawn to the foot of the
// pointer on it; the preview follows the pointer (USSR).
#pragma once

namespace spanrule {

void foot_lines();
// The preview while "どこから下ろしますか" waits.
void foot_line_preview();

}  // namespace spanrule
