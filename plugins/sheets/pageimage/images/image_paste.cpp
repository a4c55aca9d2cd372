// The factors of the two-point placement (see image_paste.h).
#include "plugins/sheets/pageimage/images/image_paste.h"

#include <cmath>

namespace pageimage {

// Divides the point's offset from the first corner by the frame's signed sides; results that
// cannot be formed stay at 1.
PasteFactors paste_factors(double x1, double y1, double x2, double y2, int keep_aspect, double x, double y)
{
    PasteFactors f;
    const double w = x2 - x1, h = y2 - y1, dx = x - x1, dy = y - y1;
    if (w == 0 || h == 0) return f;
    if (keep_aspect == 0) {
        f.sx = dx == 0 ? 1 : dx / w;
        f.sy = dy == 0 ? 1 : dy / h;
        return f;
    }
    if (dx == 0 || dy == 0) return f;
    const double fx = dx / w, fy = dy / h;
    if (std::fabs(fy) > std::fabs(fx)) {
        f.sx = fx;
        // Magnitude from x, sign from y: a 100 x 50 frame and offset (10, -500) give 0.1 and -0.1.
        f.sy = std::copysign(std::fabs(fx), fy);
    } else {
        f.sy = fy;
        f.sx = std::copysign(std::fabs(fy), fx);
    }
    return f;
}

}  // namespace pageimage
