// The leader lines of laytools (HIKIDASI) and their rubber band, which
// USSR calls while the end point is chosen.
#pragma once

namespace laytools {

void draw_leaders();
void leader_rubber();

}  // namespace laytools
