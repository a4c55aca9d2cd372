/*
 * Works out the new ends of lines and arcs from coordinates and angles passed in, with no state
 * kept between calls. Segment work rests on signed cross products: split_segment_by_points orders
 * points through along_class and right_left, and extend_cut_to_line combines side_of_line with
 * infinite_lines_cross. Arc work measures angles forward from a reference angle, so an arc running
 * through 0 degrees needs no case of its own. Refusals come back as false, an empty split or a
 * count of dropped pieces, and the caller has to check them.
 */
#include "plugins/standard/arccut/cut_geometry.h"

#include <cmath>
#include <utility>

namespace arccut {

namespace {

double cut_geometry_distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }
double distance2(Point a, Point b) { return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y); }

// Where a point stands along the segment against the cross lines through P
// and Q: 0 before P, 2 beyond Q, 1 between them (on a cross line included).
int along_class(Point v, Point p, Point q, Point n)
{
    if (right_left(v, p, {p.x + n.x, p.y + n.y}) < 0) return 0;
    if (right_left(v, q, {q.x + n.x, q.y + n.y}) > 0) return 2;
    return 1;
}

// Equal angles give 0 and 0..360 gives 360, so a full circle and an empty arc stay distinct.
double sweep_of(double start, double end)
{
    double d = end - start;
    if (d < 0) d += 360;
    return d;
}

}  // namespace

int right_left(Point p, Point from, Point to)
{
    if (from.x == to.x && from.y == to.y) return -1;
    const double c = (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

SegmentSplit split_segment_by_points(Point a, Point b, Point p, Point q)
{
    SegmentSplit r;
    // Without this return n would be zero, and right_left would answer -1 for every point.
    if (a.x == b.x && a.y == b.y) return r;
    // Perpendicular to A-B, turned so that right_left against a cross line is positive on the B
    // side.
    const Point n{b.y - a.y, -(b.x - a.x)};
    // Puts P nearer A whatever the click order: on 0..100, P 60 and Q 30 are exchanged. The class
    // pairs below rely on it. Pairs not listed (0,0 and 2,2) have both break points beyond the
    // same end and leave the split empty.
    if (right_left(p, q, {q.x + n.x, q.y + n.y}) > 0) std::swap(p, q);
    const int ca = along_class(a, p, q, n);
    const int cb = along_class(b, p, q, n);
    if (ca == 0 && cb == 2) {
        r.keep_first = true;
        r.keep_first_end = p;
        r.keep_second = true;
        r.keep_second_start = q;
        r.removed = true;
        r.removed_from = p;
        r.removed_to = q;
    } else if (ca == 0 && cb == 1) {
        r.keep_first = true;
        r.keep_first_end = p;
        r.removed = true;
        r.removed_from = p;
        r.removed_to = b;
    } else if (ca == 1 && cb == 1) {
        r.removed = true;
        r.removed_from = a;
        r.removed_to = b;
    } else if (ca == 1 && cb == 2) {
        r.keep_second = true;
        r.keep_second_start = q;
        r.removed = true;
        r.removed_from = a;
        r.removed_to = q;
    }
    // Coinciding break points still split the line: at 50 on 0..100 both kept pieces remain and
    // meet there.
    if (p.x == q.x && p.y == q.y) r.removed = false;
    return r;
}

double normalize_angle(double a, double w)
{
    while (a < 0) a += 360;
    while (a > 360) a -= 360;
    // With w 180, 270 becomes -90 while 180 stays; with w 0, 360 stays 360 and is not folded to 0.
    if (a > 360 - w) a -= 360;
    return a;
}

// Adds 360 only once, so the two angles must lie within one turn of each other; 10 from 350 gives
// 20.
double ahead_of(double a, double from)
{
    double d = a - from;
    if (d < 0) d += 360;
    return d;
}

bool extend_cut_line(Point a, Point b, Point p, Point d, Point& start, Point& end)
{
    const double pd = cut_geometry_distance(p, d);
    if (pd == 0) return false;
    // A probe 8 units from P towards D, so the comparison below depends on the direction and not
    // on how far away D was clicked.
    const Point q{p.x + 8 * (d.x - p.x) / pd, p.y + 8 * (d.y - p.y) / pd};
    Point s = a, e = b;
    // From here s is the end farther from P and e the nearer one, so the result may run opposite
    // to A-B. With 0..100, P 30 and D 10, s is 100, the probe at 22 is farther from it than P, and
    // the line becomes 100..30.
    if (cut_geometry_distance(b, p) > cut_geometry_distance(a, p)) std::swap(s, e);
    if (cut_geometry_distance(s, q) < cut_geometry_distance(s, p))
        s = p;
    else
        e = p;
    if (cut_geometry_distance(s, e) < 4) return false;
    start = s;
    end = e;
    return true;
}

bool extend_cut_arc(int32_t start, int32_t end, double c, double d, int32_t& new_start, int32_t& new_end)
{
    new_start = start;
    new_end = end;
    // Rounds to the nearest millionth for angles from 0 up.
    const auto stored = static_cast<int32_t>(std::trunc(c / 0.000001 + 0.5));
    if (ahead_of(d, c) < 180)
        new_end = stored;
    else
        new_start = stored;
    // Measured on the stored integers after rounding. Fewer than five millionths counts as nothing
    // left, and the old angles are put back.
    double sweep = (static_cast<double>(new_end) - new_start) * 0.000001;
    if (sweep < 0) sweep += 360;
    if (sweep > 360) {
        new_start = 0;
        new_end = 360000000;
    } else if (sweep < 0.000005) {
        new_start = start;
        new_end = end;
        return false;
    }
    return true;
}

std::vector<ArcPiece> break_arc(double a1, double a2, double s1, double s2, int* refused)
{
    std::vector<ArcPiece> pieces;
    if (refused != nullptr) *refused = 0;
    const bool full = a1 == 0 && a2 == 360;
    const double sweep = full ? 360 : sweep_of(a1, a2);
    // A break angle outside a partial arc moves onto the nearer end.
    bool clamped[2] = {false, false};
    double* s[2] = {&s1, &s2};
    for (int k = 0; k < 2 && !full; ++k) {
        if (ahead_of(*s[k], a1) <= sweep) continue;
        *s[k] = ahead_of(a1, *s[k]) <= ahead_of(*s[k], a2) ? a1 : a2;
        clamped[k] = true;
    }
    struct Ranked {
        double angle, offset;
        bool clamped;
    };
    Ranked r[3] = {{s1, ahead_of(s1, a1), clamped[0]},
                   {s2, ahead_of(s2, a1), clamped[1]},
                   {a2, full ? 360.0 : sweep, false}};
    // Equal offsets keep the order s1, s2, a2.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int k = 0; k < 2; ++k) {
            if (r[k].offset > r[k + 1].offset) {
                std::swap(r[k], r[k + 1]);
                swapped = true;
            }
        }
    }
    if (full && r[2].angle == 360) {
        // Begins with the arc from the later break angle through 0 to the earlier one and takes
        // the complement if that is under 180. Breaks at 60 and 300 give 300..60, a sweep of 120,
        // so 60..300 is kept.
        double st = r[1].angle, en = r[0].angle;
        const double d = sweep_of(st, en);
        if (d < 180) std::swap(st, en);
        if (d > 359.999999 || d < 0.000001) {
            st = 0;
            en = 360;
        }
        pieces.push_back({st, en});
        return pieces;
    }
    // After sorting, r[0] and r[1] are the break points in arc order and r[2] is the arc's end, so
    // the stretch between the first two drops out.
    const ArcPiece two[2] = {{a1, r[0].angle}, {r[1].angle, r[2].angle}};
    const bool quiet[2] = {r[0].clamped, r[1].clamped};
    for (int k = 0; k < 2; ++k) {
        const double d = sweep_of(two[k].start, two[k].end);
        if (d > 359.999999) {
            pieces.push_back({0, 360});
        } else if (d < 0.000001) {
            // A break point moved onto an end leaves nothing there, which is
            // what the user asked for; a click on the end itself is refused.
            if (!quiet[k] && refused != nullptr) ++*refused;
        } else {
            pieces.push_back(two[k]);
        }
    }
    return pieces;
}

void nearest_ends_merge(Point a1, Point a2, Point b1, Point b2, Point& from, Point& to)
{
    const double d[4] = {cut_geometry_distance(a1, b1), cut_geometry_distance(a1, b2), cut_geometry_distance(a2, b1), cut_geometry_distance(a2, b2)};
    int best = 0;
    for (int k = 1; k < 4; ++k)
        if (d[k] < d[best]) best = k;
    // Index bits name the joined ends: below 2 means a1, even means b1. The opposite ends survive,
    // and a tie goes to the lowest index.
    from = best < 2 ? a2 : a1;
    to = best % 2 == 0 ? b2 : b1;
}

int picked_end(Point a1, Point a2, Point pick) { return cut_geometry_distance(a2, pick) <= cut_geometry_distance(a1, pick) ? 1 : 0; }

bool join_moves_line_end(Point start, Point pick, Point x)
{
    // True when the pick lies between start and X on either axis; checking both covers horizontal
    // and vertical lines, where one product is 0.
    return (start.x - pick.x) * (x.x - pick.x) < 0 || (start.y - pick.y) * (x.y - pick.y) < 0;
}

void join_arc_angles(double s, double e, double v, double pick, double& new_start, double& new_end)
{
    // A circle has no ends to keep, so it is treated as the half circle centred on the join; the
    // pick then selects a quarter. Join 90 and pick 45 give 0..90.
    if (s == e || (s == 0 && e == 360)) {
        s = v - 90;
        e = v + 90;
    }
    const double w = normalize_angle(e - s);
    const double a = normalize_angle(v - s);
    const double c = normalize_angle(pick - s);
    int kind = 0;
    // w is the sweep, a the join and c the pick, all measured from the start. A join beyond the
    // arc extends the end nearer the pick; a join within it keeps the pick's side.
    if (w < a)
        kind = c < w - c ? 3 : 4;
    else
        kind = a > c ? 1 : 2;
    s = normalize_angle(s);
    e = normalize_angle(e);
    v = normalize_angle(v);
    switch (kind) {
    case 1: new_start = s, new_end = v; break;
    case 2: new_start = v, new_end = e; break;
    case 3: new_start = v, new_end = e; break;
    default: new_start = s, new_end = v; break;
    }
}

int side_of_line(Point p, Point c1, Point c2)
{
    const double c = (c2.x - c1.x) * (p.y - c1.y) - (c2.y - c1.y) * (p.x - c1.x);
    return c > 0 ? 1 : (c < 0 ? 2 : 0);
}

bool infinite_lines_cross(Point a1, Point a2, Point b1, Point b2, Point& crossing)
{
    const double ux = a2.x - a1.x, uy = a2.y - a1.y, vx = b2.x - b1.x, vy = b2.y - b1.y;
    const double cross = ux * vy - uy * vx;
    if (std::fabs(cross) < 1) return false;
    // t is not limited to 0..1, so the crossing may lie beyond either segment, which extensions
    // need.
    const double t = ((b1.x - a1.x) * vy - (b1.y - a1.y) * vx) / cross;
    crossing = {a1.x + t * ux, a1.y + t * uy};
    return true;
}

bool extend_cut_to_line(Point a, Point b, Point d, Point c1, Point c2, ExtendCut& out)
{
    const int sa = side_of_line(a, c1, c2), sb = side_of_line(b, c1, c2), sd = side_of_line(d, c1, c2);
    if (sa == 0 || sb == 0) return false;
    Point i;
    if (!infinite_lines_cross(a, b, c1, c2, i)) return false;
    Point k = a, m = b;
    if (sa == sb) {
        double da = distance2(i, a), db = distance2(i, b);
        // With the line wholly on one side, the end nearer the crossing moves, unless D is on that
        // same side; exchanging the distances then makes the farther end move.
        if (sa == sd) std::swap(da, db);
        if (db < da) {
            k = a, m = b;
        } else {
            k = b, m = a;
        }
    } else if (sa == sd) {
        k = b, m = a;
    } else if (sb == sd) {
        k = a, m = b;
    }
    out.crossing = i;
    out.kept = k;
    out.other = m;
    out.cut = sa != sb;
    return true;
}

}  // namespace arccut
