/*
 * Splits lines and arcs into consecutive pieces and flags the inner ones. The cuts by two lines or
 * by a circle collect the crossings, order them from the primitive's start and classify each piece
 * by its midpoint. The cuts around a cut line instead keep the nearest crossing on either side of
 * it and flag the stretch between. Arc crossings are handled as offsets from the arc's start, so
 * an arc running through 0 sorts like the others, and become absolute angles again at the end. An
 * empty result means that the primitive stays unchanged. No state is kept between calls.
 */
#include "plugins/standard/arccut/break_pieces.h"

#include <algorithm>
#include <cmath>

namespace arccut {

namespace {

constexpr double kPi = 3.14159265358979323846;

double break_pieces_distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }
Point middle(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

double angle_of(Point c, Point p)
{
    // Stored y grows downwards, so it is negated to make angles grow counter-clockwise on screen;
    // break_pieces_on_circle undoes this with its minus sign.
    double a = std::atan2(-(p.y - c.y), p.x - c.x) * 180 / kPi;
    if (a < 0) a += 360;
    return a;
}
Point break_pieces_on_circle(Point c, double r, double degrees)
{
    const double t = degrees * kPi / 180;
    return {c.x + r * std::cos(t), c.y - r * std::sin(t)};
}

// Matching exactly one of the two sides means outer. Crossing base lines therefore give two
// opposite inner wedges, parallel ones the band around the reference point.
bool inner_flag(Point m, const SideLine& l1, const SideLine& l2)
{
    const int t1 = right_left(m, l1.a, l1.b), t2 = right_left(m, l2.a, l2.b);
    return (t1 == l1.side && t2 == l2.side) || (t1 != l1.side && t2 != l2.side);
}

// Points of the line a-b (segment) with the circle, as parameters in (0, 1).
// Worked from the foot of the perpendicular from the centre, so that very
// long lines (the lengthened base lines) keep their precision.
std::vector<double> circle_params(Point a, Point b, Point c, double r)
{
    std::vector<double> t;
    const double l = break_pieces_distance(a, b);
    if (l == 0) return t;
    const double ux = (b.x - a.x) / l, uy = (b.y - a.y) / l;
    const double along = (c.x - a.x) * ux + (c.y - a.y) * uy;  // the foot, from a
    const double off = (c.x - a.x) * uy - (c.y - a.y) * ux;     // the centre's distance from the line
    // Negative when the line misses the circle. At exactly 0 the line touches it, both solutions
    // coincide, and the comparison with t.back() below keeps one.
    const double h2 = r * r - off * off;
    if (h2 < 0) return t;
    const double h = std::sqrt(h2);
    // The smaller parameter comes first, and line_pieces_by_circle relies on that order. For a
    // line from x 100 to 500 through the centre at 300 with r 50, along is 200 and h is 50, giving
    // 0.375 and 0.625, that is x 250 and 350.
    for (double s : {along - h, along + h}) {
        const double v = s / l;
        if (v > 0 && v < 1 && (t.empty() || v != t.back())) t.push_back(v);
    }
    return t;
}

// Spans between consecutive angles (absolute), flagged by the point of the
// circle in the middle of each span.
template <class Flag>
std::vector<ArcSpan> spans_of(const std::vector<double>& angles, Point c, double r, Flag flag)
{
    std::vector<ArcSpan> out;
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const double s = angles[i], e = angles[i + 1];
        // Half the way ahead from s, not the average: for 334.158 to 25.8419 this gives about 360,
        // while the average would be 180, on the opposite side of the circle.
        const double mid = s + ahead_of(e, s) / 2;
        out.push_back({s, e, flag(break_pieces_on_circle(c, r, mid))});
    }
    return out;
}

// The arc's angles relative to its start: a1 0, a2 its sweep (360 for a
// full circle).
double sweep_of_arc(double& a1, double& a2)
{
    // Both angles are changed in the caller. Equal angles count as a full circle and restart at 0,
    // so offsets must be taken from a1 after this call. An arc 300..60 leaves a2 at 420 and
    // returns 120.
    if (a1 == a2 || (a1 == 0 && a2 == 360)) {
        a1 = 0;
        a2 = 360;
    }
    if (a1 > a2) a2 += 360;
    return a2 - a1;
}

}  // namespace

int right_left_within(Point p, Point from, Point to, double tolerance)
{
    const double l = break_pieces_distance(from, to);
    if (l == 0) return -1;
    // The cross product divided by the length is the distance from the endless line, not from the
    // segment. From (0,0) to (10,0), the point (5,3) gives 30 / 10 = 3.
    const double c = (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
    if (std::fabs(c) / l <= tolerance) return 0;
    return c > 0 ? 1 : -1;
}

int segment_cross(Point a, Point b, Point c, Point d, double tolerance, Point& x)
{
    const int s1 = right_left_within(a, c, d, tolerance), s2 = right_left_within(b, c, d, tolerance);
    if (s1 == 0 && s2 == 0) return 2;
    // An end within the tolerance has side 0, which differs from 1 and -1, so a segment that stops
    // just short still counts as crossing. The point x may then lie slightly beyond its end.
    if (s1 == s2) return 0;
    const int s3 = right_left_within(c, a, b, tolerance), s4 = right_left_within(d, a, b, tolerance);
    // Also reached when c-d is so short that both its ends lie within the tolerance of a-b,
    // whatever its direction.
    if (s3 == 0 && s4 == 0) return 2;
    if (s3 == s4) return 0;
    const double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - c.x, vy = d.y - c.y;
    const double cross = ux * vy - uy * vx;
    if (cross == 0) return 2;
    const double t = ((c.x - a.x) * vy - (c.y - a.y) * vx) / cross;
    x = {a.x + t * ux, a.y + t * uy};
    return 1;
}

bool extend_segment(Point& a, Point& b, double e)
{
    const double l = break_pieces_distance(a, b);
    if (l == 0) return false;
    // The direction is taken before either end moves, as a is overwritten first.
    const double ux = (b.x - a.x) / l, uy = (b.y - a.y) / l;
    a = {a.x - e * ux, a.y - e * uy};
    b = {b.x + e * ux, b.y + e * uy};
    return true;
}

std::vector<LinePiece> line_pieces_by_two_lines(Point a, Point b, const SideLine& l1, const SideLine& l2)
{
    std::vector<Point> inner;
    for (const SideLine* l : {&l1, &l2}) {
        Point x;
        const int r = segment_cross(a, b, l->a, l->b, 2, x);
        if (r == 2) return {};
        // Drops crossings at the ends, including those segment_cross reports slightly past them,
        // so that no sliver of 2 units or less is cut off an end.
        if (r == 1 && break_pieces_distance(x, a) > 2 && break_pieces_distance(x, b) > 2) inner.push_back(x);
    }
    if (inner.empty()) return {};
    // The base lines may be met in either order; the pieces have to run from a to b.
    std::sort(inner.begin(), inner.end(), [&](Point p, Point q) { return break_pieces_distance(a, p) < break_pieces_distance(a, q); });
    // Base lines crossing each other on the line give one point.
    if (inner.size() == 2 && break_pieces_distance(inner[0], inner[1]) < 1e-6) inner.pop_back();
    std::vector<Point> points{a};
    points.insert(points.end(), inner.begin(), inner.end());
    points.push_back(b);
    std::vector<LinePiece> out;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        out.push_back({points[i], points[i + 1], inner_flag(middle(points[i], points[i + 1]), l1, l2)});
    return out;
}

std::vector<ArcSpan> arc_pieces_by_two_lines(Point c, double r, double a1, double a2, const SideLine& l1,
                                             const SideLine& l2)
{
    const double sweep = sweep_of_arc(a1, a2);
    const bool full = sweep == 360;
    std::vector<double> rel{0, sweep};
    for (const SideLine* l : {&l1, &l2})
        for (double t : circle_params(l->a, l->b, c, r)) {
            const Point p{l->a.x + t * (l->b.x - l->a.x), l->a.y + t * (l->b.y - l->a.y)};
            // Offset from the arc's start. On an arc 300..60 the crossing at 334.158 becomes
            // 34.158 and lies within the sweep of 120, while 78.463 becomes 138.463 and is dropped
            // below.
            rel.push_back(normalize_angle(angle_of(c, p) - a1));
        }
    if (rel.size() == 2) return {};
    std::sort(rel.begin(), rel.end());
    // Thin close neighbours, the pair ending with the last angle included.
    for (size_t i = 0; i + 1 < rel.size();) {
        const double gap = std::fabs(normalize_angle(rel[i + 1] - rel[i], 180));
        // The gap in degrees is turned into a length along the arc; with r 100, 3 units are about
        // 1.72 degrees.
        if (gap < 0.00001 || gap / 180 * kPi * r < 3) {
            // At the front the later angle goes, so that the start offset 0 survives. Elsewhere
            // the earlier one goes, so a crossing just before the arc's end gives way to the end.
            rel.erase(rel.begin() + static_cast<long>(i == 0 ? 1 : i));
            continue;
        }
        ++i;
    }
    size_t keep = 0;
    while (keep < rel.size() && !(rel[keep] > sweep + 0.0001)) ++keep;
    rel.resize(keep);
    if (rel.size() <= 2) return {};
    std::vector<double> angles;
    for (double v : rel) angles.push_back(normalize_angle(v + a1));
    // The join below looks for an end of exactly 360, which normalising may have folded to 0.
    if (full) angles.back() = 360;
    std::vector<ArcSpan> out = spans_of(angles, c, r, [&](Point m) { return inner_flag(m, l1, l2); });
    // A full circle is opened at 0 only for the calculation. Pieces 0..78.463 and 281.537..360
    // with the same flag become one piece, 281.537..78.463.
    if (full && out.size() > 1 && out.front().start == 0 && out.back().end == 360 &&
        out.front().inner == out.back().inner) {
        out.front().start = out.back().start;
        out.pop_back();
    }
    return out;
}

std::vector<LinePiece> line_pieces_by_circle(Point a, Point b, Point centre, double radius)
{
    const std::vector<double> t = circle_params(a, b, centre, radius);
    if (t.empty()) return {};
    std::vector<Point> points{a};
    for (double v : t) points.push_back({a.x + v * (b.x - a.x), a.y + v * (b.y - a.y)});
    points.push_back(b);
    std::vector<LinePiece> out;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Point m = middle(points[i], points[i + 1]);
        out.push_back({points[i], points[i + 1], break_pieces_distance(m, centre) < radius});
    }
    return out;
}

bool angle_on_arc(double angle, double s, double e, double slack)
{
    if (s == e || (s == 0 && e == 360)) return true;
    double sweep = e - s;
    // An arc through 0 has its end below its start: 350..10 gives -340, hence a sweep of 20.
    if (sweep < 0) sweep += 360;
    return ahead_of(normalize_angle(angle), normalize_angle(s)) <= sweep + slack;
}

std::vector<double> circle_arc_angles(Point c, double r, Point c2, double r2, double s2, double e2)
{
    std::vector<double> out;
    const double d = break_pieces_distance(c, c2);
    if (d == 0 || d > r + r2 || d < std::fabs(r - r2)) return out;
    // Distance from c, towards c2, of the chord joining the two crossings; h is half that chord.
    // Two circles of r 100 whose centres are 100 apart give a = 50 and h about 86.6, so 60 and 300
    // degrees when c2 lies to the right.
    const double a = (r * r - r2 * r2 + d * d) / (2 * d);
    // Rounding at a point of contact can make the difference slightly negative, and the root would
    // then be NaN.
    const double h = std::sqrt(std::max(0.0, r * r - a * a));
    const Point m{c.x + a * (c2.x - c.x) / d, c.y + a * (c2.y - c.y) / d};
    for (double sgn : {1.0, -1.0}) {
        const Point p{m.x + sgn * h * (c2.y - c.y) / d, m.y - sgn * h * (c2.x - c.x) / d};
        if (angle_on_arc(angle_of(c2, p), s2, e2, 1e-7)) out.push_back(angle_of(c, p));
        if (h == 0) break;
    }
    return out;
}

std::vector<double> circle_segment_angles(Point c, double r, Point a, Point b, double tolerance)
{
    std::vector<double> out;
    // The segment lengthened by the tolerance at both ends.
    Point ea = a, eb = b;
    // circle_params leaves out the exact ends, so without the lengthening a segment that ends on
    // the circle would give no crossing there.
    if (!extend_segment(ea, eb, tolerance)) return out;
    for (double t : circle_params(ea, eb, c, r))
        out.push_back(angle_of(c, {ea.x + t * (eb.x - ea.x), ea.y + t * (eb.y - ea.y)}));
    return out;
}

std::vector<ArcSpan> arc_pieces_by_circle(Point c, double r, double a1, double a2, Point centre, double radius)
{
    // Coinciding circles have no single crossing points; the comparison is exact.
    if (c.x == centre.x && c.y == centre.y && r == radius) return {};
    const double sweep = sweep_of_arc(a1, a2);
    std::vector<double> rel{0, sweep};
    for (double v : circle_arc_angles(c, r, centre, radius, 0, 360)) {
        const double o = normalize_angle(v - a1);
        // Crossings exactly at the arc's ends split nothing and would only add empty spans.
        if (o > 0 && o < sweep) rel.push_back(o);
    }
    if (rel.size() == 2) return {};
    std::sort(rel.begin(), rel.end());
    std::vector<double> angles;
    for (double v : rel) angles.push_back(normalize_angle(v + a1));
    if (sweep == 360) angles.back() = 360;
    std::vector<ArcSpan> out =
        spans_of(angles, c, r, [&](Point m) { return break_pieces_distance(m, centre) < radius; });
    if (sweep == 360 && out.size() > 1 && out.front().inner == out.back().inner) {
        out.front().start = out.back().start;
        out.pop_back();
    }
    return out;
}

std::vector<LinePiece> line_pieces_around(Point a, Point b, Point k1, Point k2, const std::vector<Point>& crossings)
{
    Point x0;
    // A target the cut line does not cross stays as it is.
    if (segment_cross(a, b, k1, k2, 2, x0) != 1) return {};
    const int side_a = right_left(a, k1, k2);
    Point ya = a, yb = b;
    // Starting from the distances of the ends makes a crossing beyond an end lose to it, and ya or
    // yb then stays at that end.
    double da = break_pieces_distance(a, x0), db = break_pieces_distance(b, x0);
    for (Point y : crossings) {
        const double d = break_pieces_distance(y, x0);
        if (right_left(y, k1, k2) == side_a) {
            if (d < da) da = d, ya = y;
        } else if (d < db) {
            db = d, yb = y;
        }
    }
    // A side without a crossing, or with one within 1 unit of the end, is not split, and the inner
    // piece reaches that end.
    const bool with_a = break_pieces_distance(a, ya) > 1, with_b = break_pieces_distance(b, yb) > 1;
    if (!with_a && !with_b) return {};
    std::vector<LinePiece> out;
    if (with_a && with_b) {
        out = {{a, ya, false}, {ya, yb, true}, {yb, b, false}};
    } else if (with_a) {
        out = {{a, ya, false}, {ya, b, true}};
    } else {
        out = {{a, yb, true}, {yb, b, false}};
    }
    return out;
}

std::vector<ArcSpan> arc_pieces_around(double r, double a1, double a2, double c, const std::vector<double>& crossings)
{
    const double sweep = sweep_of_arc(a1, a2);
    const bool full = sweep == 360;
    // Room from the cut angle back to the start and ahead to the end. For 0..180 cut at 90 both
    // are 90; crossings at 45 and 120 lower them to 45 and 30, while 300 is 150 back and 210 ahead
    // and changes nothing.
    const double f0 = full ? 360 : ahead_of(c, a1), g0 = full ? 360 : ahead_of(normalize_angle(a2), c);
    double f = f0, g = g0;
    for (double y : crossings) {
        const double back = ahead_of(c, y), ahead = ahead_of(y, c);
        // Another primitive crossing at the cut angle itself is skipped, since it would shrink the
        // inner piece to nothing on that side.
        if (back > 1e-9 && back < f) f = back;
        if (ahead > 1e-9 && ahead < g) g = ahead;
    }
    const double from = normalize_angle(c - f), to = normalize_angle(c + g);
    if (full) {
        // One crossing alone lowers both distances to the same point.
        if (!(f < 360 && g < 360) || std::fabs(f + g - 360) < 1e-9) return {};
        return {{from, to, true}, {to, from, false}};
    }
    if (f == f0 && g == g0) return {};
    auto short_piece = [&](double s, double e) {
        const double d = ahead_of(e, s);
        return d < 0.00001 || d / 180 * kPi * r < 3;
    };
    // An outer piece under 3 units joins the inner one. If both are that short, the inner piece
    // would be the whole arc, so nothing is split.
    const bool short_a = short_piece(a1, from), short_b = short_piece(to, normalize_angle(a2));
    if (short_a && short_b) return {};
    std::vector<ArcSpan> out;
    if (!short_a) out.push_back({a1, from, false});
    out.push_back({short_a ? a1 : from, short_b ? normalize_angle(a2) : to, true});
    if (!short_b) out.push_back({to, normalize_angle(a2), false});
    return out;
}

}  // namespace arccut
