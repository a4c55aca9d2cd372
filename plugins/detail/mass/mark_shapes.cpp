/*
 * Computes the geometry of the direction marks without drawing anything. Arrow and square corners
 * are built from polar_offset around a point, with angles taken from line_direction; the caller
 * turns them into pixels and hands those to polygon_runs for the fill. The functions keep no state
 * between calls.
 */
#include "plugins/detail/mass/mark_shapes.h"

#include <algorithm>
#include <cmath>

namespace mass {

namespace {

constexpr double kMarkPi = 3.141592653589793;

}  // namespace

MarkPoint polar_offset(MarkPoint base, double degrees, double distance)
{
    const double a = degrees * kMarkPi / 180;
    return {base.x + distance * std::cos(a), base.y + distance * std::sin(a)};
}

bool line_direction(MarkPoint a, MarkPoint b, double& degrees)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // Written as a negation so that a length that is not a number is refused too, along with zero.
    if (!(len > 0)) return false;
    degrees = std::atan2(dy / len, dx / len) * 180 / kMarkPi;
    return true;
}

bool arrow_corners(MarkPoint a, MarkPoint b, double s, MarkPoint corners[3])
{
    double theta = 0;
    if (!line_direction(a, b, theta)) return false;
    const MarkPoint m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // For a line from (300, 300) to (500, 300) and s = 60, the base corners lie 20 to either side
    // of (400, 300) and the tip is at (460, 300).
    corners[0] = polar_offset(m, theta + 90, s / 3);
    corners[1] = polar_offset(m, theta, s);
    corners[2] = polar_offset(m, theta - 90, s / 3);
    return true;
}

void square_corners(MarkPoint p, double degrees, double size, MarkPoint corners[4])
{
    // Half the size is the distance from centre to corner, so size is the diagonal: 20 gives sides
    // of about 14.
    corners[0] = polar_offset(p, degrees + 45, size / 2);
    corners[1] = polar_offset(p, degrees + 135, size / 2);
    corners[2] = polar_offset(p, degrees - 135, size / 2);
    corners[3] = polar_offset(p, degrees - 45, size / 2);
}

MarkPoint arc_point(MarkPoint c, double r, double degrees)
{
    const double a = degrees * kMarkPi / 180;
    // The minus turns an angle as seen into stored coordinates: 90 degrees lies above the centre,
    // at a smaller y. polar_offset has no such turn.
    return {c.x + r * std::cos(a), c.y - r * std::sin(a)};
}

std::vector<PixelRun> polygon_runs(const PixelPoint* corners, int count)
{
    std::vector<PixelRun> runs;
    if (corners == nullptr || count < 3) return runs;
    int top = corners[0].y, bottom = corners[0].y;
    for (int i = 1; i < count; ++i) top = std::min(top, corners[i].y), bottom = std::max(bottom, corners[i].y);
    std::vector<double> xs;
    for (int y = top; y <= bottom; ++y) {
        const double cy = y + 0.5;
        xs.clear();
        for (int i = 0; i < count; ++i) {
            const PixelPoint p = corners[i], q = corners[(i + 1) % count];
            // Half-open in y: an edge counts at the pixel centres from its
            // upper end up to, not including, its lower end.
            const double y0 = p.y + 0.0, y1 = q.y + 0.0;
            // A horizontal edge meets neither condition, so the division by y1 - y0 never sees
            // zero.
            if ((cy >= y0 && cy < y1) || (cy >= y1 && cy < y0))
                xs.push_back(p.x + (cy - y0) * (q.x - p.x) / (y1 - y0));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Rounds to the pixels whose centres lie between the crossings: from 2.0 to 5.0 gives
            // pixels 2 to 4. A span that covers no centre comes out with x2 below x1 and is
            // dropped.
            const int x1 = static_cast<int>(std::ceil(xs[k] - 0.5));
            const int x2 = static_cast<int>(std::floor(xs[k + 1] - 0.5));
            if (x2 >= x1) runs.push_back({y, x1, x2});
        }
    }
    return runs;
}

}  // namespace mass
