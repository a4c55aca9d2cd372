// The geometry of simple hatching: the boundary of a region as lines and
// arcs, the cutting of one hatch line at that boundary by the even-odd
// rule (a corner where the boundary turns back counts twice, one where it
// passes on once), the cuts of a running bond, and the grid of the hatch
// lines of one or two families over the region.  Pure computation: the
// command writes what it hands back.
#pragma once

#include <functional>
#include <vector>

#include "plugins/standard/common/state_fields.h"

namespace drawcmds {

// One element of a region's boundary: a line (x1, y1)-(x2, y2), or an arc
// about (cx, cy) with radius r from angle a0 to a1 (degrees, counter-
// clockwise as seen; a full circle 0..360).
struct HatchElement {
    enum Kind { kLine = 2, kArc = 3 } kind = kLine;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;
};

// A point on a hatch line: where it lies, the side of the boundary it
// belongs to at a shared vertex (-1, 0, 1) and its distance from the
// line's start.
struct HatchPoint {
    double x = 0, y = 0;
    int side = 0;
    double d = 0;
};

// The start, the crossings with the boundary and the end of the hatch line
// A-Z, sorted by distance from A, with a crossing at a vertex the boundary
// passes through counted once.
std::vector<HatchPoint> hatch_crossings(stdcmd::Point a, stdcmd::Point z, const std::vector<HatchElement>& boundary);

// Running bond: cuts every inside piece of the list at the multiples of w
// along the line and keeps the crossings of parity p, so that the pieces
// drawn alternate from course to course.
void running_bond_cuts(std::vector<HatchPoint>& points, stdcmd::Point a, stdcmd::Point z, double w, int parity);

// One family of hatch lines.
struct HatchFamily {
    bool on = false;
    double spacing = 1;  // stored units
    int drawn = 1;       // lines drawn in a run
    int skipped = 0;     // lines skipped in a run; 0 every line is drawn
    bool running = false;
};

struct HatchPlan {
    stdcmd::Point base;
    double angle_deg = 0;  // family 0; family 1 lies 90 degrees further
    HatchFamily family[2];
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;  // extents of the boundary
};

// Number of lines of family i over the extents; -1 when the spacing is not
// a positive finite number or the count does not fit an int.
long long hatch_line_count(const HatchPlan& plan, int family);

// Lays the hatch lines of the plan over the boundary and hands every
// inside piece to `piece` (from, to).  Before each hatch line `stop` is
// asked; true ends the generation (what was handed stays handed).
// Returns false when it was stopped.
bool generate_hatch(const HatchPlan& plan, const std::vector<HatchElement>& boundary,
                    const std::function<void(stdcmd::Point, stdcmd::Point)>& piece,
                    const std::function<bool()>& stop);

}  // namespace drawcmds
