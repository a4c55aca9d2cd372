// Circles and arcs through three points (C14, C15) and their segment
// versions (C129, C130): the construction from the points, the input loops
// and the rubber bands.
#include <cmath>
#include <utility>

#include "plugins/standard/arccut/circle_commands.h"
#include "plugins/standard/arccut/circle_writers.h"
#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/prompts.h"

namespace arccut {

namespace {

constexpr char kFirst[] = "\x89~\x8E\xFC\x8AJ\x8En\x88\xCA\x92u\x81i\x91\xE6\x82P\x93_\x81j";   // 円周開始位置（第１点）
constexpr char kSecond[] = "\x89~\x8E\xFC\x8FI\x97\xB9\x88\xCA\x92u\x81i\x91\xE6\x82Q\x93_\x81j";  // 円周終了位置（第２点）
constexpr char kLast[] = "\x89~\x8E\xFC\x81i\x8D\xC5\x8FI\x93_\x81j";                            // 円周（最終点）

using stdcmd::Point;

struct Curve {
    Point centre;
    double radius = 0;
    double start = 0;
    double end = 0;
};

double three_point_distance(Point a, Point b) { return stdcmd::plugin_distance(a.x, b.x, a.y, b.y); }

double plus_360(double a)
{
    while (a < 0) a += 360;
    return a;
}

// Start and end angle of the counter-clockwise arc from P1 to P3 that
// passes through P2 (the angles of P1 and P3 swapped when P2 lies on the
// other side).
void through_middle(Point c, Point p1, Point p2, Point p3, Curve& curve)
{
    double a1 = stdcmd::angle_about(c, p1);
    const double a2 = stdcmd::angle_about(c, p2);
    double a3 = stdcmd::angle_about(c, p3);
    const double s = plus_360(a2 - a1), e = plus_360(a3 - a1);
    if (e < s) std::swap(a1, a3);
    curve.start = a1;
    curve.end = a3;
}

// three_point_arc: the curve from P1 to P3 through (or, with a fixed
// radius or a diameter, on the side of) P2, by the construction of the
// calling family; false when the points give none.
bool three_point_arc(bool arc, Point p1, Point p2, Point p3, Curve& curve)
{
    const Point m12{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    const Point m23{(p2.x + p3.x) / 2, (p2.y + p3.y) / 2};
    Point c;
    if (!stdcmd::lines_cross(m12, {m12.x + (p1.y - p2.y), m12.y + (p2.x - p1.x)}, m23,
                             {m23.x + (p3.y - p2.y), m23.y + (p2.x - p3.x)}, c))
        return false;
    curve.centre = c;
    curve.radius = three_point_distance(p1, c);
    through_middle(c, p1, p2, p3, curve);
    const Construction& family = construction(arc);
    if (family.mode == 0) return true;

    if (arc && family.mode == 2) {
        // A half circle on the diameter P1P3, on P2's side.
        c = {(p1.x + p3.x) / 2, (p1.y + p3.y) / 2};
        curve.centre = c;
        curve.radius = three_point_distance(p1, p3) / 2;
        double a = stdcmd::angle_about(c, p1), b = stdcmd::angle_about(c, p3);
        const double k = (p1.x - p2.x) * (p3.y - p2.y) - (p1.y - p2.y) * (p3.x - p2.x);
        if (k < 0) std::swap(a, b);
        curve.start = a;
        curve.end = b;
        return true;
    }

    // A fixed radius: of the two circles of that radius through P1 and P3,
    // the one that passes nearer to P2.
    const double u = stdcmd::unit_factor();
    if (!(u > 0)) return false;
    const double r = family.radius / u;
    const Point m{(p1.x + p3.x) / 2, (p1.y + p3.y) / 2};
    const double d = three_point_distance(p1, p3);
    if (d == 0) return false;
    const double h2 = r * r - d * d / 4;
    Point c1, c2;
    if (h2 <= 0) {
        c1 = c2 = {p1.x + r * (p3.x - p1.x) / d, p1.y + r * (p3.y - p1.y) / d};
    } else {
        const double h = std::sqrt(h2);
        c1 = {m.x + h * (p3.y - p1.y) / d, m.y - h * (p3.x - p1.x) / d};
        c2 = {m.x - h * (p3.y - p1.y) / d, m.y + h * (p3.x - p1.x) / d};
    }
    const double e1 = std::fabs(three_point_distance(p2, c1) - r), e2 = std::fabs(three_point_distance(p2, c2) - r);
    c = e2 > e1 ? c1 : c2;
    curve.centre = c;
    curve.radius = r;
    through_middle(c, p1, p2, p3, curve);
    return true;
}

// The curve of a family written at `index`: a circle takes 0 to 360.
void write_family_curve(bool arc, bool segments, bool suppress, int index, const Curve& curve)
{
    write_curve(segments, suppress, index, curve.centre, curve.radius, arc ? curve.start : 0.0,
                arc ? curve.end : 360.0);
}

// three_point_input: first point, second point, then the point that fixes
// the curve (snapped, or a raw click with `snap_third` false); returns when
// the right button comes at the first prompt.
void three_point_input(bool arc, bool snap_third, bool segments)
{
    while (stdcmd::ask_point(kFirst, 1, stdcmd::kNoRubber)) {
        const Point p1 = stdcmd::input_point();
        stdcmd::base_point_from_click();
        for (;;) {
            stdcmd::set_rubber_point(0, p1);
            stdcmd::rubber_style() = 1;
            if (!stdcmd::ask_point(kSecond, 1, stdcmd::kRubberFromPoint0)) break;  // back to the first point
            const Point p3 = stdcmd::input_point();
            rubber_start(p1, p3);
            bool taken;
            if (snap_third) {
                taken = stdcmd::ask_point(kLast, 1, stdcmd::kRubberOwn);
            } else {
                stdcmd::set_prompt(kLast);
                stdcmd::input_kind() = 2;
                stdcmd::cursor_pen() = 1;
                stdcmd::rubber_mode() = stdcmd::kRubberOwn;
                stdcmd::input_result() = 0;
                stdcmd::host<&Xproc::host_pick_primitive>();
                taken = stdcmd::input_result() == 1;
            }
            if (!taken) continue;  // back to the second point
            Curve curve;
            if (three_point_arc(arc, p1, stdcmd::input_point(), p3, curve))
                write_family_curve(arc, segments, false, stdcmd::end_index(0), curve);
            break;  // the next curve from its first point
        }
    }
}

// The circle on a diameter (C14 and C129 in mode 2).
void diameter_circle_input(bool segments)
{
    while (stdcmd::ask_point(kFirst, 1, stdcmd::kNoRubber)) {
        const Point p1 = stdcmd::input_point();
        stdcmd::base_point_from_click();
        rubber_start(p1);
        if (!stdcmd::ask_point(kSecond, 1, stdcmd::kRubberOwn)) continue;
        const Point p2 = stdcmd::input_point();
        write_curve(segments, false, stdcmd::end_index(0), {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2},
                    three_point_distance(p1, p2) / 2, 0, 360);
    }
}

// C14, C129 (arc false) and C15, C130 (arc true).
void three_point_command(bool arc, bool segments)
{
    for (;;) {
        stdcmd::undo_checkpoint();
        CircleSettings s;
        if (!circle_panel(s, true, segments)) return;
        if (segments && !take_segment_rule(s)) continue;
        construction(arc) = {s.mode, s.radius};
        // C130 runs its loop whatever the mode; the others only for 0-2.
        if ((s.mode < 0 || s.mode > 2) && !(arc && segments)) continue;
        if (arc)
            three_point_input(true, segments || s.mode == 0, segments);
        else if (s.mode == 2)
            diameter_circle_input(segments);
        else
            three_point_input(false, segments || s.mode == 0, segments);
        stdcmd::modified() = 1;
    }
}

bool g_segments = false;

void rebuild_circle(Point q)
{
    const RubberState& rs = rubber();
    stdcmd::put_end_marker(rs.preview);
    if (construction(false).mode >= 2) {
        const double r = three_point_distance(rs.first, q) / 2;
        if (r > 0)
            write_curve(g_segments, true, rs.preview, {(rs.first.x + q.x) / 2, (rs.first.y + q.y) / 2}, r, 0, 360);
        return;
    }
    Curve curve;
    if (three_point_arc(false, rs.first, q, rs.second, curve)) write_family_curve(false, g_segments, true, rs.preview, curve);
}

void rebuild_arc(Point q)
{
    const RubberState& rs = rubber();
    stdcmd::put_end_marker(rs.preview);
    Curve curve;
    if (three_point_arc(true, rs.first, q, rs.second, curve)) write_family_curve(true, g_segments, true, rs.preview, curve);
}

}  // namespace

void command_c14() { three_point_command(false, false); }
void command_c15() { three_point_command(true, false); }
void command_c129()
{
    g_segments = true;
    three_point_command(false, true);
}
void command_c130()
{
    g_segments = true;
    three_point_command(true, true);
}

void rubber_c14() { rubber_draw(rebuild_circle); }
void rubber_c15() { rubber_draw(rebuild_arc); }
void rubber_c129() { rubber_draw(rebuild_circle); }
void rubber_c130() { rubber_draw(rebuild_arc); }

}  // namespace arccut
