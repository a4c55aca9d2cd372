/*
 * Converts short cell runs into planar figures through MakeWingedEdge and compares the resulting
 * points, kinds and attributes with hand-worked values. Points reads the child nodes in order and
 * Signed turns them into an area whose sign gives the direction of travel. Chord counts depend on
 * the static chord tolerance, which some tests change. Runs that must be refused are recognised by
 * the message of the CExcept they raise. The last test calls the two arc end point functions
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "solid/base/engine_messages.h"
#include "solid/nodes/wng_walk.h"
#include "solidlink/base/tov_texts.h"
#include "solidlink/from_records/tov_records_to_nodes.h"
#include "solidlink/testing/tov_test_records.h"
#include "solidlink/to_records/tov_record_area.h"

namespace {

using tov_test::Cells;
using tov_test::P2;

struct FigureRecordsTest : ::testing::Test {
    // The chord tolerance is a static that some tests set, while others count chords at its
    // initial value. The member lives as long as one test, so a changed setting does not carry
    // over.
    tov_test::KeepSettings keep;
};

// A node of another type is recorded as a failure, freed here and returned as null. EXPECT is used
// because the ASSERT macros need a function returning void.
TovNodePtr<CWNGDrawingTov> Figure(const Cells& run) {
    CWNGFoundation* node = MakeWingedEdge(run.data());
    auto* figure = dynamic_cast<CWNGDrawingTov*>(node);
    EXPECT_NE(figure, nullptr);
    if (!figure) DeleteOnSolidlink00(node);
    return TovNodePtr<CWNGDrawingTov>(figure);
}

std::vector<XY> Points(const CWNGDrawing* figure) {
    std::vector<XY> out;
    for (const CWNGDrawing* n : wng_walk::Children<CWNGDrawing>(figure)) out.push_back(n->getXY());
    return out;
}

// The shoelace sum, positive for counter-clockwise rings. For (0,0), (1,0), (1,1), (0,1) the terms
// are 0, 1, 1 and 0, so the area is 1; the modulo joins the last point to the first.
double Signed(const std::vector<XY>& p) {
    double a = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const XY& q = p[i];
        const XY& r = p[(i + 1) % p.size()];
        a += q.x * r.y - r.x * q.y;
    }
    return a / 2.0;
}

TEST_F(FigureRecordsTest, ClosedPolylinesEndCounterClockwiseOpenOnesKeepTheirEndPoint) {
    // These corners go up first and then right, which gives a signed area of -100. The closed
    // conversion therefore has to turn them round, while the open one must keep their order.
    const std::vector<P2> clockwise = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};

    const auto closed = Figure(tov_test::Run(tov_test::Polyline(clockwise, true)));
    EXPECT_EQ(closed->getFoundation(), WNGKind::kPolygon);
    const std::vector<XY> ring = Points(closed.get());
    ASSERT_EQ(ring.size(), 4u);
    EXPECT_GT(Signed(ring), 0.0);
    EXPECT_EQ(closed->GetDirection(), 1);

    const auto open = Figure(tov_test::Run(tov_test::Polyline(clockwise, false)));
    EXPECT_EQ(open->getFoundation(), WNGKind::kPolyline);
    const std::vector<XY> path = Points(open.get());
    ASSERT_EQ(path.size(), 4u);  // three lines: their starts and the last end
    EXPECT_DOUBLE_EQ(path.back().x, 10.0);
    EXPECT_DOUBLE_EQ(path.back().y, 0.0);

    // A fourth line back to the start does not close the figure, since the closed flag decides
    // that. Its end is added like any other, so the first and the fifth point coincide. The new
    // count of 5 is the head and four lines.
    Cells four = tov_test::Polyline(clockwise, false);
    const Cells closing = tov_test::Line({10, 0}, {0, 0});
    four.insert(four.end(), closing.begin(), closing.end());
    PrimSetCellCount(&four[0], 5);
    EXPECT_EQ(Points(Figure(tov_test::Run(four)).get()).size(), 5u);

    // The points lie on one line, so the direction is 0 and the children are deleted, but the kind
    // remains polygon.
    const auto flat = Figure(tov_test::Run(tov_test::Polyline({{0, 0}, {5, 5}, {10, 10}}, true)));
    EXPECT_EQ(flat->getFoundation(), WNGKind::kPolygon);
    EXPECT_EQ(flat->getChld(), nullptr);
}

// A line from (100, -50) to (100, 0), then the quarter arc of radius 100
// about the origin from 0 to 90 degrees, travelled as given or reversed.
TEST_F(FigureRecordsTest, ArcElementsBecomeChordsInTravelOrder) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        // The arc cells always describe 0 to 90 degrees. Travelled in reverse, the arc begins at
        // its 90 degree end, so the line before it has to arrive at (0, 100) instead of (100, 0).
        const P2 start = reversed ? P2{0, 150} : P2{100, -50};
        const P2 join = reversed ? P2{0, 100} : P2{100, 0};
        const Cells elements = tov_test::Join({tov_test::Line(start, join), tov_test::Arc({0, 0}, 100, 0, 90, reversed)});
        const auto figure = Figure(tov_test::Run(tov_test::PolylineOf(elements, false)));
        // A chord spans about 16.3 degrees, and 90 / 16.3 = 5.5 is rounded up to 6. Six chords
        // have seven points, the join among them, and the start of the line makes eight.
        const std::vector<XY> p = Points(figure.get());
        // 2 acos(0.99) per chord: six chords for the quarter turn.
        ASSERT_EQ(p.size(), 8u);
        EXPECT_DOUBLE_EQ(p[0].x, start.x);
        EXPECT_DOUBLE_EQ(p[0].y, start.y);
        // Lies just outside the quarter turn on the side where travel begins, so the join itself,
        // at 0 or 90 degrees, passes the strict comparison.
        double previous = reversed ? 100.0 : -1.0;
        // Starts at 1 because p[0] is the start of the line and does not lie on the circle.
        for (std::size_t i = 1; i < p.size(); ++i) {
            EXPECT_NEAR(std::hypot(p[i].x, p[i].y), 100.0, 1e-4) << i;
            const double degrees = std::atan2(p[i].y, p[i].x) * 180.0 / 3.14159265358979;
            if (reversed)
                EXPECT_LT(degrees, previous) << i;
            else
                EXPECT_GT(degrees, previous) << i;
            previous = degrees;
        }
        EXPECT_NEAR(p.back().x, reversed ? 100.0 : 0.0, 1e-4);
        EXPECT_NEAR(p.back().y, reversed ? 0.0 : 100.0, 1e-4);
    }
}

TEST_F(FigureRecordsTest, CirclesBecomeAMultipleOfFourChords) {
    const auto big = Figure(tov_test::Run(tov_test::Circle({5, 5}, 100)));
    EXPECT_EQ(big->getFoundation(), WNGKind::kPolygon);
    const std::vector<XY> p = Points(big.get());
    // A full turn needs 360 / 16.3 = 22.1 chords, hence 23, and the next multiple of four is 24.
    // The first point lies at angle zero, 100 to the right of the centre.
    ASSERT_EQ(p.size(), 24u);
    EXPECT_DOUBLE_EQ(p[0].x, 105.0);
    EXPECT_DOUBLE_EQ(p[0].y, 5.0);
    EXPECT_GT(Signed(p), 0.0);

    // Smaller than the chord tolerance: a quarter turn per chord.
    const auto small = Figure(tov_test::Run(tov_test::Circle({0, 0}, 0.5)));
    const std::vector<XY> q = Points(small.get());
    // The tolerance is larger than the radius here, so ToleranceFor replaces it with one that
    // allows 90 degrees per chord, which makes four.
    ASSERT_EQ(q.size(), 4u);
    for (const XY& v : q) EXPECT_NEAR(std::hypot(v.x, v.y), 0.5, 1e-4);

    // Below the figure unit: nothing to draw.
    EXPECT_EQ(Figure(tov_test::Run(tov_test::Circle({0, 0}, 1e-5)))->getChld(), nullptr);

    // With 0.01 on a radius of 100 a chord spans 2 acos(0.9999), about 0.02828 radians. A full
    // turn takes 222.1 of them, so 223, raised to 224 as a multiple of four.
    CWNGDrawingTov::SetChordTolerance(0.01);
    EXPECT_EQ(Points(Figure(tov_test::Run(tov_test::Circle({0, 0}, 100))).get()).size(), 224u);
}

TEST_F(FigureRecordsTest, ArcsBelowTheFigureUnitAddOnePoint) {
    // The four points are the start of the first line, the single point standing for the arc, the
    // start of the second line and its end.
    const Cells elements = tov_test::Join({tov_test::Line({0, 0}, {10, 0}), tov_test::Arc({10, 0}, 1e-6, 0, 90),
                                           tov_test::Line({10, 0}, {10, 10})});
    const auto figure = Figure(tov_test::Run(tov_test::PolylineOf(elements, false)));
    EXPECT_EQ(Points(figure.get()).size(), 4u);
}

TEST_F(FigureRecordsTest, CurvesNeedingMoreChordsThanARecordHoldsAreRefused) {
    try {
        // At this radius a chord spans about 0.0000894 radians, so the circle would need some
        // 70,000 chords, more than the 65,535 allowed.
        Figure(tov_test::Run(tov_test::Circle({0, 0}, 1e9)));
        FAIL() << "no exception";
    } catch (const CExcept& e) {
        EXPECT_STREQ(e.GetMessage(), TovText::kTooManyChords);
    }
    // A tolerance of zero gives no usable chord angle. It has to end in the solid engine's own
    // message and not in the one about too many chords.
    CWNGDrawingTov::SetChordTolerance(0.0);
    try {
        Figure(tov_test::Run(tov_test::Circle({0, 0}, 10)));
        FAIL() << "no exception";
    } catch (const CExcept& e) {
        EXPECT_STREQ(e.GetMessage(), SolidText::kToleranceTooSmall);
    }
}

// Coordinates beyond what the solid engine can compute with to its unit,
// and values that are no numbers, refuse the run as they are read: in
// lines, polyline elements, arc radii, circles and the bodies' vertices.
TEST_F(FigureRecordsTest, CoordinatesTooFarOrNotNumbersAreRefused) {
    // The value lies just above the limit of 1e10, which itself is still accepted at the end of
    // this test.
    const double far = 1.0001e10, inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct FarCase {
        const char* name;
        Cells run;
    };
    // The cases take different ways to the same check. An arc angle that is no number makes the
    // start point NaN, and the radius computed from that point is what gets refused. The body
    // vertex is checked as its edge is read, and the package member shows that the exception also
    // passes through nested conversions.
    const FarCase cases[] = {
        {"line end", tov_test::Line({0, 0}, {far, 1})},
        {"line start", tov_test::Line({0, -far}, {1, 1})},
        {"polygon corner", tov_test::Polyline({{0, 0}, {1, 0}, {1, inf}}, true)},
        {"polyline corner", tov_test::Polyline({{0, 0}, {nan, 0}, {1, 1}}, false)},
        {"arc radius", tov_test::PolylineOf(tov_test::Join({tov_test::Line({0, 0}, {1, 0}),
                                                            tov_test::Arc({1, 1}, far, 270, 360)}), false)},
        {"arc angle", tov_test::PolylineOf(tov_test::Join({tov_test::Line({0, 0}, {1, 0}),
                                                           tov_test::Arc({1, 1}, 1, nan, 360)}), false)},
        {"circle centre", tov_test::Circle({far, 0}, 1)},
        {"circle radius", tov_test::Circle({0, 0}, nan)},
        {"body vertex", tov_test::Polyline3D({{0, 0, 0}, {1, 0, 0}, {1, 1, far}})},
        {"package member", tov_test::Package(0, tov_test::Polyline(tov_test::Square(0, far, 1), true))},
    };
    for (const FarCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // If no exception comes, the tree is freed here before the failure is recorded, and
            // the loop goes on with the next case.
            DeleteOnSolidlink00(MakeWingedEdge(tov_test::Run(c.run).data()));
            ADD_FAILURE() << "no exception";
        } catch (const CExcept& e) {
            EXPECT_STREQ(e.GetMessage(), TovText::kTooFar);
        }
    }
    // Up to the limit the figure is made as it always was.
    EXPECT_EQ(Points(Figure(tov_test::Run(tov_test::Line({-1e10, 0}, {1e10, 1e10}))).get()).size(), 2u);
}

TEST_F(FigureRecordsTest, ExtpolyHolesRunAgainstTheOutline) {
    const Cells run = tov_test::Run(tov_test::ExtPoly({tov_test::Polyline(tov_test::Square(0, 0, 10), true),
                                                       tov_test::Polyline(tov_test::Square(2, 2, 2), true),
                                                       tov_test::Polyline(tov_test::Square(6, 6, 2), true)},
                                                      {3, 4}));
    const auto figure = Figure(run);
    EXPECT_EQ(figure->getFoundation(), WNGKind::kAnnulus);
    const std::vector<CWNGDrawing*> rims = wng_walk::Children<CWNGDrawing>(figure.get());
    ASSERT_EQ(rims.size(), 3u);
    // All three squares are converted to counter-clockwise first; ConvertExtPoly then reverses
    // every member after the first, so the signs differ although the input squares run alike.
    EXPECT_GT(Signed(Points(rims[0])), 0.0);
    EXPECT_LT(Signed(Points(rims[1])), 0.0);
    EXPECT_LT(Signed(Points(rims[2])), 0.0);
    EXPECT_EQ(figure->GetAttr().GetNewLayer(), 3);
    EXPECT_EQ(figure->GetAttr().GetColor(), 4);
}

TEST_F(FigureRecordsTest, PackagesOfFiguresHoldTheirMembersWithTheirAttributes) {
    // The circle is stepped over, not treated as the end of the package, so the member behind it
    // must still be found. Colours 2 and 4 remain, and 3 is missing.
    const Cells run = tov_test::Run(tov_test::Package(
        0, tov_test::Join({tov_test::Polyline(tov_test::Square(0, 0, 1), true, {1, 2}),
                           tov_test::Circle({5, 5}, 2, {1, 3}),  // not a member kind of a figure group
                           tov_test::Polyline({{0, 0}, {1, 1}}, false, {1, 4})}),
        {1, 5}));
    const auto figure = Figure(run);
    EXPECT_EQ(figure->getFoundation(), WNGKind::kFigureGroup);
    const std::vector<CWNGDrawingTov*> members = wng_walk::Children<CWNGDrawingTov>(figure.get());
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->getFoundation(), WNGKind::kPolygon);
    EXPECT_EQ(members[0]->GetAttr().GetColor(), 2);
    EXPECT_EQ(members[1]->getFoundation(), WNGKind::kPolyline);
    EXPECT_EQ(members[1]->GetAttr().GetColor(), 4);
    EXPECT_EQ(figure->GetAttr().GetColor(), 5);
    // The point nodes carry the attribute of their figure.
    for (const CWNGDrawingTov* n : wng_walk::Children<CWNGDrawingTov>(members[0])) EXPECT_EQ(n->GetAttr().GetColor(), 2);
}

TEST_F(FigureRecordsTest, ALoneLineIsTheOpenFigureOfItsEnds) {
    Cells line = tov_test::Line({1, 2}, {3, 4});
    // The colour is set on the line cell itself, as a lone line is both the head of its record and
    // its content.
    tov_test::SetAttr(&line[0], {1, 6});
    const auto figure = Figure(tov_test::Run(line));
    EXPECT_EQ(figure->getFoundation(), WNGKind::kPolyline);
    const std::vector<XY> p = Points(figure.get());
    ASSERT_EQ(p.size(), 2u);
    EXPECT_DOUBLE_EQ(p[1].x, 3.0);
    EXPECT_EQ(figure->GetAttr().GetColor(), 6);
}

TEST_F(FigureRecordsTest, CountsReachingPastTheEndCellStopThere) {
    Cells square = tov_test::Polyline(tov_test::Square(0, 0, 4), true);
    // The head claims 60,000 cells where there are five. The walk has to stop at the end cell
    // added by Run, which leaves the four corners.
    PrimSetCellCount(&square[0], 60000);
    const auto figure = Figure(tov_test::Run(square));
    EXPECT_EQ(Points(figure.get()).size(), 4u);

    // An arc element cut off by the end cell is left out, so is a circle
    // without its second cell.
    Cells cut = tov_test::PolylineOf(tov_test::Join({tov_test::Line({0, 0}, {1, 0}), tov_test::Arc({1, 1}, 1, 270, 360)}), false);
    // The arc loses its second cell, where radius and angles are kept. It then counts as no
    // element, so no closing end point is added either, and the start of the line is the one point
    // left.
    cut.pop_back();
    EXPECT_EQ(Points(Figure(tov_test::Run(cut)).get()).size(), 1u);
    Cells circle = tov_test::Circle({0, 0}, 5);
    // The radius stands in the second cell, so the polygon is made but stays without points.
    circle.pop_back();
    EXPECT_EQ(Figure(tov_test::Run(circle))->getChld(), nullptr);
}

TEST_F(FigureRecordsTest, PackagesNestedTooDeeplyAreRefused) {
    Cells run = tov_test::Polyline(tov_test::Square(0, 0, 1), true);
    // One hundred levels are just allowed; the polyline inside does not count as one. The package
    // added after this loop makes the 101st and is refused.
    for (int i = 0; i < 100; ++i) run = tov_test::Package(0, run);
    EXPECT_NE(Figure(tov_test::Run(run)), nullptr);
    run = tov_test::Package(0, run);
    try {
        // The result is not kept, because the call is expected to throw. Unwinding the nesting
        // guards brings the depth back to zero.
        MakeWingedEdge(tov_test::Run(run).data());
        FAIL() << "no exception";
    } catch (const CExcept& e) {
        EXPECT_STREQ(e.GetMessage(), TovText::kTooDeep);
    }
}

// The centre (50, 50) must not show up in the results. With radius 2, the angle of 90 degrees
// gives (0, 2) and 180 degrees gives (-2, 0); AddArc and ConvertPolyline add the centre
// themselves.
TEST_F(FigureRecordsTest, ArcEndPointsAreRelativeToTheCentre) {
    const Cells arc = tov_test::Arc({50, 50}, 2, 90, 180);
    const XY s = GetStartOfArc(&arc[0], &arc[1]);
    const XY f = GetFinishOfArc(&arc[0], &arc[1]);
    EXPECT_NEAR(s.x, 0.0, 1e-8);
    EXPECT_NEAR(s.y, 2.0, 1e-8);
    EXPECT_NEAR(f.x, -2.0, 1e-8);
    EXPECT_NEAR(f.y, 0.0, 1e-8);
}

}  // namespace
