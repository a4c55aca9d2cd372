/*
 * Draws an oblique line from a start point at a set slope and, when chosen, a second line from its
 * end to the end point. leader_command alternates between the settings panel and leader_input,
 * which asks for point pairs until no start point is given. leader_rubber_band and leader_cursor
 * draw from the same g_leader, so its type, angles and start point have to be set before the end
 * point is asked for.
 */
#include "plugins/standard/drawcmds/annotation/leader_command.h"

#include <cmath>
#include <string>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"

namespace drawcmds {

namespace {

using stdcmd::host;
using stdcmd::Point;
using stdcmd::write_line;

constexpr double kLeaderCommandPi = 3.14159265358979323846;
// The colour of the tracker's cursors.
constexpr int kCursorColour = 7;

struct LeaderRun {
    double slope_deg = 45;  // C65QD
    double base_deg = 0;    // C65Q2
    int32_t type = 0;       // C65M: 0 type 1, 1 type 2
    int32_t with_leader = 0;  // C65M2
    int32_t base_on = 0;    // C65B
    Point s, e;
    // Slope and base angle in radians, worked out by leader_input and not saved. b is 0 unless
    // type 2 has its base angle switched on.
    double q = 0, b = 0;
};

LeaderRun g_leader;

void leader_command_load(LeaderRun& r)
{
    r.slope_deg = stdcmd::read_number("C65QD", 45);
    r.base_deg = stdcmd::read_number("C65Q2", 0);
    r.type = stdcmd::truncated(stdcmd::read_number("C65M", 0));
    r.with_leader = stdcmd::truncated(stdcmd::read_number("C65M2", 0));
    r.base_on = stdcmd::truncated(stdcmd::read_number("C65B", 0));
}

void leader_command_save(const LeaderRun& r)
{
    stdcmd::write_number("C65QD", r.slope_deg);
    stdcmd::write_number("C65Q2", r.base_deg);
    stdcmd::write_number("C65M", r.type);
    stdcmd::write_number("C65M2", r.with_leader);
    stdcmd::write_number("C65B", r.base_on);
}

// The panel; false when it was left with the right button.
bool leader_command_run_panel(LeaderRun& r)
{
    using namespace stdcmd;
    host<&Xproc::panel_clear_controls>();
    panel_open(4, 28);
    const char* none = nullptr;
    host<&Xproc::panel_add_option_row>(0, &r.type, 0, 1, "\x83^\x83" "C\x83v\x82P" /* タイプ１ */,
                                       " \x83^\x83" "C\x83v\x82Q" /* タイプ２ */, none, none, none, none, none, none,
                                       none, none, none, none, none, none, none, none, none, none, none, none);
    host<&Xproc::panel_add_option_row>(1, &r.with_leader, 0, 1, "\x92P\x8F\x83\x8E\xCE\x90\xFC" /* 単純斜線 */,
                                       " \x8E\xCE\x90\xFC+\x88\xF8\x8Fo\x82\xB5\x90\xFC" /* 斜線+引出し線 */, none, none,
                                       none, none, none, none, none, none, none, none, none, none, none, none, none,
                                       none, none, none);
    host<&Xproc::panel_add_real_row>(2, " \x8E\xCE\x90\xFC\x8Ap\x93x deg" /* 斜線角度 deg */, 1.0,
                                     static_cast<int*>(nullptr), 0, 0, &r.slope_deg, static_cast<double*>(nullptr),
                                     -kLargest, kLargest, 15.0, 0.0, static_cast<int>(kAngle), 0, -1);
    host<&Xproc::panel_add_real_row>(3, " \x83x\x81[\x83X\x8Ap\x93x deg" /* ベース角度 deg */, 1.0, &r.base_on, 0, 1,
                                     &r.base_deg, static_cast<double*>(nullptr), -kLargest, kLargest, 15.0, 0.0,
                                     static_cast<int>(kAngle), 0, -1);
    // Only type 2 uses a base angle, so for type 1 the switch is cleared before the panel runs.
    if (r.type == 0) r.base_on = 0;
    panel_run();
    // Saved before the result is looked at, so the values are kept even when the panel is left
    // with the right button.
    leader_command_save(r);
    return input_result() == 1;
}

Point pointer_in_world()
{
    const Point c = stdcmd::cursor_point();
    return {host<&Xproc::screen_to_world_x>(c.x), host<&Xproc::screen_to_world_y>(c.y)};
}

// Type 1 takes its corner from the end point r.e, type 2 from the pointer; the second line runs to
// r.e in both. When type 2 finds no corner, nothing is written and the modified flag is not set.
void draw_leader(LeaderRun& r, Point pointer)
{
    if (r.type == 0) {
        const Point p = leader_type1_end(r.s, r.e, r.q);
        write_line(r.s, p);
        if (r.with_leader == 1) write_line(p, r.e);
    } else {
        Point p;
        if (!leader_type2_end(r.s, pointer, r.q, r.b, p)) {
            // The slope runs along the base line: there is no oblique line.
            stdcmd::warning_sound();
            return;
        }
        write_line(r.s, p);
        stdcmd::base_point_from_click();
        if (r.with_leader != 0) {
            write_line(p, r.e);
            stdcmd::base_point_from_click();
        }
    }
    stdcmd::modified() = 1;
}

void leader_input(LeaderRun& r)
{
    r.q = r.slope_deg * kLeaderCommandPi / 180;
    r.b = r.base_on == 1 && r.type == 1 ? r.base_deg * kLeaderCommandPi / 180 : 0.0;
    const char* start_prompt = "\x8En\x93_";  // 始点
    if (!stdcmd::ask_point(start_prompt, 3, stdcmd::kNoRubber)) return;
    for (;;) {
        r.s = stdcmd::input_point();
        stdcmd::base_point_from_click();
        const char* n = host<&Xproc::host_format_number>(r.slope_deg, 0);
        const std::string prompt = std::string("\x8FI\x93_") /* 終点 */ + (n != nullptr ? n : "") + "(DEG)";
        stdcmd::set_prompt(prompt.c_str());
        // Kind and pen follow the same b == 0 test as leader_cursor, which draws its turned cross
        // only for a nonzero base angle.
        stdcmd::input_kind() = r.b == 0 ? 2 : 9;
        stdcmd::cursor_pen() = r.b == 0 ? 1 : 2;
        stdcmd::rubber_mode() = stdcmd::kRubberOwn;
        // Cleared first, so that a 1 left from earlier input is not taken for an end point.
        stdcmd::input_result() = 0;
        host<&Xproc::host_get_point>();
        if (stdcmd::input_result() == 1) {
            r.e = stdcmd::input_point();
            draw_leader(r, pointer_in_world());
        }
        if (!stdcmd::ask_point(start_prompt, 3, stdcmd::kNoRubber)) return;
    }
}

// Overwrites the host's shared rubber fields before drawing and does not restore them, so each
// caller passes its own colour and style.
void draw_screen_line(Point a, Point b, int colour, int style)
{
    stdcmd::xv()->rubber_pen_color = colour;
    stdcmd::xv()->rubber_cursor_kind = style;
    stdcmd::rubber_draw_code() = 1;
    stdcmd::xv()->rubber_shape = 0;
    stdcmd::set_work_line(a, b);
    host<&Xproc::rubber_draw_default>();
}

}  // namespace

// hx and hy are the lengths along the slope at which the line reaches e.x and e.y; the shorter
// wins, so the corner shares one coordinate with e. Stored y grows downward, hence the minus
// signs. From (0,0) to (100,-30) at 45 degrees, hx is 141.4 and hy 42.4, giving (30,-30). An axis
// the slope does not move along gets 1e10 and loses.
Point leader_type1_end(Point s, Point e, double q)
{
    const double cq = std::cos(q), sq = std::sin(q);
    const double hx = std::fabs(cq) > 1e-10 ? (e.x - s.x) / cq : 1e10;
    const double hy = std::fabs(sq) > 1e-10 ? -(e.y - s.y) / sq : 1e10;
    const double h = std::fabs(hy) > std::fabs(hx) ? hx : hy;
    return {s.x + h * cq, s.y - h * sq};
}

// u runs along the base line and v across it; the oblique line ends at the pointer's v. Use p only
// when the result is true.
bool leader_type2_end(Point s, Point c, double q, double b, Point& p)
{
    const double dx = c.x - s.x, dy = c.y - s.y;
    const double u = dx * std::cos(b) - dy * std::sin(b);
    const double v = dx * std::sin(b) + dy * std::cos(b);
    if (q == 0 || q == 2 * kLeaderCommandPi) {
        p = {s.x + u * std::cos(b), s.y - u * std::sin(b)};
        return true;
    }
    double qq = q;
    // Turns the slope towards the pointer's quadrant; the remaining case keeps q. With s at (0,0),
    // the pointer at (100,30), q = 45 degrees and b = 0, qq is 135 degrees and l is -42.4, so p is
    // (30,30).
    if (u > 0 && v > 0)
        qq = kLeaderCommandPi - q;
    else if (u > 0 && v < 0)
        qq = q + kLeaderCommandPi;
    else if (u < 0 && v < 0)
        qq = 2 * kLeaderCommandPi - q;
    const double sn = std::sin(qq);
    // A slope of 180 degrees has a sine of about 0 and ends here instead of being divided by.
    if (!(std::fabs(sn) > 1e-12)) return false;
    const double l = -v / sn;
    p = {s.x + l * std::cos(b + qq), s.y - l * std::sin(b + qq)};
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void leader_command()
{
    if (stdcmd::drawing() == nullptr) return;
    LeaderRun& r = g_leader;
    // Drops the points and angles of an earlier run before the saved settings are read.
    r = LeaderRun{};
    leader_command_load(r);
    for (;;) {
        stdcmd::undo_checkpoint();
        if (!leader_command_run_panel(r)) return;
        leader_input(r);
    }
}

void leader_rubber_band()
{
    const LeaderRun& r = g_leader;
    ZumenRecord* z = stdcmd::drawing();
    if (z == nullptr) return;
    if (r.type == 0) {
        host<&Xproc::base_point_to_screen>();
        const Point bs{stdcmd::xv()->base_screen_x, stdcmd::xv()->base_screen_y};
        const Point c = stdcmd::cursor_point();
        // Same rule as leader_type1_end, worked out in screen coordinates; change both together or
        // the preview and the written line part.
        const double cq = std::cos(r.q), sq = std::sin(r.q);
        const double hx = std::fabs(cq) > 1e-10 ? (c.x - bs.x) / cq : 1000;
        const double hy = std::fabs(sq) > 1e-10 ? -(c.y - bs.y) / sq : 1000;
        const double h = std::fabs(hy) > std::fabs(hx) ? hx : hy;
        draw_screen_line(bs, {bs.x + h * cq, bs.y - h * sq}, z->active_color, z->active_style);
    } else if (r.type == 1) {
        Point p;
        if (!leader_type2_end(r.s, pointer_in_world(), r.q, r.b, p)) return;
        const Point a{host<&Xproc::world_to_screen_x>(r.s.x), host<&Xproc::world_to_screen_y>(r.s.y)};
        const Point b{host<&Xproc::world_to_screen_x>(p.x), host<&Xproc::world_to_screen_y>(p.y)};
        draw_screen_line(a, b, z->active_color, z->active_style);
    }
}

// Two lines cross at the cursor, one along the base direction and one square to it. At a base
// angle of 90 degrees the first runs from y + 640 to y - 640 at constant x.
void leader_cursor()
{
    const LeaderRun& r = g_leader;
    if (r.b == 0) return;
    const Point k = stdcmd::cursor_point();
    const double cb = std::cos(r.b), sb = std::sin(r.b);
    draw_screen_line({k.x - 640 * cb, k.y + 640 * sb}, {k.x + 640 * cb, k.y - 640 * sb}, kCursorColour, -1);
    draw_screen_line({k.x - 400 * sb, k.y - 400 * cb}, {k.x + 400 * sb, k.y + 400 * cb}, kCursorColour, -1);
}

}  // namespace drawcmds
