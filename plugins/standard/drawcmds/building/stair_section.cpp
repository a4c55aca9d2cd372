/*
 * Draws a flight of stairs in section from panel settings and pairs of clicked points.
 * stair_command alternates between the panel, which loads and saves the settings under a memory
 * number, and a point loop that hands each pair to draw_flight. Clicked points become millimetres
 * with y upward, the flight is worked out in a frame whose origin is the lower point, and place
 * turns each frame point back into stored units. The state is one global record; its start and
 * mirror must be set before the first frame_line, because place reads them.
 */
#include "plugins/standard/drawcmds/building/stair_section.h"

#include <cmath>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"
#include "plugins/standard/drawcmds/building/arch_output.h"

namespace drawcmds {

namespace {

using stdcmd::Point;

constexpr const char* kStairSectionMemoryNumberKey = "m_quick_mem_number";
constexpr int kSettingCount = 14;
// The literal is split before the f because a hex escape takes in every hex digit that follows it,
// so an unsplit \x92f would be read as one oversized escape.
const char* const kPanelPrompt = "\x8AK\x92i\x92" "f\x96\xCA";  // 階段断面
const char* const kBasePrompt =
    "\x8AK\x92i\x8A\xEE\x93_\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2";  // 階段基点を入力して下さい
const char* const kEndPrompt = "\x82\xC7\x82\xB1\x82\xD6\x82\xC2\x82\xC8\x82\xAC\x82\xDC\x82\xB7\x82\xA9";  // どこへつなぎますか
const char* const kStopPrompt = "\x92\x86\x8E~";  // 中止

// start and mirror belong to the flight being drawn and are overwritten by each draw_flight that
// gets under way; s and set last for the whole command.
struct StairSectionRun {
    StairSettings s;
    int32_t set = 0;
    // The flight being drawn: its frame and its working values.
    Point start;        // S, drawing millimetres
    double mirror = 1;  // m
    int n = 1;
    double rise = 0, tread = 0;
};
StairSectionRun g_stair_section_run;

// Binds each settings key to a field of s, through the int or the double pointer with the other
// one null, and gives its default. The entries point into s, so a table must not outlive the
// settings it was made from.
void stair_section_settings_table(StairSettings& s, stdcmd::Setting (&t)[kSettingCount])
{
    const stdcmd::Setting all[kSettingCount] = {
        {"C105_DANSU", nullptr, &s.steps, 10},        {"C105_TESUN", nullptr, &s.balusters, 1},
        {"stepa_mode", nullptr, &s.fixed_by, 2},      {"siage_mode", nullptr, &s.finish_on, 1},
        {"tesuh_mode", nullptr, &s.handrail_on, 1},   {"tesun_mode", nullptr, &s.balusters_on, 1},
        {"surab_mode", nullptr, &s.slab_on, 1},       {"C105_HUMIZ", &s.tread, nullptr, 270},
        {"C105_KEAGE", &s.rise, nullptr, 200},        {"C105_OKUYU", &s.recess, nullptr, 30},
        {"C105_SURAB", &s.slab, nullptr, 250},        {"C105_TESUH", &s.rail_height, nullptr, 1100},
        {"C105_TESUA", &s.rail_thickness, nullptr, 30}, {"C105_SIAGE", &s.finish, nullptr, 30},
    };
    for (int i = 0; i < kSettingCount; ++i) t[i] = all[i];
}

void stair_section_load(StairSectionRun& r)
{
    stdcmd::Setting t[kSettingCount];
    stair_section_settings_table(r.s, t);
    stdcmd::load_settings(t, kSettingCount, r.set);
}

void stair_section_save(StairSectionRun& r)
{
    stdcmd::Setting t[kSettingCount];
    stair_section_settings_table(r.s, t);
    stdcmd::save_settings(t, kSettingCount, r.set);
}

void stair_section_refresh_all(StairSectionRun& r)
{
    StairSettings& s = r.s;
    // After a load the fields have changed behind the panel's back, so every bound value is
    // refreshed; a field added to the settings table and the panel belongs in one of these two
    // lists too.
    for (int32_t* v : {&s.steps, &s.balusters, &s.fixed_by, &s.finish_on, &s.handrail_on, &s.balusters_on, &s.slab_on})
        stdcmd::refresh_bound(v);
    for (double* v : {&s.tread, &s.rise, &s.recess, &s.slab, &s.rail_height, &s.rail_thickness, &s.finish})
        stdcmd::refresh_bound(v);
}

// The panel round; false when the command ends.
bool stair_section_panel(StairSectionRun& r)
{
    StairSettings& s = r.s;
    const double big = stdcmd::kLargest;
    // The memory row exists only while the memory switch is on, which is why the row count, the
    // row itself and the writing of the number all depend on this flag.
    const bool sets = stdcmd::memory_switch_on();
    stdcmd::panel_open(sets ? 10 : 9);
    const int last = 23;
    // The three radio buttons in rows 0, 1 and 3 share fixed_by and give it 1, 2 or 3, the values
    // draw_flight switches on.
    stdcmd::add_control(0, 0, 1, stdcmd::kRadioButton, 1, nullptr, 1, 0, 0, 0, &s.fixed_by, nullptr, 0);
    stdcmd::add_real_row(0, "\x83P\x83" "A\x83Q" /* ケアゲ */, 1, nullptr, 0, 0, &s.rise, nullptr, 0, big, 10, 0,
                         stdcmd::kLength, 2, last, 0, false);
    stdcmd::add_control(1, 0, 1, stdcmd::kRadioButton, 1, nullptr, 2, 0, 0, 0, &s.fixed_by, nullptr, 0);
    stdcmd::add_real_row(1, "\x93\xA5\x81@\x96\xCA" /* 踏　面 */, 1, nullptr, 0, 0, &s.tread, nullptr, 0, big, 10, 0,
                         stdcmd::kLength, 2, last, 0, false);
    stdcmd::add_real_row(2, "\x83P\x83R\x83~" /* ケコミ */, 1, nullptr, 0, 0, &s.recess, nullptr, 0, big, 10, 0,
                         stdcmd::kLength, 2, last, 0, false);
    stdcmd::add_control(3, 0, 1, stdcmd::kRadioButton, 1, nullptr, 3, 0, 0, 0, &s.fixed_by, nullptr, 0);
    stdcmd::add_int_row(3, "\x92i  \x90\x94" /* 段  数 */, 1, nullptr, 0, 0, &s.steps, nullptr, 1, 2147483647, 10, 1,
                        stdcmd::kPlainNumber, 2, last, 0);
    stdcmd::add_real_row(4, "\x8E" "d\x8F\xE3\x8C\xFA" /* 仕上厚 */, 1, &s.finish_on, 0, 1, &s.finish, nullptr, 0, big,
                         10, 0, stdcmd::kLength, 0, last, 0, false);
    stdcmd::add_real_row(5, "\x8E\xE8\x90\xA0\x8D\x82" /* 手摺高 */, 1, &s.handrail_on, 0, 1, &s.rail_height, nullptr, 0,
                         big, 10, 0, stdcmd::kLength, 0, last, 0, false);
    stdcmd::add_real_row(6, "\x8E\xE8\x90\xA0\x8C\xFA" /* 手摺厚 */, 1, nullptr, 0, 0, &s.rail_thickness, nullptr, 0,
                         big, 10, 0, stdcmd::kLength, 2, last, 0, false);
    stdcmd::add_int_row(7, "\x8E\xE8\x90\xA0\x8Eq" /* 手摺子 */, 1, &s.balusters_on, 0, 1, &s.balusters, nullptr, 0,
                        2147483647, 10, 0, stdcmd::kPlainNumber, 0, last, 0);
    stdcmd::add_real_row(8, "\xBD\xD7\xCC\xDE\x8C\xFA" /* ｽﾗﾌﾞ厚 */, 1, &s.slab_on, 0, 1, &s.slab, nullptr, 0, big, 10,
                         0, stdcmd::kLength, 0, last, 0, false);
    if (sets) stdcmd::add_memory_row(9, &r.set);
    stdcmd::panel_show();
    for (;;) {
        // The number is noted before the input because the memory row is bound to r.set and has
        // already changed it when the key is reported. Going from set 2 to set 5, the values on
        // the panel are first saved under 2, then 5 is loaded and shown.
        const int32_t before = r.set;
        if (!stdcmd::panel_input(kPanelPrompt)) break;
        if (stdcmd::panel_key() == stdcmd::kMemoryKey) {
            const int32_t now = r.set;
            r.set = before;
            stair_section_save(r);
            r.set = now;
            stair_section_load(r);
            stair_section_refresh_all(r);
        }
    }
    // The settings are saved however the panel was left; only the return value tells whether the
    // command goes on to the points.
    stdcmd::panel_close();
    stair_section_save(r);
    if (sets) stdcmd::write_memory_number(kStairSectionMemoryNumberKey, r.set);
    return stdcmd::input_result() == 1;
}

// ---- the flight ----

// A frame point (millimetres, x along the flight, y up) in stored units.
Point place(const StairSectionRun& r, Point f)
{
    // Mirroring just the x offset lets draw_flight treat a flight to the left as one to the right.
    // Without the host's conversions y changes sign, since stored y runs downward: with a unit
    // factor of 10, (1000, -4000) mm becomes (100, 400).
    const double x = r.start.x + r.mirror * f.x, y = r.start.y + f.y;
    if (stdcmd::served<&Xproc::stored_to_real_x>() && stdcmd::served<&Xproc::stored_to_real_y>())
        return {stdcmd::table()->stored_to_real_x(x), stdcmd::table()->stored_to_real_y(y)};
    const double u = stdcmd::unit_factor();
    return {x / u, -y / u};
}

// The inverse of place as far as units go, without the flight's start and mirror.
Point to_millimetres(Point p)
{
    if (stdcmd::served<&Xproc::real_to_stored_x>() && stdcmd::served<&Xproc::real_to_stored_y>())
        return {stdcmd::table()->real_to_stored_x(p.x), stdcmd::table()->real_to_stored_y(p.y)};
    const double u = stdcmd::unit_factor();
    return {p.x * u, -p.y * u};
}

void frame_line(const StairSectionRun& r, Point a, Point b) { begin_temp_line(place(r, a), place(r, b)); }

// The crossing of two frame lines; false for parallel ones.
bool frame_cross(Point a1, Point a2, Point b1, Point b2, Point& out) { return cross_lines(a1, a2, b1, b2, out); }

// True when Esc was pressed and the stop confirmed with a left click.
bool stop_asked()
{
    if (stdcmd::host<&Xproc::host_pop_typeahead_key>() != 27) return false;
    stdcmd::set_prompt(kStopPrompt);
    return stdcmd::host<&Xproc::prompt_wait_current>() == 1;
}

// Fits a whole number of equal steps between p and q, given in millimetres in either order. The
// caller has ruled out equal x and equal y, so the width and the height are both above zero here.
void draw_flight(StairSectionRun& r, Point p, Point q)
{
    const StairSettings& s = r.s;
    const Point lo = p.y < q.y ? p : q, hi = p.y < q.y ? q : p;
    r.start = lo;
    r.mirror = hi.x > lo.x ? 1 : -1;
    const double dy = std::fabs(hi.y - lo.y), dx = std::fabs(hi.x - lo.x);
    double n = s.steps;
    switch (s.fixed_by) {
    case 1:
        // A zero rise or tread would divide by zero; the refusal comes before any line is drawn.
        if (s.rise == 0) {
            stdcmd::warning_sound();
            return;
        }
        n = std::round(dy / s.rise);
        break;
    case 2:
        if (s.tread == 0) {
            stdcmd::warning_sound();
            return;
        }
        n = std::round(dx / s.tread);
        break;
    default: break;
    }
    // The negated test also catches a NaN. A height of 80 with a rise of 200 rounds to 0 steps and
    // becomes 1; the upper limit keeps the cast to int in range and the loops finite.
    if (!(n >= 1)) n = 1;
    if (n > 100000) n = 100000;
    r.n = static_cast<int>(n);
    const int N = r.n;
    // The entered rise and tread only choose the count; the real ones come from the distance. For
    // 2800 by 1800 with a tread of 270, 2800 / 270 rounds to 10, which gives T = 280 and R = 180.
    const double R = (hi.y - lo.y) / N, T = dx / N, K = s.recess, F = s.finish;
    r.rise = R;
    r.tread = T;

    // Profile.
    if (K != 0) frame_line(r, {0, 0}, {K, 0});
    // Each riser leans from its foot, K inside the step, out to the nose at (a, b + R), and each
    // tread runs back to the foot of the next riser. The last tread has no next riser, so it
    // leaves out K and ends exactly on the upper point.
    for (int i = 0; i < N; ++i) {
        const double a = i * T, b = i * R;
        frame_line(r, {a + K, b}, {a, b + R});
        frame_line(r, {i == N - 1 ? a + T : a + T + K, b + R}, {a, b + R});
        // Lines already written stay, and the drawing counts as changed
        // for them.
        stdcmd::modified() = 1;
        // Asked once per step; a confirmed stop leaves before the finish, handrail, balusters and
        // slab.
        if (stop_asked()) {
            stdcmd::warning_sound();
            return;
        }
    }

    // The finish corner and the handrail line of this flight, whether or
    // not those parts are drawn.
    const double lk = std::sqrt(K * K + R * R);
    // c is the finish nose relative to the step's nose: the riser line moved inward by F, crossed
    // with the level F below the tread. With K = 0 and F = 30 it is (30, -30); with K = 30 and R =
    // 180 the lean pushes x to about 35.4.
    Point c = {F, -F};
    if (lk > 0) {
        const Point o = {R * F / lk, K * F / lk};
        if (!frame_cross({0, -F}, {1000, -F}, o, {o.x + K, o.y - R}, c)) c = {F, -F};
    }
    const Point finish_corner = {c.x + K, -F};
    const double H = s.rail_height, A = s.rail_thickness, lt = std::sqrt(T * T + R * R);
    // The rail's top edge has the slope R / T and passes H above every nose, so it begins at R + H
    // and ends one rise higher than H above the upper point.
    const Point top_a = {0, R + H}, top_b = {N * T, (N + 1) * R + H};
    Point rail_a = top_a, rail_b = top_b;
    // The lower edge is the top edge moved A at right angles and then crossed with the two end
    // verticals, so both edges start and stop at the posts. With A = 0 the two coincide and the
    // balusters reach the top edge.
    if (A != 0 && lt > 0) {
        const Point d = {A * R / lt, -A * T / lt};
        Point la, lb;
        if (frame_cross(top_a + d, top_b + d, {0, 0}, {0, 1}, la) &&
            frame_cross(top_a + d, top_b + d, {N * T, 0}, {N * T, 1}, lb))
            rail_a = la, rail_b = lb;
    }

    if (s.finish_on == 1 && F != 0) {
        frame_line(r, {0, -F}, finish_corner);
        for (int i = 0; i < N; ++i) {
            const double a = i * T, b = i * R;
            frame_line(r, {a + K + c.x, b + c.y}, {a + c.x, b + R + c.y});
            // The last finish tread stops at the flight's end instead of running on to another
            // finish riser.
            const Point from = i == N - 1 ? Point{a + T, b + R + c.y} : Point{a + c.x + T + K, b + R + c.y};
            frame_line(r, from, {a + c.x, b + R + c.y});
        }
    }
    if (s.handrail_on == 1 && H > 0) {
        frame_line(r, top_a, top_b);
        frame_line(r, {0, 0}, {0, R + H});
        frame_line(r, {N * T, N * R}, {N * T, (N + 1) * R + H});
        if (A != 0) frame_line(r, rail_a, rail_b);
    }
    if (s.balusters_on == 1 && s.balusters > 0) {
        // The balusters stand in the middle of equal parts of the tread: with T = 280 and two per
        // step, at 70 and 210. Each rises from its tread to the rail's lower edge, which is known
        // even when the handrail is not drawn.
        const double step = T / s.balusters;
        for (int i = 0; i < N; ++i)
            for (int j = 1; j <= s.balusters; ++j) {
                const double x = i * T - step / 2 + j * step;
                Point top;
                if (frame_cross({x, 0}, {x, 1}, rail_a, rail_b, top)) frame_line(r, {x, (i + 1) * R}, top);
            }
    }
    // The underside lies D at right angles below the line through the finish corners and is cut at
    // the end verticals. With T = 280, R = 180, D = 250 and the corner at (30, -30), it starts
    // about 346.5 below the lower point.
    if (s.slab_on == 1 && s.slab > 0 && lt > 0) {
        const double D = s.slab;
        const Point a = finish_corner + Point{D * R / lt, -D * T / lt};
        const Point b = a + Point{N * T, N * R};
        Point from, to;
        if (frame_cross(a, b, {0, 0}, {0, 1}, from) && frame_cross(a, b, {N * T, 0}, {N * T, 1}, to))
            frame_line(r, from, to);
    }
    stdcmd::modified() = 1;
}

// Takes flights until the base point is refused or the end point prompt leaves a result of 0, then
// returns to the panel. With another result after the end point, a new base point is asked.
void flights(StairSectionRun& r)
{
    for (;;) {
        if (!stdcmd::ask_point(kBasePrompt, 1, stdcmd::kNoRubber)) return;
        const Point p = to_millimetres(stdcmd::input_point());
        stdcmd::base_point_from_click();
        for (;;) {
            if (!stdcmd::ask_point(kEndPrompt, 1, stdcmd::kRubberFromBase)) break;
            const Point q = to_millimetres(stdcmd::input_point());
            // Points level with or plumb above each other span no steps, so the end point is asked
            // again with the base kept.
            if (q.x == p.x || q.y == p.y) {
                stdcmd::warning_sound();
                continue;
            }
            draw_flight(r, p, q);
            break;
        }
        if (stdcmd::input_result() == 0) return;
    }
}

}  // namespace

void stair_command()
{
    StairSectionRun& r = g_stair_section_run;
    // The record outlives the command, so it is reset here; the null check comes before anything
    // is loaded.
    r = StairSectionRun{};
    if (stdcmd::drawing() == nullptr) return;
    r.set = stdcmd::starting_memory_set(kStairSectionMemoryNumberKey);
    stair_section_load(r);
    for (;;) {
        // The flights of one panel round lie between this checkpoint and the one after flights.
        stdcmd::undo_checkpoint();
        if (!stair_section_panel(r)) return;
        flights(r);
        stdcmd::undo_checkpoint();
    }
}

}  // namespace drawcmds
