// The figures of BOXLINE on their own: boxes, triangles or arrows along a
// line or an arc, one over the whole line or one at each of its N + 1
// division points.  Pure, for the command and its tests; all lengths in
// real units (mm).
#pragma once

#include <vector>

#include "plugins/aids/SPANRULE/division_ticks.h"

namespace spanrule {

enum class BoxShape { Box = 0, Triangle = 1, Arrow = 2 };

struct BoxFigureSettings {
    BoxShape shape = BoxShape::Box;
    int parts = 2;
    bool edge = false;          // figures at both ends too
    double shift = 100;         // how far a shifted figure moves off the line
    double width = 100;         // W
    bool at_divisions = false;  // figures of `length` at the division points
    double length = 100;
    bool flip = false;          // Ctrl: the figures turned round
};

// The closed outline of one figure from a to b (lines end to end).
std::vector<Tick> box_figure(BoxShape shape, TickPoint a, TickPoint b, double width);
// The figures along p1-p2; side 1 or 2 shifts them to one side of the line
// (as division ticks choose it), 3 leaves them centred.  None for a line
// of no length.
std::vector<std::vector<Tick>> box_figures_on_line(TickPoint p1, TickPoint p2, int side, const BoxFigureSettings& s);
// The figures across the arc of centre c and radius r from a0 to a1
// degrees (a sweep of 0 is the whole circle), at its division points;
// side 1 moves them inside, 2 outside.
std::vector<std::vector<Tick>> box_figures_on_arc(TickPoint c, double r, double a0, double a1, int side,
                                                  const BoxFigureSettings& s);

}  // namespace spanrule
