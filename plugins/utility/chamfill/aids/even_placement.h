// The geometry of FIGDIV apart from any host: how many positions a
// placement has (by number or by interval), where the i-th of them lies,
// which ones get a copy, the turn of the copies and the Shift hold of the
// end point.  Counts are computed in doubles and refused when the drawing
// could not hold the copies.
#pragma once

namespace chamfill {

// The most copies one placement makes.
constexpr double kEvenPlacementMostCopies = 1000000;

enum class EvenCount {
    ok,
    too_small,  // a number below 2, a negative or unusable interval
    too_many,   // more copies than the drawing can hold
};

// The copies a placement of n positions makes with the first and the last
// position on or off.
double even_placement_copies(double n, bool first_on, bool last_on);

// By number: the value typed, rounded half away from zero.  `most_copies`
// is the limit the drawing's arrays set (never above the most copies).
EvenCount even_count_by_number(double value, bool first_on, bool last_on, double most_copies, int& n);
// By interval: 0 gives the two ends; otherwise trunc(distance × unit
// factor / interval + 0.999) + 1 positions, both ends included.  A length
// tiny against the interval can give a single position.
EvenCount even_count_by_interval(double distance, double unit_factor, double interval, bool first_on, bool last_on,
                                 double most_copies, int& n);

// Whether position i of n gets a copy.
bool even_position_placed(int i, int n, bool first_on, bool last_on);
// Position i of n from the start (xs, ys) to the end (xe, ye); a placement
// of a single position stands at the start point.
void even_position(double xs, double ys, double xe, double ye, int n, int i, double& x, double& y);

// The angle in degrees the command measures from (x1, y1) to (x2, y2),
// atan2(y1 − y2, x2 − x1), the base angle and the turn of the copies
// alike; 0 for two equal points.
double even_line_angle(double x1, double y1, double x2, double y2);

// With Shift the end point is held on the horizontal through the start
// when |dy| ≤ |dx|, else on the vertical.
void even_shift_hold(double xs, double ys, double& x, double& y);

}  // namespace chamfill
