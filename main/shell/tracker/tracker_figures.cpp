/*
 * Draws the cursor and the rubber band that the tracker asks for, each chosen by a number in Xval.
 * Cursor shapes and some boxes go through the shape registers in Xval, which are filled first and
 * then drawn by draw_registers; the other bands hand their pen and points straight to
 * rubber_draw_shape. Figures are combined with the view by exclusive or, so a second call with the
 * same state removes them. Coordinates are screen pixels, except the preview point px, py, which
 * is in world units.
 */
#include "main/shell/tracker/tracker_figures.h"

#include <cmath>

#include "main/base/basic_utils.h"
#include "main/drawlib/display/view_window.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/pointing/snap_by_mode.h"
#include "main/shell/surface/rubber_shapes.h"
#include "main/shell/surface/temp_drawing.h"
#include "main/shell/view/screen_coordinates.h"

namespace {

constexpr int kTrackerFiguresWhite = 0xFFFFFF;
constexpr int kXorNumber = 1;  // draw_modes[1]: exclusive or
constexpr double kDefault = RUBBER_DEFAULT_POINT;

HostDC tracker_figures_view_dc(const Xval* x) { return x->view_bitmap != nullptr ? x->view_bitmap->dc : nullptr; }

// An index outside the table gives entry 0, not the nearest one: with nine entries, 12 and -1 both
// give the first.
template <class T>
T table_entry(const T* table, int n, int index)
{
    return table[index >= 0 && index < n ? index : 0];
}

// The shape registers for a figure of the cursor: its pen and line style,
// exclusive or, the shape kind and P1 (and P2).
void cursor_shape(Xval* x, int shape, double x1, double y1, double x2 = 0, double y2 = 0)
{
    // The registers are part of Xval and keep these values after the drawing. Shapes that need
    // only one point leave the second at 0.
    x->rubber_pen_color = x->rubber_color;
    x->rubber_cursor_kind = x->cursor_kind;
    x->rubber_pen_width = kXorNumber;
    x->rubber_shape = shape;
    x->rubber_x1 = x1;
    x->rubber_y1 = y1;
    x->rubber_x2 = x2;
    x->rubber_y2 = y2;
}

// The default points and the -1 arguments leave those values to the registers, so the registers
// have to be filled just before this call.
void draw_registers(const Xval* x, int width, int colour)
{
    rubber_draw_shape(tracker_figures_view_dc(x), width, colour, kDefault, kDefault, kDefault, kDefault, -1, -1, -1);
}

// The zoom box of rubber-band mode 3 and cursor kind 8: from the box
// corner on the screen, as wide as the pointer is from it and as high as
// the view's proportions make that.
void zoom_box(Xval* x, const ZumenRecord* z)
{
    const double corner_x = x->rubber_params[0], corner_y = x->rubber_params[1];
    const double view_w = z->dvxmax - z->dvxmin, view_h = z->dvymax - z->dvymin;
    // For a view 400 wide and 300 high, the corner at 200,100 and the pointer at 320,240, the
    // width 120 gives a height of 90 and the box ends at y 190. A view of no width gives height 0
    // instead of a division by zero.
    const double h = view_w != 0 ? std::fabs(x->last_input_x - corner_x) * view_h / view_w : 0.0;
    // The pointer's y only decides whether the box goes down or up from the corner, not how high
    // it is.
    const double y2 = x->last_input_y > corner_y ? corner_y + h : corner_y - h;
    x->rubber_pen_color = x->rubber_color;
    x->rubber_cursor_kind = x->rubber_style;
    x->rubber_pen_width = kXorNumber;
    x->rubber_shape = RUBBER_BOX;
    x->rubber_x1 = corner_x;
    x->rubber_y1 = corner_y;
    x->rubber_x2 = x->last_input_x;
    x->rubber_y2 = y2;
    draw_registers(x, 1, kTrackerFiguresWhite);
}

void cursor_picture(const Xval* x)
{
    const FloatBar* strip = cursor_picture_bar();
    if (strip == nullptr || strip->image_dc == nullptr || strip->page_width <= 0) return;
    const int pw_ = strip->page_width, ph = strip->page_height;
    const int s = host_round_nearest(x->txm_hdist[2] * x->YUBI_BAIRITU);
    const int i = x->input_display_modes[3];
    int ox = 0, oy = 0;
    // Picture 0 is shifted up and left by a tenth of the page size and picture 1 by half of it, so
    // a page of 40 gives 4 and 20. Other pictures have their top left corner at the pointer.
    if (i == 0) {
        ox = -host_round_nearest(0.1 * pw_);
        oy = -host_round_nearest(0.1 * ph);
    } else if (i == 1) {
        ox = -host_round_nearest(0.5 * pw_);
        oy = -host_round_nearest(0.5 * ph);
    }
    // A picture number the strip does not have draws nothing.
    if (i < 0 || i >= strip->page_count) return;
    // The pages lie side by side in the strip, so page i starts at i times the page width; it is
    // stretched to a square of side s.
    stretch_blit(tracker_figures_view_dc(x), pw::trunc_clamped(x->cursor_x) + ox, pw::trunc_clamped(x->cursor_y) + oy, s, s,
                 strip->image_dc, i * pw_, 0, pw_, ph, static_cast<int>(platform::BLT_SRCINVERT));
}

void plugin_hook(Xval* x, PluginHookFn hook, int keys)
{
    if (hook == nullptr) return;
    // The key state is stored only when drawing. The erasing call leaves it alone, so a hook that
    // reads it draws the same figure again although the keys may have changed.
    if (x->modifier_refresh == 1) {
        x->shift_held = keys & 1;
        x->ctrl_held = (keys & 2) != 0 ? 1 : 0;
    }
    hook();
}

// ---- the rubber bands ----

struct Pen {
    int width;
    int colour;
    int style;
};

// The drawing's current pen as it shows when drawn with exclusive or on
// the background.
Pen current_pen(ZumenRecord* z, int style_number)
{
    // A colour number outside 0..15 falls back to pen 0.
    const int n = z->active_color >= 0 && z->active_color < 16 ? z->active_color : 0;
    // Exclusive or with the background cancels out on empty ground and leaves the pen's own
    // colour. On white 0xFFFFFF, a pen of 0xFF0000 is drawn as 0x00FFFF and shows as 0xFF0000.
    // Over other colours the result differs.
    const int colour = static_cast<int>((z->back_color ^ static_cast<uint32_t>(z->pen_color[n])) & 0xFFFFFF);
    return {xtov_disp_black_pen_width(z, n), colour, table_entry(z->pen_style, 9, style_number)};
}

// White under exclusive or inverts what lies below, so these figures do not depend on the pen
// colours.
Pen white_pen(const ZumenRecord* z, int style_number) { return {1, kTrackerFiguresWhite, table_entry(z->pen_style, 9, style_number)}; }

void line(const Xval* x, const Pen& p, double x1, double y1, double x2, double y2)
{
    rubber_draw_shape(tracker_figures_view_dc(x), p.width, p.colour, x1, y1, x2, y2, RUBBER_LINE, p.style, platform::ROP2_XORPEN);
}

void box(const Xval* x, const Pen& p, double x1, double y1, double x2, double y2)
{
    rubber_draw_shape(tracker_figures_view_dc(x), p.width, p.colour, x1, y1, x2, y2, RUBBER_BOX, p.style, platform::ROP2_XORPEN);
}

double screen_x(double world) { return world_to_screen_x_real(world); }
double screen_y(double world) { return world_to_screen_y_real(world); }

// Draws the primitives from drag_first, moved by the distance from the drag anchor to the preview
// point. The hold must not change between drawing and erasing, or one of the two calls would be
// left without its partner.
void drag_preview(Xval* x, ZumenRecord* z, double px, double py)
{
    // Held back while the pointer rests on what was just placed there.
    if (temp_drawing_drag_preview_held()) return;
    z->draw_limit = x->DRAG_MAX;
    // The limit counts from this preview, so that drawing and erasing draw
    // the same primitives.
    z->draw_counter = 0;
    z->pen_flush_sw = 0;
    // These display settings are copied from Xval on each call and stay in the drawing afterwards.
    z->disp_moji_max_size = x->disp_moji_max_size;
    z->lf_height_type = x->lf_height_type;
    z->crt_dpi = x->crt_dpi;
    draw_primitive_temp(z, tracker_figures_view_dc(x), x->drag_first, platform::ROP2_XORPEN, 0, x->drag_dx, x->drag_dy,
                        x->drag_sx, x->drag_sy, x->drag_angle, px - x->drag_anchor_x, py - x->drag_anchor_y);
}

}  // namespace

// Kinds 1 to 3 share one cross-hair. A kind without a case, such as 0, draws no cursor.
void tracker_draw_cursor(Xval* x, ZumenRecord* z, int keys)
{
    const double cx = x->cursor_x, cy = x->cursor_y;
    switch (x->track_kind) {
    case 1:
    case 2:
    case 3:
        cursor_shape(x, RUBBER_CROSS_HAIR, cx, cy);
        draw_registers(x, 1, kTrackerFiguresWhite);
        break;
    case 4:
        cursor_shape(x, RUBBER_SMALL_CROSS, cx, cy);
        draw_registers(x, x->short_cross_width, kTrackerFiguresWhite);
        break;
    case 5:
        // The offsets are signed. With the pointer at 320,240 and offsets -15, -10, 25 and 12 the
        // box runs from 305,230 to 345,252.
        cursor_shape(x, RUBBER_BOX, cx + x->rubber_offsets[2], cy + x->rubber_offsets[3],
                     cx + x->rubber_offsets[4], cy + x->rubber_offsets[5]);
        draw_registers(x, 1, kTrackerFiguresWhite);
        break;
    case 6:
        cursor_shape(x, RUBBER_BOX, cx, cy, cx + x->rubber_offsets[0], cy + x->rubber_offsets[1]);
        draw_registers(x, 1, kTrackerFiguresWhite);
        break;
    case 7: cursor_picture(x); break;
    case 8: zoom_box(x, z); break;
    case 9: plugin_hook(x, host_plugin_hooks().usa, keys); break;
    default: break;
    }
}

void tracker_draw_rubber_band(Xval* x, ZumenRecord* z, int keys, double px, double py)
{
    const double cx = x->cursor_x, cy = x->cursor_y;
    int mode = x->rubber_kind;
    // With the angle step on, the line has to end at the stepped preview point and not at the
    // pointer, which is what mode 16 does.
    if (mode == 1 && x->snap_mode == SNAP_STEP_ANGLE) mode = 16;
    if (mode == 14) {
        // The base point's screen position is refreshed before it is compared here, and again in
        // the modes that start from it, so that it fits the current view.
        base_point_to_screen();
        // The longer distance wins: 120 across and 40 down gives the horizontal line of mode 4.
        // Equal distances give the vertical line of mode 5.
        mode = std::fabs(x->base_screen_x - cx) > std::fabs(x->base_screen_y - cy) ? 4 : 5;
    }
    switch (mode) {
    case 1:
        base_point_to_screen();
        line(x, current_pen(z, z->active_style), x->base_screen_x, x->base_screen_y, cx, cy);
        break;
    case 2:
        box(x, white_pen(z, x->rubber_style), screen_x(x->zoom_anchor_x), screen_y(x->zoom_anchor_y), cx, cy);
        break;
    case 3: zoom_box(x, z); break;
    case 4:
        base_point_to_screen();
        line(x, current_pen(z, x->rubber_style), x->base_screen_x, x->base_screen_y, cx, x->base_screen_y);
        break;
    case 5:
        base_point_to_screen();
        line(x, current_pen(z, x->rubber_style), x->base_screen_x, x->base_screen_y, x->base_screen_x, cy);
        break;
    case 6:
        line(x, white_pen(z, x->rubber_style), screen_x(x->rubber_params[2]), screen_y(x->rubber_params[3]), cx, cy);
        break;
    case 7: {
        // Two lines meet at the pointer, one from each of two fixed anchors.
        const Pen p = white_pen(z, x->rubber_style);
        line(x, p, screen_x(x->rubber_params[4]), screen_y(x->rubber_params[5]), cx, cy);
        line(x, p, screen_x(x->rubber_params[6]), screen_y(x->rubber_params[7]), cx, cy);
        break;
    }
    case 8:
        // The height is subtracted, so this box rises from the pointer, while cursor kind 6 adds
        // the same offset and goes down. With 30 and 20 at 320,240 the far corner is 350,220.
        box(x, white_pen(z, x->rubber_style), cx, cy, cx + x->rubber_offsets[0], cy - x->rubber_offsets[1]);
        break;
    case 10: {
        base_point_to_screen();
        const Pen p = current_pen(z, z->active_style);
        line(x, p, x->base_screen_x, x->base_screen_y, cx, cy);
        // The second line runs to a fixed anchor, so only the first follows the pointer.
        line(x, p, x->base_screen_x, x->base_screen_y, screen_x(x->rubber_params[8]), screen_y(x->rubber_params[9]));
        break;
    }
    case 11: {
        // Subtracting the converted zero leaves the scale alone and drops the view's origin, which
        // is what a length or an offset needs.
        const double w = world_to_screen_x(x->rubber_params[10]) - world_to_screen_x(0);
        const double h = world_to_screen_y(x->rubber_params[11]) - world_to_screen_y(0);
        const double ox = world_to_screen_x(x->placement_origin[0]) - world_to_screen_x(0);
        const double oy = world_to_screen_y(x->placement_origin[1]) - world_to_screen_y(0);
        x->rubber_pen_color = z->active_color;
        x->rubber_cursor_kind = z->active_style;
        x->rubber_pen_width = kXorNumber;
        x->rubber_shape = RUBBER_BOX;
        // The box is centred on the pointer and then shifted. At one pixel per unit, with size 80
        // by 50, offset 10, -5 and the pointer at 320,240, it runs from 290,210 to 370,260.
        x->rubber_x1 = cx - w / 2 + ox;
        x->rubber_y1 = cy - h / 2 + oy;
        x->rubber_x2 = x->rubber_x1 + w;
        x->rubber_y2 = x->rubber_y1 + h;
        // Unlike the cursor shapes, this passes -1 for the colour too, so the active colour put in
        // the register above is used.
        draw_registers(x, 1, -1);
        break;
    }
    case 12: drag_preview(x, z, px, py); break;
    case 13: plugin_hook(x, host_plugin_hooks().ussr, keys); break;
    case 15: {
        base_point_to_screen();
        const Pen p = current_pen(z, z->active_style);
        const double r = std::hypot(cx - x->base_screen_x, cy - x->base_screen_y);
        // For a circle the radius takes the place of the second point's x, and its y is 0. A
        // pointer 30 across and 40 down from the base gives radius 50.
        rubber_draw_shape(tracker_figures_view_dc(x), p.width, p.colour, x->base_screen_x, x->base_screen_y, r, 0, RUBBER_CIRCLE,
                          p.style, platform::ROP2_XORPEN);
        break;
    }
    case 16:
        base_point_to_screen();
        // The end comes from the world preview point, which the erasing call gets unchanged, so
        // the line comes off even after the pointer has moved.
        line(x, current_pen(z, x->rubber_style), x->base_screen_x, x->base_screen_y, world_to_screen_x(px),
             world_to_screen_y(py));
        break;
    default: break;
    }
}
