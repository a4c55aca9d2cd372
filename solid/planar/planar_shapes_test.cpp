// Shape makers, evenly spaced points, removal of redundant points and
// distances of planar figures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "solid/base/angle_helpers.h"
#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/testing/engine_test_support.h"
#include "solid/testing/wng_test_figures.h"

namespace {

using engine_test::ExpectPoints;
using engine_test::ExpectRaises;
using wng_test::Points;
using wng_test::Polygon;
using wng_test::Rect;

// Checks what the makers store: corner order, the measured direction (1 for counter-clockwise, -1
// for clockwise) and the rounding of coordinates.
TEST(PlanarShapes, SegmentsRectanglesAndPointLists) {
    CWNGDrawing p(0x884);
    p.SetSquere(2, 3, 0, 1);  // the corners in the order given, whatever the signs
    ExpectPoints(&p, {{2, 3}, {0, 3}, {0, 1}, {2, 1}});
    EXPECT_EQ(p.GetDirection(), 1);
    const XY list[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // This list goes up, right and down, which is clockwise, so the measured direction is -1.
    // SetNodes replaces the corners of the rectangle made before.
    p.SetNodes(4, list, 0);
    EXPECT_EQ(p.GetDirection(), -1);
    const XY flat[] = {{0, 0}, {1, 0}, {2, 0}};
    // Three points on one line enclose no area, so the polygon ends up with no points at all. The
    // earlier square is gone too.
    p.SetNodes(3, flat, 1);
    EXPECT_EQ(p.getChld(), nullptr);
    CWNGDrawing line(0x883);
    // Coordinates are rounded to four decimals when a point is added: 0.00004 falls to 0 and
    // 0.00016 rises to 0.0002.
    line.SetSegment(XY{0, 0}, XY{0.00004, 0.00016});
    ExpectPoints(&line, {{0, 0}, {0, 0.0002}});
}

TEST(PlanarShapes, ShapeMakersRefuseOtherKindsBeforeTheyChangeAnything) {
    // An annulus holds rims, not points. The makers must refuse it before they clear anything,
    // which the unchanged count of one rim shows below.
    const std::unique_ptr<CWNGDrawing> a(wng_test::Annulus({Rect(0, 0, 1, 1)}));
    ExpectRaises([&] { a->SetSquere(0, 0, 1, 1); }, SolidText::kCannotMakeVertexBelow);
    ExpectRaises([&] { a->SetCircle(XY{0, 0}, XY{1, 0}, 2, 0); }, SolidText::kCannotMakeVertexBelow);
    EXPECT_EQ(wng_walk::ChildCount(a.get()), 1);
    CWNGDrawing p(0x884);
    ExpectRaises([&] { p.SetCircle(XY{0, 0}, XY{1, 0}, 0, 0); }, SolidText::kDivisionsBelowOne);
    ExpectRaises([&] { p.SetCircle(XY{0, 0}, XY{0, 0}, 1, 0); }, SolidText::kZeroVector);
    // A start vector of length 0.00001 already counts as a zero radius, so the limit is a
    // tolerance and not an exact comparison with 0.
    ExpectRaises([&] { p.SetCrescent(XY{0, 0}, XY{0.00001, 0}, XY{0, 0}, 0.1, 0); }, SolidText::kZeroRadius);
    ExpectRaises([&] { p.SetKobanngata(XY{0, 0}, XY{1, 0}, 0, 1, 0); }, SolidText::kZeroRadius);
    ExpectRaises([&] { p.SetKobanngata(XY{0, 0}, XY{0, 0}, 1, 1, 0); }, SolidText::kZeroCentreDistance);
    ExpectRaises([&] { p.SetKobanngata(XY{0, 0}, XY{1, 0}, 1, 0, 0); }, SolidText::kDivisionsBelowOne);
    EXPECT_EQ(p.getChld(), nullptr);
}

TEST(PlanarShapes, Circles) {
    CWNGDrawing p(0x884);
    // The second argument is the vector from the centre to the first point, and the third the
    // number of divisions per quarter turn. Centre (1, 1) plus (2, 0) gives (3, 1), and one
    // division gives four points in all.
    p.SetCircle(XY{1, 1}, XY{2, 0}, 1, 0);
    ExpectPoints(&p, {{3, 1}, {1, 3}, {-1, 1}, {1, -1}}, 1e-4);
    p.SetCircle(XY{0, 0}, XY{1, 0}, 1, 'A');  // circumscribed square, corners at 45 degrees
    ExpectPoints(&p, {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}, 1e-4);
    // Three divisions for each of the four quarters make 12 points.
    p.SetCircle(XY{0, 0}, XY{1, 0}, 3, 0);
    EXPECT_EQ(wng_walk::ChildCount(&p), 12);
}

TEST(PlanarShapes, ArcsRunCounterClockwiseAndAppend) {
    CWNGDrawing p(0x883);
    // From (1, 0) to (0, -1) counter-clockwise is three quarters of a turn, not the short quarter.
    // The expected count below therefore uses three times half pi.
    p.SetCrescent(XY{0, 0}, XY{1, 0}, XY{0, -1}, 0.01, 0);
    const std::vector<XY> arc = Points(&p);
    const int n = GetArcFrequency(1.0, 3 * 1.57079632675, 0.01, 0);
    // An open arc of n pieces has n + 1 points, since both ends are stored.
    ASSERT_EQ(static_cast<int>(arc.size()), n + 1);
    EXPECT_NEAR(arc.front().x, 1, 1e-12);
    EXPECT_NEAR(arc[1].y, std::sin(3 * 1.57079632675 / n), 1e-4);  // up first: counter-clockwise
    EXPECT_NEAR(arc.back().y, -1, 1e-12);
    // Mode A: inner points on radius + tolerance, ends on the radius.
    CWNGDrawing q(0x883);
    q.SetCrescent(XY{0, 0}, XY{1, 0}, XY{0, 1}, 0.01, 'A');
    const std::vector<XY> outside = Points(&q);
    const int m = GetArcFrequency(1.0, 1.57079632675, 0.01, 'A');
    // Two ends on the radius and m inner points on the enlarged radius make m + 2, one more than
    // the plain mode gives for the same number of pieces.
    ASSERT_EQ(static_cast<int>(outside.size()), m + 2);
    EXPECT_NEAR(XYGetAbsolute(outside[1]), 1.01, 2e-4);
    // Appending: a second arc follows the first.
    q.SetCrescent(XY{0, 0}, XY{0, 1}, XY{-1, 0}, 0.01, 0);
    // The second arc brings all of its own points, so the point (0, 1) where the arcs meet is
    // counted twice.
    EXPECT_EQ(static_cast<int>(Points(&q).size()), m + 2 + GetArcFrequency(1.0, 1.57079632675, 0.01, 0) + 1);
    // A full circle: a multiple of 4 points from centre + v.
    CWNGDrawing c(0x884);
    // A zero end vector asks for the full circle.
    c.SetCrescent(XY{5, 5}, XY{1, 0}, XY{0, 0}, 0.01, 0);
    const std::vector<XY> circle = Points(&c);
    EXPECT_EQ(circle.size() % 4, 0u);
    EXPECT_NEAR(circle.front().x, 6, 1e-12);
    EXPECT_NEAR(circle.front().y, 5, 1e-12);
}

TEST(PlanarShapes, OvalShapes) {
    CWNGDrawing p(0x884);
    // One division per quarter gives each rounded end three points, so the outline has six. It
    // starts below the second centre and runs counter-clockwise.
    p.SetKobanngata(XY{0, 0}, XY{10, 0}, 1, 1, 0);
    ExpectPoints(&p, {{10, -1}, {11, 0}, {10, 1}, {0, 1}, {-1, 0}, {0, -1}}, 1e-4);
    EXPECT_EQ(p.GetDirection(), 1);
    // Measuring the direction anew must confirm the value the maker stored.
    p.SetDirection();
    EXPECT_EQ(p.GetDirection(), 1);
    CWNGDrawing q(0x884);
    q.SetKobanngata(XY{0, 0}, XY{10, 0}, 1, 2, 'A');
    EXPECT_EQ(wng_walk::ChildCount(&q), 8);
    // In p each end is only a triangle of area 1, so its area is 20 + 1 + 1 = 22. Mode A with
    // finer ends must exceed that.
    EXPECT_GT(q.GetArea(), p.GetArea());
}

TEST(PlanarShapes, EvenlySpacedPoints) {
    CWNGDrawing line(0x883);
    line.SetSegment(XY{0, 0}, XY{1, 0});
    // A pitch of 0.3 on a length of 1 gives three equal pieces of 0.3333, so the real spacing can
    // be a little wider than the pitch asked for. Both ends are kept.
    const std::unique_ptr<CWNGDrawing> pts(line.MakePoints(0.3));
    ASSERT_TRUE(pts);
    EXPECT_EQ(pts->getFoundation(), 0x882);
    ExpectPoints(pts.get(), {{0, 0}, {0.3333, 0}, {0.6667, 0}, {1, 0}});
    EXPECT_EQ(line.MakePoints(0.0), nullptr);
    const std::unique_ptr<CWNGDrawing> group(new CWNGDrawing(0x886));
    Polygon(Rect(0, 0, 1, 1), group.get());
    group->SetAsChild(new CWNGDrawing(0x884));  // empty: gives nothing
    const std::unique_ptr<CWNGDrawing> gp(group->MakePoints(0.5));
    ASSERT_TRUE(gp);
    EXPECT_EQ(wng_walk::ChildCount(gp.get()), 1);
    // The outline is 4 long, so a pitch of 0.5 gives 8 points. The figure is closed and its start
    // is not repeated.
    EXPECT_EQ(wng_walk::ChildCount(gp->getChldDraw()), 8);
}

TEST(PlanarShapes, RedundantPoints) {
    CWNGDrawing pf(0x882);
    for (XY p : {XY{0, 0}, XY{0.05, 0}, XY{1, 0}, XY{1.2, 0}, XY{0.02, 0.02}}) pf.AddNode(p);
    // With a limit of 0.1, (0.05, 0) goes because it is 0.05 from the first point, and (0.02,
    // 0.02) because it is about 0.028 from it although it stands last in the list. (1.2, 0) is 0.2
    // from its neighbour and stays.
    pf.DeleteOverlappedPoints(0.1);
    ExpectPoints(&pf, {{0, 0}, {1, 0}, {1.2, 0}});
    const std::unique_ptr<CWNGDrawing> sq(
        Polygon({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}));
    sq->DeleteMidPointOnLine();
    // The last point, between the last and the first corner, stays.
    ExpectPoints(sq.get(), {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}});
}

TEST(PlanarShapes, Distances) {
    const std::unique_ptr<CWNGDrawing> sq(Polygon(Rect(0, 0, 2, 2)));
    EXPECT_NEAR(sq->GetDistance(XY{1, -3}), 3, 1e-12);
    double d = 0;
    // An edge is returned as the point node that starts it. Here that is (2, 0), the start of the
    // right-hand side, with the distance 2.5 - 2 = 0.5 written to d.
    CWNGDrawing* edge = sq->SearchNearestEdge(XY{2.5, 1}, &d);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(d, 0.5, 1e-12);
    EXPECT_EQ(edge->GetX(), 2);
    EXPECT_EQ(edge->GetY(), 0);
    // Both (2, 2) and (0, 2) lie farthest in the direction (0, 1). On a tie the corner met first
    // is kept.
    CWNGDrawing* top = sq->GetMaximumPoint(XY{0, 1});
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetX(), 2);  // the first of the two top corners
    CWNGDrawing empty(0x886);
    // Figures without points answer with the huge value 1.7e300, so they lose against real
    // distances when a minimum is sought. Edge information answers -1 instead.
    EXPECT_EQ(empty.GetDistance(XY{0, 0}), 1.7e300);
    CWNGDrawing info(0x888);
    EXPECT_EQ(info.GetDistance(XY{0, 0}), -1);
    CWNGDrawing canvas(0x887);
    EXPECT_EQ(canvas.GetDistance(XY{0, 0}), 1.7e300);
}

}  // namespace
