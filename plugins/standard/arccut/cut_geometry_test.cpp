// The arithmetic of the cut, break, unify and join commands.
#include "plugins/standard/arccut/cut_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

using arccut::Point;

std::string cut_geometry_text(Point p)
{
    char b[64];
    std::snprintf(b, sizeof b, "(%g,%g)", p.x, p.y);
    return b;
}

std::string split_text(const arccut::SegmentSplit& s)
{
    std::string r;
    if (s.keep_first) r += "first..." + cut_geometry_text(s.keep_first_end) + " ";
    if (s.keep_second) r += cut_geometry_text(s.keep_second_start) + "...second ";
    if (s.removed) r += "removed " + cut_geometry_text(s.removed_from) + "-" + cut_geometry_text(s.removed_to);
    return r;
}

// A = (0,0), B = (100,0); P and Q in every order against A and B.
TEST(SegmentSplit, EveryOrderOfTheBreakPointsAgainstTheEnds)
{
    const Point a{0, 0}, b{100, 0};
    struct Case {
        double p, q;
        const char* expected;
    } cases[] = {
        {30, 60, "first...(30,0) (60,0)...second removed (30,0)-(60,0)"},
        {60, 30, "first...(30,0) (60,0)...second removed (30,0)-(60,0)"},  // clicks reversed
        {30, 150, "first...(30,0) removed (30,0)-(100,0)"},                // Q beyond B
        {-20, 60, "(60,0)...second removed (0,0)-(60,0)"},                 // P beyond A
        {-20, 150, "removed (0,0)-(100,0)"},                               // the whole line
        {50, 50, "first...(50,0) (50,0)...second "},                       // equal: split, nothing removed
        {120, 150, ""},                                                    // both beyond B
        {-50, -20, ""},                                                    // both beyond A
        {0, 40, "(40,0)...second removed (0,0)-(40,0)"},                   // P on A
        {40, 100, "first...(40,0) removed (40,0)-(100,0)"},                // Q on B
    };
    for (const Case& c : cases) {
        const arccut::SegmentSplit s = arccut::split_segment_by_points(a, b, {c.p, 0}, {c.q, 0});
        EXPECT_EQ(split_text(s), c.expected) << c.p << " " << c.q;
        EXPECT_EQ(s.any(), std::string(c.expected) != "");
    }
    // A slanted, reversed segment orders along itself.
    const arccut::SegmentSplit s = arccut::split_segment_by_points({100, 100}, {0, 0}, {20, 20}, {70, 70});
    EXPECT_EQ(split_text(s), "first...(70,70) (20,20)...second removed (70,70)-(20,20)");
    EXPECT_FALSE(arccut::split_segment_by_points({5, 5}, {5, 5}, {1, 1}, {2, 2}).any());
}

TEST(ExtendCut, LineTable)
{
    const Point a{0, 0}, b{100, 0};
    struct Case {
        double p, d;
        bool ok;
        const char* start;
        const char* end;
    } cases[] = {
        {30, 10, true, "(100,0)", "(30,0)"},    // towards the first point: up to the cut goes
        {30, 60, true, "(30,0)", "(0,0)"},      // towards the far end: the rest goes
        {150, 200, true, "(0,0)", "(150,0)"},   // beyond the second end, further on: extended
        {150, 120, true, "(150,0)", "(100,0)"}, // pointing back: the nearer end to the cut
        {98, 90, false, "", ""},                // 2 units left
        {30, 30, false, "", ""},                // no direction
    };
    for (const Case& c : cases) {
        Point s, e;
        ASSERT_EQ(arccut::extend_cut_line(a, b, {c.p, 0}, {c.d, 0}, s, e), c.ok) << c.p << " " << c.d;
        if (!c.ok) continue;
        EXPECT_EQ(cut_geometry_text(s), c.start);
        EXPECT_EQ(cut_geometry_text(e), c.end);
    }
}

TEST(ExtendCut, ArcTable)
{
    struct Case {
        int32_t start, end;
        double c, d;
        bool ok;
        int32_t new_start, new_end;
    } cases[] = {
        {0, 360000000, 90, 120, true, 0, 90000000},           // full circle, direction ahead: 0..c
        {0, 360000000, 90, 60, true, 90000000, 360000000},    // behind: c..360
        {0, 90000000, 120, 130, true, 0, 120000000},          // end extended to c
        {30000000, 90000000, 10, 0, true, 10000000, 90000000},  // start extended back
        {30000000, 90000000, 30, 40, false, 30000000, 90000000},  // nothing would be left
    };
    for (const Case& c : cases) {
        int32_t s = 0, e = 0;
        EXPECT_EQ(arccut::extend_cut_arc(c.start, c.end, c.c, c.d, s, e), c.ok) << c.c << " " << c.d;
        EXPECT_EQ(s, c.new_start);
        EXPECT_EQ(e, c.new_end);
    }
}

std::string pieces(const std::vector<arccut::ArcPiece>& v)
{
    std::string r;
    for (const auto& p : v) {
        char b[64];
        std::snprintf(b, sizeof b, "%g..%g ", p.start, p.end);
        r += b;
    }
    return r;
}

TEST(BreakArc, CirclesKeepTheLongerArcAndArcsTheirEnds)
{
    int refused = -1;
    EXPECT_EQ(pieces(arccut::break_arc(0, 360, 10, 60, &refused)), "60..10 ");
    EXPECT_EQ(pieces(arccut::break_arc(0, 360, 60, 300, &refused)), "60..300 ");
    EXPECT_EQ(pieces(arccut::break_arc(0, 360, 300, 60, &refused)), "60..300 ");
    EXPECT_EQ(pieces(arccut::break_arc(0, 360, 45, 45, &refused)), "0..360 ");
    // Whatever the order of the clicks.
    EXPECT_EQ(pieces(arccut::break_arc(0, 180, 40, 120, &refused)), "0..40 120..180 ");
    EXPECT_EQ(pieces(arccut::break_arc(0, 180, 120, 40, &refused)), "0..40 120..180 ");
    EXPECT_EQ(refused, 0);
    // An arc across 0 degrees.
    EXPECT_EQ(pieces(arccut::break_arc(300, 60, 330, 20, &refused)), "300..330 20..60 ");
    // Break points beyond the arc move onto its ends: no piece runs outside.
    EXPECT_EQ(pieces(arccut::break_arc(0, 90, 60, 150, &refused)), "0..60 ");
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(pieces(arccut::break_arc(0, 90, 350, 30, &refused)), "30..90 ");
    EXPECT_EQ(pieces(arccut::break_arc(0, 90, 100, 120, &refused)), "0..90 ");  // both beyond the end
    // One beyond each end, as for a line: the whole arc goes.
    EXPECT_EQ(pieces(arccut::break_arc(0, 90, 200, 250, &refused)), "");
    // A click right on the start is refused with the warning.
    EXPECT_EQ(pieces(arccut::break_arc(10, 90, 10, 30, &refused)), "30..90 ");
    EXPECT_EQ(refused, 1);
}

TEST(Unify, NearestAndPickedEnds)
{
    Point f, t;
    arccut::nearest_ends_merge({0, 0}, {100, 0}, {110, 0}, {200, 0}, f, t);  // B nearest C
    EXPECT_EQ(cut_geometry_text(f) + cut_geometry_text(t), "(0,0)(200,0)");
    arccut::nearest_ends_merge({100, 0}, {0, 0}, {-10, 0}, {-200, 0}, f, t);  // first line reversed
    EXPECT_EQ(cut_geometry_text(f) + cut_geometry_text(t), "(100,0)(-200,0)");
    EXPECT_EQ(arccut::picked_end({0, 0}, {100, 0}, {50, 5}), 1);  // equal: the end point
    EXPECT_EQ(arccut::picked_end({0, 0}, {100, 0}, {10, 5}), 0);
}

TEST(Join, ArcAnglesByCase)
{
    double s = 0, e = 0;
    // A full circle joined at 90 with the pick at 45: the quarter 0..90.
    arccut::join_arc_angles(0, 360, 90, 45, s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 90);
    arccut::join_arc_angles(0, 360, 90, 135, s, e);
    EXPECT_EQ(s, 90);
    EXPECT_EQ(e, 180);
    // The crossing beyond an arc 0..90: the nearer half to the pick extends.
    arccut::join_arc_angles(0, 90, 120, 80, s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 120);
    arccut::join_arc_angles(0, 90, 330, 10, s, e);
    EXPECT_EQ(s, 330);
    EXPECT_EQ(e, 90);
    EXPECT_FALSE(arccut::join_moves_line_end({0, 0}, {10, 0}, {-5, 0}));  // the start moves
    EXPECT_TRUE(arccut::join_moves_line_end({0, 0}, {10, 0}, {50, 0}));
}

// Random joins: the moved end of a line, and one end of an arc, lands on
// the crossing; the end on the pick's side stays.
TEST(Join, RandomLinesAndArcsEndOnTheCrossing)
{
    std::mt19937 rng(31);
    std::uniform_real_distribution<double> u(-1000, 1000), angle(0, 360);
    for (int n = 0; n < 1000; ++n) {
        // A line through two random points, the crossing X and the pick on it.
        const Point a{u(rng), u(rng)}, b{u(rng), u(rng)};
        const double tx = std::uniform_real_distribution<double>(-0.5, 1.5)(rng);
        const double tp = std::uniform_real_distribution<double>(0.01, 0.99)(rng);
        const Point x{a.x + tx * (b.x - a.x), a.y + tx * (b.y - a.y)};
        const Point pick{a.x + tp * (b.x - a.x), a.y + tp * (b.y - a.y)};
        Point s = a, e = b;
        if (arccut::join_moves_line_end(s, pick, x))
            e = x;
        else
            s = x;
        // The kept end and the pick lie on the same side of X.
        const Point kept = s.x == x.x && s.y == x.y ? e : s;
        EXPECT_GE((kept.x - x.x) * (pick.x - x.x) + (kept.y - x.y) * (pick.y - x.y), 0) << n;

        // An arc (or a circle) and a crossing angle on its circle.
        double start = angle(rng), end = angle(rng);
        if (n % 10 == 0) start = 0, end = 360;
        const double v = angle(rng), p = angle(rng);
        double ns = 0, ne = 0;
        arccut::join_arc_angles(start, end, v, p, ns, ne);
        const double vv = arccut::normalize_angle(v);
        EXPECT_TRUE(std::fabs(ns - vv) < 1e-9 || std::fabs(ne - vv) < 1e-9) << n << " " << start << ".." << end;
    }
}

TEST(ExtendCutToLine, CutsExtendsAndRefuses)
{
    arccut::ExtendCut r;
    // Cutting line x = 50 (downward); the line crosses it; D on the right.
    ASSERT_TRUE(arccut::extend_cut_to_line({0, 10}, {100, 10}, {80, 0}, {50, 0}, {50, 100}, r));
    EXPECT_EQ(cut_geometry_text(r.crossing) + cut_geometry_text(r.kept) + cut_geometry_text(r.other), "(50,10)(0,10)(100,10)");
    EXPECT_TRUE(r.cut);
    // Short of it, D across: the nearer end moves.
    ASSERT_TRUE(arccut::extend_cut_to_line({0, 10}, {30, 10}, {80, 0}, {50, 0}, {50, 100}, r));
    EXPECT_EQ(cut_geometry_text(r.crossing) + cut_geometry_text(r.kept), "(50,10)(0,10)");
    EXPECT_FALSE(r.cut);
    // D on the line's own side: the farther end moves.
    ASSERT_TRUE(arccut::extend_cut_to_line({0, 10}, {30, 10}, {10, 0}, {50, 0}, {50, 100}, r));
    EXPECT_EQ(cut_geometry_text(r.kept), "(30,10)");
    EXPECT_FALSE(arccut::extend_cut_to_line({0, 10}, {50, 10}, {80, 0}, {50, 0}, {50, 100}, r));  // end on it
    EXPECT_FALSE(arccut::extend_cut_to_line({60, 0}, {60, 90}, {80, 0}, {50, 0}, {50, 100}, r));  // parallel
    EXPECT_EQ(arccut::side_of_line({1, 0}, {0, 0}, {0, 10}), 2);
    EXPECT_EQ(arccut::side_of_line({0, 5}, {0, 0}, {0, 10}), 0);
}

TEST(Angles, Normalize)
{
    EXPECT_EQ(arccut::normalize_angle(-30), 330);
    EXPECT_EQ(arccut::normalize_angle(400), 40);
    EXPECT_EQ(arccut::normalize_angle(360), 360);
    EXPECT_EQ(arccut::normalize_angle(270, 180), -90);
    EXPECT_EQ(arccut::normalize_angle(180, 180), 180);
    EXPECT_EQ(arccut::ahead_of(10, 350), 20);
}

}  // namespace
