// Integer rectangle helpers.
#include "solid/base/rect_helpers.h"

#include <cmath>

#include "solid/base/tolerance.h"

namespace {

// Computes sizes, centres, diagonals and fitted rectangles from 32-bit coordinates. Differences
// and sums are widened to 64 bits before the arithmetic, and integer results are narrowed only
// when stored.
std::int64_t width_of(const SolidRect& r) { return static_cast<std::int64_t>(r.right) - r.left; }
std::int64_t height_of(const SolidRect& r) { return static_cast<std::int64_t>(r.bottom) - r.top; }

}  // namespace

SolidSize GetSize(const SolidRect& r) {
    return SolidSize{static_cast<std::int32_t>(width_of(r)), static_cast<std::int32_t>(height_of(r))};
}

SolidPoint GetCenter(const SolidRect& r) {
    return SolidPoint{static_cast<std::int32_t>((static_cast<std::int64_t>(r.left) + r.right) / 2),
                      static_cast<std::int32_t>((static_cast<std::int64_t>(r.top) + r.bottom) / 2)};
}

double GetDiameter(const SolidRect& r) {
    // The squares of 32-bit sizes overflow 32 bits above 46340: square in
    // doubles, which hold every such square exactly enough for the root.
    const double w = static_cast<double>(width_of(r));
    const double h = static_cast<double>(height_of(r));
    return std::sqrt(w * w + h * h);
}

SolidRect GetSimilar(const SolidRect& a, const SolidRect& b) {
    const std::int64_t w1 = width_of(a);
    const std::int64_t h1 = height_of(a);
    const std::int64_t w2 = width_of(b);
    const std::int64_t h2 = height_of(b);
    if (w1 == 0 || h1 == 0) return b;
    // Compares the scales that a needs to reach b's width and height: 1 when the width needs the
    // larger one, -1 when the height does, 0 when they differ by at most 1e-6.
    const short s = getSign(static_cast<double>(w2) / static_cast<double>(w1) -
                                static_cast<double>(h2) / static_cast<double>(h1),
                            1e-6);
    const SolidPoint c = GetCenter(b);
    SolidRect r = b;
    if (s == -1) {
        // Keeps b's height and derives the width from a's proportions. Multiplying before dividing
        // keeps the fraction that a rounded quotient would lose.
        const std::int64_t w = w1 * h2 / h1;
        const std::int64_t left = c.x - w / 2;
        r.left = static_cast<std::int32_t>(left);
        // Adding w to left keeps the full width when w is odd, where two halves would lose one.
        r.right = static_cast<std::int32_t>(left + w);
    } else if (s == 1) {
        const std::int64_t h = h1 * w2 / w1;
        const std::int64_t top = c.y - h / 2;
        r.top = static_cast<std::int32_t>(top);
        r.bottom = static_cast<std::int32_t>(top + h);
    }
    return r;
}
