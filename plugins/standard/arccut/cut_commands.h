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
void command_new_break();  // break many lines and arcs at base lines, a circle or crossings
// The repaint hook's parts: the base lines of the continuous commands while
// they are shown.
void redraw_base_lines();
void redraw_new_break_lines();

}  // namespace arccut
