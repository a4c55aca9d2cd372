/*
 * Builds a leader from its start S and end point E as plain coordinates, without touching a
 * drawing. leader_shape runs the whole path: leader_knee bends the line, leader_mark places the
 * arrow or circle, and the lines and circles are then collected in writing order, with segments
 * cut back to the rim of a circle. leader_text_place works afterwards on the finished shape. The
 * range check comes last, so a shape may hold lines and still have placed false. y grows downward:
 * lifting a text lowers its y.
 */
#include "plugins/utility/laytools/annotation/leader_geometry.h"

#include <cmath>

namespace laytools {

namespace {

constexpr double kLeaderPi = 3.14159265358979323846;
// The largest signed 32-bit integer, used as the bound in both directions.
constexpr double kLeaderRange = 2147483647.0;

bool leader_fits(double v) { return std::isfinite(v) && std::fabs(v) <= kLeaderRange; }
bool leader_fits(LeaderPoint p) { return leader_fits(p.x) && leader_fits(p.y); }
int leader_sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
bool leader_same(LeaderPoint a, LeaderPoint b) { return a.x == b.x && a.y == b.y; }

// The point `d` from `from` toward `to` (`from` itself when they meet).
LeaderPoint leader_toward(LeaderPoint from, LeaderPoint to, double d)
{
    const double l = std::hypot(to.x - from.x, to.y - from.y);
    // Written as a negated test so that a NaN length also returns here, before the division.
    if (!(l > 0)) return from;
    return {from.x + (to.x - from.x) * d / l, from.y + (to.y - from.y) * d / l};
}

void leader_add_line(LeaderShape& s, LeaderPoint a, LeaderPoint b)
{
    // Segments of no length are dropped, so the number of lines in a shape is not fixed by its
    // settings.
    if (!leader_same(a, b)) s.lines.push_back({a, b});
}

void leader_add_circles(LeaderShape& s, const LeaderParams& p, LeaderPoint centre, double r)
{
    const int count = p.mark == kLeaderRings ? (p.rings < 2 ? 2 : p.rings > 99 ? 99 : p.rings) : 1;
    for (int k = 0; k < count; ++k) {
        const double radius = r - k * p.ring_gap;
        // With radius 10, gap 3 and 9 rings the radii are 10, 7, 4 and 1; the next would be -2 and
        // ends the loop.
        if (!(radius > 0)) break;
        s.circles.push_back({centre, radius});
    }
}

}  // namespace

// Mirrors the angle so that the first segment leans toward E. From (0, 0) to (-100, 50) at 30
// degrees it uses 150, whose tangent is about -0.577, and the knee lands at x = -86.6.
bool leader_knee(const LeaderParams& p, LeaderPoint s, LeaderPoint e, LeaderPoint& knee, LeaderPoint& far_end)
{
    const double a = e.x >= s.x ? p.angle : 180 - p.angle;
    const double r = (e.y >= s.y ? a : -a) * kLeaderPi / 180;
    const double t = std::tan(r);
    if (p.cut_style == 0) {
        // Catches an exact 0. Running left, a slope of 0 becomes 180 degrees with a tiny tangent;
        // with E at another height the knee then lands far outside the range and leader_fits
        // rejects it.
        if (t == 0) return false;
        knee = {s.x + (e.y - s.y) / t, e.y};
        far_end = p.measured == 0 ? e : LeaderPoint{knee.x + leader_sign(e.x - knee.x) * p.length, e.y};
    } else {
        knee = {e.x, s.y + (e.x - s.x) * t};
        far_end = p.measured == 0 ? e : LeaderPoint{e.x, knee.y + leader_sign(e.y - knee.y) * p.length};
    }
    return leader_fits(knee) && leader_fits(far_end);
}

int leader_side(LeaderPoint p, LeaderPoint a, LeaderPoint b)
{
    const double c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    return c > 0 ? 1 : c < 0 ? -1 : 0;
}

LeaderMark leader_mark(const LeaderParams& p, LeaderPoint s, LeaderPoint knee, LeaderPoint far_end)
{
    // The early returns below leave made false with tip and toward already set; leader_shape then
    // draws whole segments.
    LeaderMark m;
    if (p.mark_at_far_end == 0) {
        m.tip = s;
        m.toward = knee;
    } else if (p.second_segment == 0) {
        m.tip = knee;
        m.toward = s;
    } else {
        m.tip = far_end;
        m.toward = knee;
    }
    const bool arrow = p.mark == kLeaderArrow || p.mark == kLeaderHalfArrow;
    const bool circle = p.mark == kLeaderCircle || p.mark == kLeaderRings;
    if (!arrow && !circle) return m;
    if (leader_same(m.tip, m.toward)) return m;
    // The opening only shapes the barbs: circles do without it.
    if (arrow && (!(p.opening > 0) || !(p.opening < 90))) return m;
    const double a = arrow ? p.arrow_length : p.radius;
    if (!(a > 0) || !std::isfinite(a)) return m;
    const double dir = std::atan2(m.toward.y - m.tip.y, m.toward.x - m.tip.x);
    // At length 10 and opening 45 each barb stands 10 off the line. The tangent grows without
    // bound toward 90, hence the limit above.
    const double spread = arrow ? a * std::tan(p.opening * kLeaderPi / 180) : 0;
    m.base = {m.tip.x + a * std::cos(dir), m.tip.y + a * std::sin(dir)};
    m.barb1 = {m.base.x - spread * std::sin(dir), m.base.y + spread * std::cos(dir)};
    m.barb2 = {m.base.x + spread * std::sin(dir), m.base.y - spread * std::cos(dir)};
    m.size = a;
    m.made = true;
    return m;
}

LeaderShape leader_shape(const LeaderParams& p, LeaderPoint s, LeaderPoint e)
{
    LeaderShape out;
    out.start = s;
    if (!leader_knee(p, s, e, out.knee, out.far_end)) return out;
    const LeaderPoint k = out.knee, f = out.far_end;
    out.mark = leader_mark(p, s, k, f);
    const LeaderMark& m = out.mark;
    const bool circle = p.mark == kLeaderCircle || p.mark == kLeaderRings;
    if (circle && m.made) {
        out.circles_first = true;
        leader_add_circles(out, p, m.tip, m.size);
        if (leader_same(m.tip, s)) {
            leader_add_line(out, leader_toward(s, k, m.size), k);
            if (p.second_segment == 1) leader_add_line(out, k, f);
        } else if (p.second_segment == 0) {
            // At the far end without a second segment the circles stand
            // at the knee, where the arrows sit.
            leader_add_line(out, s, leader_toward(k, s, m.size));
        } else {
            leader_add_line(out, s, k);
            leader_add_line(out, k, leader_toward(f, k, m.size));
        }
    } else {
        if (p.second_segment == 1) leader_add_line(out, k, f);
        leader_add_line(out, s, k);
        if (m.made && p.mark == kLeaderArrow) {
            leader_add_line(out, m.tip, m.barb1);
            leader_add_line(out, m.tip, m.barb2);
        } else if (m.made && p.mark == kLeaderHalfArrow) {
            // Picks the barb on the same side as a point above S. With S (0, 0) and the knee at
            // (86.6, 50) that point gives -1 and barb1 gives 1, so barb2 is drawn.
            const int s1 = leader_side({s.x, s.y - 100}, s, k);
            const int s2 = leader_side(m.barb1, s, k);
            leader_add_line(out, m.tip, s1 != s2 ? m.barb2 : m.barb1);
        }
    }
    out.placed = leader_in_range(out);
    return out;
}

bool leader_in_range(const LeaderShape& shape)
{
    for (const LeaderLine& l : shape.lines)
        if (!leader_fits(l.a) || !leader_fits(l.b)) return false;
    for (const LeaderCircle& c : shape.circles)
        if (!leader_fits(c.centre) || !leader_fits(c.radius)) return false;
    return leader_fits(shape.start) && leader_fits(shape.knee) && leader_fits(shape.far_end);
}

LeaderTextPlace leader_text_place(const LeaderShape& shape, int second_segment, bool at_knee, double up,
                                  double sideways, double degrees, int align)
{
    const LeaderPoint s = shape.start, k = shape.knee, f = shape.far_end;
    const double v = -up;
    const double h = f.x < k.x ? -sideways : sideways;
    LeaderPoint b = k;
    double d = k.x - s.x;
    if (second_segment == 1) {
        d = f.x - k.x;
        if (!at_knee) b = f;
    }
    const double a = degrees * kLeaderPi / 180;
    LeaderTextPlace out;
    // Both offsets turn with the text: at 90 degrees, up 5 and sideways 8 move a base of (200, 50)
    // to (195, 42).
    out.at = {b.x + h * std::cos(a) + v * std::sin(a), b.y + v * std::cos(a) - h * std::sin(a)};
    out.align = align;
    // Low bits of 1 mark a centred text, which has no side to swap; otherwise 0 becomes 2 and 2
    // becomes 0.
    if ((align & 3) != 1 && d < 0) out.align = align ^ 2;
    return out;
}

}  // namespace laytools
