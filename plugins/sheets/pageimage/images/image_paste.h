// The scale factors of the two-point placement of a pasted image: the
// natural-size frame from (x1, y1) to (x2, y2) stretched to the point
// (x, y), each direction keeping its sign (a point left of or below the
// first one mirrors the frame to that side).
#pragma once

namespace pageimage {

struct PasteFactors {
    double sx = 1, sy = 1;
};

// Free proportions: each side follows the point; a point on the first
// point's vertical or horizontal keeps that side's natural size.  Keeping
// the aspect: the smaller factor's magnitude for both, with each
// direction's sign; on either line both factors are 1.
PasteFactors paste_factors(double x1, double y1, double x2, double y2, int keep_aspect, double x, double y);

// The rubber band of the two-point placement (the USSR hook while
// MAKE_BMP_DATA runs).
void paste_rubber_band_draw();

}  // namespace pageimage
