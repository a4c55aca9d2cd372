// Geometry shared by durira's commands: a point at a distance along an
// angle, and the crossing of two infinite lines that reports parallel
// lines instead of answering a point for them.
#pragma once

namespace durira {

struct Vec {
    double x = 0;
    double y = 0;
};

// (x, y) + distance · (cos, sin) of the angle in degrees, with `pi` as the
// host's value of pi; a distance of exactly 0 gives (x, y) unchanged.
Vec polar_point(double x, double y, double angle, double distance, double pi);

// The crossing of the line through a1, a2 with the line through b1, b2.
// False (and `crossing` untouched) when the lines are parallel or one of
// them has no direction: the size of the cross product of the directions
// is below 1e-9 times the product of their lengths.
bool line_intersection(Vec a1, Vec a2, Vec b1, Vec b2, Vec& crossing);

// The foot of P on the line through a, b (a for a line shorter than 0.001).
Vec foot_point(Vec p, Vec a, Vec b);

}  // namespace durira
