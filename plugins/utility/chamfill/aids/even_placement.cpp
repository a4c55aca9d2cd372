/*
 * Turns a typed number or an interval into a count of positions, then tells where each position
 * lies and whether it gets a copy. Both ways of counting end in even_counted, which holds the
 * copies, not the positions, against the limit while they are still doubles, so only a count that
 * fits is cast to int. Nothing is kept between calls, and n is written only when the result is ok.
 */
#include "plugins/utility/chamfill/aids/even_placement.h"

#include <algorithm>
#include <cmath>

namespace chamfill {

namespace {

constexpr double kEvenPlacementPi = 3.14159265358979323846;

EvenCount even_counted(double positions, bool first_on, bool last_on, double most_copies, int& n)
{
    const double limit = std::min(most_copies, kEvenPlacementMostCopies);
    // The negated <= also refuses a NaN on either side.
    if (!(even_placement_copies(positions, first_on, last_on) <= limit)) return EvenCount::too_many;
    n = static_cast<int>(positions);
    return EvenCount::ok;
}

}  // namespace

double even_placement_copies(double n, bool first_on, bool last_on)
{
    if (n <= 1) return n == 1 && first_on && last_on ? 1 : 0;
    return n - (first_on ? 0 : 1) - (last_on ? 0 : 1);
}

EvenCount even_count_by_number(double value, bool first_on, bool last_on, double most_copies, int& n)
{
    if (!(value >= 2)) return EvenCount::too_small;
    if (!std::isfinite(value)) return EvenCount::too_many;
    return even_counted(std::round(value), first_on, last_on, most_copies, n);
}

EvenCount even_count_by_interval(double distance, double unit_factor, double interval, bool first_on, bool last_on,
                                 double most_copies, int& n)
{
    if (!(interval >= 0) || !std::isfinite(interval)) return EvenCount::too_small;
    if (interval == 0) return even_counted(2, first_on, last_on, most_copies, n);
    // Distance 1000, factor 0.001 and interval 0.3 give 3.33 + 0.999 = 4.33, so 5 positions; an
    // exact 4 intervals gives 4.999, also 5.
    const double steps = distance * unit_factor / interval + 0.999;
    if (!std::isfinite(steps)) return EvenCount::too_many;
    if (steps < 0) return EvenCount::too_small;
    return even_counted(std::trunc(steps) + 1, first_on, last_on, most_copies, n);
}

bool even_position_placed(int i, int n, bool first_on, bool last_on)
{
    if (i == 0 && !first_on) return false;
    if (i == n - 1 && !last_on) return false;
    return i >= 0 && i < n;
}

void even_position(double xs, double ys, double xe, double ye, int n, int i, double& x, double& y)
{
    // One position would divide by n - 1 = 0 below.
    if (n < 2) {
        x = xs;
        y = ys;
        return;
    }
    x = xs + (xe - xs) / (n - 1) * i;
    y = ys + i * ((ye - ys) / (n - 1));
}

double even_line_angle(double x1, double y1, double x2, double y2)
{
    if (x1 == x2 && y1 == y2) return 0;
    // The y difference is reversed, so a line towards smaller y has a positive angle: (0, 0) to
    // (0, -10) gives 90.
    return std::atan2(y1 - y2, x2 - x1) / kEvenPlacementPi * 180;
}

void even_shift_hold(double xs, double ys, double& x, double& y)
{
    if (std::fabs(y - ys) <= std::fabs(x - xs))
        y = ys;
    else
        x = xs;
}

}  // namespace chamfill
