// The order of directions by their angle as atan2 gives it (-pi to pi),
// with the angles atan2 makes equal kept equal, told mostly without atan2:
// two directions plainly apart (more than about 1e-10 as a sine) are
// ordered by the half plane they lie in and the sign of their cross
// product, or for one along the x axis by the end of the axis it points
// to, which is where their atan2 values lie too; only directions closer
// than that (and the zero direction) are told by atan2.
#pragma once

#include <cmath>

namespace triangulation {

class DirectionOrder {
public:
    // -1 when (ax, ay) comes before (bx, by), 1 after, 0 when neither
    // (the same angle, or one atan2 gives no number for).
    static int Compare(double ax, double ay, double bx, double by)
    {
        const int c = Apart(ax, ay, bx, by);
        if (c != 0) return c;
        const double a = std::atan2(ay, ax), b = std::atan2(by, bx);
        return a < b ? -1 : (b < a ? 1 : 0);
    }

    // Whether atan2 gives both directions the same angle.
    static bool Same(double ax, double ay, double bx, double by)
    {
        return Apart(ax, ay, bx, by) == 0 && std::atan2(ay, ax) == std::atan2(by, bx);
    }

private:
    // -1 or 1 for directions plainly apart, 0 for the rest.
    static int Apart(double ax, double ay, double bx, double by)
    {
        const double la = std::fabs(ax) + std::fabs(ay), lb = std::fabs(bx) + std::fabs(by);
        const bool a_axis = !(std::fabs(ay) > kApart * la), b_axis = !(std::fabs(by) > kApart * lb);
        if (!a_axis && !b_axis) {
            const bool a_low = ay < 0, b_low = by < 0;
            if (a_low != b_low) return a_low ? -1 : 1;
            const double cross = ax * by - ay * bx;
            if (!(std::fabs(cross) > kApart * la * lb)) return 0;
            return cross > 0 ? -1 : 1;
        }
        // A direction along the x axis lies at about 0 or, by the sign of
        // its y (a signed zero too), at about pi or -pi.
        if (!(la > 0 && lb > 0)) return 0;  // the zero direction, or no number
        auto end = [](double x, double y) { return x > 0 ? 0 : (std::signbit(y) ? -1 : 1); };
        if (a_axis && b_axis) {
            const int ea = end(ax, ay), eb = end(bx, by);
            return ea == eb ? 0 : (ea < eb ? -1 : 1);
        }
        if (a_axis) return AxisAgainst(end(ax, ay), by, lb);
        return -AxisAgainst(end(bx, by), ay, la);
    }

    // A direction along the x axis at about end * pi against one plainly
    // off it (y of length l).
    static int AxisAgainst(int end, double y, double l)
    {
        if (!(std::fabs(y) > 4 * kApart * l)) return 0;
        if (end != 0) return end;
        return y < 0 ? 1 : -1;
    }

    // Far above the rounding of the cross product and of atan2, far below
    // any angle a drawing tells apart.
    static constexpr double kApart = 1e-10;
};

}  // namespace triangulation
