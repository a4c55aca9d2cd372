// Stretching the figures of a box by a dragged (STRETCH) or typed
// (STRETCHXY) vector, with the dimension texts of stretched lines moved
// and rewritten.
#pragma once

namespace editcmds {

void command_stretch();
void command_stretch_by_distance();
// The rubber-band hook of STRETCH's live preview.
void stretch_rubber_band();

}  // namespace editcmds
