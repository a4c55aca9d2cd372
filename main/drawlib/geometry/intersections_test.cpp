#include "main/drawlib/geometry/intersections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---- an independent model: parametric lines and circles ----

struct Pt {
    double x, y;
};

// Crossing parameters of P(t) = a + t (b - a) with Q(u) = c + u (d - c);
// false when parallel.
bool solve_lines(Pt a, Pt b, Pt c, Pt d, double* t, double* u)
{
    const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const double den = rx * sy - ry * sx;
    if (den == 0.0) return false;
    *t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / den;
    *u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / den;
    return true;
}

// Parameters t where the line a + t (b - a) meets the circle, ascending.
std::vector<double> line_circle_params(Pt a, Pt b, Pt c, double r)
{
    const double dx = b.x - a.x, dy = b.y - a.y, fx = a.x - c.x, fy = a.y - c.y;
    const double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - r * r;
    const double disc = B * B - 4 * A * C;
    if (A == 0 || disc < 0) return {};
    if (disc == 0) return {-B / (2 * A)};
    const double s = std::sqrt(disc);
    return {(-B - s) / (2 * A), (-B + s) / (2 * A)};
}

// Library angle convention: y grows downward, angles anticlockwise as seen.
double angle_of(Pt c, Pt p)
{
    double a = std::atan2(-(p.y - c.y), p.x - c.x) * 180 / kPi;
    return a < 0 ? a + 360 : a;
}

// On the arc from s through increasing angles to e (tolerance in degrees).
bool on_arc_model(double s, double e, double a, double tol = 1e-7)
{
    if (s == e || (s == 0 && e == 360)) return true;
    double span = std::fmod(e - s + 720, 360.0);
    if (span == 0) span = 360;
    double off = std::fmod(a - s + 720, 360.0);
    return off <= span + tol || off >= 360 - tol;
}

Pt at_angle(Pt c, double r, double deg)
{
    return {c.x + r * std::cos(deg * kPi / 180), c.y - r * std::sin(deg * kPi / 180)};
}

bool in_rect(Pt p, double x0, double y0, double x1, double y1, double tol = 1e-9)
{
    return p.x >= x0 - tol && p.x <= x1 + tol && p.y >= y0 - tol && p.y <= y1 + tol;
}

// ---- infinite lines and segments ----

TEST(Intersections, CrossLinesTable)
{
    struct Case {
        Pt a, b, c, d;
        bool meets;
    } cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},     // oblique both ways
        {{0, 0}, {0, 5}, {3, 1}, {3, 9}, false},    // two verticals
        {{0, 0}, {4, 0}, {2, -1}, {2, 3}, true},    // horizontal and vertical
        {{0, 0}, {4, 0}, {0, 3}, {9, 3}, false},    // two horizontals
        {{1, 1}, {1, 9}, {0, 0}, {4, 2}, true},     // vertical and oblique
        {{0, 5}, {9, 5}, {0, 0}, {3, 7}, true},     // horizontal and oblique
        {{0, 0}, {3, 1}, {0, 1}, {6, 3}, false},    // parallel oblique
        {{-7, 3}, {5, -2}, {2, 8}, {1, -6}, true},  // general
    };
    for (const auto& k : cases) {
        double x = 0, y = 0, t = 0, u = 0;
        const int r = xtov_cross_lines(k.a.x, k.a.y, k.b.x, k.b.y, k.c.x, k.c.y, k.d.x, k.d.y, &x, &y);
        ASSERT_EQ(r, k.meets ? 1 : 0);
        ASSERT_EQ(solve_lines(k.a, k.b, k.c, k.d, &t, &u), k.meets);
        if (!k.meets) continue;
        EXPECT_NEAR(x, k.a.x + t * (k.b.x - k.a.x), 1e-9);
        EXPECT_NEAR(y, k.a.y + t * (k.b.y - k.a.y), 1e-9);
    }
}

TEST(Intersections, SegmentCrossingAgreesWithParameters)
{
    struct Case {
        Pt a, b, c, d;
        double t1, t2;
    } cases[] = {
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, 0, 0},    // misses by one unit
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, 1, 0},    // reaches with tolerance 1
        {{0, 0}, {2, 0}, {2, -1}, {2, 1}, 0, 0},    // touching end
        {{0, 0}, {2, 0}, {2, 0}, {2, 5}, 0, 0},     // ends touching
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 0, 0}, // plain cross
        {{0, 0}, {10, 10}, {0, 10}, {4, 6}, 0, 0},  // second ends short
        {{0, 0}, {10, 10}, {0, 10}, {4, 6}, 0, 2},  // reached by tolerance 2
        {{0, 0}, {10, 4}, {3, -5}, {6, 9}, 0, 0},
        {{0, 0}, {10, 4}, {3, -5}, {6, 9}, -2, 0},  // a negative tolerance shortens
        {{5, 5}, {5, 5}, {0, 0}, {9, 9}, 0, 0},     // zero length: never
    };
    for (const auto& k : cases) {
        double x = 0, y = 0;
        const int got = xfc_cross_or_not(k.a.x, k.a.y, k.b.x, k.b.y, k.c.x, k.c.y, k.d.x, k.d.y,
                                         &x, &y, k.t1, k.t2);
        double t, u;
        const double l1 = std::hypot(k.b.x - k.a.x, k.b.y - k.a.y);
        const double l2 = std::hypot(k.d.x - k.c.x, k.d.y - k.c.y);
        bool want = l1 > 0 && l2 > 0 && solve_lines(k.a, k.b, k.c, k.d, &t, &u);
        if (want) {
            const double e1 = k.t1 / l1, e2 = k.t2 / l2;
            want = t >= -e1 - 1e-12 && t <= 1 + e1 + 1e-12 && u >= -e2 - 1e-12 && u <= 1 + e2 + 1e-12;
        }
        ASSERT_EQ(got, want ? 1 : 0) << k.a.x << "," << k.a.y << " " << k.c.x << "," << k.c.y;
        if (want) {
            EXPECT_NEAR(x, k.a.x + t * (k.b.x - k.a.x), 1e-9);
            EXPECT_NEAR(y, k.a.y + t * (k.b.y - k.a.y), 1e-9);
        }
    }
}

// ---- circles ----

TEST(Intersections, LineCircleAgreesWithQuadratic)
{
    struct Case {
        Pt a, b, c;
        double r;
    } cases[] = {
        {{-10, 0}, {10, 0}, {0, 0}, 5},   // through the centre
        {{-10, 5}, {10, 5}, {0, 0}, 5},   // tangent
        {{-10, 6}, {10, 6}, {0, 0}, 5},   // misses
        {{3, -9}, {-4, 12}, {1, 2}, 7},   // oblique
        {{2, 2}, {2, 2}, {0, 0}, 5},      // zero-length: no direction
    };
    for (const auto& k : cases) {
        double ax = 0, ay = 0, bx = 0, by = 0;
        const int n = xtov_cross_line_circle(k.c.x, k.c.y, k.r, k.a.x, k.a.y, k.b.x, k.b.y, &ax,
                                             &ay, &bx, &by);
        const auto ts = line_circle_params(k.a, k.b, k.c, k.r);
        ASSERT_EQ(n, static_cast<int>(ts.size()));
        const double px[2] = {ax, bx}, py[2] = {ay, by};
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(px[i], k.a.x + ts[i] * (k.b.x - k.a.x), 1e-9);
            EXPECT_NEAR(py[i], k.a.y + ts[i] * (k.b.y - k.a.y), 1e-9);
        }
    }
}

TEST(Intersections, SegmentCircleKeepsOnlyPointsOnTheSegment)
{
    struct Case {
        Pt a, b;
        int want;
    } cases[] = {
        {{-10, 0}, {10, 0}, 2},  // both
        {{0, 0}, {10, 0}, 1},    // from inside: the second moves to the first pair
        {{5, 0}, {10, 0}, 1},    // touching end on the circle
        {{-1, 0}, {1, 0}, 0},    // wholly inside
        {{6, -9}, {6, 9}, 0},    // outside the box of the circle
        {{3, 3}, {3, 3}, 0},     // zero length
    };
    for (const auto& k : cases) {
        double ax = 0, ay = 0, bx = 0, by = 0;
        const int n = xtov_cross_segment_circle(0, 0, 5, k.a.x, k.a.y, k.b.x, k.b.y, &ax, &ay, &bx, &by);
        ASSERT_EQ(n, k.want);
        std::vector<double> ts;
        for (double t : line_circle_params(k.a, k.b, {0, 0}, 5))
            if (t >= 0 && t <= 1) ts.push_back(t);
        ASSERT_EQ(static_cast<int>(ts.size()), n);
        if (n >= 1) {
            EXPECT_NEAR(ax, k.a.x + ts[0] * (k.b.x - k.a.x), 1e-9);
        }
        if (n == 2) {
            EXPECT_NEAR(bx, k.a.x + ts[1] * (k.b.x - k.a.x), 1e-9);
        }
    }
}

TEST(Intersections, TwoCirclesAgreeWithDistances)
{
    struct Case {
        Pt c1;
        double r1;
        Pt c2;
        double r2;
        int want;
    } cases[] = {
        {{0, 0}, 5, {8, 0}, 5, 2},
        {{0, 0}, 5, {10, 0}, 5, 1},  // tangent outside
        {{0, 0}, 5, {3, 0}, 2, 1},   // tangent inside
        {{0, 0}, 5, {11, 0}, 5, 0},
        {{0, 0}, 5, {0, 0}, 3, 0},   // same centre
        {{2, -3}, 7, {-4, 5}, 6, 2},
    };
    for (const auto& k : cases) {
        double x[2], y[2];
        const int n = xtov_cross_circles(k.c1.x, k.c1.y, k.r1, k.c2.x, k.c2.y, k.r2, &x[0], &y[0], &x[1], &y[1]);
        ASSERT_EQ(n, k.want);
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(std::hypot(x[i] - k.c1.x, y[i] - k.c1.y), k.r1, 1e-9);
            EXPECT_NEAR(std::hypot(x[i] - k.c2.x, y[i] - k.c2.y), k.r2, 1e-9);
        }
    }
}

TEST(Intersections, NearCrossingPrefersTheSecondOnATie)
{
    double px = 4, py = 1, ox = 0, oy = 0;
    ASSERT_EQ(xtov_near_cross_line_circle(-10, 0, 10, 0, 0, 0, 5, &px, &py, &ox, &oy), 1);
    EXPECT_DOUBLE_EQ(px, 5);
    EXPECT_DOUBLE_EQ(ox, -5);
    px = 0, py = 3;
    ASSERT_EQ(xtov_near_cross_line_circle(-10, 0, 10, 0, 0, 0, 5, &px, &py, nullptr, nullptr), 1);
    EXPECT_DOUBLE_EQ(px, 5);
    px = 0, py = 0;
    EXPECT_EQ(xtov_near_cross_line_circle(-10, 9, 10, 9, 0, 0, 5, &px, &py, nullptr, nullptr), 0);
}

// ---- arcs ----

struct ArcCase {
    Pt a, b;           // segment
    Pt c;              // arc centre
    double r, s, e;    // radius, start, end
};

TEST(Intersections, LineArcKeepsCrossingsOnTheArcAcrossTheSeam)
{
    const ArcCase cases[] = {
        {{-20, 0}, {20, 0}, {0, 0}, 10, 0, 360},     // full circle: both
        {{-20, 0}, {20, 0}, {0, 0}, 10, 300, 60},    // across 0/360: only the point at 0
        {{-20, 0}, {20, 0}, {0, 0}, 10, 300, 420},   // the same arc stored past 360
        {{-20, 0}, {20, 0}, {0, 0}, 10, 90, 270},    // only the point at 180
        {{-20, 0}, {20, 0}, {0, 0}, 10, 10, 170},    // neither
        {{0, -20}, {0, 20}, {0, 0}, 10, 0, 180},     // 90 is at (0, -10)
        {{-20, 10}, {20, 10}, {0, 0}, 10, 180, 360}, // tangent at 270
        {{-5, 0}, {5, 0}, {0, 0}, 10, 0, 360},       // segment inside the circle
        {{10, 0}, {20, 0}, {0, 0}, 10, 0, 90},       // segment touching the arc's start
    };
    for (const auto& k : cases) {
        double xs[2], ys[2];
        const int n = xcf_cross_line_arc(k.a.x, k.a.y, k.b.x, k.b.y, k.c.x, k.c.y, k.r, k.s, k.e, xs, ys, 0.0);
        std::vector<Pt> want;
        for (double t : line_circle_params(k.a, k.b, k.c, k.r)) {
            const Pt p{k.a.x + t * (k.b.x - k.a.x), k.a.y + t * (k.b.y - k.a.y)};
            if (t >= -1e-12 && t <= 1 + 1e-12 && on_arc_model(k.s, k.e, angle_of(k.c, p))) want.push_back(p);
        }
        ASSERT_EQ(n, static_cast<int>(want.size())) << k.s << ".." << k.e;
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(xs[i], want[static_cast<size_t>(i)].x, 1e-9);
            EXPECT_NEAR(ys[i], want[static_cast<size_t>(i)].y, 1e-9);
        }
    }
}

TEST(Intersections, ArcArcKeepsCrossingsOnBothArcs)
{
    // Circles of radius 10 about (0, 0) and (10, 0) meet at angles 60 and
    // 300 of the first (and 120 and 240 of the second).
    struct Case {
        double s1, e1, s2, e2;
        int want;
    } cases[] = {
        {0, 360, 0, 360, 2},
        {0, 90, 0, 360, 1},
        {270, 90, 90, 270, 2},   // across the seam on the first arc
        {270, 90, 90, 180, 1},
        {100, 200, 0, 360, 0},
    };
    for (const auto& k : cases) {
        double xs[2], ys[2];
        const int n = xcf_cross_arc_arc(0, 0, 10, k.s1, k.e1, 10, 0, 10, k.s2, k.e2, xs, ys, 0.0);
        ASSERT_EQ(n, k.want) << k.s1 << ".." << k.e1 << " / " << k.s2 << ".." << k.e2;
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(on_arc_model(k.s1, k.e1, angle_of({0, 0}, {xs[i], ys[i]}), 1e-6));
            EXPECT_TRUE(on_arc_model(k.s2, k.e2, angle_of({10, 0}, {xs[i], ys[i]}), 1e-6));
        }
    }
}

TEST(Intersections, AngleHelpers)
{
    EXPECT_DOUBLE_EQ(xtov_angle_offset(350, 10, 0), 20);
    EXPECT_DOUBLE_EQ(xtov_angle_offset(0, 360, 0), 360);
    EXPECT_DOUBLE_EQ(xtov_angle_offset(10, 5, 10), -5);
    EXPECT_DOUBLE_EQ(xtov_angle_offset(10, 10, 0), 0);
    EXPECT_EQ(xtov_angle_on_arc(350, 10, 0, 0), 1);
    EXPECT_EQ(xtov_angle_on_arc(350, 10, 20, 0), 0);
    EXPECT_EQ(xtov_angle_on_arc(350, 10, 20, 10), 1);
    EXPECT_EQ(xtov_angle_between(350, 10, 0), 1);
    EXPECT_EQ(xtov_angle_between(10, 350, 0), 0);
    EXPECT_EQ(xtov_angle_between(10, 90, 10), 0);  // strictly between
}

// ---- clipping ----

// Independent segment clip (parametric): false when nothing is inside.
bool clip_model(double x0, double y0, double x1, double y1, Pt a, Pt b, Pt* oa, Pt* ob)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy}, q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
    }
    if (t0 > t1) return false;
    *oa = {a.x + t0 * dx, a.y + t0 * dy};
    *ob = {a.x + t1 * dx, a.y + t1 * dy};
    return true;
}

TEST(Clipping, SegmentByRectAgreesWithParametricClip)
{
    const Pt segments[][2] = {
        {{-5, 5}, {15, 5}},     {{2, 2}, {3, 3}},      {{-1, 5}, {5, 11.5}},
        {{10, -3}, {10, 13}},   {{-3, -3}, {13, 13}},  {{-5, 12}, {12, -5}},
        {{-5, 20}, {20, 15}},   {{5, 5}, {5, 5}},      {{15, 15}, {15, 15}},
        {{0, 0}, {10, 10}},     {{-2, 9}, {3, 14}},    {{11, -1}, {-1, 11}},
        {{0, 12}, {12, 0}},     {{-4, 4}, {4, -4}},    {{12, 5}, {20, 5}},
    };
    for (const auto& s : segments) {
        Pt oa{}, ob{};
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const int got = xfc_line_clip_by_rect(0, 0, 10, 10, s[0].x, s[0].y, s[1].x, s[1].y, &x1, &y1, &x2, &y2);
        const bool want = clip_model(0, 0, 10, 10, s[0], s[1], &oa, &ob);
        ASSERT_EQ(got, want ? 1 : 0) << s[0].x << "," << s[0].y << " - " << s[1].x << "," << s[1].y;
        if (!want) continue;
        EXPECT_NEAR(x1, oa.x, 1e-9);
        EXPECT_NEAR(y1, oa.y, 1e-9);
        EXPECT_NEAR(x2, ob.x, 1e-9);
        EXPECT_NEAR(y2, ob.y, 1e-9);
    }
}

TEST(Clipping, CutByRectTellsInsideFromClipped)
{
    double x1, y1, x2, y2;
    EXPECT_EQ(xtov_line_cut_by_rect(0, 0, 10, 10, 2, 2, 3, 3, &x1, &y1, &x2, &y2), 1);
    EXPECT_EQ(xtov_line_cut_by_rect(0, 0, 10, 10, -5, 5, 15, 5, &x1, &y1, &x2, &y2), 2);
    EXPECT_DOUBLE_EQ(x1, 0);
    EXPECT_DOUBLE_EQ(x2, 10);
    EXPECT_EQ(xtov_line_cut_by_rect(0, 0, 10, 10, 11, 0, 12, 10, &x1, &y1, &x2, &y2), 0);
    EXPECT_EQ(xtov_point_outcode(-1, 11, 0, 0, 10, 10), OUTCODE_LEFT | OUTCODE_ABOVE);
    EXPECT_EQ(xtov_point_outcode(10, 0, 0, 0, 10, 10), 0);
}

TEST(Clipping, SegmentByCircleAgreesWithQuadratic)
{
    const Pt segments[][2] = {
        {{-10, 0}, {10, 0}}, {{-1, 0}, {1, 0}}, {{0, 0}, {9, 0}}, {{5, 0}, {9, 0}},
        {{-9, 5}, {9, 5}},   {{3, -8}, {-2, 7}}, {{6, 6}, {8, 8}},
    };
    for (const auto& s : segments) {
        int count = -1, flags[3];
        double xs[4], ys[4];
        const int got = xcf_line_clip_by_circle(0, 0, 5, s[0].x, s[0].y, s[1].x, s[1].y, &count, flags, xs, ys, 0);
        std::vector<double> ts{0};
        for (double t : line_circle_params(s[0], s[1], {0, 0}, 5))
            if (t >= 0 && t <= 1) ts.push_back(t);
        ts.push_back(1);
        if (ts.size() == 2) {
            EXPECT_EQ(got, 0);
            EXPECT_EQ(count, 0);
            continue;
        }
        ASSERT_EQ(got, 1);
        ASSERT_EQ(count, static_cast<int>(ts.size()));
        for (int i = 0; i < count; ++i) {
            const double t = ts[static_cast<size_t>(i)];
            EXPECT_NEAR(xs[i], s[0].x + t * (s[1].x - s[0].x), 1e-9);
            EXPECT_NEAR(ys[i], s[0].y + t * (s[1].y - s[0].y), 1e-9);
        }
        for (int i = 0; i + 1 < count; ++i) {
            const double mx = (xs[i] + xs[i + 1]) / 2, my = (ys[i] + ys[i + 1]) / 2;
            EXPECT_EQ(flags[i], std::hypot(mx, my) < 5 ? 1 : 0);
        }
    }
    // The cutting variant takes a segment wholly inside as one inside piece.
    int count, flags[3];
    double xs[4], ys[4];
    EXPECT_EQ(xtov_line_cut_by_circle(0, 0, 5, -1, 0, 1, 0, &count, flags, xs, ys, 0), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(xtov_line_cut_by_circle(0, 0, 5, -10, 0, 10, 0, &count, flags, xs, ys, 0), 2);
    EXPECT_EQ(xtov_line_cut_by_circle(0, 0, 5, 6, 6, 9, 9, &count, flags, xs, ys, 0), 0);
}

// Checks a piece list of an arc against sampling: the pieces run from the
// start through the sweep, every inner boundary lies on the clip border and
// every piece's flag is what its inner points say.
template <typename Inside>
void expect_pieces(double cx, double cy, double r, double start, double sweep, int count,
                   const int* flags, const double* angles, Inside inside, bool joined)
{
    ASSERT_GE(count, 2);
    for (int p = 0; p + 1 < count; ++p) {
        double a = angles[p], b = angles[p + 1];
        if (b < a) b += 360;  // a joined piece runs through 360
        for (int k = 1; k < 20; ++k) {
            const double t = a + (b - a) * k / 20.0;
            const Pt q = at_angle({cx, cy}, r, t);
            EXPECT_EQ(inside(q) ? 1 : 0, flags[p]) << "piece " << p << " at " << t;
        }
    }
    if (!joined) {
        EXPECT_NEAR(angles[0], start, 1e-9);
        EXPECT_NEAR(angles[count - 1], start + sweep, 1e-9);
    }
}

TEST(Clipping, ArcByRectPiecesAgreeWithSampling)
{
    struct Case {
        double x0, y0, x1, y1, r, s, e;
    } cases[] = {
        {-5, -20, 20, 20, 10, 0, 360},   // the full circle cut at 120 and 240
        {0, -20, 20, 20, 10, 300, 420},  // an arc across 0/360, half inside
        {-20, -20, 20, 20, 10, 30, 200}, // wholly inside
        {-20, -20, 20, 5, 10, 0, 180},   // top edge y = 5 cuts it twice
        {20, 20, 30, 30, 10, 0, 360},    // outside
        {-20, -20, 0, 20, 10, 350, 370}, // small arc about 0, outside
    };
    for (const auto& k : cases) {
        int count = 0, flags[9];
        double angles[10];
        const int any = xfc_arc_clip_by_rect(k.x0, k.y0, k.x1, k.y1, 0, 0, k.r, k.s, k.e, &count, flags, angles);
        auto inside = [&](Pt q) { return in_rect(q, k.x0, k.y0, k.x1, k.y1); };
        const bool joined = k.s == 0 && k.e == 360 && count >= 2 && angles[0] != 0;
        expect_pieces(0, 0, k.r, k.s, xtov_angle_offset(k.s, k.e, 0), count, flags, angles, inside, joined);
        int want_any = 0;
        for (int p = 0; p + 1 < count; ++p) want_any |= flags[p];
        EXPECT_EQ(any, want_any);
    }
    // The documented example: angles 240, 120, 240 and flags 1, 0.
    int count, flags[9];
    double angles[10];
    ASSERT_EQ(xfc_arc_clip_by_rect(-5, -20, 20, 20, 0, 0, 10, 0, 360, &count, flags, angles), 1);
    ASSERT_EQ(count, 3);
    EXPECT_NEAR(angles[0], 240, 1e-9);
    EXPECT_NEAR(angles[1], 120, 1e-9);
    EXPECT_NEAR(angles[2], 240, 1e-9);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
}

TEST(Clipping, CrossingsCloserThanThreeUnitsCountAsOne)
{
    // The corner (c, -c) lies just outside the circle of radius 10: its two
    // edges cross the circle less than 0.1 units apart, and only one of the
    // two crossings is kept.
    const double c = 10 / std::sqrt(2.0) + 0.05;
    int count, flags[9];
    double angles[10];
    ASSERT_EQ(xfc_arc_clip_by_rect(-20, -c, c, 20, 0, 0, 10, 0, 360, &count, flags, angles), 1);
    const double tolerance = 3.0 / 10 / kPi * 180;
    for (int i = 0; i + 1 < count; ++i) {
        double b = angles[i + 1];
        if (b < angles[i]) b += 360;
        EXPECT_GE(b - angles[i], tolerance) << i;
    }
    // 0, 44.8, 134.8, 315.2, 360: three of the four crossings, then the
    // first and last pieces joined across 360.
    EXPECT_EQ(count, 4);
}

TEST(Clipping, ArcByCircleJoinsAcrossTheSeam)
{
    // The full circle of radius 10 about the origin against the circle of
    // radius 5 about (10, 0): one inside piece about angle 0.
    int count, flags[3];
    double angles[4];
    ASSERT_EQ(xfc_arc_clip_by_arc(10, 0, 5, 0, 360, 0, 0, 10, 0, 360, &count, flags, angles), 1);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
    EXPECT_GT(angles[0], 300);
    EXPECT_LT(angles[1], 60);
    EXPECT_NEAR(angles[2], angles[0], 1e-12);
    auto inside = [](Pt q) { return std::hypot(q.x - 10, q.y) <= 5; };
    expect_pieces(0, 0, 10, 0, 360, count, flags, angles, inside, true);

    // Crossings beyond the clip arc's own angles do not cut: the circle
    // stays one piece, and its middle (at 180) lies outside circle 1.
    EXPECT_EQ(xfc_arc_clip_by_arc(10, 0, 5, 0, 10, 0, 0, 10, 0, 360, &count, flags, angles), 0);
    EXPECT_EQ(count, 2);
}

// ---- transform, frames, BASIC singles ----

TEST(DrawingTransform, IdentityTurnAndFrameCorners)
{
    ScopedDrawing d;
    double x, y;
    xtov_transform_point(d.get(), 3, 4, &x, &y);
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 4);
    xtov_rotate_deg(1, 0, 90, &x, &y);
    EXPECT_NEAR(x, 0, 1e-15);
    EXPECT_NEAR(y, -1, 1e-15);  // turned visually anticlockwise (y down)

    // A kind-15 frame at (100, 200), local box (0, 0)-(10, 5), turned 90.
    int32_t* const* w = d->slot_array;
    w[0][0] = (KIND_MULTI << 8) | 1;
    w[3][0] = 100, w[4][0] = 200, w[5][0] = 0, w[6][0] = 0;
    w[0][1] = SLOT_CONTINUATION;
    w[1][1] = 2, w[3][1] = 90000000, w[5][1] = 10, w[6][1] = 5;
    w[0][2] = SLOT_END;
    double xs[6], ys[6];
    xtov_frame_corners(d.get(), 0, xs, ys);
    EXPECT_NEAR(xs[1], 100, 1e-9);
    EXPECT_NEAR(ys[1], 190, 1e-9);
    EXPECT_NEAR(xs[2], 105, 1e-9);
    EXPECT_NEAR(ys[2], 190, 1e-9);
    EXPECT_DOUBLE_EQ(xs[4], xs[0]);
    EXPECT_DOUBLE_EQ(xs[5], 100);
    EXPECT_DOUBLE_EQ(ys[5], 200);
}

TEST(BasicFloat, DocumentedValuesAndRoundTrip)
{
    const unsigned char one[4] = {0, 0, 0, 0x81}, minus_one[4] = {0, 0, 0x80, 0x81};
    const unsigned char zero[4] = {0x12, 0x34, 0x56, 0};
    EXPECT_FLOAT_EQ(xtov_basic_float(one), 1.0f);
    EXPECT_FLOAT_EQ(xtov_basic_float(minus_one), -1.0f);
    EXPECT_FLOAT_EQ(xtov_basic_float(zero), 0.0f);
    for (double v : {1.0, -1.0, 0.001, 12345.678, -3e20, 0.0}) {
        unsigned char b[4];
        xtov_double_to_basic_float(&v, b);
        double back;
        xtov_basic_float_to_double(&back, b);
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-7) << v;
    }
    // Out of the common range the result stays bounded and keeps its sign.
    const double huge = 1e300, tiny = -0.0;
    unsigned char b[4];
    xtov_double_to_basic_float(&huge, b);
    EXPECT_GT(xtov_basic_float(b), 1e38f);
    xtov_double_to_basic_float(&tiny, b);
    EXPECT_EQ(b[3], 0);
    const unsigned char low[4] = {0, 0, 0, 1};
    EXPECT_GE(xtov_basic_float(low), 0.0f);
    EXPECT_LT(xtov_basic_float(low), 1e-30f);
}

// ---- the crossing of two stored primitives ----

TEST(PrimitiveCross, CrossingMustLieOnTheArc)
{
    ScopedDrawing d;
    // Arc of radius 10 about the origin from 270 to 90 (the right half) and
    // the line y = 0 from -20 to 20: its circle meets the line at (-10, 0)
    // and (10, 0), but only (10, 0) lies on the arc.
    const int arc = xtov_en_set(d.get(), 0, 0, 0, 10, 270, 90);
    const int line = xtov_line_set(d.get(), 0, -20, 0, 20, 0);
    double x = -12, y = 0;  // nearer to the crossing that is off the arc
    ASSERT_EQ(xtov_cross_point_by_primitive(d.get(), line, arc, &x, &y, nullptr, nullptr), 1);
    EXPECT_NEAR(x, 10, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);

    // A line meeting only the missing half's circle meets nothing.
    const int other = xtov_line_set(d.get(), 0, -8, -20, -8, 20);
    x = -8, y = 0;
    EXPECT_EQ(xtov_cross_point_by_primitive(d.get(), other, arc, &x, &y, nullptr, nullptr), 0);

    // Two lines cross as infinite lines.
    const int short_line = xtov_line_set(d.get(), 0, 30, 5, 30, 6);
    x = 0, y = 0;
    ASSERT_EQ(xtov_cross_point_by_primitive(d.get(), line, short_line, &x, &y, nullptr, nullptr), 1);
    EXPECT_DOUBLE_EQ(x, 30);
    EXPECT_DOUBLE_EQ(y, 0);

    // Arc and full circle: only the crossing on the arc.  The quarter arc
    // 0..90 about the origin and the circle of radius 10 about (10, 0) meet
    // at (5, -8.66) (60 degrees, on the arc) and (5, 8.66) (300, off it).
    const int quarter = xtov_en_set(d.get(), 0, 0, 0, 10, 0, 90);
    const int circle = xtov_en_set(d.get(), 0, 10, 0, 10, 0, 360);
    double x2 = 123, y2 = 456;
    x = 5, y = 20;  // nearer to the crossing off the arc
    ASSERT_EQ(xtov_cross_point_by_primitive(d.get(), quarter, circle, &x, &y, &x2, &y2), 1);
    EXPECT_NEAR(x, 5, 1e-9);
    EXPECT_NEAR(y, -10 * std::sin(kPi / 3), 1e-9);
    EXPECT_EQ(x2, 123);  // no second crossing on the arc
    // On a full circle both crossings count: the nearer one wins.
    const int whole = xtov_en_set(d.get(), 0, 0, 0, 10, 0, 360);
    x = 5, y = 20;
    ASSERT_EQ(xtov_cross_point_by_primitive(d.get(), whole, circle, &x, &y, &x2, &y2), 1);
    EXPECT_NEAR(y, 10 * std::sin(kPi / 3), 1e-9);
    EXPECT_NEAR(y2, -10 * std::sin(kPi / 3), 1e-9);
}

}  // namespace
