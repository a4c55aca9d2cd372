// The ticks of SUI2 on their own: perpendicular ticks dividing a line or
// an arc into N parts, on one side or both.  Pure, for the command and
// its tests.
#pragma once

#include <vector>

namespace spanrule {

struct TickPoint {
    double x = 0, y = 0;
};
struct Tick {
    TickPoint a, b;
};

// Side codes: 1 one side (left of the line's direction as the screen shows
// it, inside a circle), 2 the other side (outside), 3 both sides.
// Ticks of length L (half of it on each side for 3) at the N + 1 division
// points of p1-p2; the end points only with `edge`.  None for a line of no
// length or N below 1.
std::vector<Tick> line_ticks(TickPoint p1, TickPoint p2, int n, bool edge, double length, int side);
// Ticks along the arc of centre c and radius r from a0 to a1 degrees (a
// sweep of 0 is the whole circle); one-sided ticks have the full length.
std::vector<Tick> arc_ticks(TickPoint c, double r, double a0, double a1, int n, bool edge, double length, int side);

}  // namespace spanrule
