// C42: parallel copies of single lines and concentric copies of circles
// and arcs at a set distance (or a move by it), optionally perpendicular
// to a base line.
#pragma once

namespace editcmds {

void command_c42();
// The rubber line of the side input (USSR while C42 runs).
void parallel_rubber_band();

}  // namespace editcmds
