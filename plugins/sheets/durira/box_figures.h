// The six figures of EASYBOX as lines from their points: one, two or three
// connected lines, a box on an oblique base through the height of the third
// point, a symmetric trapezoid from three points and a trapezoid from four
// points with a free left side.  Pure geometry in stored coordinates.
#pragma once

#include "plugins/sheets/durira/durira_geometry.h"

namespace durira {

enum BoxFigure : int {
    kBoxOneLine = 0,
    kBoxTwoLines = 1,
    kBoxThreeLines = 2,
    kBoxBox = 3,
    kBoxTrapezoid3 = 4,
    kBoxTrapezoid4 = 5,
};

struct BoxPoints {
    int figure = 0;
    int stage = 1;  // the point being placed (1..4); 3 or 4 while the band runs
    Vec p1, p2;
    Vec p3;  // the third point of "３本"
    Vec t;   // the third point of "４点台形"
    Vec m;   // the moving or last point
};

struct BoxLine {
    Vec a, b;
};

// The figure's lines into `out` (at most four); their count, or -1 when
// the four-point trapezoid's left side runs parallel to its top (no corner).
int box_lines(const BoxPoints& p, double pi, BoxLine out[4]);

// The side of P against the directed line S -> E as the host's right_left
// counts it: 1, -1, or 0 on the line.
int box_side(Vec p, Vec s, Vec e);

}  // namespace durira
