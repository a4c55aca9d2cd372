// The rubber band of FIGDIV's end point, drawn in exclusive-or by the
// plug-in's USSR hook: the line from the start point and the working copy
// at the cursor, once more in place when the copies turn to the line.
#include <cstdint>

#include "main/host/table/offscreen_record.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/chamfill/aids/even_placement.h"
#include "plugins/utility/chamfill/aids/even_run.h"

namespace chamfill {

namespace {

constexpr int kEvenRubberXor = 7;
constexpr int kEvenShiftBit = 1, kEvenCtrlBit = 2;
constexpr int kEvenShiftSnapEntry = 15;  // the setting table's SHIFT_SNAP

}  // namespace

// The one working state of a run. The hook takes no arguments, so the start point, the base angle
// and the copy reach it through this object.
EvenRun& even_run()
{
    static EvenRun run;
    return run;
}

// Draws the band for the cursor, or repeats the last one. Exclusive-or removes a shape only when
// exactly the same shape is drawn again, so the end point is kept in shown_x and shown_y and
// reused when the cursor is not drawn.
void figdiv_rubber()
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    EvenRun& r = even_run();
    if (x == nullptr || z == nullptr || r.copy < 0) return;
    plugkit::host<&Xproc::base_point_to_screen>();
    z->pen_flush_sw = 0;
    z->draw_limit = x->DRAG_MAX;
    if (plugkit::cursor_drawn() == 1) {
        const plugkit::Point c = plugkit::cursor_point();
        double px = plugkit::host<&Xproc::screen_to_world_x>(c.x);
        double py = plugkit::host<&Xproc::screen_to_world_y>(c.y);
        const int keys = plugkit::host<&Xproc::get_modifier_keys>();
        if ((keys & kEvenShiftBit) != 0) {
            // Shift alone snaps only when the table entry is 1; with Ctrl it snaps in any case.
            if (x->setbl[kEvenShiftSnapEntry] == 1 || (keys & kEvenCtrlBit) != 0) {
                double sx = px, sy = py;
                int first = -1, second = -1;
                if (plugkit::host<&Xproc::snap_point_by_mode>(z, 0, px, py, r.start_x, r.start_y, x->snap_mode, &sx,
                                                              &sy, x->SEARCH_DIST, &first, &second) != 0) {
                    px = sx;
                    py = sy;
                }
            }
            // Comes after the snap, because a snapped point may lie off both axes and the line
            // must still end up horizontal or vertical.
            even_shift_hold(r.start_x, r.start_y, px, py);
        }
        r.shown_x = px;
        r.shown_y = py;
    }
    const double px = r.shown_x, py = r.shown_y;
    const double sx1 = plugkit::host<&Xproc::world_to_screen_x>(r.start_x);
    const double sy1 = plugkit::host<&Xproc::world_to_screen_y>(r.start_y);
    const double sx2 = plugkit::host<&Xproc::world_to_screen_x>(px);
    const double sy2 = plugkit::host<&Xproc::world_to_screen_y>(py);
    // An active colour outside 0 to 15 uses pen 0, which keeps the index inside the pen table.
    const int colour = z->active_color >= 0 && z->active_color < 16 ? z->active_color : 0;
    // The pen's colour as it shows when drawn in exclusive-or on the
    // background.
    const int pen = static_cast<int>((z->back_color ^ static_cast<uint32_t>(z->pen_color[colour])) & 0xFFFFFF);
    plugkit::host<&Xproc::rubber_draw_shape>(static_cast<HostDC>(nullptr), 1, pen, sx1, sy1, sx2, sy2, 0,
                                             z->pen_style[1], kEvenRubberXor);
    const HostDC view = offscreen_bitmap_dc(x->view_bitmap);
    const double dx = px - r.start_x, dy = py - r.start_y;
    // Without a turn the copy at the start point is not drawn; the one at the cursor is enough.
    if (!r.turned) {
        plugkit::host<&Xproc::draw_primitive_temp>(z, view, r.copy, kEvenRubberXor, x->PAINTMODE, r.start_x,
                                                   r.start_y, 1.0, 1.0, 0.0, dx, dy);
        return;
    }
    // The turn is relative to the base angle: a line at 90 degrees with a base of 30 turns the
    // copy by 60.
    const double a = even_line_angle(r.start_x, r.start_y, px, py) - r.base_angle;
    plugkit::host<&Xproc::draw_primitive_temp>(z, view, r.copy, kEvenRubberXor, x->PAINTMODE, r.start_x, r.start_y,
                                               1.0, 1.0, a, 0.0, 0.0);
    plugkit::host<&Xproc::draw_primitive_temp>(z, view, r.copy, kEvenRubberXor, x->PAINTMODE, r.start_x, r.start_y,
                                               1.0, 1.0, a, dx, dy);
}

}  // namespace chamfill
