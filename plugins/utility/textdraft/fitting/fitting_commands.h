// TATEGUI: door and window frames placed into a wall, the wall lines cut
// open and the width and height written beside them.
#pragma once

namespace textdraft {

void fitting_frames();
// The frame following the cursor while the direction is asked.
void fitting_rubber_band();

}  // namespace textdraft
