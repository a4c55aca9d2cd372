// The arithmetic of a triangle given by its base and two more values: the
// height from three sides, the two solvers of the typed methods, and where
// the apex and the foot of the height lie.  Pure (no host), so the tests
// compute the same numbers apart from a host.  Lengths are millimetres in
// the solvers and drawing units in the placement; drawing y grows down.
#pragma once

namespace sansya {

struct Vec {
    double x = 0;
    double y = 0;
};

// The height of the triangle of base d and sides a and b over its base;
// -1 when the three lengths do not close a triangle.
double height_from_sides(double d, double a, double b);

// Height and foot offset (millimetres): the offset runs from the end of the
// shorter side along the base, negative when the foot lies outside it.
struct Solved {
    double height = 0;
    double offset = 0;
};
// Two sides typed: false when they do not close a triangle with the base.
bool solve_two_sides(double base, double side1, double side2, Solved& out);
// Height and one side typed: side 2 is computed; the two sides are
// exchanged so that side 1 is the shorter.  False when side 1 is shorter
// than the height.
bool solve_height_and_side(double base, double height, double& side1, double& side2, Solved& out);

// The sign of the cross product of dir and (q - origin): 1, -1 or 0.
int side_of(Vec origin, Vec dir, Vec q);

// Foot and apex of the typed methods for the orientation point q: the apex
// lies on q's side of the base, and the shorter side starts at the base
// end on q's side of the base's perpendicular bisector.  Offset and height
// in drawing units.
void place_by_orientation(Vec p1, Vec p2, Vec q, double offset, double height, Vec& foot, Vec& apex);

// The foot of the perpendicular from q onto the line through a and b (a
// when the line has no length).
Vec foot_on_line(Vec q, Vec a, Vec b);

}  // namespace sansya
