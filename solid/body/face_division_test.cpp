// Position codes against a plane and the division of faces by the plane of
// another face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "solid/nodes/winged_edge.h"
#include "solid/testing/wng_test_figures.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"

namespace {

using wng_test::Shape;

// A body holding one flat face in the x-y plane (rims counter-clockwise,
// holes clockwise).
std::unique_ptr<CWNGBody> Sheet(const std::vector<std::vector<XY>>& rims) {
    Shape s;
    std::vector<std::vector<int>> loops;
    for (const auto& rim : rims) {
        std::vector<int> loop;
        for (const XY& p : rim) {
            // The index is the size before the push. Numbering runs on across the rims, so a hole
            // after a four-point outline uses 4 to 7 and shares no vertex with it.
            loop.push_back(static_cast<int>(s.points.size()));
            s.points.push_back(CVector(p.x, p.y, 0));
        }
        loops.push_back(loop);
    }
    s.faces.push_back(loops);
    auto b = std::make_unique<CWNGBody>();
    wng_test::Build(b.get(), s, false);
    return b;
}

// A face whose plane passes through o with normal n (not in a body).
std::unique_ptr<CWNGFace> Cutter(const CVector& o, const CVector& n) {
    CCoodinate frame;
    // Origin and normal are given and the two in-plane axes are left at their default. The cutter
    // needs no body of its own, because Divide puts new vertices into the body of the face being
    // cut.
    frame.setCoodinate(o, CVector(), CVector(), n);
    return std::make_unique<CWNGFace>(frame);
}

std::vector<double> Areas(CWNGBody* b) {
    std::vector<double> a;
    // The areas are computed anew and sorted, so the tests do not depend on the order of the
    // pieces in the body.
    wng_walk::ForEachChild<CWNGFace>(b, [&](CWNGFace* f) { a.push_back(f->CaliculateArea()); });
    std::sort(a.begin(), a.end());
    return a;
}

std::vector<int> Codes(CWNGBody* b) {
    std::vector<int> c;
    wng_walk::ForEachChild<CWNGFace>(b, [&](CWNGFace* f) { c.push_back(f->getFlag()); });
    std::sort(c.begin(), c.end());
    return c;
}

void ExpectAreas(CWNGBody* b, std::vector<double> want) {
    const std::vector<double> got = Areas(b);
    ASSERT_EQ(got.size(), want.size());
    std::sort(want.begin(), want.end());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9);
}

}  // namespace

TEST(FaceDivision, SquareCutThroughItsMiddle) {
    auto sheet = Sheet({wng_test::Rect(0, 0, 2, 2)});
    auto cutter = Cutter(CVector(1, 0, 0), CVector(1, 0, 0));
    cutter->CutFaceOf(sheet->getChldFace(), 6);
    // The line x = 1 splits the 2 by 2 square into two pieces of 1 by 2. The one at x > 1 is in
    // front (2), the other behind (4).
    ExpectAreas(sheet.get(), {2.0, 2.0});
    EXPECT_EQ(Codes(sheet.get()), (std::vector<int>{2, 4}));
    // The new edges are partners of each other, with visibility 2.
    std::vector<CWNGEdge*> cut;
    const CWNGArray<CWNGEdge> edges(sheet.get(), 0x200);
    for (int i = 0; i < edges.count; ++i)
        if (edges.items[i]->getVisibility() == 2) cut.push_back(edges.items[i]);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0]->GetHalf(), cut[1]);
    EXPECT_EQ(cut[1]->GetHalf(), cut[0]);
    // The two new edges run along the same cut in opposite directions, one in the outline of
    // either piece.
    EXPECT_TRUE(cut[0]->getPrntLoop()->getPrntFace() != cut[1]->getPrntLoop()->getPrntFace());
    for (CWNGEdge* e : cut) {
        EXPECT_NEAR(e->getSttVrtx()->GetPosition().x, 1.0, 1e-12);
        EXPECT_NEAR(e->getEndVrtx()->GetPosition().x, 1.0, 1e-12);
    }
    // Every vertex is a direct child of the vertex root again.
    wng_walk::ForEachChild<CWNGVertex>(sheet->getpVertex(), [](CWNGVertex* v) { EXPECT_EQ(v->getChld(), nullptr); });
}

TEST(FaceDivision, SquareWithHole) {
    const std::vector<XY> outer = wng_test::Rect(0, 0, 3, 3);
    const std::vector<XY> hole = wng_test::Reversed(wng_test::Rect(1, 1, 2, 2));
    {
        // Through the hole: two pieces, the hole split between them.
        auto sheet = Sheet({outer, hole});
        auto cutter = Cutter(CVector(1.5, 0, 0), CVector(1, 0, 0));
        cutter->CutFaceOf(sheet->getChldFace(), 6);
        // The line meets the rims at y = 0, 1, 2 and 3. The first pair of points lies on outline
        // and hole and joins the two loops; the second pair, now on one loop, divides it. The area
        // 9 - 1 = 8 is halved and no separate hole is left.
        ExpectAreas(sheet.get(), {4.0, 4.0});
        EXPECT_EQ(wng_test::Loops(sheet.get()), 2);
    }
    {
        // Beside the hole: the hole goes to the piece that holds it.
        auto sheet = Sheet({outer, hole});
        auto cutter = Cutter(CVector(0.5, 0, 0), CVector(-1, 0, 0));
        cutter->CutFaceOf(sheet->getChldFace(), 6);
        // The strip is 0.5 * 3 = 1.5, and the rest is 7.5 less the hole's 1. The line misses the
        // hole, so the hole is handed over whole.
        ExpectAreas(sheet.get(), {1.5, 6.5});
        wng_walk::ForEachChild<CWNGFace>(sheet.get(), [](CWNGFace* f) {
            const int loops = wng_walk::ChildCount(f);
            EXPECT_EQ(loops, f->CaliculateArea() > 2.0 ? 2 : 1);
        });
    }
}

TEST(FaceDivision, TrianglesAndTouchingPlanes) {
    const std::vector<XY> triangle{{0, 0}, {2, 0}, {0, 2}};
    {
        // Through a vertex and the middle of the opposite side.
        auto sheet = Sheet({triangle});
        auto cutter = Cutter(CVector(0, 0, 0), CVector(1, -1, 0).GetUnit());
        cutter->CutFaceOf(sheet->getChldFace(), 6);
        // The line x = y uses the existing vertex (0, 0) and adds one at (1, 1), so both halves
        // are triangles of area 1.
        ExpectAreas(sheet.get(), {1.0, 1.0});
        wng_walk::ForEachChild<CWNGFace>(sheet.get(), [](CWNGFace* f) { EXPECT_EQ(f->getChldLoop()->GetVertexSize(), 3); });
    }
    {
        // Touching one vertex only: whole.
        auto sheet = Sheet({triangle});
        auto cutter = Cutter(CVector(2, 0, 0), CVector(1, 0, 0));
        // The vertex (2, 0) is on the plane and the other two are behind it. A vertex on the plane
        // does not change the side, so the code is 4 and the face stays whole.
        EXPECT_EQ(cutter->CheckFace(sheet->getChldFace()), 4);
        cutter->CutFaceOf(sheet->getChldFace(), 6);
        ExpectAreas(sheet.get(), {2.0});
    }
    {
        // Lying in the plane: code 1, not divided.
        auto sheet = Sheet({triangle});
        auto cutter = Cutter(CVector(0, 0, 0), CVector(0, 0, 1));
        EXPECT_EQ(cutter->CheckFace(sheet->getChldFace()), 1);
        cutter->CutFaceOf(sheet->getChldFace(), 6);
        ExpectAreas(sheet.get(), {2.0});
        EXPECT_EQ(sheet->getChldFace()->getFlag(), 1);
    }
}

TEST(FaceDivision, ConcaveOutlines) {
    {
        // An L cut along the line of its inner corner: two pieces.
        auto sheet = Sheet({{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}});
        // The two normals exchange front and back but describe the same cut, so the areas must
        // agree: 1 * 1 above y = 1 and 2 * 1 below it.
        for (const CVector& n : {CVector(0, 1, 0), CVector(0, -1, 0)}) {
            // Cutting changes the body, so both rounds work on a copy.
            auto copy = std::unique_ptr<CWNGBody>(sheet->DupObject(1));
            auto cutter = Cutter(CVector(0, 1, 0), n);
            cutter->CutFaceOf(copy->getChldFace(), 6);
            ExpectAreas(copy.get(), {1.0, 2.0});
        }
    }
    {
        // A notch from above reaching down to the cutting line: three pieces.
        auto sheet = Sheet({{{0, 0}, {4, 0}, {4, 2}, {2, 1}, {0, 2}}});
        auto cutter = Cutter(CVector(0, 1, 0), CVector(0, 1, 0));
        cutter->CutFaceOf(sheet->getChldFace(), 6);
        // The notch tip (2, 1) has both neighbours in front, so the cut reaches it and goes on
        // from it. Above the line are two triangles of 2 * 1 / 2 = 1, below it a 4 by 1 rectangle.
        ExpectAreas(sheet.get(), {1.0, 1.0, 4.0});
        EXPECT_EQ(Codes(sheet.get()), (std::vector<int>{2, 2, 4}));
    }
}

TEST(FaceDivision, DividingAFaceOfAClosedBodyKeepsItClosed) {
    auto body = std::make_unique<CWNGBody>();
    wng_test::Build(body.get(), wng_test::UnitCube());
    body->SetCondition();
    const double volume = body->GetCapacity();
    CWNGFace* top = nullptr;
    wng_walk::ForEachChild<CWNGFace>(body.get(), [&](CWNGFace* f) {
        if (f->GetPlane().GetNormal() == CVector(0, 0, 1)) top = f;
    });
    ASSERT_TRUE(top);
    auto cutter = Cutter(CVector(0.25, 0, 0), CVector(1, 0, 0));
    cutter->CutFaceOf(top, 6);
    EXPECT_EQ(wng_test::Faces(body.get()), 7);
    // The cut puts new vertices on two sides of the top. The side faces beyond them must be split
    // at the same points, or the edges there would no longer pair up.
    EXPECT_EQ(wng_test::OpenEdges(body.get()), 0);
    EXPECT_TRUE(wng_test::PartnersConsistent(body.get()));
    body->SetMinMaxBox(1);
    EXPECT_NEAR(body->GetCapacity(), volume, 1e-12);
    EXPECT_EQ(body->SetCondition(), 3);  // a flat edge between the two pieces keeps it convex
}

TEST(FaceDivision, CanvasPartsGoToThePiecesKept) {
    auto sheet = Sheet({wng_test::Rect(0, 0, 2, 2)});
    CWNGFace* face = sheet->getChldFace();
    CWNGDrawing* canvas = face->MakeDrawing(static_cast<CWNGDrawing**>(nullptr));
    wng_test::Polygon(wng_test::Rect(0.5, 0.5, 1.5, 1.5), canvas);
    auto cutter = Cutter(CVector(1, 0, 0), CVector(1, 0, 0));
    // With keep 2, the piece at x > 1 gets its part of the drawing and the other piece gets none.
    // The line halves the 1 by 1 square drawn in the middle, which leaves 0.5.
    cutter->CutFaceOf(face, 2);
    int with = 0;
    wng_walk::ForEachChild<CWNGFace>(sheet.get(), [&](CWNGFace* f) {
        if (!f->GetDrawing()) return;
        ++with;
        EXPECT_EQ(f->getFlag(), 2);
        EXPECT_NEAR(f->GetDrawing()->GetArea(), 0.5, 1e-9);
    });
    EXPECT_EQ(with, 1);
}

TEST(FaceDivision, PositionCodesOfABody) {
    auto body = std::make_unique<CWNGBody>();
    wng_test::Build(body.get(), wng_test::UnitCube());
    CPlane mid;
    mid.setOrigin(CVector(0, 0, 0.5));
    // Besides returning the overall code, this call leaves codes on the vertices, which
    // CheckFaceInBody reads below. It has to come first.
    EXPECT_EQ(body->CheckVrtxInBody(mid), 6);
    std::vector<int> codes;
    wng_walk::ForEachChild<CWNGFace>(body.get(), [&](CWNGFace* f) { codes.push_back(f->CheckFaceInBody()); });
    std::sort(codes.begin(), codes.end());
    // The top is in front, the bottom is behind, and the four sides reach both.
    EXPECT_EQ(codes, (std::vector<int>{2, 4, 6, 6, 6, 6}));
    CPlane above;
    above.setOrigin(CVector(0, 0, 2));
    EXPECT_EQ(body->CheckVrtxInBody(above), 4);
    CPlane top;
    top.setOrigin(CVector(0, 0, 1));
    // The upper vertices lie on the plane and the lower ones behind it, which combines to 4 and
    // not to 6.
    EXPECT_EQ(body->CheckVrtxInBody(top), 4);
    CWNGBody empty;
    EXPECT_EQ(empty.CheckVrtxInBody(top), 1);
    EXPECT_EQ(empty.divideBody(CCoodinate()), nullptr);
}
