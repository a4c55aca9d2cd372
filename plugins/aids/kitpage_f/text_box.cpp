/*
 * Works out the four corners of a text's box in floating point and tests them against the 32-bit
 * range. The box is built around the origin at 0, 0, leaned by the slant, turned by the angle and
 * only then moved to the origin point. Nothing is stored, so callers can test a size before they
 * write it.
 */
#include "plugins/aids/kitpage_f/text_box.h"

#include <cmath>

namespace kitpage_f {

namespace {

constexpr double kCoordinateLimit = 2147483647.0;

// A slant brought into 0..360, kept off the near-vertical: 80..180 counts
// as 80, 180..280 as 280.
double readable_slant(double s)
{
    // fmod keeps the sign of its input, so -100 first becomes 260 and then 280. Near 90 or 270 the
    // tangent would grow without bound.
    s = std::fmod(s, 360.0);
    if (s < 0) s += 360.0;
    if (s > 80 && s <= 180) return 80;
    if (s > 180 && s < 280) return 280;
    return s;
}

}  // namespace

bool text_box_fits(const TextShape& t)
{
    const double length = static_cast<double>((static_cast<int64_t>(t.width) + t.spacing) * t.characters - t.spacing);
    const double height = t.height;
    const int column = t.origin_code & 3, row = (t.origin_code & 12) / 4;
    const double p1x = -length * column / 2, p1y = height * row / 2;
    const double shear = height * std::tan(readable_slant(t.slant) * M_PI / 180.0);
    const double px[4] = {p1x, p1x + shear, p1x + shear + length, p1x + length};
    const double py[4] = {p1y, p1y - height, p1y - height, p1y};
    const double a = t.angle * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    double cx[4], cy[4];
    for (int k = 0; k < 4; ++k) {
        cx[k] = px[k] * c + py[k] * s + t.x;
        cy[k] = -px[k] * s + py[k] * c + t.y;
        // Written as a negated "inside", so a corner that is not a number fails too.
        if (!(cx[k] > -kCoordinateLimit && cx[k] < kCoordinateLimit && cy[k] > -kCoordinateLimit &&
              cy[k] < kCoordinateLimit))
            return false;
    }
    // Two corners inside the range can still be almost twice the limit apart.
    return std::hypot(cx[3] - cx[0], cy[3] - cy[0]) < kCoordinateLimit;
}

}  // namespace kitpage_f
