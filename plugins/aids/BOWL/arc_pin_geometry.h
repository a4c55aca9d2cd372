// The geometry of ARCPIN (the arc tweezers) on its own: arcs as centre,
// radius and angles (degrees, counter-clockwise as seen, stored y growing
// downward), stretched with their angles, their radius or both ends fixed,
// and flipped to the other side of their chord.  Pure, for the command and
// its tests.
#pragma once

namespace bowl {

struct PinPoint {
    double x = 0, y = 0;
};

struct PinArc {
    double cx = 0, cy = 0, r = 0;
    double start = 0, end = 0;  // degrees within [0, 360)
};

// The point of the arc at an angle in degrees.
PinPoint arc_point_at(const PinArc& a, double degrees);
// The angle in degrees within [0, 360) of p seen from c.
double angle_seen(PinPoint c, PinPoint p);
// A full circle: start and end alike, or 0 and 360.
bool full_circle(const PinArc& a);
// True when the angle lies on the arc's counter-clockwise sweep.
bool angle_on_arc(const PinArc& a, double degrees);

// Radius fixed: the arc of radius a.r from the fixed end to q (the fixed
// end is the end point when `start_moves`, else the start point), its
// centre on the side of the chord the old centre had.  False when the
// chord is longer than the diameter or q is the fixed end.
bool arc_with_radius(const PinArc& a, bool start_moves, PinPoint q, PinArc& out);
// Both ends fixed: the arc through the start point, q and the end point.
// False for collinear points (or a full circle).
bool arc_through(const PinArc& a, PinPoint q, PinArc& out);
// The circle through three points; false when they are collinear.
bool circle_through(PinPoint p1, PinPoint p2, PinPoint p3, PinPoint& centre, double& radius);
// The arc mirrored at its chord: the same end points and radius, bulging
// the other way.  False for a full circle.
bool flipped_arc(const PinArc& a, PinArc& out);

}  // namespace bowl
