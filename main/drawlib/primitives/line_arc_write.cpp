// Writing line and circle/arc primitives.
#include <cmath>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/base/basic_utils.h"

namespace {

// Accepted centre coordinates: -2^62 .. (2^31 - 1) x 2^31.
constexpr double kCentreMin = -4611686018427387904.0;
constexpr double kCentreMax = 4611686016279904256.0;
constexpr double kTwo31 = 2147483648.0;

// Splits a centre coordinate into the low part kept in the head and the
// high part m (c = low + m x 2^31).
void split_centre(double c, int32_t* low, int32_t* high)
{
    // Truncating toward zero gives both parts the sign of c: 5000000000 splits into high 2 and low
    // 705032704.
    const double m = std::trunc(c / kTwo31);
    *high = static_cast<int32_t>(m);
    *low = host_round_nearest(c - m * kTwo31);
}

// Angles are kept as millionths of a degree, so 90 becomes 90000000. The caller must first make
// sure the scaled value fits 32 bits, as xtov_arc_write does.
int32_t angle_word(double degrees)
{
    return static_cast<int32_t>(std::trunc(degrees * 1000000.0 + 0.5));
}

}  // namespace

// A positive index overwrites that slot; 0 or less has xtov_yoyaku pick one. Returns the slot
// used, or -1 when there is none or it lies beyond z->mat.
int xtov_line_set_d(ZumenRecord* z, void* dc, int index, int layer, int group, int color,
                    int style, double x1, double y1, double x2, double y2, int mode)
{
    const int32_t ix1 = host_round_nearest(x1), iy1 = host_round_nearest(y1);
    const int32_t ix2 = host_round_nearest(x2), iy2 = host_round_nearest(y2);
    int i = index;
    if (i <= 0) {
        i = xtov_yoyaku(z, index, 1);
        if (i < 0) return -1;
    }
    if (i > z->mat) return -1;
    z->slot_array[0][i] = SLOT_FREE;
    // The ends are compared after rounding, so in mode 1 a line from 0.2 to 0.4 counts as a point.
    // Its slot has just been marked free and stays so, yet its index is returned.
    if (mode == 1 && ix1 == ix2 && iy1 == iy2) return i;
    z->slot_array[0][i] = ((KIND_LINE & 0xFF) << 8) | (layer & 0xFF);
    z->slot_array[1][i] = group & 0xFFFF;
    z->slot_array[2][i] = (style & 0xFF) | ((color & 0xFF) << 8);
    z->slot_array[3][i] = ix1;
    z->slot_array[4][i] = iy1;
    z->slot_array[5][i] = ix2;
    z->slot_array[6][i] = iy2;
    // Drawing goes by slot index, so all words must be in place first.
    if (dc) drawlib_draw_one(z, dc, i, 15);
    return i;
}

// Uses the drawing's active attributes, does not draw, and keeps zero-length lines because mode is
// 0.
int xtov_line_set(ZumenRecord* z, int index, double x1, double y1, double x2, double y2)
{
    return xtov_line_set_d(z, nullptr, index, z->active_layer, z->active_group, z->active_color,
                           z->active_style, x1, y1, x2, y2, 0);
}

// Fills two neighbouring slots, the head and its continuation, and returns 1 or 0, not an index.
int xtov_arc_write(ZumenRecord* z, int index, int layer, int group, int color, int style,
                   double cx, double cy, double radius, double start, double end)
{
    if (index < 0 || index + 1 > z->mat) return 0;
    // Both slots are freed before the values are checked, so a refused arc leaves no half-written
    // primitive.
    z->slot_array[0][index] = SLOT_FREE;
    z->slot_array[0][index + 1] = SLOT_FREE;
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(cx >= kCentreMin && cx <= kCentreMax && cy >= kCentreMin && cy <= kCentreMax))
        return 0;
    if (!(radius == radius)) return 0;  // NaN
    // Zero, negative and tiny radii all become 1, so a stored radius is at least 1.
    if (radius < 0.5) radius = 1.0;
    const double r = std::trunc(radius + 0.5);
    if (r > 2147483647.0) return 0;
    // Equal angles mean a full circle: 90 to 90 is stored as 0 to 360.
    if (start == end) {
        start = 0;
        end = 360;
    }
    const double a1 = start * 1000000.0 + 0.5, a2 = end * 1000000.0 + 0.5;
    // Keeps the scaled angles within 32 bits, which allows about 2147 degrees either way.
    if (!(std::fabs(a1) < 2147483648.0 && std::fabs(a2) < 2147483648.0)) return 0;

    int32_t lowx, highx, lowy, highy;
    split_centre(cx, &lowx, &highx);
    split_centre(cy, &lowy, &highy);

    int32_t* const* w = z->slot_array;
    w[0][index] = ((KIND_ARC & 0xFF) << 8) | (layer & 0xFF);
    w[1][index] = group & 0xFFFF;
    w[2][index] = (style & 0xFF) | ((color & 0xFF) << 8);
    w[3][index] = lowx;
    w[4][index] = lowy;
    w[5][index] = static_cast<int32_t>(r);
    w[6][index] = 0;
    const int c = index + 1;
    w[0][c] = SLOT_CONTINUATION;
    w[1][c] = 0;
    w[2][c] = 0;
    w[3][c] = highx;
    w[4][c] = highy;
    w[5][c] = angle_word(start);
    w[6][c] = angle_word(end);
    return 1;
}

int xtov_en_set(ZumenRecord* z, int index, double cx, double cy, double radius, double start,
                double end)
{
    int i = index;
    if (i <= 0) {
        i = xtov_yoyaku(z, -index, 2);
        if (i < 0) return -1;
    }
    xtov_arc_write(z, i, z->active_layer, z->active_group, z->active_color, z->active_style, cx,
                   cy, radius, start, end);
    // Names the slot, not the outcome: when the coordinates are refused, both slots are free.
    return i;
}
