// The leader's geometry alone: knees and far ends, marks, rings, the
// text's place and alignment, and the shapes that cannot be placed.
#include <gtest/gtest.h>

#include <cmath>

#include "plugins/utility/laytools/annotation/leader_geometry.h"

namespace {

using laytools::LeaderParams;
using laytools::LeaderPoint;
using laytools::LeaderShape;

TEST(LeaderGeometry, TheKneeLiesOnTheCutThroughTheEndPoint)
{
    struct Case {
        const char* what;
        int cut;
        LeaderPoint e;
        double kx, ky;
    } cases[] = {
        {"to the right, horizontal cut", 0, {100, 50}, 50 * std::sqrt(3.0), 50},
        {"to the left mirrors the knee", 0, {-100, 50}, -50 * std::sqrt(3.0), 50},
        {"below the start turns downward", 0, {100, -50}, 50 * std::sqrt(3.0), -50},
        {"vertical cut", 1, {100, 50}, 100, 100 / std::sqrt(3.0)},
        {"vertical cut, below", 1, {100, -50}, 100, -100 / std::sqrt(3.0)},
    };
    for (const Case& c : cases) {
        LeaderParams p;
        p.cut_style = c.cut;
        LeaderPoint k, f;
        ASSERT_TRUE(laytools::leader_knee(p, {0, 0}, c.e, k, f)) << c.what;
        EXPECT_NEAR(k.x, c.kx, 1e-9) << c.what;
        EXPECT_NEAR(k.y, c.ky, 1e-9) << c.what;
        EXPECT_EQ(f.x, c.e.x) << c.what;
        EXPECT_EQ(f.y, c.e.y) << c.what;
    }
}

TEST(LeaderGeometry, ASlopeTheCutCannotMeetIsNotPlaced)
{
    LeaderParams flat;
    flat.angle = 0;
    LeaderPoint k, f;
    EXPECT_FALSE(laytools::leader_knee(flat, {0, 0}, {100, 50}, k, f));
    EXPECT_FALSE(laytools::leader_shape(flat, {0, 0}, {100, 50}).placed);
    LeaderParams steep;
    steep.angle = 90;
    steep.cut_style = 1;
    EXPECT_FALSE(laytools::leader_shape(steep, {0, 0}, {100, 50}).placed);
    // The other cuts of the same slopes are sound.
    flat.cut_style = 1;
    EXPECT_TRUE(laytools::leader_shape(flat, {0, 0}, {100, 50}).placed);
    steep.cut_style = 0;
    const LeaderShape up = laytools::leader_shape(steep, {0, 0}, {100, 50});
    ASSERT_TRUE(up.placed);
    EXPECT_NEAR(up.knee.x, 0, 1e-9);
}

TEST(LeaderGeometry, AMeasuredSecondSegmentRunsItsLengthTowardTheEndPoint)
{
    LeaderParams p;
    p.second_segment = 1;
    p.measured = 1;
    p.length = 40;
    const LeaderShape right = laytools::leader_shape(p, {0, 0}, {300, 50});
    ASSERT_TRUE(right.placed);
    EXPECT_NEAR(right.far_end.x - right.knee.x, 40, 1e-9);
    ASSERT_EQ(right.lines.size(), 2u);
    // The second segment first, then the first.
    EXPECT_NEAR(right.lines[0].b.x, right.far_end.x, 1e-9);
    EXPECT_EQ(right.lines[1].a.x, 0);
    const LeaderShape left = laytools::leader_shape(p, {0, 0}, {-300, 50});
    EXPECT_NEAR(left.far_end.x - left.knee.x, -40, 1e-9);
    p.cut_style = 1;
    const LeaderShape up = laytools::leader_shape(p, {0, 0}, {100, 200});
    EXPECT_NEAR(up.far_end.y - up.knee.y, 40, 1e-9);
    EXPECT_EQ(up.far_end.x, 100);
}

TEST(LeaderGeometry, ArrowsAndHalfArrowsSitAtTheirTip)
{
    LeaderParams p;
    p.mark = laytools::kLeaderArrow;
    p.arrow_length = 10;
    p.opening = 45;
    const LeaderShape a = laytools::leader_shape(p, {0, 0}, {100, 50});
    ASSERT_TRUE(a.mark.made);
    ASSERT_EQ(a.lines.size(), 3u);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(a.lines[k].a.x, 0);
        EXPECT_EQ(a.lines[k].a.y, 0);
        // tan 45: the barbs stand as far off the leader as the arrow is long.
        EXPECT_NEAR(std::hypot(a.lines[k].b.x, a.lines[k].b.y), 10 * std::sqrt(2.0), 1e-9);
    }
    p.mark = laytools::kLeaderHalfArrow;
    const LeaderShape h = laytools::leader_shape(p, {0, 0}, {100, 50});
    ASSERT_EQ(h.lines.size(), 2u);
    // The one barb lies on the side of the leader that (S.x, S.y - 100) is on.
    EXPECT_EQ(laytools::leader_side(h.lines[1].b, {0, 0}, h.knee), laytools::leader_side({0, -100}, {0, 0}, h.knee));
    // At the far end without a second segment the arrow sits at the knee.
    p.mark = laytools::kLeaderArrow;
    p.mark_at_far_end = 1;
    const LeaderShape k = laytools::leader_shape(p, {0, 0}, {100, 50});
    EXPECT_NEAR(k.lines[1].a.x, k.knee.x, 1e-9);
    EXPECT_NEAR(k.lines[1].a.y, k.knee.y, 1e-9);
}

TEST(LeaderGeometry, AMarkThatCannotBeMadeLeavesTheSegmentsWhole)
{
    struct Case {
        const char* what;
        int mark;
        double opening, arrow, radius;
    } cases[] = {
        {"arrow, opening 0", 1, 0, 10, 1},
        {"arrow, opening 90", 1, 90, 10, 1},
        {"arrow, length 0", 2, 15, 0, 1},
        {"circle, radius 0", 3, 15, 3, 0},
        {"rings, radius 0", 4, 15, 3, 0},
    };
    for (const Case& c : cases) {
        LeaderParams p;
        p.mark = c.mark;
        p.opening = c.opening;
        p.arrow_length = c.arrow;
        p.radius = c.radius;
        const LeaderShape s = laytools::leader_shape(p, {0, 0}, {100, 50});
        ASSERT_TRUE(s.placed) << c.what;
        EXPECT_FALSE(s.mark.made) << c.what;
        EXPECT_TRUE(s.circles.empty()) << c.what;
        ASSERT_EQ(s.lines.size(), 1u) << c.what;
        EXPECT_EQ(s.lines[0].a.x, 0) << c.what;
        EXPECT_NEAR(s.lines[0].b.x, s.knee.x, 1e-9) << c.what;
    }
    // Circles need no opening angle.
    LeaderParams p;
    p.mark = laytools::kLeaderCircle;
    p.opening = 0;
    p.radius = 5;
    EXPECT_EQ(laytools::leader_shape(p, {0, 0}, {100, 50}).circles.size(), 1u);
}

TEST(LeaderGeometry, RingsShrinkByTheirGapAndTheLeaderStartsOnTheOuterOne)
{
    LeaderParams p;
    p.mark = laytools::kLeaderRings;
    p.radius = 10;
    p.ring_gap = 3;
    p.rings = 3;
    const LeaderShape s = laytools::leader_shape(p, {0, 0}, {100, 50});
    ASSERT_TRUE(s.circles_first);
    ASSERT_EQ(s.circles.size(), 3u);
    EXPECT_EQ(s.circles[0].radius, 10);
    EXPECT_EQ(s.circles[1].radius, 7);
    EXPECT_EQ(s.circles[2].radius, 4);
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_NEAR(std::hypot(s.lines[0].a.x, s.lines[0].a.y), 10, 1e-9);
    // More rings than the radius allows stop before a radius of 0.
    p.rings = 9;
    EXPECT_EQ(laytools::leader_shape(p, {0, 0}, {100, 50}).circles.size(), 4u);
    // At the far end: around F with a second segment, around the knee
    // without one; the segment ends on the circle.
    p.rings = 2;
    p.mark_at_far_end = 1;
    p.second_segment = 1;
    const LeaderShape f = laytools::leader_shape(p, {0, 0}, {200, 50});
    EXPECT_EQ(f.circles[0].centre.x, 200);
    ASSERT_EQ(f.lines.size(), 2u);
    EXPECT_NEAR(f.lines[1].b.x, 190, 1e-9);
    p.second_segment = 0;
    const LeaderShape k = laytools::leader_shape(p, {0, 0}, {200, 50});
    EXPECT_NEAR(k.circles[0].centre.x, k.knee.x, 1e-9);
    ASSERT_EQ(k.lines.size(), 1u);
    EXPECT_NEAR(std::hypot(k.lines[0].b.x - k.knee.x, k.lines[0].b.y - k.knee.y), 10, 1e-9);
}

TEST(LeaderGeometry, TheTextFollowsTheLeaderAndFlipsItsAlignmentRunningLeft)
{
    LeaderParams p;
    p.second_segment = 1;
    const LeaderShape right = laytools::leader_shape(p, {0, 0}, {200, 50});
    const LeaderShape left = laytools::leader_shape(p, {0, 0}, {-200, 50});
    // At the far end, lifted 5 and shifted 8 along the text.
    const auto r = laytools::leader_text_place(right, 1, false, 5, 8, 0, 0);
    EXPECT_NEAR(r.at.x, 208, 1e-9);
    EXPECT_NEAR(r.at.y, 45, 1e-9);
    EXPECT_EQ(r.align, 0);
    const auto l = laytools::leader_text_place(left, 1, false, 5, 8, 0, 0);
    EXPECT_NEAR(l.at.x, -208, 1e-9);
    EXPECT_EQ(l.align, 2);
    // A centred text keeps its alignment; the knee when asked for it.
    const auto c = laytools::leader_text_place(left, 1, true, 0, 0, 0, 5);
    EXPECT_EQ(c.align, 5);
    EXPECT_NEAR(c.at.x, left.knee.x, 1e-9);
    // Turned by 90 degrees the offsets turn with the text.
    const auto t = laytools::leader_text_place(right, 1, false, 5, 8, 90, 0);
    EXPECT_NEAR(t.at.x, 200 - 5, 1e-9);
    EXPECT_NEAR(t.at.y, 50 - 8, 1e-9);
    // Without a second segment the direction is the first segment's.
    LeaderParams q;
    const LeaderShape one = laytools::leader_shape(q, {0, 0}, {-200, 50});
    EXPECT_EQ(laytools::leader_text_place(one, 0, false, 0, 0, 0, 0).align, 2);
}

TEST(LeaderGeometry, CoordinatesOutsideTheStoredRangeAreNotPlaced)
{
    LeaderParams p;
    p.angle = 1e-12;
    EXPECT_FALSE(laytools::leader_shape(p, {0, 0}, {100, 50}).placed);
    LeaderParams q;
    q.second_segment = 1;
    q.measured = 1;
    q.length = 1e300;
    EXPECT_FALSE(laytools::leader_shape(q, {0, 0}, {100, 50}).placed);
}

}  // namespace
