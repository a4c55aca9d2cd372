// C106: edits one line, circle or arc at a time: drags the nearer end of a
// line or the radius of a circle (rubber band), moves it, or places copies
// of it one after another.
#pragma once

namespace editcmds {

void tweezers_command();
void tweezers_rubber_band();  // the USSR hook while C106 runs

}  // namespace editcmds
