/*
 * Works out the captions, sides, axis positions and size limits of an axis grid from plain
 * numbers, keeping no state between calls. The grid runs from its origin towards larger x and
 * smaller y, so the bottom side lies at oy + extend. The axis count and grid_fits are cheap checks
 * to make before grid_axis_positions builds its list, which has no limit of its own.
 */
#include "plugins/utility/textdraft/drafting/grid_layout.h"

#include <cmath>

namespace textdraft {

// Counts in base 26 without a zero digit, hence the n - 1 in both steps. For t = 26, n is 27: it
// gives A, leaves 1, and gives A again, so "AA" follows "Z".
std::string grid_letters(long t)
{
    std::string s;
    if (t < 0) t = 0;
    long n = t + 1;
    while (n > 0) {
        const long r = (n - 1) % 26;
        s.insert(s.begin(), static_cast<char>('A' + r));
        n = (n - 1) / 26;
    }
    return s;
}

std::string grid_caption(int style, bool x_axis, long t)
{
    const std::string number = std::to_string(t + 1);
    switch (style) {
    case 1: return x_axis ? grid_letters(t) : number;
    case 2: return x_axis ? number : grid_letters(t);
    default: return (x_axis ? "X" : "Y") + number;
    }
}

GridSide grid_side(const GridMeasures& m, int side)
{
    const double a = m.extend;
    switch (side) {
    case kGridLeft: return {m.ox - a, m.oy, m.ox - a, m.oy - m.height, -1, false};
    case kGridBottom: return {m.ox, m.oy + a, m.ox + m.width, m.oy + a, 1, true};
    case kGridRight: return {m.ox + m.width + a, m.oy, m.ox + m.width + a, m.oy - m.height, 1, false};
    default: return {m.ox, m.oy - m.height - a, m.ox + m.width, m.oy - m.height - a, -1, true};
    }
}

std::vector<double> grid_axis_positions(const std::vector<double>& pitches, long repeats)
{
    std::vector<double> out;
    if (repeats < 1) return out;
    double at = 0;
    out.push_back(at);
    for (long k = 0; k < repeats; ++k)
        for (double p : pitches) {
            at += p;
            out.push_back(at);
        }
    return out;
}

long grid_axis_count(size_t pitches, long repeats)
{
    if (repeats < 1) return 0;
    const double n = 1.0 + static_cast<double>(repeats) * static_cast<double>(pitches);
    // Compared as a double, so a huge product cannot overflow a long. The result is capped at
    // 10001, which grid_fits refuses.
    return n > static_cast<double>(kMostGridAxes) ? kMostGridAxes + 1 : static_cast<long>(n);
}

bool grid_fits(const GridMeasures& m, long x_axes, long y_axes)
{
    if (x_axes > kMostGridAxes || y_axes > kMostGridAxes) return false;
    const double reach = m.extend + m.off + 2 * m.radius + m.foot + m.belly;
    const double xs[2] = {m.ox - reach, m.ox + m.width + reach};
    const double ys[2] = {m.oy + reach, m.oy - m.height - reach};
    constexpr double kGridRange = 2147483647.0;
    for (double v : {xs[0], xs[1], ys[0], ys[1], m.width, m.height})
        if (!std::isfinite(v) || std::fabs(v) >= kGridRange) return false;
    return true;
}

}  // namespace textdraft
