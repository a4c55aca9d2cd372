// C82 (round chamfer: both lines cut back to the tangent points of a
// circle and the arc between them added) and C81 (straight chamfer: both
// lines cut back by their lengths and a line joining the new ends).
#pragma once

namespace drawcmds {

void command_c82();
void command_c81();

}  // namespace drawcmds
