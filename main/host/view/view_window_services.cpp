// Setting the view window: to a rectangle, to the rubber box, to the whole
// drawing, and to a box the user drags.
#include <cmath>
#include <utility>

#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/display/view_window.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/input/input_services.h"
#include "main/host/view/view_services.h"
#include "main/host/view/view_surface.h"
#include "main/host/table/xval_fields.h"

// A null drawing stands for the current one. The result is not returned but left in
// last_window_result.
void host_set_view_window(ZumenRecord* z, double x1, double y1, double x2, double y2, int mode)
{
    Xval* x = host_xval();
    if (z == nullptr) z = host_current_drawing();
    if (z == nullptr) return;
    const int w = host_view_client_width();
    const int h = host_view_client_height();
    z->dvxmin = 0;
    z->dvymin = 0;
    // The device window is inclusive: a width of 640 gives 0 to 639.
    z->dvxmax = w - 1;
    z->dvymax = h - 1;
    const HostNeighbours& hooks = host_neighbours();
    // The bitmap gets the client size before the window is computed, so that both describe the
    // same area.
    if (x != nullptr && x->view_bitmap != nullptr && hooks.offscreen_set_size != nullptr)
        hooks.offscreen_set_size(x->view_bitmap, w, h);
    const int result = xtov_make_window_d(z, mode, x1, y1, x2, y2, 0, 0, w - 1, h - 1);
    if (x != nullptr) x->last_window_result = result;
}

void host_zoom_to_rubber_box()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    host_set_view_window(host_current_drawing(), x->rubber_x1, x->rubber_y1, x->rubber_x2,
                         x->rubber_y2, 5);
}

void host_fit_view_to_drawing()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr || z->slot_array[0] == nullptr) return;
    // This is a reference, so the limits below also correct the stored setting and not just this
    // call.
    double& m = x->setbl[12];  // fit_margin
    // Written as a negated test because each comparison with NaN is false; m < 1.0 would let NaN
    // through.
    if (!(m >= 1.0)) m = 1.0;  // NaN as well
    if (m > 2.0) m = 2.0;
    double cx, cy, half_w, half_h;
    if (zumen_type16(z, 0) == -1) {
        // With type -1 at index 0 there are no extents to use, so a square around the origin is
        // shown: plot_scale 100 gives -500 to 500 before the margin.
        cx = cy = 0.0;
        half_w = half_h = 50000.0 / z->plot_scale;
    } else {
        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
        xtov_gmxmn(z, 0, &xmin, &ymin, &xmax, &ymax);
        cx = (xmin + xmax) / 2.0;
        cy = (ymin + ymax) / 2.0;
        half_w = (xmax - xmin) / 2.0;
        half_h = (ymax - ymin) / 2.0;
    }
    // The margin scales the half sizes about the centre: x from 100 to 300 with m = 1.1 becomes 90
    // to 310.
    host_set_view_window(z, cx - half_w * m, cy - half_h * m, cx + half_w * m, cy + half_h * m, 5);
}

void host_view_whole_drawing()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    if (x->drawing_locked != 0) {
        host_warning_sound();
        return;
    }
    host_fit_view_to_drawing();
    host_redraw_view();
}

namespace {

// Has to run before click_x and click_y are read, or the snap comes too late for the point taken.
void snap_if_ctrl(Xval* x)
{
    Xproc* t = host_xproc();
    if (x->ctrl_held != 0 && t != nullptr && t->snap_clicked_point != nullptr) t->snap_clicked_point();
}

}  // namespace

// Cancelling the first pick leaves the command; cancelling the second goes back to asking for the
// first point.
void host_zoom_by_box()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    const double kept_x = x->click_x, kept_y = x->click_y;
    double x1, y1, x2, y2;
    for (;;) {
        xval_set_text(x->prompt_text, host_text("拡大始点(+CTRL=ｽﾅｯﾌﾟ)"));
        x->track_kind = 2;
        x->cursor_kind = 1;
        x->rubber_kind = 0;
        host_pick_primitive();
        if (x->input_result == 2) return;
        snap_if_ctrl(x);
        x1 = x->click_x;
        y1 = x->click_y;

        xval_set_text(x->prompt_text, host_text("拡大終点(+CTRL=ｽﾅｯﾌﾟ)"));
        x->track_kind = 4;
        x->cursor_kind = 3;
        x->rubber_kind = 2;
        x->rubber_style = 1;
        // The start point is stored before the second pick begins, as the pick runs with these
        // fields set.
        x->zoom_anchor_x = x1;
        x->zoom_anchor_y = y1;
        host_pick_primitive();
        if (x->input_result == 2) continue;
        snap_if_ctrl(x);
        x2 = x->click_x;
        y2 = x->click_y;
        break;
    }
    // The corners may be clicked in any order. Clicks at (30, 10) and (10, 40) give x1 = 10, x2 =
    // 30, y1 = 40, y2 = 10.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 < y2) std::swap(y1, y2);
    host_set_view_window(host_current_drawing(), x1, y1, x2, y2, 5);
    host_redraw_view();
    // The picks overwrote the click point, so after a completed zoom the one from before is put
    // back.
    x->click_x = kept_x;
    x->click_y = kept_y;
}
