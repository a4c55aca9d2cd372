// Visibility of primitives and the drawers of lines, arcs and circles and
// rectangle frames: stored points through the drawing transform, clipped to
// the world window, then mapped to device pixels.
#include <algorithm>
#include <cmath>

#include "main/drawlib/display/display_transform.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/display/line_drawing.h"
#include "main/drawlib/primitives/primitive_words.h"

namespace {

// Draws stored primitives by transforming them, clipping to the world window and mapping to
// pixels, with the pen selected before drawing and put back after. Dash patterns are shared state
// in the record: a line may carry on the pattern of the line it joins, while an arc starts afresh.
// The pass-by functions keep that state moving for primitives that are not to be shown, so they
// have to make the same choices as the drawers.
constexpr double kPi = 3.141592653589793;

// Adds a half and cuts the fraction: 2.5 gives 3, while -1.6 gives -1. Values beyond int are held
// at its limits, and NaN fails the first test and becomes INT32_MIN.
int to_pixel(double v)
{
    const double t = std::trunc(v + 0.5);
    if (!(t > -2147483648.0)) return INT32_MIN;
    if (!(t < 2147483647.0)) return 2147483647;
    return static_cast<int>(t);
}

// The small marks of arcs whose device radius is 0 or 1.
void draw_block(ZumenRecord* z, DrawDC* dc, int sx, int sy)
{
    // Lines leave out their last pixel, so two strokes of length 2 fill a block of 2 x 2 pixels.
    dc->move_to(sx, sy);
    dc->line_to(sx + 2, sy);
    dc->move_to(sx, sy + 1);
    dc->line_to(sx + 2, sy + 1);
    z->draw_counter += 2;
}

// The ends lie one step beyond the last pixel wanted, which gives two diagonals of three pixels
// crossing at sx, sy.
void draw_cross(ZumenRecord* z, DrawDC* dc, int sx, int sy)
{
    dc->move_to(sx - 1, sy - 1);
    dc->line_to(sx + 2, sy + 2);
    dc->move_to(sx - 1, sy + 1);
    dc->line_to(sx + 2, sy - 2);
    z->draw_counter += 2;
}

// Device pixels of a segment drawn with move and line, one-pixel segments
// thinned as dots.
void draw_device_segment(ZumenRecord* z, DrawDC* dc, int x1, int y1, int x2, int y2)
{
    // A line without length would leave no pixel, so it is drawn as a dot.
    if (x1 == x2 && y1 == y2) {
        xtov_draw_dot(z, dc, x1, y1);
        return;
    }
    dc->move_to(x1, y1);
    dc->line_to(x2, y2);
    ++z->draw_counter;
}

}  // namespace

// Layer visibility is tested first and cannot be overridden by the style 8 switches.
int xtov_disp_or_not(ZumenRecord* z, int index)
{
    const int style = pw::style_of(z, index);
    if (z->disp_layer[pw::layer_of(z, index)] == 0) return 0;
    if (z->hide_style8_sw == 1 && style == 8) return 0;
    if (z->only_style8_sw == 1 && style != 8) return 0;
    return 1;
}

int xtov_set_layer(ZumenRecord* z, int first, int last, int value)
{
    // A bad range changes nothing and returns 0; layers run from 0 to 255.
    if (first < 0 || last < first || last > 255) return 0;
    // With -1 each layer is toggled on its own: 1 becomes 0, and any other value becomes 1.
    for (int l = first; l <= last; ++l)
        z->disp_layer[l] = value == -1 ? (z->disp_layer[l] != 1 ? 1 : 0) : value;
    return 1;
}

// Expects world coordinates already through the drawing transform and a pen already selected;
// returns 0 when the window cuts the segment away entirely.
int xtov_draw_segment(ZumenRecord* z, DrawDC* dc, double x1, double y1, double x2, double y2)
{
    if (!xtov_clip_to_window(z, &x1, &y1, &x2, &y2)) return 0;
    draw_device_segment(z, dc, xtov_fn_mcx(z, x1), xtov_fn_mcy(z, y1), xtov_fn_mcx(z, x2),
                        xtov_fn_mcy(z, y2));
    return 1;
}

void xtov_draw_line(ZumenRecord* z, DrawDC* dc, int index)
{
    double x1, y1, x2, y2;
    xtov_transform_point(z, pw::word(z, 3, index), pw::word(z, 4, index), &x1, &y1);
    xtov_transform_point(z, pw::word(z, 5, index), pw::word(z, 6, index), &x2, &y2);
    // Clipping follows the transform because the window is given in transformed coordinates.
    if (!xtov_clip_to_window(z, &x1, &y1, &x2, &y2)) return;
    const int style = pw::style_of(z, index);
    platform::Pen* old = xtov_select_pen(z, dc, pw::color_of(z, index), style,
                                         pw::layer_of(z, index), z->real_draw ? 1 : 0, nullptr);
    // Without a previous pen there is nothing to put back, so the line is left out.
    if (!old) return;
    if (z->real_draw) {
        // The pattern runs on when this line starts exactly where the last one ended and has the
        // same style. After 0,0 to 10,0, a line from 10,0 continues the dash; one from 11,0 starts
        // it again.
        const bool continuing =
            x1 == z->pattern_last_x && y1 == z->pattern_last_y && style == z->pattern_style;
        if (!continuing) {
            z->pattern_pos = 0;
            z->pattern_index = 0;
        }
        z->pattern_style = style;
        xtov_draw_pattern_line(z, dc, xtov_fn_mcxr(z, x1), xtov_fn_mcyr(z, y1), xtov_fn_mcxr(z, x2),
                               xtov_fn_mcyr(z, y2), continuing ? 1 : 0, 1);
        // Kept in world units after clipping, to match the comparison made for the next line.
        z->pattern_last_x = x2;
        z->pattern_last_y = y2;
    } else {
        draw_device_segment(z, dc, to_pixel(xtov_fn_mcxr(z, x1)), to_pixel(xtov_fn_mcyr(z, y1)),
                            to_pixel(xtov_fn_mcxr(z, x2)), to_pixel(xtov_fn_mcyr(z, y2)));
    }
    dc->select_pen(old);
}

void xtov_draw_box(ZumenRecord* z, DrawDC* dc, int index)
{
    double xs[6], ys[6];
    xtov_frame_corners(z, index, xs, ys);
    const int style = pw::style_of(z, index);
    platform::Pen* old = xtov_select_pen(z, dc, pw::color_of(z, index), style,
                                         pw::layer_of(z, index), z->real_draw ? 1 : 0, nullptr);
    if (!old) return;
    // A side outside the window is skipped without affecting the others.
    for (int k = 0; k < 4; ++k) {
        double x1 = xs[k], y1 = ys[k], x2 = xs[k + 1], y2 = ys[k + 1];
        if (!xtov_clip_to_window(z, &x1, &y1, &x2, &y2)) continue;
        if (z->real_draw) {
            z->pattern_style = style;
            // The 0 marks a side as not continuing the pattern of the side before it.
            xtov_draw_pattern_line(z, dc, xtov_fn_mcx(z, x1), xtov_fn_mcy(z, y1), xtov_fn_mcx(z, x2),
                                   xtov_fn_mcy(z, y2), 0, 1);
            z->pattern_last_x = x2;
            z->pattern_last_y = y2;
        } else {
            xtov_draw_segment(z, dc, x1, y1, x2, y2);
        }
    }
    dc->select_pen(old);
}

// Works in device pixels and expects the pen to be selected. The whole ellipse is used just for
// exactly 0 to 360, so a clipped part of a circle is never filled.
void xtov_draw_arc_gdi(ZumenRecord* z, DrawDC* dc, int sx, int sy, int radius, double a0, double a1)
{
    if (radius <= 1) {
        draw_cross(z, dc, sx, sy);
        return;
    }
    if (a0 == a1) {
        a0 = 0;
        a1 = 360;
    }
    // The box excludes its right and bottom edges, hence the extra pixel: radius 10 about 50 gives
    // 40 to 61, covering pixels 40 to 60.
    const int left = sx - radius, top = sy - radius, right = sx + radius + 1, bottom = sy + radius + 1;
    if (a0 == 0 && a1 == 360) {
        // Mode 0 leaves the circle hollow, mode 1 fills it inside the current pen, and other modes
        // fill it inside a black outline.
        if (z->circle_fill_mode != 0) {
            platform::Brush* brush = platform::create_solid_brush(
                static_cast<platform::ColorRef>(z->pen_row_color[z->pen_row_last]));
            platform::Brush* old_brush = dc->select_brush(brush);
            if (z->circle_fill_mode == 1) {
                dc->ellipse(left, top, right, bottom);
            } else {
                platform::Pen* black = platform::create_pen(platform::PEN_SOLID, 1, 0);
                platform::Pen* old_pen = dc->select_pen(black);
                dc->ellipse(left, top, right, bottom);
                dc->select_pen(old_pen);
                platform::delete_object(black);
            }
            dc->select_brush(old_brush);
            platform::delete_object(brush);
        } else {
            platform::Brush* old_brush = dc->select_brush(
                static_cast<platform::Brush*>(platform::stock_object(platform::StockObject::NullBrush)));
            dc->ellipse(left, top, right, bottom);
            dc->select_brush(old_brush);
        }
        z->draw_counter += 2;
        return;
    }
    const double r0 = a0 * kPi / 180.0, r1 = a1 * kPi / 180.0;
    // Sine is subtracted because device y grows downwards while angles run counter-clockwise.
    const int x0 = host_round_nearest(sx + radius * std::cos(r0));
    const int y0 = host_round_nearest(sy - radius * std::sin(r0));
    const int x1 = host_round_nearest(sx + radius * std::cos(r1));
    const int y1 = host_round_nearest(sy - radius * std::sin(r1));
    // When both ends round to one pixel they no longer tell a tiny arc from a nearly full one, so
    // the sweep decides. At radius 20, 0.5 to 359.5 ends on one pixel and is drawn as a whole
    // ellipse.
    if (x0 != x1 || y0 != y1) {
        dc->arc(left, top, right, bottom, x0, y0, x1, y1);
    } else if (a1 - a0 > 10) {
        platform::Brush* old_brush = dc->select_brush(
            static_cast<platform::Brush*>(platform::stock_object(platform::StockObject::NullBrush)));
        dc->ellipse(left, top, right, bottom);
        dc->select_brush(old_brush);
    } else {
        dc->move_to(x0, y0);
        dc->line_to(x1, y1);
    }
    z->draw_counter += 2;
}

void xtov_draw_arc_chords(ZumenRecord* z, DrawDC* dc, double sx, double sy, double radius,
                          double a0, double a1)
{
    if (radius <= 1) {
        draw_cross(z, dc, static_cast<int>(sx), static_cast<int>(sy));
        return;
    }
    // The chord may stray about 0.1 pixel from the arc; the step is then held between 1 and 120
    // degrees.
    double step = 2.0 * std::atan2(std::sqrt(radius * radius - (radius - 0.1) * (radius - 0.1)),
                                   radius - 0.1) * 180.0 / kPi;
    step = std::clamp(step, 1.0, 120.0) * kPi / 180.0;
    double r0 = a0 * kPi / 180.0, r1 = a1 * kPi / 180.0;
    // An arc through zero needs a rising range: 350 to 10 becomes 350 to 370.
    if (r0 > r1) r1 += 2 * kPi;
    auto px = [&](double a) { return sx + radius * std::cos(a); };
    auto py = [&](double a) { return sy - radius * std::sin(a); };
    double a = r0;
    double next = r0 + step;
    int continuing = 0;
    // The last chord is drawn after the loop so that it ends exactly at a1 and carries the final
    // flag. At radius 100, 0 to 90 takes 17 chords here and a shorter one after.
    while (next < r1) {
        xtov_draw_pattern_line(z, dc, px(a), py(a), px(next), py(next), continuing, 0);
        continuing = 1;
        a = next;
        next += step;
    }
    xtov_draw_pattern_line(z, dc, px(a), py(a), px(r1), py(r1), continuing, 1);
}

void xtov_draw_arc(ZumenRecord* z, DrawDC* dc, int index)
{
    if (z->marker_paint == 1 && pw::word(z, 6, index) != 0) return;
    double r = pw::arc_r(z, index);
    double start = pw::arc_start(z, index), end = pw::arc_end(z, index);
    xtov_xform_arc(z, &r, &start, &end);
    double cx, cy;
    xtov_transform_point(z, pw::arc_cx(z, index), pw::arc_cy(z, index), &cx, &cy);
    // The arc transform returns early when it is neutral, so equal stored angles can still arrive
    // here and mean a full circle.
    if (start == end) {
        start = 0;
        end = 360;
    }
    if (start > end) end += 360;
    const int style = pw::style_of(z, index);
    const int color = pw::color_of(z, index);
    const int layer = pw::layer_of(z, index);
    // Reset before the window tests, so an arc outside the window also restarts the pattern.
    z->pattern_pos = 0;
    z->pattern_index = 0;
    z->pattern_style = style;
    if (z->dwxmin >= cx + r || z->dwxmax <= cx - r || z->dwymin >= cy + r || z->dwymax <= cy - r)
        return;
    // Span k runs from angles[k] to angles[k + 1] and is drawn if flags[k] is set. The starting
    // values describe one visible span, which stands when r is not positive and the clip is not
    // called.
    int count = 2;
    int flags[9] = {1};
    double angles[10] = {start, end};
    if (r > 0 && !xfc_arc_clip_by_rect(z->dwxmin, z->dwymin, z->dwxmax, z->dwymax, cx, cy, r, start,
                                       end, &count, flags, angles))
        return;
    const int sx = xtov_fn_mcx(z, cx), sy = xtov_fn_mcy(z, cy);
    const int radius = host_round_nearest(xtov_fn_mcl(z, r));
    // Too small for an arc, it becomes a mark, so that it does not vanish from the view.
    if (radius <= 1) {
        platform::Pen* old = xtov_select_pen(z, dc, color, style, layer, 1, nullptr);
        if (!old) return;
        if (radius == 0)
            draw_block(z, dc, sx, sy);
        else
            draw_cross(z, dc, sx, sy);
        dc->select_pen(old);
        return;
    }
    for (int k = 0; k + 1 < count && k < 9; ++k) {
        if (!flags[k]) continue;
        const double a0 = angles[k], a1 = angles[k + 1];
        bool chords = true;
        // Chords are used in the big view, for real drawing in styles other than 1, and from
        // arc_gdi_limit upwards. With a limit of 1000, a plain arc of radius 400 goes to the
        // device.
        if (z->big_view_sw != 1 && !(z->real_draw == 1 && style != 1))
            chords = radius >= z->arc_gdi_limit;
        platform::Pen* old =
            xtov_select_pen(z, dc, color, style, layer, chords ? 1 : 0, nullptr);
        // A span without a pen is skipped, but the others are still tried.
        if (!old) continue;
        if (chords) {
            xtov_draw_arc_chords(z, dc, sx, sy, radius, a0, a1);
        } else {
            z->circle_fill_mode = z->fill_circle_layer[layer];
            xtov_draw_arc_gdi(z, dc, sx, sy, radius, a0, a1);
        }
        dc->select_pen(old);
    }
}

// Running the full drawer moves the pattern and the last end on just as a shown line would.
void xtov_pass_line_by(ZumenRecord* z, DrawDC* discarding, int index)
{
    // Only real lines carry their pattern position on to the next piece.
    if (z->real_draw) xtov_draw_line(z, discarding, index);
}

void xtov_pass_arc_by(ZumenRecord* z, DrawDC* discarding, int index)
{
    if (z->marker_paint == 1 && pw::word(z, 6, index) != 0) return;
    const int style = pw::style_of(z, index);
    // Repeats the choice made in xtov_draw_arc; the two conditions have to stay in step or later
    // patterns would shift.
    if (z->big_view_sw != 1 && !(z->real_draw == 1 && style != 1)) {
        // Drawn by the device's own arcs: nothing but the pattern's start.
        double r = pw::arc_r(z, index);
        double start = pw::arc_start(z, index), end = pw::arc_end(z, index);
        xtov_xform_arc(z, &r, &start, &end);
        if (host_round_nearest(xtov_fn_mcl(z, r)) < z->arc_gdi_limit) {
            z->pattern_pos = 0;
            z->pattern_index = 0;
            z->pattern_style = style;
            return;
        }
    }
    // Arcs drawn as chords advance the pattern along their length, so they have to be run in full.
    xtov_draw_arc(z, discarding, index);
}
