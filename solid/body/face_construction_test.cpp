// Geometry built from faces: rectangle loops, triangles closing open edges,
// projections of faces, segments across faces and hatches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "solid/base/engine_messages.h"
#include "solid/geometry/line3.h"
#include "solid/nodes/winged_edge.h"
#include "solid/testing/wng_test_figures.h"
#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"

namespace {

// A body holding one unit square face at height z (counter-clockwise).
std::unique_ptr<CWNGBody> Square(double side, double z) {
    // The corners run counter-clockwise as seen from above, so the face looks along +z. Square(10,
    // 0) spans x and y from 0 to 10 in the plane z = 0.
    wng_test::Shape s;
    s.points = {CVector(0, 0, z), CVector(side, 0, z), CVector(side, side, z), CVector(0, side, z)};
    s.faces = {{{0, 1, 2, 3}}};
    return wng_test::MakeBody(s, false);
}

std::vector<CVector> LoopPoints(const CWNGLoop* loop) {
    // An edge contributes its start vertex, so the list begins where the loop's first edge begins
    // and follows the order of the edges. The closing point is not repeated.
    std::vector<CVector> out;
    wng_walk::ForEachChild<const CWNGEdge>(loop, [&](const CWNGEdge* e) { out.push_back(e->getSttVrtx()->GetPosition()); });
    return out;
}

}  // namespace

TEST(FaceConstruction, RectangleLoop) {
    CWNGBody body;
    CWNGFace* face = body.AddObject();
    CWNGLoop* loop = face->makeSquereLoop(4, 2);
    ASSERT_TRUE(loop);
    const std::vector<CVector> pts = LoopPoints(loop);
    const std::vector<CVector> want{CVector(4, 2, 0), CVector(0, 2, 0), CVector(0, 0, 0), CVector(4, 0, 0)};
    ASSERT_EQ(pts.size(), want.size());
    for (std::size_t i = 0; i < pts.size(); ++i) EXPECT_TRUE(pts[i] == want[i]) << i;
    EXPECT_TRUE(loop->GetNormal() == CVector(0, 0, 1));
    EXPECT_EQ(loop->GetVertexSize(), 4);
    EXPECT_EQ(wng_walk::ChildCount(body.getpVertex()), 4);
    // Centred elsewhere, in a turned frame.
    CCoodinate frame(CVector(0, 0, 5), CVector(0, 1, 0), CVector(-1, 0, 0), CVector());
    CWNGFace* turned = body.AddObject(frame);
    const std::vector<CVector> q = LoopPoints(turned->makeSquereLoop(2, 2, 1, 1));
    // A 2 by 2 rectangle centred on (1, 1) has its first corner at (2, 2) in the frame. With
    // origin (0, 0, 5), x along (0, 1, 0) and y along (-1, 0, 0), that is (0, 0, 5) + 2 * (0, 1,
    // 0) + 2 * (-1, 0, 0) = (-2, 2, 5).
    EXPECT_TRUE(q[0] == CVector(-2, 2, 5));
    // A face outside a body gets no loop.
    CWNGFace lone;
    EXPECT_EQ(lone.makeSquereLoop(1, 1), nullptr);
}

TEST(FaceConstruction, TriangleClosingAnOpenEdge) {
    auto open = wng_test::MakeBody(wng_test::Box(0, 0, 0, 1, 1, 1));
    // Remove the top: its neighbours' top edges become open.
    CWNGFace* top = nullptr;
    wng_walk::ForEachChild<CWNGFace>(open.get(), [&](CWNGFace* f) {
        if (f->GetPlane().GetNormal() == CVector(0, 0, 1)) top = f;
    });
    ASSERT_TRUE(top);
    delete top;
    CWNGEdge* edge = nullptr;
    // Gathered after the top is gone, so the list holds no edge of the deleted face. Both searches
    // below run over this one list.
    const CWNGArray<CWNGEdge> edges(open.get(), 0x200);
    for (int i = 0; i < edges.count && !edge; ++i)
        if (!edges.items[i]->GetHalf()) edge = edges.items[i];
    ASSERT_TRUE(edge);
    CWNGVertex* apex = new CWNGVertex(0.5, 0.5, 2.0);
    // The apex joins the body's own vertex list first, since AddTriangle turns down a vertex of
    // another body, as checked below.
    open->getpVertex()->SetAsChild(apex);
    CWNGFace* face = open->getChldFace();

    // Refusals change nothing.
    const int faces = wng_test::Faces(open.get());
    CWNGEdge* paired = nullptr;
    for (int i = 0; i < edges.count && !paired; ++i)
        if (edges.items[i]->GetHalf()) paired = edges.items[i];
    EXPECT_EQ(face->AddTriangle(apex, paired), nullptr);
    auto other = wng_test::MakeBody(wng_test::UnitCube());
    CWNGVertex* foreign = other->getpVertex()->getChldVertex();
    EXPECT_EQ(face->AddTriangle(foreign, edge), nullptr);
    EXPECT_EQ(wng_test::Faces(open.get()), faces);

    CWNGFace* t = face->AddTriangle(apex, edge);
    ASSERT_TRUE(t);
    EXPECT_EQ(wng_test::Faces(open.get()), faces + 1);
    // The triangle supplies the missing partner of the open edge. Partners run in opposite
    // directions: the start of one is the end of the other.
    ASSERT_TRUE(edge->GetHalf());
    EXPECT_EQ(edge->GetHalf()->getSttVrtx(), edge->getEndVrtx());
    EXPECT_EQ(edge->GetHalf()->getEndVrtx(), edge->getSttVrtx());
    EXPECT_GT(t->GetArea(), 0.0);
    EXPECT_TRUE(t->GetPlane().GetNormal() == t->getChldLoop()->GetNormal());
}

TEST(FaceConstruction, ProjectionOfAFace) {
    auto square = Square(1, 5);
    CWNGFace* face = square->getChldFace();
    // Takes the vertices of the projected faces. It is declared before the faces that use them, so
    // it is destroyed after them.
    CWNGVertex root;
    std::unique_ptr<CWNGFace> made(face->MakeSilhouetteFace(CCoodinate(), root, 0));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getPrnt(), nullptr);
    for (const CVector& p : LoopPoints(made->getChldLoop())) EXPECT_EQ(p.z, 0.0);
    EXPECT_NEAR(made->GetArea(), 1.0, 1e-12);
    EXPECT_EQ(wng_walk::ChildCount(&root), 4);
    // Edge-on and turned away: nothing.
    CCoodinate side(CVector(), CVector(1, 0, 0), CVector(0, 0, 1), CVector());
    // This frame's normal is (1, 0, 0) x (0, 0, 1) = (0, -1, 0), at right angles to the face
    // normal (0, 0, 1), so the projection would have no area.
    EXPECT_EQ(face->MakeSilhouetteFace(side, root, 0), nullptr);
    CCoodinate below(CVector(), CVector(1, 0, 0), CVector(0, -1, 0), CVector());
    // Here the frame's normal is (0, 0, -1), opposite to the face normal.
    EXPECT_EQ(face->MakeSilhouetteFace(below, root, 0), nullptr);
    // Along the face normal onto a tilted plane (mode 4).
    CCoodinate tilted(CVector(), CVector(1, 0, 1), CVector(0, 1, 0), CVector());
    std::unique_ptr<CWNGFace> along(face->MakeSilhouetteFace(tilted, root, 4));
    ASSERT_TRUE(along);
    // The tilted plane is z = x. Moving along (0, 0, 1) keeps x and y, so the corner (1, 0, 5)
    // lands on (1, 0, 1).
    for (const CVector& p : LoopPoints(along->getChldLoop())) EXPECT_NEAR(p.z, p.x, 1e-9);
}

TEST(FaceConstruction, SegmentAcrossAFace) {
    auto square = Square(10, 0);
    CWNGFace* face = square->getChldFace();
    const CLine side(CVector(0, 0, 0), CVector(1, 0, 0), 0.0, CLine::kUnbounded);
    std::unique_ptr<CWNGDrawing> d(face->MakeDrawingOfDiameter(side, CCoodinate(), 1.1));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getFoundation(), 0x883);
    const std::vector<XY> pts = wng_test::Points(d.get());
    ASSERT_EQ(pts.size(), 2u);
    // The chord along the side y = 0 is 10 long with its middle at x = 5. The factor 1.1 makes it
    // 11 long about the same middle, from 5 - 5.5 to 5 + 5.5.
    EXPECT_NEAR(pts[0].x, -0.5, 1e-9);
    EXPECT_NEAR(pts[1].x, 10.5, 1e-9);
    std::unique_ptr<CWNGDrawing> same(face->MakeDrawingOfDiameter(side, CCoodinate(), 1.0));
    EXPECT_NEAR(wng_test::Points(same.get())[1].x, 10.0, 1e-9);
}

TEST(FaceConstruction, Hatch) {
    wng_test::Shape s;
    s.points = {CVector(0, 0, 0), CVector(4, 0, 0), CVector(4, 3, 0), CVector(0, 3, 0)};
    s.faces = {{{0, 1, 2, 3}}};
    auto body = wng_test::MakeBody(s, false);
    CWNGFace* face = body->getChldFace();
    // The lines run along x through (0, 0.5) at a spacing of 1. The face covers y from 0 to 3, so
    // the next lines out, at y = -0.5 and y = 3.5, miss it.
    std::unique_ptr<CWNGDrawing> h(face->makeHatch(XY{0, 0.5}, XY{1, 0}, 1.0, 1));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->getFoundation(), 0x886);
    // Segments at y = 0.5, 1.5 and 2.5, the one through the origin named
    // "中央".
    const std::vector<CWNGDrawing*> members = wng_walk::Children<CWNGDrawing>(h.get());
    ASSERT_EQ(members.size(), 3u);
    int centre = 0;
    for (CWNGDrawing* m : members) {
        // The caller owns the returned array but not the drawings it points to, so the array is
        // freed once the points have been copied out.
        CWNGFoundation** lines = m->MakeListOfPosterity(0x883, static_cast<CWNGFoundation**>(nullptr));
        ASSERT_TRUE(lines[0]);
        const std::vector<XY> pts = wng_test::Points(static_cast<CWNGDrawing*>(lines[0]));
        delete[] lines;
        ASSERT_EQ(pts.size(), 2u);
        EXPECT_NEAR(std::fabs(pts[1].x - pts[0].x), 4.0, 1e-9);
        if (std::strcmp(m->GetText().GetString(), SolidText::kHatchCentre) == 0) {
            ++centre;
            EXPECT_NEAR(pts[0].y, 0.5, 1e-9);
        }
    }
    EXPECT_EQ(centre, 1);
    // No spacing or no direction: no hatch.
    EXPECT_EQ(face->makeHatch(XY{0, 0}, XY{1, 0}, 0.0, 1), nullptr);
    EXPECT_EQ(face->makeHatch(XY{0, 0}, XY{0, 0}, 1.0, 1), nullptr);
    // Lines that all miss the face.
    EXPECT_EQ(face->makeHatch(XY{0, -0.5}, XY{1, 0}, 10.0, 1), nullptr);
}
