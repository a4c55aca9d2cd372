// Offsets of planar figures, conversions between polygons, polylines and
// annuli, joining of polylines and division of polygons.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "solid/base/angle_helpers.h"
#include "solid/testing/engine_test_support.h"
#include "solid/testing/wng_test_figures.h"

namespace {

using engine_test::ExpectPoints;
using wng_test::Points;
using wng_test::Polygon;
using wng_test::Rect;

// Checks offsets, conversions, joining and division on small squares and lines whose areas can be
// worked out by hand. Results are held by unique_ptr, except the pieces that DividePolygonByLine
// hands out through pointers, which each test deletes itself. Area sums show that a division loses
// nothing, while point counts show that no stray points appear. The source figure is often used
// again within a test, so changes made to it, such as rewritten edge widths or inserted nodes,
// carry over to later checks.
TEST(PlanarOffsets, OffsetRectangle) {
    const std::unique_ptr<CWNGDrawing> p(Polygon({{1, 1}, {3, 1}, {2, 4}}));
    const std::unique_ptr<CWNGDrawing> r(p->MakeOffsetSquere(1, 2, 3, 4));
    ASSERT_TRUE(r);
    ExpectPoints(r.get(), {{0, -1}, {6, -1}, {6, 8}, {0, 8}});
    CWNGDrawing empty(0x886);
    EXPECT_EQ(empty.MakeOffsetSquere(1, 1, 1, 1), nullptr);
}

TEST(PlanarOffsets, UnitSquareOutwardByOneWithEachCornerMode) {
    const std::unique_ptr<CWNGDrawing> sq(Polygon(Rect(0, 0, 1, 1)));
    const std::unique_ptr<CWNGDrawing> sharp(sq->MakeOffsetLine(1.0, 0, 0, 0.01));
    ASSERT_TRUE(sharp);
    ASSERT_EQ(wng_test::AnnuliOf(sharp.get()).size(), 1u);
    // Each corner moves by 1 in both directions, giving a square of side 3.
    ExpectPoints(wng_test::AnnuliOf(sharp.get())[0]->getChldDraw(), {{-1, -1}, {2, -1}, {2, 2}, {-1, 2}});
    EXPECT_NEAR(sharp->GetArea(), 9.0, 1e-9);
    // Two points at each corner cut the corners off: 9 - 4 / 2.
    const std::unique_ptr<CWNGDrawing> cut(sq->MakeOffsetLine(1.0, 0, 1, 0.01));
    EXPECT_NEAR(cut->GetArea(), 7.0, 1e-9);
    // Arcs of chords within the tolerance: 1 + 4 + nearly pi.
    const std::unique_ptr<CWNGDrawing> round(sq->MakeOffsetLine(1.0, 0, 2, 0.001));
    const double e = GetElementRadian(0.001, 1.0);
    const int n = static_cast<int>(std::fabs(std::ceil(1.57079632675 / e)));
    // Each of the 4 corners gives an arc of n chords and so n + 1 points.
    EXPECT_EQ(wng_walk::ChildCount(wng_test::AnnuliOf(round.get())[0]->getChldDraw()), 4 * (n + 1));
    // One triangle of a unit sector has area sin(angle) / 2; 4 sectors of n triangles make 2n x
    // sin(angle).
    const double chords = 2.0 * n * std::sin(1.57079632675 / n);  // 4 sectors of n chords
    EXPECT_NEAR(round->GetArea(), 5.0 + chords, 1e-3);
    // Chords lie inside their arcs, so the area stays below that of true quarter circles.
    EXPECT_LT(round->GetArea(), 5.0 + SolidPi);
    EXPECT_TRUE(wng_test::OrientedAnnuli(round.get()));
}

TEST(PlanarOffsets, UnitSquareInwardByAQuarter) {
    const std::unique_ptr<CWNGDrawing> sq(Polygon(Rect(0, 0, 1, 1)));
    // Moving inward, the edges close at each corner, so the corner mode is overruled and even 5,
    // which has no case of its own, gives the same square.
    for (unsigned char corner : {0, 1, 2, 5}) {
        const std::unique_ptr<CWNGDrawing> in(sq->MakeOffsetLine(-0.25, 0, corner, 0.01));
        ASSERT_TRUE(in);
        const auto annuli = wng_test::AnnuliOf(in.get());
        ASSERT_EQ(annuli.size(), 1u) << int(corner);
        // The side shrinks by 0.25 at both ends to 0.5, and 0.5 x 0.5 = 0.25.
        EXPECT_NEAR(in->GetArea(), 0.25, 1e-9) << int(corner);
        EXPECT_TRUE(wng_test::OrientedAnnuli(in.get()));
        const std::vector<XY> rim = Points(annuli[0]->getChldDraw());
        for (const XY& p : rim) {
            // Each rim point has to be a corner of the inner square, at 0.25 or 0.75 in both
            // coordinates.
            EXPECT_NEAR(std::fabs(p.x - 0.5), 0.25, 1e-9);
            EXPECT_NEAR(std::fabs(p.y - 0.5), 0.25, 1e-9);
        }
    }
}

TEST(PlanarOffsets, WidthPerEdge) {
    const std::unique_ptr<CWNGDrawing> sq(Polygon(Rect(0, 0, 1, 1)));
    // One width for each edge, held by the node where it starts: bottom, right, top, left.
    const double values[] = {2, -3, 0, 0};
    int i = 0;
    for (CWNGDrawing* p : wng_walk::Children<CWNGDrawing>(sq.get())) p->setValue(values[i++]);
    const std::unique_ptr<CWNGDrawing> r(sq->MakeOffsetLine(0));
    i = 0;
    // The leading 2 sets the sign, so the call has turned -3 into 3 in the source square itself.
    const double made[] = {2, 3, 0, 0};
    for (CWNGDrawing* p : wng_walk::Children<CWNGDrawing>(sq.get())) EXPECT_EQ(p->getValue(), made[i++]);
    // Bottom edge 2 down, right edge 3 out: (0,-2) (4,-2) (4,1) (0,1).
    EXPECT_NEAR(r->GetArea(), 12.0, 1e-9);
    for (CWNGDrawing* p : wng_walk::Children<CWNGDrawing>(sq.get())) p->setValue(0);
    // With all widths zero each point is taken over as it is.
    const std::unique_ptr<CWNGDrawing> same(sq->MakeOffsetLine(0));
    EXPECT_NEAR(same->GetArea(), 1.0, 1e-12);
}

TEST(PlanarOffsets, PolygonsPolylinesAndAnnuli) {
    const std::unique_ptr<CWNGDrawing> p(Polygon(Rect(0, 0, 1, 1)));
    p->transformPolygonIntoPolyline();
    EXPECT_EQ(p->getFoundation(), 0x883);
    // Four corners and the repeated first point; converting back drops the repeat.
    EXPECT_EQ(wng_walk::ChildCount(p.get()), 5);
    p->transformPolylineIntoPolygon();
    EXPECT_EQ(p->getFoundation(), 0x884);
    ExpectPoints(p.get(), Rect(0, 0, 1, 1));
    const std::unique_ptr<CWNGDrawing> a(wng_test::Annulus({Rect(0, 0, 1, 1)}));
    a->transformPolygonIntoPolyline();
    a->transformPolylineIntoPolygon();
    // The way back does not restore the annulus: it became a group when its rim became a polyline,
    // and only the rim turns into a polygon again.
    EXPECT_EQ(a->getFoundation(), 0x886);
    a->TransformPolygonIntoAnnulus();
    EXPECT_EQ(a->getChldDraw()->getFoundation(), 0x885);
    a->TransformAnnulusIntoPolygon();
    EXPECT_EQ(a->getChldDraw()->getFoundation(), 0x884);
    EXPECT_NEAR(a->GetArea(), 1.0, 1e-12);
}

TEST(PlanarOffsets, JoiningPolylines) {
    CWNGDrawing group(0x886);
    auto line = [&](std::vector<XY> pts) {
        CWNGDrawing* l = new CWNGDrawing(0x883);
        group.SetAsChild(l);
        for (const XY& q : pts) l->AddNode(q);
    };
    line({{1, 0}, {2, 0}});
    line({{5, 5}, {6, 6}});
    line({{0, 0}, {1, 0}});
    line({{2, 0}, {3, 1}});
    // The first line is appended to the third, giving (0,0) (1,0) (2,0), and that one then takes
    // in the fourth. The second line touches nothing, so it stays and comes first in the group.
    group.JoinRelatedPolylines();
    const auto lines = wng_walk::Children<CWNGDrawing>(&group);
    ASSERT_EQ(lines.size(), 2u);
    ExpectPoints(lines[0], {{5, 5}, {6, 6}});
    ExpectPoints(lines[1], {{0, 0}, {1, 0}, {2, 0}, {3, 1}});
}

struct DivisionCase {
    const char* name;
    std::vector<XY> line;
    double first_min_x;  // the least x of the first piece
    int first_points;
    int second_points;
};

TEST(PlanarDivision, ByPolylines) {
    const std::unique_ptr<CWNGDrawing> sq(Polygon(Rect(0, 0, 1, 1)));
    // A straight cut leaves each half two corners and two cut points; the bend at (0.5,0.5) adds a
    // fifth point to both. The inside line stops short of the edges and must still divide the
    // square.
    const DivisionCase cases[] = {
        {"down", {{0.5, -1}, {0.5, 2}}, 0.5, 4, 4},
        {"inside", {{0.5, 0.2}, {0.5, 0.8}}, 0.0, 4, 4},
        {"bent", {{0.5, -1}, {0.5, 0.5}, {0.5, 2}}, 0.0, 5, 5},
    };
    for (const DivisionCase& c : cases) {
        CWNGDrawing l(0x883);
        for (const XY& q : c.line) l.AddNode(q);
        const std::unique_ptr<CWNGDrawing> g(sq->DividePolygonByPolyline(&l));
        ASSERT_TRUE(g) << c.name;
        const auto pieces = wng_walk::Children<CWNGDrawing>(g.get());
        ASSERT_EQ(pieces.size(), 2u);
        // An inverted box, so that the first point read sets all four sides.
        XY lo = XYinitialize(1), hi = XYinitialize(-1);
        pieces[0]->SetMinMax(&lo, &hi);
        EXPECT_NEAR(lo.x, c.first_min_x, 1e-12) << c.name;
        EXPECT_EQ(wng_walk::ChildCount(pieces[0]), c.first_points) << c.name;
        EXPECT_EQ(wng_walk::ChildCount(pieces[1]), c.second_points) << c.name;
        EXPECT_NEAR(pieces[0]->GetArea() + pieces[1]->GetArea(), 1.0, 1e-12) << c.name;
    }
}

TEST(PlanarDivision, ByLines) {
    const std::unique_ptr<CWNGDrawing> sq(Polygon(Rect(0, 0, 1, 1)));
    CWNGDrawing* first = nullptr;
    CWNGDrawing* second = nullptr;
    // The line runs upward, and the first pointer receives the piece on its left.
    EXPECT_EQ(sq->DividePolygonByLine(XY{0.5, 0}, XY{0.5, 1}, &first, &second), 1);
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->GetArea(), 0.5, 1e-12);
    EXPECT_NEAR(first->GetArea() + second->GetArea(), sq->GetArea(), 1e-12);
    delete first;
    delete second;
    // Beside the polygon on its left / right.
    EXPECT_EQ(sq->DividePolygonByLine(XY{2, 0}, XY{2, 1}, &first, &second), 1);
    // The second pointer still holds the address deleted above, so this also checks that the call
    // clears an output it does not fill.
    EXPECT_TRUE(first && !second);
    delete first;
    EXPECT_EQ(sq->DividePolygonByLine(XY{2, 1}, XY{2, 0}, &first, &second), 1);
    EXPECT_TRUE(!first && second);
    delete second;
    // A line that ends inside the polygon: both half lines meet the same
    // edge, nothing is divided and the polygon lies on both sides.
    EXPECT_EQ(sq->DividePolygonByLine(XY{-2, 0.5}, XY{0.3, 0.5}, &first, &second), 0);
    EXPECT_TRUE(!first && !second);
    // Too short a line: no division.
    EXPECT_EQ(sq->DividePolygonByLine(XY{0.5, 0.5}, XY{0.5, 0.5}, &first, &second), 0);
    EXPECT_TRUE(!first && !second);
}

TEST(PlanarDivision, ALineThatOnlyTouchesDividesNothing) {
    const std::unique_ptr<CWNGDrawing> sq(Polygon(Rect(0, 0, 1, 1)));
    struct Touch {
        XY a, b;
        bool left;
    } touches[] = {
        {{-1, 0}, {2, 0}, true},      // along the bottom edge, polygon on the left
        {{2, 0}, {-1, 0}, false},     // the same, the other way
        {{-1, 1}, {1, -1}, true},     // through the corner (0, 0) only
        {{0, -1}, {0, 2}, false},     // along the left edge
    };
    for (const Touch& t : touches) {
        CWNGDrawing l(0x883);
        l.SetSegment(t.a, t.b);
        // The two calls answer a touch differently: the polyline version returns null, while the
        // line version succeeds and hands over the whole polygon on one side.
        EXPECT_EQ(sq->DividePolygonByPolyline(&l), nullptr);
        CWNGDrawing* first = nullptr;
        CWNGDrawing* second = nullptr;
        EXPECT_EQ(sq->DividePolygonByLine(t.a, t.b, &first, &second), 1);
        // No division: the whole polygon on its side, nothing on the other.
        CWNGDrawing* whole = t.left ? first : second;
        ASSERT_TRUE(whole);
        EXPECT_EQ(t.left ? second : first, nullptr);
        // Touching must not insert points, so the count stays at the four corners.
        EXPECT_EQ(wng_walk::ChildCount(whole), 4);
        EXPECT_NEAR(whole->GetArea(), 1.0, 1e-12);
        // One of the two is null here, and deleting null does nothing.
        delete first;
        delete second;
    }
}

TEST(PlanarDivision, HalfLinesAndSides) {
    const std::unique_ptr<CWNGDrawing> sq(Polygon(Rect(0, 0, 2, 2)));
    // The half line starts at the first point and the second only gives its direction. It meets
    // the corner (2,2), so the existing node is returned and the count stays 4.
    CWNGDrawing* corner = sq->GetNodeOnHalfLine(XY{1, 1}, XY{2, 2});
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->GetX(), 2);
    EXPECT_EQ(wng_walk::ChildCount(sq.get()), 4);
    // This one meets the top edge at (1,2), between two nodes, so a new node is inserted and the
    // square now has 5.
    CWNGDrawing* mid = sq->GetNodeOnHalfLine(XY{1, 1}, XY{1, 1.5});
    ASSERT_TRUE(mid);
    EXPECT_EQ(mid->GetY(), 2);
    EXPECT_EQ(wng_walk::ChildCount(sq.get()), 5);
    CWNGDrawing* far = sq->GetNodeOnHalfLine(XY{1, 1}, XY{5, 1});
    ASSERT_TRUE(far);
    EXPECT_EQ(far->GetX(), 2);
    // The line x = 3 runs upward with the whole square on its left, while x = 1 cuts through it.
    // Two equal points define no line and give -2, as an empty polygon does.
    EXPECT_EQ(sq->CheckPosition(XY{3, 0}, XY{3, 1}), 1);
    EXPECT_EQ(sq->CheckPosition(XY{1, 0}, XY{1, 1}), 2);
    EXPECT_EQ(sq->CheckPosition(XY{1, 0}, XY{1, 0}), -2);
    CWNGDrawing empty(0x884);
    EXPECT_EQ(empty.CheckPosition(XY{0, 0}, XY{1, 0}), -2);
}

TEST(PlanarDivision, BySeveralPolylines) {
    const std::unique_ptr<CWNGDrawing> sq(Polygon(Rect(0, 0, 2, 2)));
    CWNGDrawing lines(0x886);
    CWNGDrawing* v = new CWNGDrawing(0x883);
    lines.SetAsChild(v);
    v->SetSegment(XY{1, -1}, XY{1, 3});
    CWNGDrawing* h = new CWNGDrawing(0x883);
    lines.SetAsChild(h);
    h->SetSegment(XY{-1, 1}, XY{3, 1});
    // The lines x = 1 and y = 1 cross in the middle, so the second has to cut both pieces left by
    // the first: four unit squares.
    const std::unique_ptr<CWNGDrawing> r(sq->DividePolygonByPolylines(&lines));
    ASSERT_TRUE(r);
    const auto pieces = wng_walk::Children<CWNGDrawing>(r.get());
    EXPECT_EQ(pieces.size(), 4u);
    for (CWNGDrawing* p : pieces) EXPECT_NEAR(p->GetArea(), 1.0, 1e-12);
    // Without lines the result is still a figure to own, with the full area of 2 x 2.
    const std::unique_ptr<CWNGDrawing> copy(sq->DividePolygonByPolylines(nullptr));
    EXPECT_NEAR(copy->GetArea(), 4.0, 1e-12);
}

}  // namespace
