// C13 (circle by centre) and C84 (circles of a given radius placed with
// clicks), and the segment versions C128 and C131.
#include "plugins/standard/arccut/circle_commands.h"

#include "plugins/standard/arccut/circle_writers.h"
#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"

namespace arccut {

namespace {

constexpr char kCentre[] = "\x92\x86\x90S";             // 中心
constexpr char kRadiusPoint[] = "\x94\xBC\x8C" "a";     // 半径
constexpr char kCentrePoint[] = "\x92\x86\x90S\x93_";   // 中心点

using stdcmd::Point;

Point input() { return stdcmd::input_point(); }

double distance(Point a, Point b) { return stdcmd::plugin_distance(a.x, b.x, a.y, b.y); }

// Centre and radius clicks (C13, C128): returns when the right button
// comes at the centre prompt.
void centre_radius_loop(bool segments)
{
    while (stdcmd::ask_point(kCentre, 1, stdcmd::kNoRubber)) {
        const Point c = input();
        stdcmd::base_point_from_click();
        rubber_start(c);
        const int end = rubber().preview - 1;
        if (!stdcmd::ask_point(kRadiusPoint, 1, stdcmd::kRubberOwn)) continue;
        const double r = distance(c, input());
        if (segments) {
            write_polygon_arc(false, end, segment_rule(), c.x, c.y, r, 0, 360);
        } else {
            const int index = stdcmd::end_index(0);
            write_arc_at(true, true, index, c.x, c.y, r, 0, 360);
            stdcmd::rubber_draw_code() = 3;
            stdcmd::last_primitive() = index;
            stdcmd::host<&Xproc::host_draw_current_primitive>();
            stdcmd::put_end_marker(index + 2);
        }
        stdcmd::modified() = 1;
    }
}

// Placed circles (C84, C131): returns when the right button comes.
void placement_loop(bool segments, double r, double dx, double dy)
{
    for (;;) {
        const int end = stdcmd::end_index(0);
        if (end < 0) return;
        const int preview = end + 1;
        if (segments)
            write_polygon_arc(true, preview, segment_rule(), dx, -dy, r, 0, 360);
        else
            write_arc_at(true, true, preview, dx, -dy, r, 0, 360);
        stdcmd::set_drag_base_point({0, 0});
        stdcmd::drag_first_primitive() = preview;
        if (!stdcmd::ask_point(kCentrePoint, 1, stdcmd::kRubberDragBlock)) return;
        stdcmd::base_point_from_click();
        const Point p = input();
        if (segments)
            write_polygon_arc(false, end, segment_rule(), p.x + dx, p.y - dy, r, 0, 360);
        else
            write_arc_at(false, true, stdcmd::end_index(0), p.x + dx, p.y - dy, r, 0, 360);
        stdcmd::modified() = 1;
    }
}

// Radius and shifts of a placed circle from panel B's record; false when
// there is nothing to place.
bool placed_circle(const CircleSettings& s, double& r, double& dx, double& dy)
{
    const double u = stdcmd::unit_factor();
    if (!(u > 0)) return false;
    r = s.radius / u;
    dx = s.dx_sw == 1 ? s.dx_val / u : 0.0;
    dy = s.dy_sw == 1 ? s.dy_val / u : 0.0;
    origin_shift(s.origin, r, dx, dy);
    return true;
}

void rebuild_centre_circle(Point q)
{
    const RubberState& rs = rubber();
    write_arc_at(true, true, rs.preview, rs.first.x, rs.first.y, distance(rs.first, q), 0, 360);
}

void rebuild_centre_chain(Point q)
{
    const RubberState& rs = rubber();
    write_polygon_arc(true, rs.preview, segment_rule(), 0, 0, distance(rs.first, q), 0, 360);
}

}  // namespace

void origin_shift(int origin, double r, double& dx, double& dy)
{
    switch (origin) {
    case 0: dx += r, dy += r; break;
    case 1: dy += r; break;
    case 2: dx -= r, dy += r; break;
    case 4: dx += r; break;
    case 6: dx -= r; break;
    case 8: dx += r, dy -= r; break;
    case 9: dy -= r; break;
    case 10: dx -= r, dy -= r; break;
    default: break;  // 5 is the centre; no button sets the others
    }
}

void command_c13()
{
    stdcmd::undo_checkpoint();
    centre_radius_loop(false);
    stdcmd::undo_checkpoint();
}

void command_c84()
{
    stdcmd::undo_checkpoint();
    for (;;) {
        CircleSettings s;
        if (!circle_offset_panel(s, false) || s.radius == 0) break;
        double r = 0, dx = 0, dy = 0;
        if (!placed_circle(s, r, dx, dy)) break;
        placement_loop(false, r, dx, dy);
    }
    stdcmd::undo_checkpoint();
}

void command_c131()
{
    for (;;) {
        stdcmd::undo_checkpoint();
        CircleSettings s;
        if (!circle_offset_panel(s, true)) return;
        if (!take_segment_rule(s)) continue;
        double r = 0, dx = 0, dy = 0;
        if (!placed_circle(s, r, dx, dy)) return;
        placement_loop(true, r, dx, dy);
    }
}

void command_c128()
{
    for (;;) {
        stdcmd::undo_checkpoint();
        CircleSettings s;
        if (!circle_panel(s, false, true)) return;
        if (!take_segment_rule(s)) continue;
        centre_radius_loop(true);
    }
}

void rubber_c13() { rubber_draw(rebuild_centre_circle); }

void rubber_c128()
{
    // The chain is built about the origin and drawn about the centre.
    const Point c = rubber().first;
    rubber_draw(rebuild_centre_chain, static_cast<int>(c.x), static_cast<int>(c.y));
}

}  // namespace arccut
