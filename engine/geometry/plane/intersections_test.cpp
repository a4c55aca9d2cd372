// Intersections of lines, segments, circles, arcs, ellipses and elliptic
// arcs.  Fixed rows check closed forms; the random table checks every pair
// kind against an independent search written here: dense sampling of the
// first curve, bisection on the implicit form of the second.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/ranged_intersections.h"

namespace {

struct P {
    double x, y;
};

double Deg(double rad) { return rad * 180 / M_PI; }
double Rad(double deg) { return deg * M_PI / 180; }

// ---- The independent reference ----

enum class IntersectionsKind { Line, Segment, Circle, Arc, Ellipse, Earc };

// One shape for six kinds, so that any two can be paired without a class for each. At walks along
// a curve by its parameter, F tells which side of a curve a point is on, and InRange tells whether
// a point on the whole curve belongs to the ranged part. Fields that a kind does not use stay 0.
struct Curve {
    IntersectionsKind kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;           // line, segment
    double cx = 0, cy = 0, rx = 0, ry = 0, rot = 0;  // circle and arc: rx = ry = r
    double start = 0, end = 0;                       // arc: polar, elliptic arc: parametric (degrees)

    bool Ranged() const { return kind == IntersectionsKind::Segment || kind == IntersectionsKind::Arc || kind == IntersectionsKind::Earc; }
    // Separates the kinds whose F is a plain algebraic value from those whose F is already a
    // distance.
    bool Elliptic() const { return kind == IntersectionsKind::Ellipse || kind == IntersectionsKind::Earc; }
    // Counterclockwise length in degrees, above 0 and at most 360. From 350 to 10 the remainder is
    // -340, which becomes 20; equal ends give 360, the whole turn.
    double Span() const
    {
        double s = std::fmod(end - start, 360.0);
        if (s <= 0) s += 360;
        return s;
    }
    // Parameter range of the sampler.
    void Range(double* t0, double* t1) const
    {
        // The end may exceed 360 for a range across zero, which At accepts because sine and cosine
        // repeat. A line would get the default 0 to 360, but PairKinds lists lines just as second
        // curves, and those are not sampled.
        switch (kind) {
        case IntersectionsKind::Segment: *t0 = 0, *t1 = 1; break;
        case IntersectionsKind::Arc:
        case IntersectionsKind::Earc: *t0 = start, *t1 = start + Span(); break;
        default: *t0 = 0, *t1 = 360; break;
        }
    }
    P Local(P p) const  // into an ellipse's own frame
    {
        // Moves the centre to the origin and turns by the negative rotation, the inverse of the
        // last step of At.
        const double c = std::cos(Rad(rot)), s = std::sin(Rad(rot));
        const double x = p.x - cx, y = p.y - cy;
        return {c * x + s * y, -s * x + c * y};
    }
    P At(double t) const
    {
        if (kind == IntersectionsKind::Segment || kind == IntersectionsKind::Line) return {x1 + t * (x2 - x1), y1 + t * (y2 - y1)};
        // For a circle or arc rx = ry and rot = 0, so this parameter is the polar angle as well,
        // and one formula serves the four round kinds.
        const double lx = rx * std::cos(Rad(t)), ly = ry * std::sin(Rad(t));
        const double c = std::cos(Rad(rot)), s = std::sin(Rad(rot));
        return {cx + c * lx - s * ly, cy + s * lx + c * ly};
    }
    // Signed implicit value, and the distance to the whole curve.
    double F(P p) const
    {
        // The sign is what the bisection needs. For straight and circular kinds the value is also
        // a true distance; for elliptic kinds it has no unit and is 0 on the curve, -1 at the
        // centre.
        if (kind == IntersectionsKind::Line || kind == IntersectionsKind::Segment) {
            const double dx = x2 - x1, dy = y2 - y1;
            return (dx * (p.y - y1) - dy * (p.x - x1)) / std::hypot(dx, dy);
        }
        if (!Elliptic()) return std::hypot(p.x - cx, p.y - cy) - rx;
        const P l = Local(p);
        return (l.x / rx) * (l.x / rx) + (l.y / ry) * (l.y / ry) - 1;
    }
    double Distance(P p) const
    {
        if (!Elliptic()) return std::fabs(F(p));
        // First-order distance, the implicit value over the length of its gradient, good for
        // points close to the curve. For radii 2 and 1 and the point (2.001, 0), F is 0.00100025
        // and the gradient 1.0005, which gives 0.00099975 for a true 0.001.
        const P l = Local(p);
        const double gx = 2 * l.x / (rx * rx), gy = 2 * l.y / (ry * ry);
        return std::fabs(F(p)) / std::hypot(gx, gy);
    }
    // 1 inside the range, -1 outside, 0 within the margin of an end.
    int InRange(P p) const
    {
        if (kind == IntersectionsKind::Segment) {
            const double dx = x2 - x1, dy = y2 - y1;
            // Projects the point on the segment: 0 at the first end, 1 at the second. The margin
            // is thus a share of the length.
            const double t = ((p.x - x1) * dx + (p.y - y1) * dy) / (dx * dx + dy * dy);
            const double m = 1e-9;
            return (t > m && t < 1 - m) ? 1 : (t < -m || t > 1 + m) ? -1 : 0;
        }
        if (kind != IntersectionsKind::Arc && kind != IntersectionsKind::Earc) return 1;
        double a;
        if (kind == IntersectionsKind::Arc) {
            a = Deg(std::atan2(p.y - cy, p.x - cx));
        } else {
            // Dividing by the radii gives the parametric angle, the one that start and end of an
            // elliptic arc are stated in. The polar angle would differ wherever rx and ry do.
            const P l = Local(p);
            a = Deg(std::atan2(l.y / ry, l.x / rx));
        }
        // Degrees travelled from the start. The 720 keeps the argument of fmod positive, since
        // atan2 can give -180. For the arc 350..10 and a point at -5 degrees, 365 reduces to 5,
        // inside the span of 20.
        const double off = std::fmod(a - start + 720.0, 360.0), span = Span(), m = 1e-4;
        // A whole turn has no ends, so the margin test must not apply at the start angle.
        if (span >= 360) return 1;
        if (off > m && off < span - m) return 1;
        // An offset just below 360 lies directly before the start, so it is left undecided like
        // one just past the end.
        if (off > span + m && off < 360 - m) return -1;
        return 0;
    }
    // Largest coordinate or radius, the measure by which the random test scales its tolerances.
    double Size() const
    {
        if (kind == IntersectionsKind::Line || kind == IntersectionsKind::Segment)
            return std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2)});
        return std::max({std::fabs(cx), std::fabs(cy), std::fabs(rx), std::fabs(ry)});
    }
};

// The curve's numbers, exactly, for a failure message.
std::string Describe(const Curve& c)
{
    // Seventeen significant digits restore a double exactly. Eleven numbers of at most 24
    // characters plus the separators stay below 400.
    char text[400];
    std::snprintf(text, sizeof text, "%.17g %.17g %.17g %.17g | %.17g %.17g %.17g %.17g %.17g | %.17g %.17g", c.x1,
                  c.y1, c.x2, c.y2, c.cx, c.cy, c.rx, c.ry, c.rot, c.start, c.end);
    return text;
}

// Crossings of the first curve (sampled) with the second (its implicit
// form), each with its place in the second curve's range.
struct Crossing {
    P p;
    // The values of InRange: 1 must be found by the tested function, -1 and 0 demand nothing.
    int in_range;
};

// Looks for sign changes of the second curve's F along the first curve. A touch without a change
// of side, or two crossings within one step, go unnoticed, so the list may lack points. That is
// why the caller checks that listed crossings were returned, and not that returned points are
// listed.
std::vector<Crossing> ReferenceCrossings(const Curve& a, const Curve& b)
{
    std::vector<Crossing> found;
    double t0, t1;
    a.Range(&t0, &t1);
    const int n = 3000;
    double prev_t = t0, prev_f = b.F(a.At(t0));
    for (int i = 1; i <= n; ++i) {
        const double t = t0 + (t1 - t0) * i / n;
        const double f = b.F(a.At(t));
        // A value of exactly 0 counts with the positive side, so a sample that falls on a crossing
        // yields one change and not two.
        if ((prev_f < 0) != (f < 0)) {
            double lo = prev_t, hi = t, flo = prev_f;
            for (int k = 0; k < 200 && lo != hi; ++k) {
                const double mid = 0.5 * (lo + hi);
                // The midpoint equals an end once no double lies between them, so the bisection
                // runs to the limit of the number format.
                if (mid == lo || mid == hi) break;
                const double fm = b.F(a.At(mid));
                // The crossing is in the half whose ends differ in sign; flo always belongs to lo,
                // so the two move together.
                if ((fm < 0) == (flo < 0))
                    lo = mid, flo = fm;
                else
                    hi = mid;
            }
            const double root = 0.5 * (lo + hi);
            // Crossings at the very ends of the sampled range may go either way.
            const double margin = a.kind == IntersectionsKind::Segment ? 1e-9 : 1e-4;
            // The margin is in parameter units, a fraction for a segment and degrees for arcs.
            // Near an end of the sampled curve the crossing is marked undecided, whatever the
            // range of the second curve says.
            const bool near_end = a.Ranged() && (root - t0 < margin || t1 - root < margin);
            const P p = a.At(root);
            found.push_back({p, near_end ? 0 : b.InRange(p)});
        }
        prev_t = t;
        prev_f = f;
    }
    return found;
}

// ---- The functions under test, as one shape ----

using IntersectionsPoints = std::vector<P>;
using IntersectionsRunner = std::function<IntersectionsPoints(const Curve&, const Curve&)>;

// Adapts functions with four separate output pointers. After a single point the second pair is
// still uninitialised, so the loop must stop at the returned count.
template <class F>
IntersectionsPoints IntersectionsTwo(F f)
{
    double x[2], y[2];
    const int n = f(&x[0], &y[0], &x[1], &y[1]);
    IntersectionsPoints out;
    for (int i = 0; i < n; ++i) out.push_back({x[i], y[i]});
    return out;
}

// The same for functions that fill two arrays; four entries suffice because two different ellipses
// meet in at most four points.
template <class F>
IntersectionsPoints IntersectionsFour(F f)
{
    double x[4], y[4];
    const int n = f(x, y);
    IntersectionsPoints out;
    for (int i = 0; i < n; ++i) out.push_back({x[i], y[i]});
    return out;
}

// One tested function with the kinds it takes. The first curve is the one the reference search
// samples, so a needs a bounded parameter range. The name becomes part of the test name and must
// be unique, without spaces or punctuation.
struct PairKind {
    const char* name;
    IntersectionsKind a, b;
    int max_points;
    IntersectionsRunner run;
};

// Each run lambda spells out the curve arguments, and the inner generic lambda receives the output
// pointers as a pack and appends them. The position in the list is the test parameter and enters
// the random seed, so inserting a row in the middle gives later rows other placements; appending
// leaves the rest alone.
std::vector<PairKind> PairKinds()
{
    using K = IntersectionsKind;
    using C = const Curve&;
    return {
        {"LineCircle", K::Circle, K::Line, 2,
         [](C a, C b) { return IntersectionsTwo([&](auto... o) { return IntersectLineCircle2D(a.cx, a.cy, a.rx, b.x1, b.y1, b.x2, b.y2, o...); }); }},
        {"Circles", K::Circle, K::Circle, 2,
         [](C a, C b) { return IntersectionsTwo([&](auto... o) { return IntersectCircles2D(a.cx, a.cy, a.rx, b.cx, b.cy, b.rx, o...); }); }},
        {"LineEllipse", K::Ellipse, K::Line, 2,
         [](C a, C b) { return IntersectionsTwo([&](auto... o) { return IntersectLineEllipse2D(a.cx, a.cy, a.rx, a.ry, a.rot, b.x1, b.y1, b.x2, b.y2, o...); }); }},
        {"Ellipses", K::Ellipse, K::Ellipse, 4,
         [](C a, C b) { return IntersectionsFour([&](auto... o) { return IntersectEllipses2D(a.cx, a.cy, a.rx, a.ry, a.rot, b.cx, b.cy, b.rx, b.ry, b.rot, o...); }); }},
        {"CircleSegment", K::Circle, K::Segment, 2,
         [](C a, C b) { return IntersectionsTwo([&](auto... o) { return IntersectCircleSegment2D(a.cx, a.cy, a.rx, b.x1, b.y1, b.x2, b.y2, o...); }); }},
        {"ArcWithLine", K::Arc, K::Line, 2,
         [](C a, C b) { return IntersectionsTwo([&](auto... o) { return IntersectArcWithLine2D(a.cx, a.cy, a.rx, a.start, a.end, b.x1, b.y1, b.x2, b.y2, o...); }); }},
        {"ArcSegment", K::Arc, K::Segment, 2,
         [](C a, C b) { return IntersectionsTwo([&](auto... o) { return IntersectArcSegment2D(a.cx, a.cy, a.rx, a.start, a.end, b.x1, b.y1, b.x2, b.y2, o...); }); }},
        {"Arcs", K::Arc, K::Arc, 2,
         [](C a, C b) { return IntersectionsTwo([&](auto... o) { return IntersectArcs2D(a.cx, a.cy, a.rx, a.start, a.end, b.cx, b.cy, b.rx, b.start, b.end, o...); }); }},
        {"CircleArc", K::Circle, K::Arc, 2,
         [](C a, C b) { return IntersectionsTwo([&](auto... o) { return IntersectCircleArc2D(a.cx, a.cy, a.rx, b.cx, b.cy, b.rx, b.start, b.end, o...); }); }},
        {"EllipseSegment", K::Ellipse, K::Segment, 2,
         [](C a, C b) { return IntersectionsTwo([&](auto... o) { return IntersectEllipseSegment2D(a.cx, a.cy, a.rx, a.ry, a.rot, b.x1, b.y1, b.x2, b.y2, o...); }); }},
        {"EarcWithLine", K::Earc, K::Line, 2,
         [](C a, C b) { return IntersectionsTwo([&](auto... o) { return IntersectEarcWithLine2D(a.cx, a.cy, a.rx, a.ry, a.rot, a.start, a.end, b.x1, b.y1, b.x2, b.y2, o...); }); }},
        {"EarcSegment", K::Earc, K::Segment, 2,
         [](C a, C b) { return IntersectionsTwo([&](auto... o) { return IntersectEarcSegment2D(a.cx, a.cy, a.rx, a.ry, a.rot, a.start, a.end, b.x1, b.y1, b.x2, b.y2, o...); }); }},
        {"EllipseCircle", K::Ellipse, K::Circle, 4,
         [](C a, C b) { return IntersectionsFour([&](auto... o) { return IntersectEllipseCircle2D(a.cx, a.cy, a.rx, a.ry, a.rot, b.cx, b.cy, b.rx, o...); }); }},
        {"EllipseArc", K::Ellipse, K::Arc, 4,
         [](C a, C b) { return IntersectionsFour([&](auto... o) { return IntersectEllipseArc2D(a.cx, a.cy, a.rx, a.ry, a.rot, b.cx, b.cy, b.rx, b.start, b.end, o...); }); }},
        {"EllipseEarc", K::Ellipse, K::Earc, 4,
         [](C a, C b) { return IntersectionsFour([&](auto... o) { return IntersectEllipseEarc2D(a.cx, a.cy, a.rx, a.ry, a.rot, b.cx, b.cy, b.rx, b.ry, b.rot, b.start, b.end, o...); }); }},
        {"EarcCircle", K::Earc, K::Circle, 4,
         [](C a, C b) { return IntersectionsFour([&](auto... o) { return IntersectEarcCircle2D(a.cx, a.cy, a.rx, a.ry, a.rot, a.start, a.end, b.cx, b.cy, b.rx, o...); }); }},
        {"EarcArc", K::Earc, K::Arc, 4,
         [](C a, C b) { return IntersectionsFour([&](auto... o) { return IntersectEarcArc2D(a.cx, a.cy, a.rx, a.ry, a.rot, a.start, a.end, b.cx, b.cy, b.rx, b.start, b.end, o...); }); }},
        {"Earcs", K::Earc, K::Earc, 4,
         [](C a, C b) { return IntersectionsFour([&](auto... o) { return IntersectEarcs2D(a.cx, a.cy, a.rx, a.ry, a.rot, a.start, a.end, b.cx, b.cy, b.rx, b.ry, b.rot, b.start, b.end, o...); }); }},
    };
}

Curve RandomCurve(IntersectionsKind kind, double s, std::mt19937& rng)
{
    // Everything scales with s, so the same kinds of configuration occur at each size. Radii start
    // at 0.15 * s, which avoids degenerate circles and ellipses.
    std::uniform_real_distribution<double> coord(-s, s), radius(0.15 * s, s), angle(0, 360);
    Curve c{kind};
    if (kind == IntersectionsKind::Line || kind == IntersectionsKind::Segment) {
        c.x1 = coord(rng), c.y1 = coord(rng), c.x2 = coord(rng), c.y2 = coord(rng);
        return c;
    }
    // Centres stay within 0.6 * s while radii go up to s, so two curves of a pair overlap often
    // enough to cross.
    c.cx = 0.6 * coord(rng), c.cy = 0.6 * coord(rng);
    // Circles and arcs keep equal radii, which F and At rely on; the next line draws a separate ry
    // for elliptic kinds.
    c.rx = c.ry = radius(rng);
    if (kind == IntersectionsKind::Ellipse || kind == IntersectionsKind::Earc) c.ry = radius(rng), c.rot = angle(rng);
    if (kind == IntersectionsKind::Arc || kind == IntersectionsKind::Earc) c.start = angle(rng), c.end = angle(rng);
    return c;
}

// One case per pair kind, so that the shards of the test program share the
// table; QV_SEED changes the placements.
class EveryPairKind : public testing::TestWithParam<int> {};

// Tests both directions. Each returned point must lie on both curves and not clearly outside a
// range, which catches false points; each decided crossing of the reference must be near a
// returned point, which catches missing ones.
TEST_P(EveryPairKind, AgreesWithAnIndependentSearch)
{
    // The index shifts the seed, so the pair kinds draw different curves, and a failing case can
    // be repeated by running its kind alone.
    const int base = std::getenv("QV_SEED") ? std::atoi(std::getenv("QV_SEED")) : 20240611;
    std::mt19937 rng(static_cast<unsigned>(base + 7919 * GetParam()));
    {
        const PairKind kind = PairKinds()[static_cast<std::size_t>(GetParam())];
        int crossings_seen = 0;
        // Sizes from a thousandth to a hundred thousand expose absolute tolerances hidden in a
        // solver: a limit that suits 1.0 is coarse at 1e-3 and too fine at 1e5.
        for (double scale : {1e-3, 1.0, 250.0, 1e5}) {
            for (int n = 0; n < 250; ++n) {
                const Curve a = RandomCurve(kind.a, scale, rng), b = RandomCurve(kind.b, scale, rng);
                // Bounds are relative to the larger curve, since rounding in the coordinates grows
                // with it.
                const double size = std::max(a.Size(), b.Size());
                SCOPED_TRACE(testing::Message() << kind.name << " scale " << scale << " case " << n << "\n  A "
                                                << Describe(a) << "\n  B " << Describe(b));
                const IntersectionsPoints got = kind.run(a, b);
                ASSERT_LE(static_cast<int>(got.size()), kind.max_points);
                for (const P& p : got) {
                    EXPECT_LT(a.Distance(p), 1e-9 * size) << "off the first curve: " << p.x << ", " << p.y;
                    EXPECT_LT(b.Distance(p), 1e-9 * size) << "off the second curve: " << p.x << ", " << p.y;
                    // Accepts 0 as well as 1, because at an end rounding may decide either way.
                    EXPECT_NE(a.InRange(p), -1) << "outside the first range: " << p.x << ", " << p.y;
                    EXPECT_NE(b.InRange(p), -1) << "outside the second range: " << p.x << ", " << p.y;
                }
                for (const Crossing& c : ReferenceCrossings(a, b)) {
                    if (c.in_range != 1) continue;
                    ++crossings_seen;
                    // Stays infinite when no point was returned, so a missed crossing fails
                    // without a separate check of the count.
                    double best = INFINITY;
                    for (const P& p : got) best = std::min(best, std::hypot(p.x - c.p.x, p.y - c.p.y));
                    // Looser than the distance bound above: where two curves cross at a shallow
                    // angle, a tiny offset from either moves the crossing much further along them.
                    EXPECT_LT(best, 1e-7 * size) << "missed crossing " << c.p.x << ", " << c.p.y;
                }
            }
        }
        // Guards against an empty success. If the random curves rarely met, the checks above would
        // pass while testing next to nothing.
        EXPECT_GT(crossings_seen, 20) << kind.name;  // the table meets real crossings
    }
}

// The range takes its size from the table, so a new row is run without a change here.
INSTANTIATE_TEST_SUITE_P(Intersections, EveryPairKind,
                         testing::Range(0, static_cast<int>(PairKinds().size())),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(PairKinds()[static_cast<std::size_t>(info.param)].name);
                         });

// ---- Fixed rows ----

TEST(Intersections, LinesInThePlane)
{
    // -7 is no result of any row, so it shows later whether an output was written.
    double x = -7, y = -7;
    EXPECT_EQ(IntersectLines2D(0, 0, 2, 2, 0, 2, 2, 0, &x, &y, 0, 0), 1);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 1);
    // Meeting beyond an end: written, result -1.
    EXPECT_EQ(IntersectLines2D(0, 0, 1, 0, 3, -1, 3, 1, &x, &y, 0, 0), -1);
    // The crossing is at parameter 3 of the first segment, so it is given although it lies on
    // neither the segment nor its tolerance.
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 0);
    // t = 1.005 with the tolerance 0.01.
    EXPECT_EQ(IntersectLines2D(0, 0, 2, 0, 2.01, -1, 2.01, 1, &x, &y, 1, 0.01), 1);
    EXPECT_EQ(IntersectLines2D(0, 0, 2, 0, 2.01, -1, 2.01, 1, &x, &y, 0, 0.01), -1);
    // Restored because the earlier rows wrote the outputs; the parallel lines must leave them
    // alone.
    x = y = -7;
    EXPECT_EQ(IntersectLines2D(0, 0, 1, 1, 0, 1, 2, 3, &x, &y, 0, 0), 0);
    EXPECT_EQ(x, -7);
}

// One row for each way through the solver: planes that use different projections, the shortcut for
// a shared point, and the exits for skew, parallel and short lines.
TEST(Intersections, LinesInSpace)
{
    double x, y, z;
    struct Case {
        const char* name;
        // Four points of three coordinates; the first two span one line, the last two the other.
        double p[12];
        int expected;
        double at[3];
    } cases[] = {
        {"crossing in a tilted plane", {0, 0, 0, 2, 2, 2, 0, 2, 0, 2, 0, 2}, 1, {1, 1, 1}},
        {"crossing in the yz plane", {5, 0, 0, 5, 2, 2, 5, 2, 0, 5, 0, 2}, 1, {5, 1, 1}},
        {"shared end point", {1, 2, 3, 4, 4, 4, 7, 0, 1, 1, 2, 3}, 1, {1, 2, 3}},
        {"skew", {0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 2, 1}, -1, {0, 0, 0}},
        {"parallel", {0, 0, 0, 1, 1, 0, 0, 1, 0, 2, 3, 0}, 0, {0, 0, 0}},
        {"too short", {0, 0, 0, 1e-5, 0, 0, 0, 1, 0, 0, 2, 0}, -1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const double* p = c.p;
        EXPECT_EQ(IntersectLines3D(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], &x, &y, &z),
                  c.expected)
            << c.name;
        // The point is compared just for a result of 1; the zeros in the other rows are fillers.
        if (c.expected == 1) {
            EXPECT_NEAR(x, c.at[0], 1e-12) << c.name;
            EXPECT_NEAR(y, c.at[1], 1e-12) << c.name;
            EXPECT_NEAR(z, c.at[2], 1e-12) << c.name;
        }
    }
}

TEST(Intersections, CirclesAndLinesFixedRows)
{
    double x1 = -7, y1 = -7, x2 = -7, y2 = -7;
    // Tangent with an exact zero discriminant: one point.
    EXPECT_EQ(IntersectLineCircle2D(0, 0, 1, -1, 1, 1, 1, &x1, &y1, &x2, &y2), 1);
    // Exact comparison works because small whole numbers make the discriminant 4 * 1 - 4 = 0
    // without rounding, and the parameter 2 / 4 = 0.5 leads to x = 0.
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(y1, 1);
    // With one point the second pair must keep its old value.
    EXPECT_EQ(x2, -7);
    // The smaller line parameter first.
    ASSERT_EQ(IntersectLineCircle2D(0, 0, 1, 3, 0, 2, 0, &x1, &y1, &x2, &y2), 2);
    // The line runs towards smaller x, so x = 1 at parameter 2 comes before x = -1 at parameter 4.
    // Order follows the line, not the coordinates.
    EXPECT_DOUBLE_EQ(x1, 1);
    EXPECT_DOUBLE_EQ(x2, -1);

    ASSERT_EQ(IntersectCircles2D(0, 0, 1, 1, 0, 1, &x1, &y1, &x2, &y2), 2);
    EXPECT_DOUBLE_EQ(x1, 0.5);
    EXPECT_DOUBLE_EQ(y1, std::sqrt(3.0) / 2);  // left of the way from the first centre
    EXPECT_DOUBLE_EQ(x2, 0.5);
    EXPECT_DOUBLE_EQ(y2, -std::sqrt(3.0) / 2);
    EXPECT_EQ(IntersectCircles2D(2, 2, 1, 2, 2, 3, &x1, &y1, &x2, &y2), 0);  // equal centres
    // Distance 2 with radii 1 and 1 gives a discriminant of 16 - 16 = 0, again exact.
    EXPECT_EQ(IntersectCircles2D(0, 0, 1, 2, 0, 1, &x1, &y1, &x2, &y2), 1);  // touching
    EXPECT_DOUBLE_EQ(x1, 1);
    EXPECT_EQ(IntersectCircles2D(0, 0, 1, 3, 0, 1, &x1, &y1, &x2, &y2), 0);
}

TEST(Intersections, ArcsAcrossZeroDegrees)
{
    double x1, y1, x2, y2;
    // The unit circle against x = 0.5: (0.5, +-sqrt 3/2) at 60 and 300 degrees.
    EXPECT_EQ(IntersectArcWithLine2D(0, 0, 1, 290, 70, 0.5, -5, 0.5, 5, &x1, &y1, &x2, &y2), 2);
    // The arc 270..30 crosses zero and holds 300 but not 60 degrees, so the lower point remains.
    EXPECT_EQ(IntersectArcWithLine2D(0, 0, 1, 270, 30, 0.5, -5, 0.5, 5, &x1, &y1, &x2, &y2), 1);
    EXPECT_NEAR(y1, -std::sqrt(3.0) / 2, 1e-15);
    // The complementary arc 70..290 lies between the two crossings and holds neither.
    EXPECT_EQ(IntersectArcWithLine2D(0, 0, 1, 70, 290, 0.5, -5, 0.5, 5, &x1, &y1, &x2, &y2), 0);
    // The circles of these arcs meet at 60 and 300 degrees of the first and
    // at 120 and 240 degrees of the second.
    EXPECT_EQ(IntersectArcs2D(0, 0, 1, 290, 90, 1, 0, 1, 90, 270, &x1, &y1, &x2, &y2), 2);
    // Starting at 330 drops the crossing at 300 and keeps the one at 60 degrees.
    EXPECT_EQ(IntersectArcs2D(0, 0, 1, 330, 90, 1, 0, 1, 90, 270, &x1, &y1, &x2, &y2), 1);
    EXPECT_NEAR(y1, std::sqrt(3.0) / 2, 1e-15);
    // The first arc accepts both points, but 130..230 on the second circle excludes 120 and 240; a
    // point has to pass both ranges.
    EXPECT_EQ(IntersectArcs2D(0, 0, 1, 290, 90, 1, 0, 1, 130, 230, &x1, &y1, &x2, &y2), 0);
    EXPECT_EQ(IntersectArcs2D(0, 0, 1, 330, 30, 1, 0, 1, 90, 270, &x1, &y1, &x2, &y2), 0);
    // A segment ending short of the circle.
    EXPECT_EQ(IntersectCircleSegment2D(0, 0, 1, 0, 0, 0.5, 0, &x1, &y1, &x2, &y2), 0);
    EXPECT_EQ(IntersectCircleSegment2D(0, 0, 1, 0, 0, 2, 0, &x1, &y1, &x2, &y2), 1);
    // The full line also meets the circle at x = -1, parameter -0.5, which the segment excludes.
    EXPECT_DOUBLE_EQ(x1, 1);
    // A segment of length zero has no direction and gives no point.
    EXPECT_EQ(IntersectCircleSegment2D(0, 0, 1, 3, 3, 3, 3, &x1, &y1, &x2, &y2), 0);
}

TEST(Intersections, EllipsesFixedRows)
{
    double xs[4], ys[4];
    // By symmetry the crossings have equal absolute coordinates: x * x / 4 + x * x = 1 gives x = 2
    // / sqrt(5).
    const double q = 2 / std::sqrt(5.0);
    ASSERT_EQ(IntersectEllipses2D(0, 0, 2, 1, 0, 0, 0, 2, 1, 90, xs, ys), 4);
    // Absolute values are compared so that the check does not depend on the order of the points.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::fabs(xs[i]), q, 1e-9);
        EXPECT_NEAR(std::fabs(ys[i]), q, 1e-9);
        EXPECT_NEAR(std::fabs(q - 0.894427191), 0, 1e-9);
    }
    // A radius of 0 ends in the caught exception.
    EXPECT_EQ(IntersectEllipses2D(0, 0, 2, 0, 0, 1, 0, 1, 1, 0, xs, ys), 0);
    // A circle goes the same way as an ellipse here: radius 0 gives no points.
    EXPECT_EQ(IntersectEllipseCircle2D(0, 0, 2, 1, 0, 1, 0, 0, xs, ys), 0);
    EXPECT_EQ(IntersectEarcs2D(0, 0, 2, 1, 0, 0, 90, 1, 0, 0, 1, 90, 0, 360, xs, ys), 0);
    // Equal start and end angles of an elliptic arc are the whole ellipse.
    EXPECT_EQ(IntersectEarcs2D(0, 0, 2, 1, 0, 30, 30, 0, 0, 2, 1, 90, 0, 360, xs, ys), 4);
    // Elliptic arcs filter by parametric angle: the upper half only.
    ASSERT_EQ(IntersectEllipseEarc2D(0, 0, 2, 1, 90, 0, 0, 2, 1, 0, 0, 180, xs, ys), 2);
    // The full ellipses meet at four points, two above and two below the x axis; parametric angles
    // 0 to 180 keep y positive.
    EXPECT_GT(ys[0], 0);
    EXPECT_GT(ys[1], 0);

    // A circle through an ellipse in four points, three of them close
    // together: the roots of the pencil's cubic lie close together as well.
    {
        const double cx = -77.21641921039118, cy = 14.639501416900792, rx = 110.67059926013386,
                     ry = 63.932878265230087, rot = 108.89179804237088;
        const double ccx = 5.182395584442304, ccy = 42.502314095177894, r = 150.92597646105241;
        ASSERT_EQ(IntersectEllipseCircle2D(cx, cy, rx, ry, rot, ccx, ccy, r, xs, ys), 4);
        const double c = std::cos(Rad(rot)), s = std::sin(Rad(rot));
        for (int i = 0; i < 4; ++i) {
            // Takes the point into the ellipse's frame by hand, so the check is independent of the
            // library's own transformation.
            const double lx = c * (xs[i] - cx) + s * (ys[i] - cy), ly = -s * (xs[i] - cx) + c * (ys[i] - cy);
            EXPECT_NEAR(lx * lx / (rx * rx) + ly * ly / (ry * ry), 1, 1e-10);
            EXPECT_NEAR(std::hypot(xs[i] - ccx, ys[i] - ccy), r, 1e-8);
        }
    }

    // The line x = 1 against the ellipse (2, 1) turned by 30 degrees and moved.
    double x1, y1, x2, y2;
    ASSERT_EQ(IntersectLineEllipse2D(5, 5, 2, 1, 30, 6, 0, 6, 10, &x1, &y1, &x2, &y2), 2);
    for (double y : {y1, y2}) {
        // Coordinates relative to the centre (5, 5): the line x = 6 becomes dx = 1, and 30 degrees
        // is pi / 6.
        const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6), dx = 1, dy = y - 5;
        const double lx = c * dx + s * dy, ly = -s * dx + c * dy;
        EXPECT_NEAR(lx * lx / 4 + ly * ly, 1, 1e-12);
    }
    EXPECT_EQ(x1, 6);
}

TEST(Intersections, NormalFeetAndTangentPoints)
{
    double xs[4], ys[4];
    // Inside an ellipse and near its centre there are four feet, the largest number possible, and
    // the array size matches it.
    ASSERT_EQ(NearestPointOnEllipse(0, 0.1, 0, 0, 2, 1, 0, xs, ys), 4);
    int minor_ends = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(xs[i] * xs[i] / 4 + ys[i] * ys[i], 1, 1e-12);
        // Normal (x / 4, y) parallel to the way from (0, 0.1).
        EXPECT_NEAR(xs[i] / 4 * (ys[i] - 0.1) - ys[i] * xs[i], 0, 1e-12);
        if (std::fabs(xs[i]) < 1e-12) ++minor_ends;
        else {
            // Away from x = 0 the condition reduces to y - 0.1 = 4 * y, so y = -0.1 / 3 and x = 2
            // * sqrt(1 - 1 / 900) = 1.998889.
            EXPECT_NEAR(std::fabs(xs[i]), 1.998889, 1e-6);
            EXPECT_NEAR(ys[i], -0.033333, 1e-6);
        }
    }
    // The other two feet are the ends of the minor axis, (0, 1) and (0, -1), whose normals run
    // along the y axis through the point.
    EXPECT_EQ(minor_ends, 2);

    // Points outside ellipses whose cosine and sine quartics have roots
    // close together: the nearest point is among the feet.
    struct Row {
        double px, py, cx, cy, rx, ry, rot;
    } rows[] = {
        {0.93100056472838211, 0.71099742712001213, 0.49779271823058369, -0.43710044292514133, 0.65411070596295173,
         0.652624424792978, 129.20550759809447},
        {0.88955565623975308, 0.43593681205255197, 0.21996247561794036, -0.49043149480785758, 0.12916626119974947,
         0.5081133766005872, 316.66319768002523},
        {-0.82288536979161964, 0.13550206628711026, 0.41642878900912417, -0.20006840537743631, 0.39911268120365917,
         0.41795880747537084, 70.902686722929388},
    };
    for (const Row& w : rows) {
        const int k = NearestPointOnEllipse(w.px, w.py, w.cx, w.cy, w.rx, w.ry, w.rot, xs, ys);
        // The nearest and the farthest point of an ellipse are both feet, so fewer than two would
        // mean a lost root.
        ASSERT_GE(k, 2) << w.px;
        const double c = std::cos(Rad(w.rot)), s = std::sin(Rad(w.rot));
        double got = INFINITY, best = INFINITY;
        for (int i = 0; i < k; ++i) {
            const double lx = c * (xs[i] - w.cx) + s * (ys[i] - w.cy), ly = -s * (xs[i] - w.cx) + c * (ys[i] - w.cy);
            EXPECT_NEAR(lx * lx / (w.rx * w.rx) + ly * ly / (w.ry * w.ry), 1, 1e-10);
            got = std::min(got, std::hypot(xs[i] - w.px, ys[i] - w.py));
        }
        // Reference by brute force. Near the minimum the distance changes with the square of the
        // step, about 6e-5 radians here, so the sampling error stays well below the bound of 1e-7.
        for (int i = 0; i < 100000; ++i) {
            const double t = 2 * M_PI * i / 100000, lx = w.rx * std::cos(t), ly = w.ry * std::sin(t);
            best = std::min(best, std::hypot(w.cx + c * lx - s * ly - w.px, w.cy + s * lx + c * ly - w.py));
        }
        EXPECT_NEAR(got, best, 1e-7) << w.px;
    }
    // From its centre each point of a circle is a foot; the result for this undetermined case is
    // 0.
    EXPECT_EQ(NearestPointOnEllipse(0, 0, 0, 0, 1, 1, 0, xs, ys), 0);  // a circle's centre
    EXPECT_EQ(NearestPointOnEllipse(1, 1, 0, 0, 0, 1, 0, xs, ys), 0);

    // Random ellipses and points at several scales: every foot lies on the
    // ellipse with its normal through the point, and the nearest point of
    // a dense sampling is never nearer than the nearest foot.
    std::mt19937 feet_rng(17);
    for (double scale : {1e-3, 1.0, 250.0, 1e5}) {
        // Radii start at a tenth of the scale, so ellipses can be up to ten times longer than wide
        // without degenerating.
        std::uniform_real_distribution<double> u(-scale, scale), r(0.1 * scale, scale), a(0, 360);
        for (int n = 0; n < 150; ++n) {
            const double cx = 0.5 * u(feet_rng), cy = 0.5 * u(feet_rng), rx = r(feet_rng), ry = r(feet_rng),
                         rot = a(feet_rng), px = u(feet_rng), py = u(feet_rng);
            SCOPED_TRACE(testing::Message() << "scale " << scale << " case " << n);
            const int k = NearestPointOnEllipse(px, py, cx, cy, rx, ry, rot, xs, ys);
            ASSERT_GE(k, 2);
            const double c = std::cos(Rad(rot)), s = std::sin(Rad(rot));
            double got = INFINITY, best = INFINITY;
            for (int i = 0; i < k; ++i) {
                const double lx = c * (xs[i] - cx) + s * (ys[i] - cy), ly = -s * (xs[i] - cx) + c * (ys[i] - cy);
                EXPECT_NEAR(lx * lx / (rx * rx) + ly * ly / (ry * ry), 1, 1e-9);
                const double lpx = c * (px - cx) + s * (py - cy), lpy = -s * (px - cx) + c * (py - cy);
                const double gx = lx / (rx * rx), gy = ly / (ry * ry), dx = lpx - lx, dy = lpy - ly;
                // The cross product is compared with the product of both lengths, which bounds the
                // sine of the angle between normal and connecting line at 1e-8, whatever the
                // scale.
                EXPECT_LE(std::fabs(gx * dy - gy * dx), 1e-8 * std::hypot(gx, gy) * std::hypot(dx, dy) + 1e-300);
                got = std::min(got, std::hypot(xs[i] - px, ys[i] - py));
            }
            for (int i = 0; i < 20000; ++i) {
                const double t = 2 * M_PI * i / 20000, lx = rx * std::cos(t), ly = ry * std::sin(t);
                best = std::min(best, std::hypot(cx + c * lx - s * ly - px, cy + s * lx + c * ly - py));
            }
            // One-sided on purpose: a sampled point may be farther away than the true nearest one,
            // never nearer apart from rounding. A coarser sampling than before is therefore
            // enough.
            EXPECT_LE(got, best + 1e-9 * scale);
        }
    }

    // Tangents from outside touch where (T - P) is along the tangent.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-10, 10), r(0.5, 4), rot(0, 360);
    int seen = 0;
    for (int n = 0; n < 200; ++n) {
        const double px = u(rng), py = u(rng), cx = u(rng), cy = u(rng), rx = r(rng), ry = r(rng), a = rot(rng);
        double x1, y1, x2, y2;
        const int k = TangentPointsEllipse2D(px, py, cx, cy, rx, ry, a, &x1, &y1, &x2, &y2);
        const double c = std::cos(Rad(a)), s = std::sin(Rad(a));
        const double lpx = c * (px - cx) + s * (py - cy), lpy = -s * (px - cx) + c * (py - cy);
        // The implicit form decides independently how many tangents must exist. Exactly one would
        // need a point precisely on the ellipse, which these draws do not produce.
        const bool outside = lpx * lpx / (rx * rx) + lpy * lpy / (ry * ry) > 1;
        EXPECT_EQ(k, outside ? 2 : 0);
        for (int i = 0; i < k; ++i) {
            ++seen;
            const double tx = i ? x2 : x1, ty = i ? y2 : y1;
            const double lx = c * (tx - cx) + s * (ty - cy), ly = -s * (tx - cx) + c * (ty - cy);
            EXPECT_NEAR(lx * lx / (rx * rx) + ly * ly / (ry * ry), 1, 1e-10);
            // The gradient at T is perpendicular to T - P.
            EXPECT_NEAR((lx / (rx * rx)) * (lx - lpx) + (ly / (ry * ry)) * (ly - lpy), 0, 1e-9 * (1 + std::hypot(lpx, lpy)));
        }
    }
    // Makes sure that enough points fell outside for the tangent checks to have run.
    EXPECT_GT(seen, 100);
    double x1, y1, x2, y2;
    // Whole numbers make o = 4 and rx2 * ry2 = 4, so e is exactly 0 and the point touches at
    // itself.
    EXPECT_EQ(TangentPointsEllipseAxes2D(2, 0, 2, 1, &x1, &y1, &x2, &y2), 1);  // on the ellipse
    EXPECT_EQ(x1, 2);
    // At the centre o is 0 and would be the divisor, so the call ends before it is used.
    EXPECT_EQ(TangentPointsEllipseAxes2D(0, 0, 2, 1, &x1, &y1, &x2, &y2), 0);
}

}  // namespace
