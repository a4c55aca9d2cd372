#include "plugins/standard/drawcmds/box_command.h"

#include <cmath>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/settings.h"

namespace drawcmds {

namespace {

constexpr const char* kMemoryNumberKey = "m_quick_mem_number";
// Consecutive Ctrl clicks taken as rotation steps before the placement
// input is asked afresh (a wait that can no longer take input answers at
// once, with the modifier flags of the last click).
constexpr int kMaxRotationSteps = 10000;

BoxRun g_run;

stdcmd::Setting box_setting_table(BoxSettings& s, int i)
{
    const stdcmd::Setting table[] = {
        {"C60XL", &s.width, nullptr, 100},      {"C60YL", &s.height, nullptr, 100},
        {"C60NORISW", nullptr, &s.inner_on, 0}, {"C60NORI", &s.margin, nullptr, 10},
        {"C60QM", nullptr, &s.turn_on, 0},      {"C60DQ", &s.turn_step, nullptr, 0},
        {"C60SX", nullptr, &s.shift_x_on, 0},   {"C60DX", &s.shift_x, nullptr, 0},
        {"C60SY", nullptr, &s.shift_y_on, 0},   {"C60DY", &s.shift_y, nullptr, 0},
        {"C60GM", nullptr, &s.new_group, 1},    {"c60_origin", nullptr, &s.origin, 5},
        {"C60TYPE", nullptr, &s.pattern, 0},
    };
    return table[i];
}
constexpr int kBoxSettingCount = 13;

// The settings file is read and written through the host's cache when the
// host is new enough to have one.
bool use_cache()
{
    const double v = stdcmd::host_version();
    return v - 100.0 * std::floor(v / 100.0) >= 2.318;
}

// Writes the box about the point (0, 0), which stands for the clicked
// point, as a block of the current drawing from `index`.
void write_box(BoxRun& r, int index)
{
    const BoxSettings& s = r.s;
    const double u = stdcmd::unit_factor();
    if (!(u > 0)) return;
    const double a = s.shift_x_on == 1 ? s.shift_x : 0.0;
    const double b = s.shift_y_on == 1 ? -s.shift_y : 0.0;  // stored y grows downward
    double x1 = (a - s.width / 2) / u, x2 = (a + s.width / 2) / u;
    const double half_w = s.width / 2 / u, half_h = s.height / 2 / u;
    switch (s.origin & 3) {
    case 0: x1 += half_w, x2 += half_w; break;
    case 2: x1 -= half_w, x2 -= half_w; break;
    default: break;
    }
    double y2 = (b + s.height / 2) / u, y1 = (b - s.height / 2) / u;
    switch ((s.origin >> 2) & 3) {
    case 0: y1 -= half_h, y2 -= half_h; break;
    case 2: y1 += half_h, y2 += half_h; break;
    default: break;
    }
    BoxPattern p = r.patterns[chosen_pattern(r)];
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    p.margin = s.margin / u;
    write_pattern(nullptr, p, index, PatternStyle::Output);
}

void place_box(BoxRun& r, int at)
{
    stdcmd::base_point_from_click();
    stdcmd::push_attributes();
    if (r.s.new_group == 1) {
        const int group = stdcmd::first_free_group(1);
        if (group > 0) stdcmd::drawing()->active_group = group;
    }
    write_box(r, at);
    const stdcmd::Point base = stdcmd::drag_base_point();
    if (r.rotation != 0) stdcmd::rotate_block(at, base.x, base.y, r.rotation);
    const stdcmd::Point p = stdcmd::input_point();
    stdcmd::move_block(at, p.x - base.x, p.y - base.y);
    stdcmd::draw_mode() = 3;
    stdcmd::last_primitive() = at;
    stdcmd::set_temp_draw_offset(0, 0);
    stdcmd::host<&Xproc::draw_current_primitive_temp>();
    stdcmd::modified() = 1;
    stdcmd::pop_attributes();
    const stdcmd::Point c = stdcmd::cursor_point();
    r.placed_hold = true;
    r.placed_cursor_x = c.x;
    r.placed_cursor_y = c.y;
}

// Asks for placement points until the right button; Ctrl with a click
// turns the box by the rotation step instead.
void placement_loop(BoxRun& r)
{
    for (;;) {
        const int at = stdcmd::end_index(0);
        if (at < 0) return;
        stdcmd::set_drag_base_point({0, 0});
        stdcmd::wait_point(2, stdcmd::kRubberOwn);
        for (int steps = 0; stdcmd::input_ctrl() == 1 && steps < kMaxRotationSteps; ++steps) {
            if (stdcmd::input_result() == 1)
                r.rotation += r.s.turn_step;
            else if (stdcmd::input_result() == 2)
                r.rotation -= r.s.turn_step;
            else
                break;
            // The turned preview shows at once, over the box placed last.
            r.placed_hold = false;
            stdcmd::wait_point(2, stdcmd::kRubberOwn);
        }
        stdcmd::pen_width_refresh() = 1;
        if (stdcmd::input_result() != 1) return;
        place_box(r, at);
    }
}

}  // namespace

BoxRun& box_run() { return g_run; }

int chosen_pattern(const BoxRun& r) { return r.s.pattern >= 0 && r.s.pattern < kPatternCount ? r.s.pattern : 0; }

void write_pattern_blocks(BoxRun& r)
{
    if (r.pattern_drawing == nullptr) return;
    for (int i = 0; i < kPatternCount; ++i) write_pattern(r.pattern_drawing, r.patterns[i], pattern_block(i), PatternStyle::Preview);
    write_chosen_block(r);
}

void write_chosen_block(BoxRun& r)
{
    if (r.pattern_drawing == nullptr) return;
    write_pattern(r.pattern_drawing, r.patterns[chosen_pattern(r)], kChosenBlock,
                  r.editing ? PatternStyle::Edit : PatternStyle::Preview);
}

void load_box_settings(BoxRun& r)
{
    stdcmd::SettingsCache cache(use_cache());
    for (int i = 0; i < kBoxSettingCount; ++i) {
        const stdcmd::Setting s = box_setting_table(r.s, i);
        stdcmd::load_settings(&s, 1, r.set);
    }
}

void save_box_settings(const BoxRun& r)
{
    stdcmd::SettingsCache cache(use_cache());
    BoxSettings copy = r.s;
    for (int i = 0; i < kBoxSettingCount; ++i) {
        const stdcmd::Setting s = box_setting_table(copy, i);
        stdcmd::save_settings(&s, 1, r.set);
    }
    stdcmd::write_memory_number(kMemoryNumberKey, r.set);
}

namespace {

void load_patterns(BoxRun& r)
{
    stdcmd::SettingsCache cache(use_cache());
    for (int i = 0; i < kPatternCount; ++i)
        for (int k = 0; k < kSwitchCount; ++k)
            r.patterns[i].sw[k] = stdcmd::truncated(stdcmd::read_number(stdcmd::set_key(kSwitchKeys[k], i), 0));
}

void save_patterns(const BoxRun& r)
{
    stdcmd::SettingsCache cache(use_cache());
    for (int i = 0; i < kPatternCount; ++i)
        for (int k = 0; k < kSwitchCount; ++k)
            stdcmd::write_number(stdcmd::set_key(kSwitchKeys[k], i), r.patterns[i].sw[k]);
}

}  // namespace

void box_command()
{
    BoxRun& r = g_run;
    r = BoxRun{};
    if (stdcmd::drawing() == nullptr) return;
    {
        stdcmd::SettingsCache cache(use_cache());
        r.set = stdcmd::memory_switch_on() ? stdcmd::read_memory_number(kMemoryNumberKey) : 0;
    }
    load_box_settings(r);

    r.pattern_handle = stdcmd::host<&Xproc::ymor_open>();
    r.pattern_drawing = r.pattern_handle != nullptr ? stdcmd::host<&Xproc::ymor_lock>(r.pattern_handle) : nullptr;
    load_patterns(r);
    for (BoxPattern& p : r.patterns) {
        p.sw[kInnerBoxSwitch] = r.s.inner_on;
        p.x1 = p.y1 = 20;
        p.x2 = p.y2 = 80;
        p.margin = 10;
    }
    write_pattern_blocks(r);

    for (;;) {
        stdcmd::undo_checkpoint();
        box_panel_build(r);
        box_panel_loop(r);
        stdcmd::panel_close();
        save_box_settings(r);
        // The panel shows a size of 0 or less at its floor, the smallest
        // positive number: a size there is no size, and ends the command
        // as 0 does.
        if (stdcmd::input_result() == 2 || !(r.s.width > stdcmd::kSmallestPositive) ||
            !(r.s.height > stdcmd::kSmallestPositive))
            break;
        r.rotation = r.s.turn_on == 1 ? r.s.turn_step : 0;
        write_box(r, stdcmd::work_area_start());
        placement_loop(r);
    }

    save_patterns(r);
    if (r.pattern_handle != nullptr) {
        stdcmd::host<&Xproc::ymor_unlock>(r.pattern_handle);
        stdcmd::host<&Xproc::ymor_close>(r.pattern_handle);
    }
    r.pattern_handle = nullptr;
    r.pattern_drawing = nullptr;
}

void box_rubber_band()
{
    BoxRun& r = g_run;
    ZumenRecord* z = stdcmd::drawing();
    if (z == nullptr) return;
    const stdcmd::Point c = stdcmd::cursor_point();
    if (r.placed_hold) {
        // Drawing and erasing calls both stand at the point until the
        // pointer moves, so both are left out alike.
        if (c.x == r.placed_cursor_x && c.y == r.placed_cursor_y) return;
        r.placed_hold = false;
    }
    const int preview = stdcmd::work_area_start();
    if (stdcmd::cursor_drawn() == 1) write_box(r, preview);
    stdcmd::pen_width_refresh() = 0;
    const double qx = stdcmd::host<&Xproc::screen_to_world_x>(c.x);
    const double qy = stdcmd::host<&Xproc::screen_to_world_y>(c.y);
    const stdcmd::Point base = stdcmd::drag_base_point();
    stdcmd::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), preview, 7, stdcmd::temp_draw_width(),
                                              base.x, base.y, 1.0, 1.0, r.rotation, qx - base.x, qy - base.y);
}

}  // namespace drawcmds
