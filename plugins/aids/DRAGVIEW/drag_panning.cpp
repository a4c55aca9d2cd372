#include "plugins/aids/DRAGVIEW/drag_panning.h"

#include "main/host/table/offscreen_record.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"

namespace dragview {

namespace {

using plugkit::host;

// One wait of the host's input loop that returns on every mouse event.
void drag_wait()
{
    plugkit::xv()->nonblocking_wait = 2;
    plugkit::input_kind() = 7;
    plugkit::rubber_mode() = 0;
    host<&Xproc::host_pick_input_loop>();
}

HostDC drag_view_dc()
{
    Xval* x = plugkit::xv();
    if (x->view_bitmap != nullptr) return offscreen_bitmap_dc(x->view_bitmap);
    return x->view_dc;
}

// The drawing drawn with the offset into the bitmap, and the bitmap on the
// view; false when no bitmap could be made.
bool show_shifted(OffscreenBitmap*& bitmap, double dx, double dy)
{
    ZumenRecord* z = plugkit::drawing();
    const int w = static_cast<int>(z->dv_width), h = static_cast<int>(z->dv_height);
    bitmap = host<&Xproc::offscreen_create>(bitmap, w, h, static_cast<int>(z->back_color), 1);
    if (bitmap == nullptr) return false;
    host<&Xproc::draw_primitive_temp>(z, offscreen_bitmap_dc(bitmap), 0, 15, static_cast<int>(plugkit::xv()->PAINTMODE),
                                      0.0, 0.0, 1.0, 1.0, 0.0, dx, dy);
    host<&Xproc::host_blit_bitmap>(drag_view_dc(), 0.0, 0.0, bitmap, 0);
    return true;
}

}  // namespace

void drag_view()
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return;
    host<&Xproc::host_refresh_panels>();
    // The message line says what the mouse does now.
    const char* what = "\x82\xAE\x82\xE8\x82\xAE\x82\xE8\x83p\x83\x93\x83j\x83\x93\x83O" /* ぐりぐりパンニング */;
    plugkit::set_prompt(what);
    host<&Xproc::message_line_show>(what);
    // The grid is hidden while the view is dragged ("MM" switches it).
    const bool grid = plugkit::xv()->grid_on == 1;
    if (grid) host<&Xproc::host_queue_command>("MM_");
    OffscreenBitmap* bitmap = nullptr;
    bool failed = false;
    while (!failed) {
        drag_wait();
        const int result = plugkit::input_result();
        if (result == 2) break;
        if (result == 0) continue;
        const plugkit::Point start = plugkit::input_point();
        double dx = 0, dy = 0;
        for (;;) {
            drag_wait();
            if (plugkit::input_result() == 0) break;
            if (failed) continue;  // wait for the release
            if (plugkit::input_result() == 1) {
                const plugkit::Point p = plugkit::input_point();
                dx = p.x - start.x;
                dy = p.y - start.y;
            }
            if (!show_shifted(bitmap, dx, dy)) failed = true;
        }
        if (failed) {
            // The host said "重大なエラー": the view stays as it was.
            host<&Xproc::host_redraw_view>();
            break;
        }
        host<&Xproc::host_set_view_window>(z, z->dwxmin - dx, z->dwymin - dy, z->dwxmax - dx, z->dwymax - dy, 0);
        host<&Xproc::host_redraw_view>();
    }
    plugkit::xv()->nonblocking_wait = 0;
    if (grid) host<&Xproc::host_queue_command>("MM_");
    host<&Xproc::host_panel_at_cursor>();
    host<&Xproc::offscreen_free>(bitmap);
}

}  // namespace dragview
