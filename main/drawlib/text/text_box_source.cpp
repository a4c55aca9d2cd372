// Text outlines: the installed source, or the box of the stored values.
#include "main/drawlib/text/text_box_source.h"

#include <cmath>
#include <utility>

#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"

namespace {

// Both pointers stay null until a source is installed, and each box call tests only its own, so
// one may be set without the other.
DrawlibTextBoxRough g_rough = nullptr;
DrawlibTextBoxExact g_exact = nullptr;

}  // namespace

void drawlib_set_text_box_source(DrawlibTextBoxRough rough, DrawlibTextBoxExact exact)
{
    g_rough = rough;
    g_exact = exact;
}

void drawlib_text_box_stored(const ZumenRecord* z, int index, double xs[4], double ys[4],
                             bool rough)
{
    // A text fills two slots in a row: the head has the point and count, the next one the sizes,
    // angles and alignment code.
    const int a = index + 1;
    const double x = pw::word(z, 3, index), y = pw::word(z, 4, index);
    const double count = pw::word(z, 5, index) & 0xFFFF;
    double width = pw::word(z, 1, a), height = pw::word(z, 2, a);
    const double spacing = pw::word(z, 3, a);
    const double rotation = pw::word(z, 4, a) / 1000000.0;
    const double slant = pw::word(z, 5, a) / 1000000.0;
    const int code = pw::word(z, 6, a);
    if (rough && ((code >> 8) & 1)) std::swap(width, height);

    const double length = width * count + spacing * (count - 1);
    // Width 10, spacing 2 and count 3 give length 34, so dx is -17 for 1, -34 for 2, and 0 for 0
    // or 3.
    const int horizontal = code & 3, vertical = code & 0xC;
    const double dx = horizontal == 1 ? -length / 2 : horizontal == 2 ? -length : 0.0;
    const double dy = vertical == 4 ? height / 2 : vertical == 8 ? height : 0.0;
    double px[4] = {dx, dx, dx + length, dx + length};
    double py[4] = {dy, dy - height, dy - height, dy};
    if (slant != 0.0) {
        const double shift = height * std::tan(xtov_readable_angle(slant) * pw::kPi / 180.0);
        px[1] += shift;
        px[2] += shift;
    }
    for (int k = 0; k < 4; ++k) {
        double rx, ry;
        // The corners are still relative to the stored point, so the turn is about that point; x
        // and y must be added afterwards.
        xtov_rotate_deg(px[k], py[k], rotation, &rx, &ry);
        xs[k] = rx + x;
        ys[k] = ry + y;
    }
}

namespace {

void split_box(const double box[8], double xs[4], double ys[4])
{
    for (int k = 0; k < 4; ++k) {
        xs[k] = box[2 * k];
        ys[k] = box[2 * k + 1];
    }
}

}  // namespace

int drawlib_text_box_rough(ZumenRecord* z, int index, double xs[4], double ys[4],
                           int estimate_mode)
{
    if (g_rough) {
        // Zeroed, so that a source which writes nothing leaves corners of 0 rather than undefined
        // values.
        double box[8] = {};
        const int exact = g_rough(z, index, box, estimate_mode);
        split_box(box, xs, ys);
        return exact;
    }
    // The stored sizes give one fixed width, so estimate_mode has no effect here.
    drawlib_text_box_stored(z, index, xs, ys, true);
    return 1;
}

int drawlib_text_box_exact(ZumenRecord* z, int index, double xs[4], double ys[4])
{
    if (g_exact) {
        double box[8] = {};
        const int written = g_exact(z, index, box, nullptr);
        split_box(box, xs, ys);
        return written;
    }
    drawlib_text_box_stored(z, index, xs, ys, false);
    return 1;
}
