/*
 * Draws a line, box, cross or circle onto a device context with one cached pen, clipped to the
 * area of the current drawing. rubber_draw_shape fills in arguments left at their default marks
 * from the host state and the drawing, renews the pen if its style, width or colour changed, and
 * passes the shape to the clipped line and arc functions. The context's previous pen and modes are
 * put back afterwards, so the cached pen can be deleted on a later call.
 */
#include "main/shell/surface/rubber_shapes.h"

#include <algorithm>
#include <cmath>

#include "main/drawlib/geometry/intersections.h"
#include "main/base/basic_utils.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/view/offscreen_bitmap.h"

namespace {

constexpr double kRubberShapesPi = 3.14159265358979323846;

// The one pen the shapes draw with, kept until another is asked for.
struct PenCache {
    platform::Pen* pen = nullptr;
    int style = -1;
    int width = -1;
    int color = -1;
};
PenCache g_pen;

void rubber_shapes_release_pen()
{
    platform::delete_object(g_pen.pen);
    g_pen = PenCache{};
}

// An entry of a table of n values; numbers outside it take entry 0.
template <class T>
T rubber_shapes_entry(const T* table, int n, int index)
{
    return table[index >= 0 && index < n ? index : 0];
}

void segment(platform::DeviceContext* dc, int x1, int y1, int x2, int y2)
{
    dc->move_to(x1, y1);
    dc->line_to(x2, y2);
}

void whole_circle(platform::DeviceContext* dc, int x, int y, int r)
{
    // The null brush leaves the inside unpainted; an ellipse would otherwise fill it with the
    // selected brush.
    platform::Brush* old = dc->select_brush(
        static_cast<platform::Brush*>(platform::stock_object(platform::StockObject::NullBrush)));
    // Right and bottom are excluded, hence the + 1: radius 5 at x = 20 covers columns 15 to 25.
    dc->ellipse(x - r, y - r, x + r + 1, y + r + 1);
    dc->select_brush(old);
}

}  // namespace

void draw_clipped_line(platform::DeviceContext* dc, const ZumenRecord* z, double x1, double y1,
                       double x2, double y2)
{
    if (dc == nullptr || z == nullptr) return;
    double a, b, c, d;
    if (xfc_line_clip_by_rect(z->dvxmin, z->dvymin, z->dvxmax, z->dvymax, x1, y1, x2, y2, &a, &b,
                              &c, &d) != 1)
        return;
    segment(dc, host_round_nearest(a), host_round_nearest(b), host_round_nearest(c),
            host_round_nearest(d));
}

void draw_clipped_arc(platform::DeviceContext* dc, const ZumenRecord* z, double cx, double cy,
                      double radius, double start, double end)
{
    if (dc == nullptr || z == nullptr) return;
    // Rounded before clipping, so that the clip angles belong to the circle that is drawn.
    const int x = host_round_nearest(cx), y = host_round_nearest(cy);
    const int r = host_round_nearest(radius);
    if (r < 2) {
        // Too small for an arc: a small mark of two strokes.
        segment(dc, x - 1, y - 1, x + 2, y + 2);
        segment(dc, x - 1, y + 1, x + 2, y - 2);
        return;
    }
    // A circle crosses the four sides at most 8 times; with the two ends that makes 10 angles and
    // 9 pieces between them. flags[i] belongs to the piece from angles[i] to angles[i + 1].
    int count = 0;
    int flags[9] = {};
    double angles[10] = {};
    if (xfc_arc_clip_by_rect(z->dvxmin, z->dvymin, z->dvxmax, z->dvymax, x, y, r, start, end,
                             &count, flags, angles) == 0)
        return;
    for (int i = 0; i + 1 < count; ++i) {
        if (flags[i] != 1) continue;
        const double a = angles[i], b = angles[i + 1];
        if (a == 0.0 && b == 360.0) {
            whole_circle(dc, x, y, r);
            continue;
        }
        // Degrees run counter-clockwise from the right while pixel rows grow downwards, hence the
        // minus for y: centre (50, 50), radius 10 and 90 degrees give (50, 40).
        const int ax = host_round_nearest(x + r * std::cos(a * kRubberShapesPi / 180.0));
        const int ay = host_round_nearest(y - r * std::sin(a * kRubberShapesPi / 180.0));
        const int bx = host_round_nearest(x + r * std::cos(b * kRubberShapesPi / 180.0));
        const int by = host_round_nearest(y - r * std::sin(b * kRubberShapesPi / 180.0));
        if (ax != bx || ay != by) {
            dc->arc(x - r, y - r, x + r + 1, y + r + 1, ax, ay, bx, by);
            continue;
        }
        // Both ends on one pixel: a piece running round the centre is the
        // whole circle, a short one a point.
        const double span = b >= a ? b - a : b - a + 360.0;
        // A piece across 0 had a full turn added to its span: 355 to 3 degrees gives 3 - 355 + 360
        // = 8, a short one.
        if (span > 10.0)
            whole_circle(dc, x, y, r);
        else
            segment(dc, ax, ay, bx, by);
    }
}

void rubber_draw_shape(HostDC dc_handle, int width, int color, double x1, double y1, double x2,
                       double y2, int shape, int style, int rop)
{
    // Tested first, so the pen can be released without a host state or a drawing.
    if (width == RUBBER_RELEASE_PEN) {
        rubber_shapes_release_pen();
        return;
    }
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    // Width and colour share one index, rubber_pen_color, so both defaults come from the same
    // entry number.
    if (width == -1) width = rubber_shapes_entry(z->pen_width, 16, x->rubber_pen_color);
    if (color == -1) color = rubber_shapes_entry(z->pen_color, 16, x->rubber_pen_color);
    if (x1 == RUBBER_DEFAULT_POINT) x1 = x->rubber_x1;
    if (y1 == RUBBER_DEFAULT_POINT) y1 = x->rubber_y1;
    if (x2 == RUBBER_DEFAULT_POINT) x2 = x->rubber_x2;
    if (y2 == RUBBER_DEFAULT_POINT) y2 = x->rubber_y2;
    if (shape == -1) shape = x->rubber_shape;
    if (style == -1) style = rubber_shapes_entry(z->pen_style, 9, x->rubber_cursor_kind);
    // Despite its name, rubber_pen_width picks the raster operation here.
    if (rop == -1) rop = rubber_shapes_entry(x->draw_modes, 4, x->rubber_pen_width);

    // A pen that could not be made is null and is tried again on the next call.
    if (g_pen.pen == nullptr || style != g_pen.style || width != g_pen.width || color != g_pen.color) {
        rubber_shapes_release_pen();
        g_pen.pen = platform::create_pen(style, width, static_cast<platform::ColorRef>(color) & 0xFFFFFF);
        g_pen.style = style;
        g_pen.width = width;
        g_pen.color = color;
    }

    auto* dc = static_cast<platform::DeviceContext*>(dc_handle);
    if (dc == nullptr && x->view_bitmap != nullptr) dc = x->view_bitmap->dc;
    if (dc == nullptr) return;
    platform::Pen* old_pen = dc->select_pen(g_pen.pen);
    const int old_rop = dc->set_rop2(rop);
    const int old_bk = dc->set_bk_mode(platform::BK_TRANSPARENT);

    switch (shape) {
    case RUBBER_LINE: draw_clipped_line(dc, z, x1, y1, x2, y2); break;
    case RUBBER_BOX:
        // The sides are clipped one by one, so a box partly outside the area keeps its visible
        // parts.
        draw_clipped_line(dc, z, x1, y1, x2, y1);
        draw_clipped_line(dc, z, x2, y1, x2, y2);
        draw_clipped_line(dc, z, x2, y2, x1, y2);
        draw_clipped_line(dc, z, x1, y2, x1, y1);
        break;
    case RUBBER_CROSS_HAIR:
        draw_clipped_line(dc, z, z->dvxmin, y1, z->dvxmax, y1);
        draw_clipped_line(dc, z, x1, z->dvymin, x1, z->dvymax);
        break;
    case RUBBER_SMALL_CROSS: {
        const double l = x->short_cross_length;
        draw_clipped_line(dc, z, x1 - l, y1, x1 + l, y1);
        draw_clipped_line(dc, z, x1, y1 - l, x1, y1 + l);
        break;
    }
    // x2 carries the radius here and y2 is not used.
    case RUBBER_CIRCLE: draw_clipped_arc(dc, z, x1, y1, x2, 0.0, 360.0); break;
    default: break;
    }

    dc->set_bk_mode(old_bk);
    if (old_rop != 0) dc->set_rop2(old_rop);
    dc->select_pen(old_pen);
}

void rubber_draw_default()
{
    // Width 1 is passed as given; the other values and the target context take their defaults.
    rubber_draw_shape(nullptr, 1, -1, RUBBER_DEFAULT_POINT, RUBBER_DEFAULT_POINT,
                      RUBBER_DEFAULT_POINT, RUBBER_DEFAULT_POINT, -1, -1, -1);
}
