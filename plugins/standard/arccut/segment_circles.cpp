// Circles and arcs as chains of line segments: the chain writer, the rule
// taken from the panel, and the curve writer the commands share.
#include <cmath>

#include "plugins/standard/arccut/circle_commands.h"
#include "plugins/standard/arccut/circle_writers.h"
#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"

namespace arccut {

namespace {

// A preview never steps by less than half a degree.
constexpr double kPreviewStep = 0.5;

SegmentRule g_rule;
Construction g_circles;
Construction g_arcs;

double radians(double degrees) { return degrees / 180.0 * stdcmd::pi_value(); }

stdcmd::Point vertex(const SegmentRule& rule, double cx, double cy, double radius, double t, double theta)
{
    double w = radius * std::cos(radians(theta));
    double v = -radius * t * std::sin(radians(theta));
    if (rule.rotation != 0) {
        const double s = std::sin(radians(rule.rotation)), c = std::cos(radians(rule.rotation));
        const double w2 = w * c + v * s;
        v = -w * s + v * c;
        w = w2;
    }
    return {cx + w, cy + v};
}

// The step in degrees of the rule, 0 when it has none.
double step_of(const SegmentRule& rule, double radius, double start, double end)
{
    switch (rule.type) {
    case 0: return rule.angle;
    case 1: {
        const double u = stdcmd::unit_factor();
        if (!(u > 0)) return 0;
        const double h = rule.length / u / 2;
        if (radius <= h) return 120;
        const double step = 2 * std::atan2(h, std::sqrt(radius * radius - h * h)) * 180.0 / stdcmd::pi_value();
        return step >= 120 ? 120 : step;
    }
    case 2: return rule.number > 0 ? (end - start) / rule.number : 0;
    default: return 0;
    }
}

}  // namespace

SegmentRule& segment_rule() { return g_rule; }

Construction& construction(bool arc) { return arc ? g_arcs : g_circles; }

bool take_segment_rule(const CircleSettings& s)
{
    g_rule.type = s.type;
    g_rule.angle = s.angle;
    g_rule.length = s.length;
    g_rule.number = s.number;
    g_rule.ratio = s.tate_bai_sw == 1 ? s.tate_bai_ritu : 0;
    g_rule.rotation = s.kaiten_sw == 1 ? s.kaiten_kaku : 0;
    if (s.type < 0 || s.type > 2) return false;
    if (s.type == 1 && s.length <= 0) return false;
    if (s.type == 2 && s.number <= 0) return false;
    return true;
}

bool write_polygon_arc(bool suppress, int index, const SegmentRule& rule, double cx, double cy, double radius,
                       double start, double end)
{
    stdcmd::put_end_marker(index);
    if (!(radius >= 1)) return false;
    while (start > end) end += 360;
    // Equal angles are the whole circle, as for an exact arc.
    if (end == start) end += 360;
    double step = step_of(rule, radius, start, end);
    if (suppress && step < kPreviewStep) step = kPreviewStep;
    // A step that is not above 0 (or not a number) would never reach the end.
    if (!(step > 0)) return false;
    const double t = rule.ratio != 0 ? rule.ratio : 1;
    bool first = true;
    for (double theta = start; theta < end; theta += step) {
        stdcmd::set_input_point(vertex(rule, cx, cy, radius, t, theta));
        if (!first) {
            const stdcmd::Point a = stdcmd::base_point(), b = stdcmd::input_point();
            // A long chain grows the drawing as it goes (the line writer
            // refuses slots near the end of the arrays).
            stdcmd::host<&Xproc::host_reserve_drawing_memory>(index);
            write_line_at(suppress, true, index, a.x, a.y, b.x, b.y);
            ++index;
        }
        stdcmd::base_point_from_click();
        first = false;
    }
    const stdcmd::Point a = stdcmd::base_point(), b = vertex(rule, cx, cy, radius, t, end);
    stdcmd::host<&Xproc::host_reserve_drawing_memory>(index);
    write_line_at(suppress, true, index, a.x, a.y, b.x, b.y);
    return true;
}

void write_curve(bool segments, bool suppress, int index, stdcmd::Point c, double radius, double start, double end)
{
    if (segments)
        write_polygon_arc(suppress, index, g_rule, c.x, c.y, radius, start, end);
    else
        write_arc_at(suppress, true, index, c.x, c.y, radius, start, end);
}

}  // namespace arccut
