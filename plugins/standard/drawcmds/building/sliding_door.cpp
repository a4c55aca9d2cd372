/*
 * Draws a sliding door in a wall from three points: two that span the wall's thickness and one for
 * the opening direction. door_input collects the points, edges turns them into the two edge lines
 * of the opening, cleanup_round cuts the wall line at either end of those edges, and draw_door
 * adds the edges and the door symbol. The steps share one run record and must keep this order,
 * because the clean-up moves the edge ends onto the wall lines and hands over the attributes of
 * the wall it cut. The clean-up is left out when the walls are to be kept.
 */
#include "plugins/standard/drawcmds/building/sliding_door.h"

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

// The literals are split after \x83 because a hex escape takes in all hex digits that follow, and
// the letters A and C would be read as part of it.
const char* const kFirst = "\x83h\x83" "A\x91\xE6\x88\xEA\x8A\xEE\x8F\x80\x93_";   // ドア第一基準点
const char* const kSecond = "\x83h\x83" "A\x91\xE6\x93\xF1\x8A\xEE\x8F\x80\x93_";  // ドア第二基準点
const char* const kDirection = "\x83h\x83" "A\x82\xF0\x8AJ\x82\xAF\x82\xE9\x95\xFB\x8C\xFC";  // ドアを開ける方向

struct SlidingDoorRun {
    SlidingDoorSettings s;
    Point a, b, c;
    Segment e1, e2;  // the edges of the opening
    // Attributes for the edge lines: the active ones, replaced by those of a wall line once one is
    // cut.
    Attributes door;
};
SlidingDoorRun g_sliding_door_run;

// One table serves both loading and saving, so keys and defaults agree. Its entries point into s,
// which has to outlive the table.
void sliding_door_settings_table(SlidingDoorSettings& s, stdcmd::Setting (&t)[9])
{
    const stdcmd::Setting all[9] = {
        {"C117_V1", &s.width, nullptr, 1700},      {"C117_V2", &s.gap, nullptr, 50},
        {"C117_3", nullptr, &s.end_aligned, 0},    {"C117_4", nullptr, &s.offset_on, 0},
        {"C117_V4", &s.offset, nullptr, 0},        {"C117_5", nullptr, &s.keep_walls, 0},
        {"C117_0", nullptr, &s.single, 0},         {"C117_SMN", nullptr, &s.group, 1},
        {"C117_SM", nullptr, &s.group_mode, 1},
    };
    for (int i = 0; i < 9; ++i) t[i] = all[i];
}

bool sliding_door_panel(SlidingDoorRun& r)
{
    SlidingDoorSettings& s = r.s;
    const double big = stdcmd::kLargest;
    stdcmd::panel_open(7, -1);
    stdcmd::host<&Xproc::panel_clear_controls>();
    stdcmd::add_real_row(0, "\x8AJ\x8C\xFB\x95\x9D" /* 開口幅 */, 1, nullptr, 0, 0, &s.width, nullptr, 0, big, 10, 0,
                         stdcmd::kLength, 0, 23, 0, false);
    // The box of this row and the type row further down share s.single, since the gap counts only
    // for the single door.
    stdcmd::add_real_row(1, "\x95\xC7\x94\xE0\x8A\xD4" /* 壁扉間 */, 1, &s.single, 0, 1, &s.gap, nullptr, 0, big, 10, 0,
                         stdcmd::kLength, 0, 23, 0, false);
    stdcmd::add_options(2, 0, 23, &s.end_aligned, 0, 1,
                        {"\x92\x86\x90S\x8D\x87\x82\xB9" /* 中心合せ */, " \x92[\x8D\x87\x82\xB9 " /*  端合せ  */});
    stdcmd::add_real_row(3, " \x95\xCE\x90S" /*  偏心 */, 1, &s.offset_on, 0, 1, &s.offset, &s.width, 0, big, 10, 0,
                         stdcmd::kLength, 0, 23, 0, false);
    stdcmd::add_options(4, 0, 23, &s.keep_walls, 0, 1,
                        {"\x95\xEF\x97\x8D\x82\xB7\x82\xE9" /* 包絡する */,
                         " \x95\xEF\x97\x8D\x82\xB5\x82\xC8\x82\xA2 " /*  包絡しない  */});
    stdcmd::add_options(5, 0, 23, &s.single, 0, 1,
                        {"\x88\xF8\x88\xE1\x82\xA2\x83^\x83" "C\x83v" /* 引違いタイプ */,
                         "\x88\xEA\x96\x87\x88\xF8\x82\xAB\x83^\x83" "C\x83v" /* 一枚引きタイプ */});
    stdcmd::host<&Xproc::panel_add_group_row>(6, &s.group, &s.group_mode, 2);
    stdcmd::panel_run();
    stdcmd::Setting t[9];
    sliding_door_settings_table(s, t);
    // Saved before the result is looked at, so changes are kept also when the panel ends the
    // command.
    stdcmd::save_settings(t, 9, -1);
    return stdcmd::input_result() == 1;
}

bool same(Point p, Point q) { return p.x == q.x && p.y == q.y; }

// The three points of one door; false when the right button at the first
// prompt asks for the panel.
bool door_input(SlidingDoorRun& r)
{
    // Each prompt has its own loop, so breaking out of one steps back to the prompt before it:
    // from the direction to the second point, from there to the first. An input result of 0 leaves
    // all of them.
    for (;;) {
        stdcmd::rubber_style() = 1;
        if (!stdcmd::ask_point(kFirst, 1, stdcmd::kNoRubber)) return false;
        r.a = stdcmd::input_point();
        stdcmd::base_point_from_click();
        for (;;) {
            stdcmd::set_rubber_point(0, r.a);
            stdcmd::rubber_style() = 1;
            if (!stdcmd::ask_point(kSecond, 4, stdcmd::kRubberFromPoint0)) break;
            if (same(stdcmd::input_point(), r.a)) {
                stdcmd::warning_sound();
                continue;
            }
            r.b = stdcmd::input_point();
            stdcmd::base_point_from_click();
            for (;;) {
                stdcmd::set_prompt(kDirection);
                stdcmd::set_rubber_point(1, r.a);
                stdcmd::set_rubber_point(2, r.b);
                stdcmd::input_kind() = 4;
                stdcmd::cursor_pen() = 1;
                stdcmd::rubber_mode() = 7;
                stdcmd::rubber_style() = 1;
                // Cleared beforehand, so a pick that sets no result reads as 0 and ends the input.
                stdcmd::input_result() = 0;
                stdcmd::host<&Xproc::host_pick_primitive>();
                if (stdcmd::input_result() != 1) break;
                if (same(stdcmd::input_point(), r.a) || same(stdcmd::input_point(), r.b)) {
                    stdcmd::warning_sound();
                    continue;
                }
                r.c = stdcmd::input_point();
                stdcmd::base_point_from_click();
                return true;
            }
            if (stdcmd::input_result() == 0) return false;
        }
        if (stdcmd::input_result() == 0) return false;
    }
}

// E1 and E2; false when A and B coincide.
bool edges(SlidingDoorRun& r)
{
    const SlidingDoorSettings& s = r.s;
    const double u = stdcmd::unit_factor();
    const Point d = r.b - r.a;
    const double len = length(d);
    if (!(len > 0) || !(u > 0)) {
        stdcmd::error_flag() = 1;
        stdcmd::warning_sound();
        return false;
    }
    // Distances from the line A-B to both edges, measured towards the third point. A width of 1700
    // gives -850 and 850 when centred, 0 and 1700 when end aligned; an offset of 100 turns the
    // latter into 100 and 1800. Dividing by u makes stored units of them.
    const double c = s.end_aligned == 1 ? s.width / 2 : 0, off = s.offset_on == 1 ? s.offset : 0;
    Point v = {-d.y / len, d.x / len};
    // A negative cross product means the third point lies on the other side of A-B, so the normal
    // is turned towards it.
    if (d.x * (r.c.y - r.a.y) - d.y * (r.c.x - r.a.x) < 0) v = v * -1;
    const double g1 = (off + c - s.width / 2) / u, g2 = (off + c + s.width / 2) / u;
    r.e1 = {r.a + v * g1, r.b + v * g1};
    r.e2 = {r.a + v * g2, r.b + v * g2};
    stdcmd::error_flag() = 0;
    return true;
}

// Angle between two lines regardless of their direction, 0 to 90 degrees. For 10 and 175 the
// difference is 165, which folds to 15.
double acute_angle(Segment p, Segment q)
{
    auto angle = [](Segment l) {
        double a = stdcmd::vector_angle(l.b.x - l.a.x, l.b.y - l.a.y);
        if (a > 180) a -= 180;
        return a;
    };
    double e = std::fabs(angle(p) - angle(q));
    if (e > 90) e = std::fabs(180 - e);
    return e;
}

// Writes one piece of a cut wall line; true when the host wrote it.
bool write_piece(Point p, Point q)
{
    if (!storable(p) || !storable(q)) return false;
    stdcmd::temp_slot_count() = 1;
    // Cleared first, so that the flag tested at the end speaks for this piece alone.
    stdcmd::error_flag() = 0;
    if (stdcmd::host<&Xproc::host_reserve_temp_primitive>() < 0) return false;
    stdcmd::set_work_line(p, q);
    stdcmd::host<&Xproc::host_update_temp_line>();
    return stdcmd::error_flag() == 0;
}

// Compares rounded coordinates: a piece from 100.2 to 100.4 has no length once stored.
bool has_length(Point p, Point q)
{
    return std::lround(p.x) != std::lround(q.x) || std::lround(p.y) != std::lround(q.y);
}

// True when the point lies strictly between x1 and x2, measured along
// the line through them.
bool inside_span(Point p, Point x1, Point x2)
{
    const Point d = x2 - x1;
    const double dd = d.x * d.x + d.y * d.y;
    if (!(dd > 0)) return false;
    const double t = ((p.x - x1.x) * d.x + (p.y - x1.y) * d.y) / dd;
    return t > 1e-9 && t < 1 - 1e-9;
}

// Replaces wall line w by what remains of it outside x1 and x2. The pieces take over the wall's
// attributes through the temp settings, and r.door keeps them for the edge lines.
void cut_wall(SlidingDoorRun& r, int w, Point x1, Point x2)
{
    const Segment line = line_at(w);
    r.door = attributes_of(w);
    stdcmd::temp_layer() = r.door.layer;
    stdcmd::temp_group() = r.door.group;
    stdcmd::temp_colour() = r.door.colour;
    stdcmd::temp_style() = r.door.style;
    draw_primitive(w, 2);
    Segment pieces[2];
    // Both edges meet the wall at one point, so it is merely split there.
    if (same(x1, x2)) {
        pieces[0] = {line.a, x1};
        pieces[1] = {x1, line.b};
    } else {
        const Point ks[2][2] = {{x1, x2}, {x2, x1}};
        for (int i = 0; i < 2; ++i) {
            const Point k = ks[i][0], k2 = ks[i][1];
            Point l1 = line.a, l2 = line.b;
            // l1 becomes the end farther from k. If k2 lies nearer to that end, the opening is on
            // that side and the piece runs from k to the near end; otherwise it runs from the far
            // end to k. A wall from 0 to 1000 with cuts at 300 and 600 gives 300 to 0 and 600 to
            // 1000.
            if (length(l2 - k) > length(l1 - k)) std::swap(l1, l2);
            if (length(l1 - k) > length(l1 - k2))
                l1 = k;
            else
                l2 = k;
            pieces[i] = {l1, l2};
        }
    }
    // The wall line goes only when every piece that has a length is
    // written in its place; a piece of no length has nothing to keep, and
    // neither has a piece of a line that ends inside the opening, which
    // would lie across the opening.
    bool all_kept = true;
    // A wall from 0 to 400 with cuts at 300 and 500 gives 0 to 300 and 500 to 400; the middle of
    // the second, 450, lies inside the opening, so it is not written.
    for (const Segment& p : pieces)
        if (has_length(p.a, p.b) && !inside_span((p.a + p.b) * 0.5, x1, x2) && !write_piece(p.a, p.b))
            all_kept = false;
    if (all_kept) set_type_word(w, 0);
    draw_primitive(w, 3);
}

// One round of the clean-up, at the starts of the edges.
void cleanup_round(SlidingDoorRun& r)
{
    ZumenRecord* z = stdcmd::drawing();
    z->by_lock_layer = 1;
    // The pick point lies a tenth of the way from one edge to the other, on the stretch of wall
    // that is to go.
    stdcmd::set_snapped_point(r.e1.a + (r.e2.a - r.e1.a) * 0.1);
    // Preset to -1, so a pick that finds nothing is told from one that finds slot 0.
    stdcmd::last_primitive() = -1;
    stdcmd::host<&Xproc::snap_pick_line>();
    z->by_lock_layer = 0;
    const int w = stdcmd::last_primitive();
    if (w < 0 || kind_at(w) != 2) return;
    const Segment wall = line_at(w);
    Point x1, x2;
    // An edge within 10 degrees of the picked line runs along it rather than across it, and is not
    // trimmed to it. The first edge is moved before the second is tested, so it can be trimmed
    // without a cut.
    if (acute_angle(wall, r.e1) < 10 || !cross_lines(wall.a, wall.b, r.e1.a, r.e1.b, x1)) return;
    r.e1.a = x1;
    if (acute_angle(wall, r.e2) < 10 || !cross_lines(wall.a, wall.b, r.e2.a, r.e2.b, x2)) return;
    r.e2.a = x2;
    cut_wall(r, w, x1, x2);
}

// 1 or -1 for the two sides of the line from s to e, 0 on it, when the local sign is used.
int side_of(Point p, Point s, Point e)
{
    const double v = (e.x - s.x) * (p.y - s.y) - (e.y - s.y) * (p.x - s.x);
    return stdcmd::served<&Xproc::host_sign>() ? stdcmd::table()->host_sign(v) : (v > 0) - (v < 0);
}

// A frame point of the double pair (u along a1, v a quarter turn from it)
// in stored units.
Point frame_point(Point o, double a1, double fu, double fv)
{
    const double dx = fu, dy = -fv;
    return {o.x + std::cos(a1) * dx + std::sin(a1) * dy, o.y - std::sin(a1) * dx + std::cos(a1) * dy};
}

// Brings the edges into a fixed order first, so that the symbol can be drawn without regard to how
// the points were clicked.
void draw_door(SlidingDoorRun& r)
{
    const SlidingDoorSettings& s = r.s;
    ZumenRecord* z = stdcmd::drawing();
    stdcmd::push_attributes();
    z->active_group = stdcmd::host<&Xproc::find_free_group>(0);
    const Point ms = (r.e1.a + r.e2.a) * 0.5, me = (r.e1.b + r.e2.b) * 0.5;
    // After this e1 is the edge on the side of the third point, seen along the wall.
    if (side_of(r.c, r.a, r.b) != side_of(r.e1.a, ms, me)) std::swap(r.e1, r.e2);
    const Point m1 = (r.e1.a + r.e1.b) * 0.5, m2 = (r.e2.a + r.e2.b) * 0.5;
    // After this the starts of both edges lie on the wall face towards the third point.
    if (side_of(r.c, m1, m2) != side_of(r.e1.a, m1, m2)) {
        std::swap(r.e1.a, r.e1.b);
        std::swap(r.e2.a, r.e2.b);
    }
    const Point along = r.e1.a - r.e2.a;
    // y is negated here and again in frame_point, so u runs from e2 towards e1 in stored
    // coordinates.
    const double a1 = stdcmd::vector_angle(along.x, -along.y) * stdcmd::pi_value() / 180;

    stdcmd::push_attributes();
    z->active_layer = r.door.layer;
    z->active_group = r.door.group;
    z->active_color = r.door.colour;
    z->active_style = r.door.style;
    begin_temp_line(r.e1.a, r.e1.b);
    begin_temp_line(r.e2.a, r.e2.b);
    // Returns to the group found at the top, which stays in force when group_mode is neither 1 nor
    // 2.
    stdcmd::pop_attributes();

    if (s.group_mode == 1)
        z->active_group = s.group;
    else if (s.group_mode == 2)
        z->active_group = stdcmd::host<&Xproc::find_free_group>(0);
    const double u = stdcmd::unit_factor();
    if (s.single == 0) {
        const Point o = (r.e1.a + r.e1.b + r.e2.a + r.e2.b) * 0.25;
        // h is half the width and q a sixth of the edge length. With a width of 1700 at 10 mm a
        // unit and edges of 12, h = 85 and q = 2: one leaf runs from -85 to 2 and the other from
        // 85 to -2, overlapping by 4, and the centre line reaches 4 beyond either face.
        const double h = s.width / 2 / u, q = length(r.e1.b - r.e1.a) / 6;
        begin_temp_line(frame_point(o, a1, -h, q), frame_point(o, a1, q, q));
        begin_temp_line(frame_point(o, a1, h, -q), frame_point(o, a1, -q, -q));
        begin_temp_line(frame_point(o, a1, 0, -5 * q), frame_point(o, a1, 0, 5 * q));
    } else {
        const double g = s.gap / u;
        // Points out of the wall on the side of the edge starts, so the door line lies the gap
        // away from that face. An edge without length gives no shift.
        const Point out = r.e2.a - r.e2.b;
        const double len = length(out);
        const Point n = len > 0 ? out * (1 / len) : Point{0, 0};
        const Point p1 = r.e2.a + n * g, p2 = r.e1.a + n * g;
        begin_temp_line(p1, p2);
        const int style = z->active_style;
        z->active_style = 2;
        // The same length again beyond e1, in line style 2: with the opening from 0 to 170 it
        // covers 170 to 340.
        begin_temp_line(p2 + (p2 - p1), p2);
        z->active_style = style;
    }
    stdcmd::pop_attributes();
}

}  // namespace

void sliding_door_command()
{
    SlidingDoorRun& r = g_sliding_door_run;
    r = SlidingDoorRun{};
    if (stdcmd::drawing() == nullptr) return;
    stdcmd::Setting t[9];
    sliding_door_settings_table(r.s, t);
    stdcmd::load_settings(t, 9, -1);
    for (;;) {
        stdcmd::undo_checkpoint();
        if (!sliding_door_panel(r)) return;
        while (door_input(r)) {
            if (!edges(r)) continue;
            // Set anew for each door, so that the attributes of a wall cut for an earlier one do
            // not carry over.
            r.door = active_attributes();
            if (r.s.keep_walls == 0) {
                cleanup_round(r);
                // cleanup_round works at the edge starts, so the ends are exchanged for the
                // opposite wall face and exchanged back afterwards.
                std::swap(r.e1.a, r.e1.b);
                std::swap(r.e2.a, r.e2.b);
                cleanup_round(r);
                std::swap(r.e1.a, r.e1.b);
                std::swap(r.e2.a, r.e2.b);
            }
            draw_door(r);
            // Leaves the base point at the second point of the door, not at the direction click.
            stdcmd::set_input_point(r.b);
            stdcmd::base_point_from_click();
            stdcmd::modified() = 1;
        }
    }
}

}  // namespace drawcmds
