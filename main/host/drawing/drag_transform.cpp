#include "main/host/drawing/drag_transform.h"

#include "main/host/state/host_state.h"

int host_set_drag_transform(int first, double dx, double dy, double sx, double sy, double angle)
{
    Xval* x = host_xval();
    if (x == nullptr) return 1;
    if (first >= 0) {
        x->rubber_kind = 2;
        x->drag_first = first;
    }
    x->drag_dx = dx;
    x->drag_dy = dy;
    x->drag_sx = sx;
    x->drag_sy = sy;
    x->drag_angle = angle;
    return 1;
}

int host_transform_point(double x, double y, double center_x, double center_y, double scale_x,
                         double scale_y, double s, double c, double offset_x, double offset_y,
                         double* out_x, double* out_y)
{
    const double u = (x - center_x) * scale_x;
    const double v = (y - center_y) * scale_y;
    if (out_x != nullptr) *out_x = center_x + offset_x + u * c + v * s;
    if (out_y != nullptr) *out_y = center_y + offset_y - u * s + v * c;
    return 1;
}
