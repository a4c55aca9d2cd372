#include "plugins/aids/whirla/whole_rotation.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"

namespace whirla {

namespace {

using plugkit::drawing;
using plugkit::host;

// Both commands keep their settings in this section.
constexpr const char* kWhirlSection = "whirlall";
constexpr int kWhirlModeKey = 100;
constexpr int kWhirlNoMode = 3;

double whirl_read(const char* key, double fallback)
{
    if (!plugkit::served<&Xproc::host_ini_read_double>()) return fallback;
    return plugkit::table()->host_ini_read_double(key, nullptr, kWhirlSection, fallback);
}

void whirl_write(const char* key, double value)
{
    host<&Xproc::host_ini_write_double>(key, value, static_cast<const char*>(nullptr), kWhirlSection);
}

// The drawing point in the middle of the view.
plugkit::Point whirl_view_centre()
{
    ZumenRecord* z = drawing();
    const double sx = (z->dvxmin + z->dvxmax) / 2.0, sy = (z->dvymin + z->dvymax) / 2.0;
    if (plugkit::served<&Xproc::screen_to_world_x_raw>() && plugkit::served<&Xproc::screen_to_world_y_raw>())
        return {plugkit::table()->screen_to_world_x_raw(sx), plugkit::table()->screen_to_world_y_raw(sy)};
    return {host<&Xproc::xtov_fn_gcx>(z, sx), host<&Xproc::xtov_fn_gcy>(z, sy)};
}

int32_t whirl_round(double v) { return static_cast<int32_t>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

// Every primitive, on hidden and locked layers too, with arc centres:
// its turned corners must stay within the stored coordinate range.
bool whole_drawing_fits(double degrees)
{
    ZumenRecord* z = drawing();
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    int taken = 0;
    {
        plugkit::LayerBracket all_layers;
        z->gmxmn_center_sw = 1;
        taken = host<&Xproc::xtov_gmxmn>(z, 0, &xmin, &ymin, &xmax, &ymax);
        z->gmxmn_center_sw = 0;
    }
    if (taken != 1) return true;  // nothing to turn
    return turned_box_in_range(xmin, ymin, xmax, ymax, degrees);
}

// Turns every primitive by the angle about the drawing's origin and shifts
// the view so that the centre keeps its place; false (with the warning
// sound) when the result would leave the coordinate range.
bool rotate_about_origin(double degrees, plugkit::Point centre)
{
    ZumenRecord* z = drawing();
    if (!whole_drawing_fits(degrees)) {
        plugkit::warning_sound();
        return false;
    }
    // A line from the centre to the origin in place of the end marker: its
    // first end, turned with the drawing, tells where the centre went.
    const int e = plugkit::end_index();
    const int32_t cx = whirl_round(centre.x), cy = whirl_round(centre.y);
    z->slot_array[0][e] = 0x200;
    z->slot_array[1][e] = 1;
    z->slot_array[2][e] = 0x201;
    z->slot_array[3][e] = cx;
    z->slot_array[4][e] = cy;
    z->slot_array[5][e] = 0;
    z->slot_array[6][e] = 0;
    plugkit::put_end_marker(e + 1);
    plugkit::rotate_block(0, 0.0, 0.0, degrees);
    const double dx = static_cast<double>(z->slot_array[3][e]) - cx;
    const double dy = static_cast<double>(z->slot_array[4][e]) - cy;
    plugkit::put_end_marker(e);
    for (int w = 1; w < 7; ++w) z->slot_array[w][e] = 0;
    z->dwxmin += dx;
    z->dwxmax += dx;
    z->dwymin += dy;
    z->dwymax += dy;
    host<&Xproc::host_redraw_view>();
    return true;
}

std::string whirl_number(double v)
{
    const char* s = host<&Xproc::host_format_number>(v, 0);
    if (s != nullptr) return s;
    char b[64];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// Offers the angle of a direction and its alternative; the chosen one.
double offer_angle(double radians)
{
    const OfferedAngles a = offered_angles(radians, plugkit::pi_value());
    const std::string first = whirl_number(a.first), second = whirl_number(a.second);
    char text[plugkit::kPromptSize];
    std::snprintf(text, sizeof text,
                  "\x89\xF1\x93]\x8Ap\x93x\x81H(%s)\x82x\x81" "E\x82m(%s)" /* 回転角度？(%s)Ｙ・Ｎ(%s) */,
                  first.c_str(), second.c_str());
    plugkit::set_prompt(text);
    plugkit::input_result() = 0;
    host<&Xproc::prompt_wait_current>();
    return plugkit::input_result() == 1 ? a.first : a.second;
}

// The radians rubber_band_angle gives a direction as seen on the screen.
double seen_direction(double dx, double dy_seen) { return plugkit::vector_angle(dx, dy_seen) * plugkit::pi_value() / 180.0; }

bool whirl_panel(int32_t* mode, double* angle)
{
    plugkit::panel_open(5, 40);
    plugkit::add_control(0, 0, 39, plugkit::kStepper, 1,
                         "\x90}\x96\xCA\x91S\x91\xCC\x82\xCC\x89\xF1\x93]\x81i\x91\xB6\x90\xB8\x93x\x97\x8E\x81j" /* 図面全体の回転（存精度落） */,
                         0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_options(1, 0, 17, mode, 0, kWhirlModeKey, {"\x8Ap\x93x\x82\xC5\x8Ew\x92\xE8" /* 角度で指定 */});
    plugkit::add_real_row(1, "", 0, nullptr, 0, 0, angle, nullptr, -plugkit::kLargest, plugkit::kLargest, 1, 0,
                          plugkit::kPlainNumber, 18, 39, 0, false);
    plugkit::add_options(2, 0, 17, mode, 1, kWhirlModeKey, {"\x90}\x96\xCA\x82\xA9\x82\xE7\x93_\x82\xC5\x8Ew\x92\xE8" /* 図面から点で指定 */});
    plugkit::add_options(3, 0, 17, mode, 2, kWhirlModeKey, {"\x90\x85\x95\xBD\x82\xC9\x82\xB7\x82\xE9\x90\xFC\x82\xF0\x8Ew\x92\xE8" /* 水平にする線を指定 */});
    plugkit::panel_show();
    while (plugkit::panel_input("\x91S\x91\xCC\x89\xF1\x93]\x81i\x91S\x91\xCC\x82\xCC\x90\xB8\x93x\x82\xAA\x97\x8E\x82\xBF\x82\xE9\x8E\x96\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81j" /* 全体回転（全体の精度が落ちる事があります） */)) {
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

// What one action of the panel's modes did.
enum class WhirlStep { kBackToPanel, kRotated, kNothing };

WhirlStep whirl_by_points(double& used)
{
    for (;;) {
        if (!plugkit::ask_point("\x8Ap\x93x\x8Ew\x92\xE8\x81@\x82\xC7\x82\xB1\x82\xA9\x82\xE7" /* 角度指定　どこから */, 1,
                                plugkit::kNoRubber))
            return WhirlStep::kBackToPanel;
        const plugkit::Point a = plugkit::input_point();
        plugkit::base_point_from_click();
        if (!plugkit::ask_point("\x8Ap\x93x\x8Ew\x92\xE8\x81@\x82\xC7\x82\xB1\x82\xDC\x82\xC5" /* 角度指定　どこまで */, 1, 10))
            continue;
        const plugkit::Point b = plugkit::input_point();
        const plugkit::Point centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
        used = offer_angle(seen_direction(b.x - a.x, -(b.y - a.y)));
        return rotate_about_origin(used, centre) ? WhirlStep::kRotated : WhirlStep::kNothing;
    }
}

WhirlStep whirl_line_to_horizontal(double& used)
{
    ZumenRecord* z = drawing();
    for (;;) {
        if (!plugkit::ask_pick("\x82\xC7\x82\xCC\x90\xFC\x82\xF0\x90\x85\x95\xBD\x82\xC9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H" /* どの線を水平にしますか？ */))
            return WhirlStep::kBackToPanel;
        const plugkit::Point click = plugkit::input_point();
        plugkit::set_snapped_point(click);
        plugkit::last_primitive() = -1;
        host<&Xproc::snap_pick_line>();
        const int i = plugkit::last_primitive();
        if (i < 0 || plugkit::type16(i) <= 0 || ((z->slot_array[0][i] >> 8) & 0xFF) != 2) {
            plugkit::warning_sound();
            continue;
        }
        const plugkit::Point p1{double(z->slot_array[3][i]), double(z->slot_array[4][i])};
        const plugkit::Point p2{double(z->slot_array[5][i]), double(z->slot_array[6][i])};
        plugkit::set_work_line(p1, p2);
        plugkit::set_snapped_point(click);
        host<&Xproc::project_point_on_rubber_line>();
        const plugkit::Point centre{plugkit::xv()->snap_x, plugkit::xv()->snap_y};
        const double horizontal = seen_direction(1000.0, 0.0);
        const double line = seen_direction(p2.x - p1.x, -(p2.y - p1.y));
        used = offer_angle(horizontal - line);
        return rotate_about_origin(used, centre) ? WhirlStep::kRotated : WhirlStep::kNothing;
    }
}

}  // namespace

void rotate_whole_drawing()
{
    if (drawing() == nullptr || plugkit::icon_editor_active()) return;
    int32_t mode = plugkit::truncated(whirl_read("whirlall_Mode", kWhirlNoMode));
    double angle = whirl_read("whirlall_Angle", 0.0);
    double stored = angle;  // the angle of the last rotation done
    plugkit::undo_checkpoint();
    for (;;) {
        if (!whirl_panel(&mode, &angle)) break;
        const plugkit::Point centre = whirl_view_centre();
        WhirlStep step = WhirlStep::kNothing;
        double used = angle;
        if (mode == 0) {
            step = rotate_about_origin(angle, centre) ? WhirlStep::kRotated : WhirlStep::kNothing;
        } else if (mode == 1) {
            step = whirl_by_points(used);
        } else if (mode == 2) {
            step = whirl_line_to_horizontal(used);
        } else {
            // No mode chosen: nothing turns, but the drawing counts as changed.
            plugkit::modified() = 1;
            break;
        }
        if (step == WhirlStep::kBackToPanel) continue;
        if (step == WhirlStep::kRotated) {
            plugkit::modified() = 1;
            stored = used;
        }
        break;
    }
    whirl_write("whirlall_Mode", mode);
    whirl_write("whirlall_Angle", stored);
}

void rotate_whole_drawing_back()
{
    if (drawing() == nullptr || plugkit::icon_editor_active()) return;
    const double back = -whirl_read("whirlall_Angle", 0.0);
    // Taking back a turn is itself a step the user may want to undo.
    plugkit::undo_checkpoint();
    if (!rotate_about_origin(back, whirl_view_centre())) return;
    whirl_write("whirlall_Angle", back);
    plugkit::modified() = 1;
}

}  // namespace whirla
