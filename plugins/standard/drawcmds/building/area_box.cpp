/*
 * Runs a command that draws one or two rectangles, each inset by its own margin, between two
 * picked corners and reports the area. The command alternates between a settings panel and a
 * corner loop until the panel is left without a click result. Both the final drawing and the
 * moving preview go through the same rectangle writer, the final one at the append position and
 * the preview one slot later. They share one file-level run record, because the preview function
 * takes no arguments.
 */
#include "plugins/standard/drawcmds/building/area_box.h"

#include <cmath>
#include <cstdio>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"
#include "plugins/standard/drawcmds/building/arch_output.h"

namespace drawcmds {

namespace {

constexpr const char* kAreaBoxMemoryNumberKey = "m_quick_mem_number";
// The literals are split after \x82 because a following "a" is itself a hex digit and would be
// read as part of the escape.
const char* const kFirstCorner = "\x82" "a\x82n\x82w\x8En\x93_ %s";  // ＢＯＸ始点 %s
const char* const kSecondCorner = "\x82" "a\x82n\x82w\x8FI\x93_";   // ＢＯＸ終点
const char* const kAreaPattern = "\x96\xCA\x90\xCF %f\x87u\x81i%f\x92\xD8\x81j";  // 面積 %f㎡（%f坪）

struct Run {
    AreaBoxSettings s;
    int32_t set = 0;
    int end = 0;             // the append position E
    double x0 = 0, y0 = 0;   // the first corner, truncated
    char area[160] = {};
};
Run g_area_box_run;

// Load and save both build their table here, so a key stays tied to the same field. The entries
// point into s, which must outlive the table.
void settings_table(AreaBoxSettings& s, stdcmd::Setting (&t)[6])
{
    t[0] = {"c118_line_mode[0]", nullptr, &s.draw_a, 1};
    t[1] = {"c118_line_nori[0]", &s.margin_a, nullptr, 0};
    t[2] = {"c118_line_mode[1]", nullptr, &s.draw_b, 0};
    t[3] = {"c118_line_nori[1]", &s.margin_b, nullptr, 50};
    t[4] = {"c118_group_mode", nullptr, &s.new_group, 1};
    t[5] = {"c118_kakijun_mushi", nullptr, &s.sort_corners, 1};
}

void area_box_load(Run& r)
{
    stdcmd::Setting t[6];
    settings_table(r.s, t);
    stdcmd::load_settings(t, 6, r.set);
}

void area_box_save(Run& r)
{
    stdcmd::Setting t[6];
    settings_table(r.s, t);
    stdcmd::save_settings(t, 6, r.set);
}

// Writes the switched-on rectangles from slot k and ends the block with an
// end marker; a side the host refuses leaves its slot to the next side.
void write_rectangles(const AreaBoxSettings& s, int k, double xa, double ya, double xb, double yb)
{
    // With sorted corners a positive margin moves the sides inwards. Unsorted, the picking order
    // decides: xa 100, xb 0 and d 10 give sides at 110 and -10, outside the corners.
    if (s.sort_corners == 1) {
        if (xb < xa) std::swap(xa, xb);
        if (yb < ya) std::swap(ya, yb);
    }
    const Attributes a = active_attributes();
    // The attributes are taken from the active ones at this moment, so a new group must be made
    // active before the call.
    stdcmd::temp_layer() = a.layer;
    stdcmd::temp_group() = a.group;
    stdcmd::temp_colour() = a.colour;
    stdcmd::temp_style() = a.style;
    stdcmd::last_primitive() = k;
    const double u = stdcmd::unit_factor();
    const int32_t modes[2] = {s.draw_a, s.draw_b};
    const double margins[2] = {s.margin_a, s.margin_b};
    for (int r = 0; r < 2; ++r) {
        if (modes[r] != 1 || !(u > 0)) continue;
        // Margins are divided by the unit factor to match the stored coordinates: 50 at a factor
        // of 0.5 becomes 100. The test above keeps a zero or NaN factor out of this division.
        const double d = margins[r] / u;
        const double l = xa + d, b = ya + d, rt = xb - d, t = yb - d;
        // The first corner is repeated so that side i runs from c[i] to c[i + 1] and the fourth
        // closes the rectangle.
        const stdcmd::Point c[5] = {{l, b}, {rt, b}, {rt, t}, {l, t}, {l, b}};
        stdcmd::draw_suppressed() = 1;
        for (int i = 0; i < 4; ++i) {
            if (!storable(c[i]) || !storable(c[i + 1])) continue;
            stdcmd::set_work_line(c[i], c[i + 1]);
            stdcmd::error_flag() = 0;
            // last_primitive is the running write slot. It is put back after the host call and
            // advanced only on success, so the block has no gaps and the second rectangle follows
            // directly on the first.
            const int at = stdcmd::last_primitive();
            stdcmd::host<&Xproc::host_update_temp_line>();
            stdcmd::last_primitive() = at;
            if (stdcmd::error_flag() == 0) ++stdcmd::last_primitive();
        }
        stdcmd::draw_suppressed() = 0;
    }
    // If no side was written, this lands on slot k itself and the block is empty.
    stdcmd::put_end_marker(stdcmd::last_primitive());
}

void show_first_corner_prompt(const Run& r) { stdcmd::set_prompt_with(kFirstCorner, r.area); }

// One cycle after the panel: corners until the right button at the first.
void corner_loop(Run& r)
{
    r.end = stdcmd::end_index(0);
    r.area[0] = '\0';
    show_first_corner_prompt(r);
    for (;;) {
        stdcmd::input_kind() = 2;
        stdcmd::cursor_pen() = 1;
        stdcmd::rubber_mode() = stdcmd::kNoRubber;
        stdcmd::input_result() = 0;
        stdcmd::host<&Xproc::host_get_point>();
        if (stdcmd::input_result() != 1 || r.end < 0) return;
        stdcmd::base_point_from_click();
        const stdcmd::Point p = stdcmd::input_point();
        // The preview and the final rectangles both start from these truncated values, so they
        // agree on the first corner.
        r.x0 = std::trunc(p.x);
        r.y0 = std::trunc(p.y);
        // The preview block starts at end + 1; the marker makes it empty until the rubber band
        // first writes there. The end position, first corner and this marker must be in place
        // before the second corner is asked for.
        stdcmd::put_end_marker(r.end + 1);
        if (stdcmd::ask_point(kSecondCorner, 2, stdcmd::kRubberOwn)) {
            const stdcmd::Point q = stdcmd::input_point();
            // The push and pop enclose the group change, so the new group applies to this box
            // only.
            stdcmd::push_attributes();
            if (r.s.new_group == 1)
                stdcmd::drawing()->active_group =
                    stdcmd::host<&Xproc::xtov_get_aki>(stdcmd::drawing(), "SEGMENT", 1);
            // Starts on the drawing's old end marker and overwrites it; the writer puts a new one
            // after the last side.
            write_rectangles(r.s, r.end, r.x0, r.y0, q.x, q.y);
            stdcmd::draw_mode() = 3;
            stdcmd::last_primitive() = r.end;
            stdcmd::set_temp_draw_offset(0, 0);
            stdcmd::host<&Xproc::draw_current_primitive_temp>();
            // The next box is appended after this one, so the end is looked up again, starting
            // from the old position.
            r.end = stdcmd::end_index(r.end);
            stdcmd::modified() = 1;
            stdcmd::pop_attributes();
            // Kept in the run record so that the next first-corner prompt shows the area of the
            // box just drawn.
            area_text(r.x0, r.y0, q.x, q.y, r.area, sizeof r.area);
        }
        show_first_corner_prompt(r);
    }
}

}  // namespace

void area_text(double x0, double y0, double x1, double y1, char* out, int size)
{
    const double u = stdcmd::unit_factor();
    // Measures corner to corner, without the margins, and fabs makes the picking order irrelevant.
    // With a unit factor of 1, 5000 by 4000 gives 5 times 4, or 20 square metres, and 20 / 1.8 /
    // 1.8 is about 6.17 tsubo.
    const double a = std::fabs(((y0 - y1) * u / 1000) * ((x0 - x1) * u / 1000));
    std::snprintf(out, static_cast<size_t>(size), kAreaPattern, a, a / 1.8 / 1.8);
}

void area_box_command()
{
    Run& r = g_area_box_run;
    r = Run{};
    if (stdcmd::drawing() == nullptr) return;
    r.set = stdcmd::read_memory_number(kAreaBoxMemoryNumberKey);
    // A stored number outside 0 to 7 falls back to set 0.
    if (r.set < 0 || r.set > 7) r.set = 0;
    area_box_load(r);
    for (;;) {
        stdcmd::undo_checkpoint();
        stdcmd::panel_open(5);
        stdcmd::add_real_row(0, "\x93\xE0\x96@\x82`" /* 内法Ａ */, 1, &r.s.draw_a, 0, 1, &r.s.margin_a, nullptr,
                             -stdcmd::kLargest, stdcmd::kLargest, 10, 0, stdcmd::kLength, 0, 23, 0, false);
        stdcmd::add_real_row(1, "\x93\xE0\x96@\x82" "a" /* 内法Ｂ */, 1, &r.s.draw_b, 0, 1, &r.s.margin_b, nullptr,
                             -stdcmd::kLargest, stdcmd::kLargest, 10, 0, stdcmd::kLength, 0, 23, 0, false);
        stdcmd::add_control(2, 0, 23, stdcmd::kCheckBox, 0, "\x83O\x83\x8B\x81[\x83v\x95\xCF\x8DX" /* グループ変更 */,
                            0, 1, 0, 1, &r.s.new_group, nullptr, 0);
        stdcmd::add_control(3, 0, 23, stdcmd::kCheckBox, 0,
                            "\x8F\x91\x82\xAB\x8F\x87\x82\xF0\x96\xB3\x8E\x8B" /* 書き順を無視 */, 0, 1, 0, 1,
                            &r.s.sort_corners, nullptr, 0);
        stdcmd::add_memory_row(4, &r.set);
        stdcmd::panel_show();
        for (;;) {
            // The memory row is bound to r.set, so panel input can change it. The old number is
            // needed to save the current values where they belong: going from 2 to 5 saves under
            // 2, then loads 5.
            const int32_t before = r.set;
            if (!stdcmd::panel_input("")) break;
            // At least one rectangle stays switched on; if both are off, A comes back on. This
            // runs before a set change, so the set being left is saved with the correction.
            if (r.s.draw_a != 1 && r.s.draw_b != 1) {
                r.s.draw_a = 1;
                stdcmd::refresh_bound(&r.s.draw_a);
            }
            if (stdcmd::panel_key() == stdcmd::kMemoryKey) {
                const int32_t now = r.set;
                r.set = before;
                area_box_save(r);
                r.set = now;
                area_box_load(r);
                stdcmd::refresh_bound(&r.s.draw_a);
                stdcmd::refresh_bound(&r.s.margin_a);
                stdcmd::refresh_bound(&r.s.draw_b);
                stdcmd::refresh_bound(&r.s.margin_b);
                stdcmd::refresh_bound(&r.s.new_group);
                stdcmd::refresh_bound(&r.s.sort_corners);
            }
        }
        stdcmd::panel_close();
        // The settings are saved whether the command goes on or ends; the set number is written
        // only on leaving.
        area_box_save(r);
        if (stdcmd::input_result() != 1) {
            stdcmd::write_memory_number(kAreaBoxMemoryNumberKey, r.set);
            return;
        }
        corner_loop(r);
    }
}

void area_box_rubber_band()
{
    Run& r = g_area_box_run;
    if (stdcmd::drawing() == nullptr || r.end < 0) return;
    if (stdcmd::cursor_drawn() == 1) {
        const stdcmd::Point c = stdcmd::cursor_point();
        const double qx = stdcmd::host<&Xproc::screen_to_world_x>(c.x);
        const double qy = stdcmd::host<&Xproc::screen_to_world_y>(c.y);
        // Rewrites the preview from the same slot on each call, in the active group, since the new
        // group is made only for the final box.
        write_rectangles(r.s, r.end + 1, r.x0, r.y0, qx, qy);
        stdcmd::host<&Xproc::message_line_clear>();
        char text[160];
        area_text(r.x0, r.y0, qx, qy, text, sizeof text);
        stdcmd::set_prompt(text);
        stdcmd::host<&Xproc::message_line_show_prompt>();
    } else {
        stdcmd::host<&Xproc::message_line_clear>();
    }
    // Runs in both branches. With the cursor not drawn, nothing was rewritten above, so this draws
    // the block still held from slot end + 1.
    stdcmd::draw_mode() = 1;
    stdcmd::last_primitive() = r.end + 1;
    stdcmd::set_temp_draw_offset(0, 0);
    stdcmd::host<&Xproc::draw_current_primitive_temp>();
}

}  // namespace drawcmds
