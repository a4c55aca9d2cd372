// The drawing transform every displayed point goes through, the turn of a
// vector, and the corners of the rotated rectangle frame (kind 15).
#include <cmath>

#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/primitive_words.h"

// Scales a point about trans_cx, trans_cy, turns it by the stored cosine and sine, then shifts it.
// Frame corners are first turned about the frame's own base point and then take this same path, so
// a frame follows the whole-drawing transform like other points.
int xtov_transform_point(const ZumenRecord* z, double x, double y, double* ox, double* oy)
{
    const double u = (x - z->trans_cx) * z->trans_sx;
    const double v = (y - z->trans_cy) * z->trans_sy;
    *ox = z->trans_dx + z->trans_cx + u * z->trans_cos + v * z->trans_sin;
    *oy = z->trans_dy + z->trans_cy - u * z->trans_sin + v * z->trans_cos;
    return 1;
}

void xtov_rotate_deg(double x, double y, double angle, double* ox, double* oy)
{
    const double t = angle * pw::kPi / 180.0;
    const double c = std::cos(t), s = std::sin(t);
    *ox = x * c + y * s;
    *oy = -x * s + y * c;
}

int xtov_frame_corners(const ZumenRecord* z, int index, double xs[6], double ys[6])
{
    const double rx = pw::word(z, 3, index), ry = pw::word(z, 4, index);
    const double x0 = pw::word(z, 5, index), y0 = pw::word(z, 6, index);
    const double x1 = pw::word(z, 5, index + 1), y1 = pw::word(z, 6, index + 1);
    // The angle is stored in millionths of a degree: 45000000 is 45.
    const double angle = pw::word(z, 3, index + 1) / 1000000.0;
    const double local_x[4] = {x0, x1, x1, x0};
    const double local_y[4] = {y0, y0, y1, y1};
    for (int k = 0; k < 4; ++k) {
        double tx, ty;
        // Turning the local corner (10, 0) by 90 gives (0, -10).
        xtov_rotate_deg(local_x[k], local_y[k], angle, &tx, &ty);
        xtov_transform_point(z, tx + rx, ty + ry, &xs[k], &ys[k]);
    }
    // Repeating the first corner lets callers walk four sides as k to k + 1.
    xs[4] = xs[0];
    ys[4] = ys[0];
    xtov_transform_point(z, rx, ry, &xs[5], &ys[5]);
    return 1;
}
