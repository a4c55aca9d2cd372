#include "plugins/aids/SPANRULE/foot_lines.h"

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace spanrule {

namespace {

using plugkit::drawing;
using plugkit::host;
using plugkit::Point;

constexpr int kFootRubber = 13;

// What the preview needs while the third prompt waits.
struct FootState {
    bool active = false;
    Point p;  // where the line starts
    Point d;  // the direction of the line the foot is taken on
};
FootState g_foot;

// The foot of q on the line through P along D (turned by 90 degrees with
// Ctrl held at the last input).
Point foot_of(Point q)
{
    Point d = g_foot.d;
    if (plugkit::input_ctrl() == 1) d = {-d.y, d.x};
    double fx = g_foot.p.x, fy = g_foot.p.y;
    host<&Xproc::project_point_on_line>(q.x, q.y, g_foot.p.x, g_foot.p.y, g_foot.p.x + d.x, g_foot.p.y + d.y, &fx, &fy);
    return {fx, fy};
}

// The picked line or arc: its index, -1 for the right button.
int foot_pick()
{
    ZumenRecord* z = drawing();
    for (;;) {
        if (!plugkit::ask_pick(
                "\x82\xC7\x82\xCC\x90\xFC\x82\xC9\x90\x82\x90\xFC\x82\xF0\x89\xBA\x82\xEB\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H" /* どの線に垂線を下ろしますか？ */))
            return -1;
        plugkit::set_snapped_point(plugkit::input_point());
        plugkit::last_primitive() = -1;
        const int found = host<&Xproc::pick_primitive_filtered>(1, 1, 0, 0, 0, 0, 0);
        if (found >= 0 && (plugkit::slot_kind(z, found) == 2 || plugkit::slot_kind(z, found) == 3)) return found;
        plugkit::warning_sound();
    }
}

}  // namespace

void foot_line_preview()
{
    ZumenRecord* z = drawing();
    if (z == nullptr || !g_foot.active) return;
    const int scratch = plugkit::scratch_index();
    if (plugkit::cursor_drawn() == 1) {
        const Point c = plugkit::cursor_point();
        const Point q{host<&Xproc::screen_to_world_x>(c.x), host<&Xproc::screen_to_world_y>(c.y)};
        const Point f = foot_of(q);
        host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), scratch, g_foot.p.x, g_foot.p.y, f.x, f.y, -1, -1,
                                    -1, -1);
        plugkit::put_end_marker(scratch + 1);
    }
    host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), scratch, 7, plugkit::temp_draw_width(), 0.0, 0.0,
                                      1.0, 1.0, 0.0, 0.0, 0.0);
}

void foot_lines()
{
    ZumenRecord* z = drawing();
    if (z == nullptr || plugkit::icon_editor_active()) return;
    plugkit::undo_checkpoint();
    for (;;) {
        const int i = foot_pick();
        if (i < 0) break;
        // Step back with the right button: from the third prompt to the
        // second, from the second to the pick.
        for (bool next_line = false; !next_line;) {
            if (!plugkit::ask_point("\x82\xC7\x82\xB1\x82\xD6\x89\xBA\x82\xEB\x82\xB5\x82\xDC\x82\xB7\x82\xA9" /* どこへ下ろしますか */,
                                    1, plugkit::kNoRubber))
                break;
            const Point p = plugkit::input_point();
            plugkit::base_point_from_click();
            if (plugkit::slot_kind(z, i) == 2) {
                g_foot.d = {-double(z->slot_array[6][i] - z->slot_array[4][i]),
                            double(z->slot_array[5][i] - z->slot_array[3][i])};
            } else {
                const plugkit::ArcWords a = plugkit::arc_words(z, i);
                g_foot.d = {p.x - a.cx, p.y - a.cy};
            }
            g_foot.p = p;
            g_foot.active = true;
            const int scratch = plugkit::scratch_index();
            plugkit::put_end_marker(scratch);
            const bool left =
                plugkit::ask_point("\x82\xC7\x82\xB1\x82\xA9\x82\xE7\x89\xBA\x82\xEB\x82\xB5\x82\xDC\x82\xB7\x82\xA9" /* どこから下ろしますか */,
                                   1, kFootRubber);
            g_foot.active = false;
            plugkit::put_end_marker(scratch);
            if (!left) continue;
            const Point f = foot_of(plugkit::input_point());
            host<&Xproc::host_add_line>(static_cast<ZumenRecord*>(nullptr), plugkit::xv()->view_dc, -1, p.x, p.y, f.x, f.y,
                                        -1, -1, -1, -1);
            next_line = true;
        }
    }
}

}  // namespace spanrule
