// LINEPAN: following lines across the drawing at the same zoom.  A click
// on a line near one end jumps the view so that the other end lies under
// the cursor, 10 pixels further along the line; a right click without a
// move since the jump centres the view there.  Nothing is written.
#include <cfloat>
#include <cmath>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/durira/durira_geometry.h"
#include "plugins/sheets/durira/durira_run.h"

namespace durira {

namespace {

constexpr const char* kPanPrompt = "\x83p\x83\x93\x83j\x83\x93\x83O\x8A\xEE\x8F\x80\x90\xFC";  // パンニング基準線

Vec pan_world(double px, double py)
{
    return {plugkit::host<&Xproc::screen_to_world_x>(px), plugkit::host<&Xproc::screen_to_world_y>(py)};
}

Vec pan_screen_centre(const ZumenRecord* z) { return {(z->dvxmin + z->dvxmax) / 2, (z->dvymin + z->dvymax) / 2}; }

// The view window moved so that its centre is `centre`, at the same size
// and scale, in the same screen rectangle.
void pan_view_to(ZumenRecord* z, Vec centre)
{
    const double w = z->dw_width, h = z->dw_height;
    plugkit::host<&Xproc::xtov_make_window_d>(z, 5, centre.x - w / 2, centre.y - h / 2, centre.x + w / 2,
                                              centre.y + h / 2, z->dvxmin, z->dvymin, z->dvxmax, z->dvymax);
    plugkit::host<&Xproc::host_redraw_view>();
}

bool pan_is_line(const ZumenRecord* z, int i)
{
    return i >= 0 && i <= z->mat && ((z->slot_array[0][i] >> 8) & 0xFF) == 2 && (z->slot_array[0][i] & 0xFFFF) != 0xFFFF;
}

}  // namespace

bool linepan_jump(int i, double cx, double cy)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || !pan_is_line(z, i)) return false;
    const Vec a{double(z->slot_array[3][i]), double(z->slot_array[4][i])};
    const Vec b{double(z->slot_array[5][i]), double(z->slot_array[6][i])};
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // A line without length has no direction to follow.
    if (!(length > 0)) return false;
    const double step = plugkit::host<&Xproc::screen_to_world_x>(10.0) - plugkit::host<&Xproc::screen_to_world_x>(0.0);
    const bool b_far = std::hypot(b.x - cx, b.y - cy) > std::hypot(a.x - cx, a.y - cy);
    const Vec far = b_far ? b : a, near = b_far ? a : b;
    const Vec u{(far.x - near.x) / length, (far.y - near.y) / length};
    const Vec sc = pan_screen_centre(z);
    const Vec c = pan_world(sc.x, sc.y);
    const Vec m{c.x - cx, c.y - cy};
    pan_view_to(z, {far.x + m.x - step * u.x, far.y + m.y - step * u.y});
    return true;
}

void run_linepan()
{
    ZumenRecord* z = plugkit::drawing();
    if (plugkit::xv() == nullptr || z == nullptr) return;
    Vec previous{-2147483647.0, -2147483647.0};
    for (;;) {
        const bool left = plugkit::ask_pick(kPanPrompt);
        const plugkit::Point cursor = plugkit::cursor_point();
        if (left) {
            plugkit::set_snapped_point(plugkit::input_point());
            plugkit::last_primitive() = -1;
            const int i = plugkit::host<&Xproc::pick_primitive_filtered>(1, 0, 0, 0, 0, 0, 0);
            if (i < 0 || plugkit::last_primitive() < 0 || !linepan_jump(i, plugkit::input_point().x, plugkit::input_point().y)) {
                plugkit::warning_sound();
                continue;
            }
            previous = {cursor.x, cursor.y};
            continue;
        }
        // Any other input after the mouse moved ends the command.
        if (cursor.x != previous.x || cursor.y != previous.y) return;
        // The mouse stayed where the jump left it: the point under it
        // comes to the middle of the view, and the cursor with it.
        const Vec sc = pan_screen_centre(z);
        pan_view_to(z, pan_world(previous.x, previous.y));
        plugkit::host<&Xproc::set_cursor_to_point>(sc.x, sc.y);
        previous = {-DBL_MAX, -DBL_MAX};
    }
}

}  // namespace durira
