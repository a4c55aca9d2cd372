/*
 * Decides on plain numbers which line is the wall face and what remains of it after an opening is
 * cut. Both functions are free of state and tolerate non-finite input.
 */
#include "plugins/utility/textdraft/fitting/frame_placement.h"

#include <algorithm>
#include <cmath>

namespace textdraft {

int wall_choose(const std::vector<WallCandidate>& candidates, double wall_angle)
{
    if (candidates.empty()) return -1;
    const double reach = 1.2 * candidates[0].distance + 1;
    double best = 100;
    int chosen = -1;
    for (size_t i = 0; i < candidates.size(); ++i) {
        double e = candidates[i].angle - wall_angle;
        if (!std::isfinite(e)) continue;
        // Lines have no sense of direction, so the difference is folded into -90 .. 90: 170
        // degrees counts as 10.
        e = std::fmod(e, 360.0);
        while (e < -180) e += 360;
        while (e > 180) e -= 360;
        if (e > 90) e = 180 - e;
        if (e < -90) e = e + 180;
        const double off = std::abs(e);
        // The strict comparison keeps the nearer of two equally parallel lines.
        if (off < 45 && off < best && candidates[i].distance <= reach) {
            best = off;
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

WallCut wall_cut(double f1, double f2)
{
    if (!std::isfinite(f1) || !std::isfinite(f2)) return {true, false, 1, 1};  // nothing cut
    double lo = std::min(f1, f2), hi = std::max(f1, f2);
    lo = std::clamp(lo, 0.0, 1.0);
    hi = std::clamp(hi, 0.0, 1.0);
    WallCut c;
    c.a = lo;
    c.b = hi;
    c.keep_before = lo > 0;
    c.keep_after = hi < 1;
    return c;
}

}  // namespace textdraft
