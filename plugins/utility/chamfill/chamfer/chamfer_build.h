// Building one corner of MENTORI from its working state: the chamfer line,
// the arc or the notch's two cuts, and both lines trimmed or extended to
// them.
#pragma once

#include "plugins/utility/chamfill/chamfer/corner_geometry.h"

namespace chamfill {

// The plan of the corner in the working state, for the live lines.
CornerPlan chamfer_plan_of_work();
// Builds the corner: false (the warning sound, the drawing unchanged) when
// a point of it leaves the 32-bit range.
bool build_chamfer();

}  // namespace chamfill
