// The line and arc editing commands of arccut: extend-cut, break, unify,
// join and the continuous cut and break.
#pragma once

namespace arccut {

void command_c51();   // extend or cut one line or arc to a position
void command_c59();   // take the stretch between two points out of a line or arc
void command_c26();   // merge two lines into one, an arc into a full circle
void command_c32();   // trim or extend two lines or arcs to their crossing
void command_c113();  // continuous extend-cut
void command_c181();  // continuous break
// The repaint hook's part: the base lines of the continuous commands while
// they are shown.
void redraw_base_lines();

}  // namespace arccut
