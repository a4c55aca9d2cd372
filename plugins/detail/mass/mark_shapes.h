// The shapes MASS draws on the view to show the direction of lines: the
// arrow across a line's midpoint pointing to its end, the squares at line
// and arc ends, and the horizontal pixel runs that fill a polygon.  Points
// are stored drawing coordinates until they are screen pixels; both grow
// downward, so angles here are those of the stored vectors.
#pragma once

#include <vector>

namespace mass {

struct MarkPoint {
    double x = 0;
    double y = 0;
};

// base + distance * (cos a, sin a), a in degrees.
MarkPoint polar_offset(MarkPoint base, double degrees, double distance);

// The arrow of the line from a to b with size s: A (base corner), B (tip,
// s ahead of the midpoint), C (other base corner); false for a line of no
// length.
bool arrow_corners(MarkPoint a, MarkPoint b, double s, MarkPoint corners[3]);

// The direction in degrees of the line from a to b (atan2 of the unit
// vector); false for a line of no length.
bool line_direction(MarkPoint a, MarkPoint b, double& degrees);

// The four corners of the square of the size about p turned by the angle.
void square_corners(MarkPoint p, double degrees, double size, MarkPoint corners[4]);

// The start and end of an arc of centre c and radius r from angle a to b
// (degrees as seen: stored y points down).
MarkPoint arc_point(MarkPoint c, double r, double degrees);

struct PixelRun {
    int y = 0;
    int x1 = 0;  // first pixel
    int x2 = 0;  // last pixel
};

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// The pixel runs that fill the polygon (even-odd, pixel centres inside).
std::vector<PixelRun> polygon_runs(const PixelPoint* corners, int count);

}  // namespace mass
