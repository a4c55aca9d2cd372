// C115: the inner or outer face line of a wall drawn from its axis: the
// axis clicked as a polyline, the side picked after its first segment, the
// polyline offset by the set distance on that side with mitred corners.
#pragma once

namespace drawcmds {

void face_lines_command();

}  // namespace drawcmds
