// The wall side of TATEGUI without a host: which of the lines found near a
// placement point is the wall face, and which pieces of a wall line are
// left when an opening is cut into it.
#pragma once

#include <vector>

namespace textdraft {

struct WallCandidate {
    double angle = 0;     // the line's direction, degrees
    double distance = 0;  // from the placement point, drawing units
};

// The index of the wall face among the candidates (nearest first): the most
// nearly parallel to the wall direction (degrees) within 45 degrees, taken
// only while it lies no farther than 1.2 times the nearest one plus 1; -1
// when none is.
int wall_choose(const std::vector<WallCandidate>& candidates, double wall_angle);

// The opening between the feet f1 and f2 (line parameters, 0 at the line's
// start and 1 at its end) cut out of the line: the parameters of the part
// before the opening (keep0: [0, a]) and after it (keep1: [b, 1]); a part
// that is empty is not kept.  Feet beyond the line's ends count as its end,
// so an opening reaching past the line never lengthens what is left.
struct WallCut {
    bool keep_before = false, keep_after = false;
    double a = 0, b = 1;
};
WallCut wall_cut(double f1, double f2);

}  // namespace textdraft
