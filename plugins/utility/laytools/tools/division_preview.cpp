/*
 * Computes the preview from the settings alone, as one box for the bar followed by n + 1 evenly
 * spaced ticks.
 */
#include "plugins/utility/laytools/tools/division_preview.h"

namespace laytools {

std::vector<PreviewBox> division_preview(const DivisionSettings& s, double x0, double width, double height)
{
    int n = s.parts;
    if (s.mode == 1 || n > 11) n = 11;
    if (n < 1) n = 1;
    const double mid = height / 2;
    std::vector<PreviewBox> out;
    out.push_back({x0, mid - 1, x0 + width + 3, mid + 2, false});
    const int pitch = s.long_pitch >= 1 ? s.long_pitch : 1;
    for (int k = 0; k <= n; ++k) {
        const bool long_tick = s.long_on == 1 && k % pitch == 0;
        // With height 20 and mid 10, a long tick starts at y 1 and a short one at y 5.
        const double q = long_tick ? 10 : 2;
        const double x = x0 + k * width / n;
        const double bottom = s.both_sides == 1 ? height - mid / q : mid;
        out.push_back({x, mid / q, x + 3, bottom, long_tick});
    }
    return out;
}

}  // namespace laytools
