// C12 (arc by centre, start and end) and its segment version C127: the arc
// runs counter-clockwise from the start angle to the cursor until the
// cursor crosses the start angle going clockwise, and clockwise from then
// on until it crosses back.
#include "plugins/standard/arccut/circle_commands.h"
#include "plugins/standard/arccut/circle_writers.h"
#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"

namespace arccut {

namespace {

constexpr char kArcCommandCentre[] = "\x92\x86\x90S";         // 中心
constexpr char kStartAngle[] = "\x8AJ\x8En\x8Ap";   // 開始角
constexpr char kEndAngle[] = "\x8FI\x97\xB9\x8Ap";  // 終了角

using stdcmd::Point;

struct ArcState {
    Point centre;
    Point start_point;
    double radius = 0;
    double start_angle = 0;     // of the start point
    double previous_angle = 0;  // of the cursor at the last tracking
    bool clockwise = false;
    bool segments = false;
};
ArcState g_arc;

int quadrant(double difference)
{
    while (difference < 0) difference += 360;
    return static_cast<int>(difference / 90) % 4;
}

// arc_direction_track: the start and end angle of the arc to P, following
// the way the cursor went round the centre.
void track(Point p, double& start, double& end)
{
    ArcState& a = g_arc;
    const double theta = stdcmd::angle_about(a.centre, p);
    const int qp = quadrant(a.previous_angle - a.start_angle);
    const int qc = quadrant(theta - a.start_angle);
    if ((qp == 0 && qc == 3) || a.clockwise) {
        start = theta;
        end = a.start_angle;
        a.clockwise = true;
    }
    if ((qp == 3 && qc == 0) || !a.clockwise) {
        start = a.start_angle;
        end = theta;
        a.clockwise = false;
    }
    a.previous_angle = theta;
}

// Centre, start and end clicks; returns when the right button comes at the
// centre prompt.
void arc_loop()
{
    ArcState& a = g_arc;
    while (stdcmd::ask_point(kArcCommandCentre, 1, stdcmd::kNoRubber)) {
        a.centre = stdcmd::input_point();
        stdcmd::base_point_from_click();
        for (;;) {
            stdcmd::set_rubber_point(0, a.centre);
            if (!stdcmd::ask_point(kStartAngle, 1, stdcmd::kRubberFromPoint0)) break;  // back to the centre
            a.start_point = stdcmd::input_point();
            a.radius = stdcmd::plugin_distance(a.centre.x, a.start_point.x, a.centre.y, a.start_point.y);
            if (a.radius < 1) {
                stdcmd::warning_sound();
                continue;
            }
            a.start_angle = stdcmd::angle_about(a.centre, a.start_point);
            a.previous_angle = a.start_angle;
            a.clockwise = false;
            rubber_start(a.centre, a.start_point);
            if (!stdcmd::ask_point(kEndAngle, 1, stdcmd::kRubberOwn)) continue;  // back to the start point
            double start = 0, end = 0;
            track(stdcmd::input_point(), start, end);
            write_curve(a.segments, false, stdcmd::end_index(0), a.centre, a.radius, start, end);
            stdcmd::modified() = 1;
            break;  // the next arc from its centre
        }
    }
}

void rebuild(Point q)
{
    const ArcState& a = g_arc;
    const int preview = rubber().preview;
    double start = 0, end = 0;
    track(q, start, end);
    write_line_at(true, false, preview, a.centre.x, a.centre.y, a.start_point.x, a.start_point.y);
    write_line_at(true, false, preview + 1, a.centre.x, a.centre.y, q.x, q.y);
    write_curve(a.segments, true, preview + 2, a.centre, a.radius, start, end);
}

}  // namespace

void command_c12()
{
    stdcmd::undo_checkpoint();
    arc_loop();
    stdcmd::undo_checkpoint();
}

void command_c127()
{
    g_arc.segments = true;
    for (;;) {
        stdcmd::undo_checkpoint();
        CircleSettings s;
        if (!circle_panel(s, false, true)) return;
        if (!take_segment_rule(s)) continue;
        arc_loop();
    }
}

void rubber_c12() { rubber_draw(rebuild); }
void rubber_c127() { rubber_draw(rebuild); }

}  // namespace arccut
