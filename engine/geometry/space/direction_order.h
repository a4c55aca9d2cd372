// The order of directions by their angle as atan2 gives it (-pi to pi),
// with the angles atan2 makes equal kept equal, told mostly without atan2:
// each direction has a key that grows with its angle (its diamond angle,
// y over the sum of |x| and |y| folded to run from -2 at -pi through 0 to
// 2 at pi, on the side of the cut that the sign of y, a signed zero too,
// gives), and keys further apart than 1e-12 order their directions as
// their atan2 values do; only closer ones (and the zero direction) are
// told by atan2.
#pragma once

#include <cmath>

namespace triangulation {

class DirectionOrder {
public:
    // Not a number for the zero direction and for lengths so small (or
    // not numbers) that the quotient would lose its precision.
    static double Key(double x, double y)
    {
        const double l = std::fabs(x) + std::fabs(y);
        if (!(l > 1e-290 && l < 1e300)) return std::nan("");
        const double k = 1 - x / l;
        return std::signbit(y) ? -k : k;
    }

    // -1 when (ax, ay) with its key ka comes before (bx, by), 1 after, 0
    // when neither (the same angle, or one atan2 gives no number for).
    static int Compare(double ka, double ax, double ay, double kb, double bx, double by)
    {
        if (std::fabs(ka - kb) > kApart) return ka < kb ? -1 : 1;
        const double a = std::atan2(ay, ax), b = std::atan2(by, bx);
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    static int Compare(double ax, double ay, double bx, double by)
    {
        return Compare(Key(ax, ay), ax, ay, Key(bx, by), bx, by);
    }

    // Whether atan2 gives both directions the same angle.
    static bool Same(double ka, double ax, double ay, double kb, double bx, double by)
    {
        return !(std::fabs(ka - kb) > kApart) && std::atan2(ay, ax) == std::atan2(by, bx);
    }
    static bool Same(double ax, double ay, double bx, double by)
    {
        return Same(Key(ax, ay), ax, ay, Key(bx, by), bx, by);
    }

private:
    // The key's rounding is a few parts in 1e16 and its slope against the
    // angle lies between 1/2 and 1, so keys that far apart belong to
    // angles apart by far more than atan2's rounding.
    static constexpr double kApart = 1e-12;
};

}  // namespace triangulation
