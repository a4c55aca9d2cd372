#include "plugins/aids/SPANRULE/opposite_lines.h"

#include <iterator>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace spanrule {

namespace {

using plugkit::drawing;
using plugkit::host;
using plugkit::Point;

// A line picked with the prompt: its index, -1 for the right button;
// misses play the warning sound and ask again.
int far_end_pick(const char* prompt)
{
    ZumenRecord* z = drawing();
    for (;;) {
        if (!plugkit::ask_pick(prompt)) return -1;
        plugkit::set_snapped_point(plugkit::input_point());
        plugkit::last_primitive() = -1;
        const int found = host<&Xproc::pick_primitive_filtered>(1, 0, 0, 0, 0, 0, 0);
        if (found >= 0 && plugkit::slot_kind(z, found) == 2) return found;
        plugkit::warning_sound();
    }
}

Point far_end_start(const ZumenRecord* z, int i) { return {double(z->slot_array[3][i]), double(z->slot_array[4][i])}; }
Point far_end_end(const ZumenRecord* z, int i) { return {double(z->slot_array[5][i]), double(z->slot_array[6][i])}; }

// The start S of mode 0: the end of the picked line strictly farther from
// the click, else its start point.  False for the right button.
bool far_end_of_line(Point& s)
{
    const int i = far_end_pick(
        "\x82\xC7\x82\xCC\x90\xFC\x82\xCC\x94\xBD\x91\xCE\x91\xA4\x82\xA9\x82\xE7\x90\xFC\x82\xF0\x88\xF8\x82\xAB\x82\xDC\x82\xB7\x82\xA9\x81H" /* どの線の反対側から線を引きますか？ */);
    if (i < 0) return false;
    const ZumenRecord* z = drawing();
    const Point c = plugkit::input_point(), a = far_end_start(z, i), b = far_end_end(z, i);
    const double da = (a.x - c.x) * (a.x - c.x) + (a.y - c.y) * (a.y - c.y);
    const double db = (b.x - c.x) * (b.x - c.x) + (b.y - c.y) * (b.y - c.y);
    s = db > da ? b : a;
    return true;
}

// The start S of mode 1: the crossing of two different lines that are not
// parallel.  False for the right button at either pick.
bool crossing_of_lines(Point& s)
{
    const ZumenRecord* z = drawing();
    const int first = far_end_pick("\x90\xFC\x82P" /* 線１ */);
    if (first < 0) return false;
    for (;;) {
        const int second = far_end_pick("\x90\xFC\x82Q" /* 線２ */);
        if (second < 0) return false;
        const Point a1 = far_end_start(z, first), a2 = far_end_end(z, first);
        const Point b1 = far_end_start(z, second), b2 = far_end_end(z, second);
        plugkit::set_work_line(a1, a2);
        plugkit::set_work_line2(b1, b2);
        if (second == first || host<&Xproc::state_lines_parallel>() == 1) {
            plugkit::warning_sound();
            continue;
        }
        s.x = host<&Xproc::line_cross_coord>(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y);
        s.y = host<&Xproc::line_cross_coord>(a1.y, a1.x, a2.y, a2.x, b1.y, b1.x, b2.y, b2.x);
        return true;
    }
}

// Lines from S to each click, until the right button.
void lines_to_clicks(Point s)
{
    for (;;) {
        plugkit::xv()->base_x = s.x;
        plugkit::xv()->base_y = s.y;
        host<&Xproc::base_point_to_screen>();
        if (!plugkit::ask_point("\x8FI\x93_" /* 終点 */, 1, 1)) return;
        const Point p = plugkit::input_point();
        host<&Xproc::host_add_line>(static_cast<ZumenRecord*>(nullptr), plugkit::xv()->view_dc, -1, s.x, s.y, p.x, p.y,
                                    -1, -1, -1, -1);
    }
}

// The panel; true when it was left with a left click outside.
bool far_end_panel(int32_t& mode)
{
    plugkit::panel_open(2, 24);
    plugkit::add_control(0, 0, 23, plugkit::kStepper, 1,
                         "\x8F\xC1\x8E\xB8\x93_\x82\xA9\x82\xE7\x90\xFC\x82\xF0\x88\xF8\x82\xAD" /* 消失点から線を引く */, 0, 0,
                         0, 0, nullptr, nullptr, 0);
    plugkit::add_options(1, 0, 23, &mode, 0, 100,
                         {"\x94\xBD\x91\xCE\x93_\x82\xA9\x82\xE7" /* 反対点から */, "\x8F\xC5\x93_\x82\xA9\x82\xE7" /* 焦点から */});
    plugkit::panel_run();
    return plugkit::input_result() == 1;
}

}  // namespace

void lines_from_far_end()
{
    if (drawing() == nullptr || plugkit::icon_editor_active()) return;
    plugkit::undo_checkpoint();
    int32_t mode = 0;
    const plugkit::Setting settings[] = {{"a_mode", nullptr, &mode, 0}};
    plugkit::load_settings(settings, static_cast<int>(std::size(settings)), -1);
    if (mode != 1) mode = 0;
    while (far_end_panel(mode)) {
        // Pick, then lines to clicks; the right button at a pick goes
        // back to the panel, at the lines back to the pick.
        for (;;) {
            Point s;
            if (!(mode == 0 ? far_end_of_line(s) : crossing_of_lines(s))) break;
            lines_to_clicks(s);
        }
    }
    plugkit::save_settings(settings, static_cast<int>(std::size(settings)), -1);
}

}  // namespace spanrule
