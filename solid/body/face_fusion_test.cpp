// Fusion of coplanar faces and of collinear edges.
#include <gtest/gtest.h>

#include <memory>

#include "solid/testing/wng_test_solids.h"
#include "solid/nodes/wng_walk.h"
#include "solid/nodes/winged_edge.h"

namespace {

using wng_test::Build;

// The unit cube with its top split along a diagonal into two triangles.
wng_test::Shape CubeWithSplitTop() {
    wng_test::Shape s = wng_test::UnitCube();
    // The top must be the last face in the list, since pop_back drops whatever stands there.
    s.faces.pop_back();  // the top 4, 5, 6, 7
    // The two triangles run the diagonal in opposite directions, 6 to 4 here and 4 to 6 in the
    // next, so its two halves can pair as partners.
    s.faces.push_back({{4, 5, 6}});
    s.faces.push_back({{4, 6, 7}});
    return s;
}

// Takes the first face that looks up and whose plane origin lies above z = 0.5, which rules out
// the bottom by both tests. While the top is still split it would give only one of the parts, so
// the tests call it after the fusion.
CWNGFace* TopFace(CWNGBody* body) {
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(body))
        if (f->GetPlane().GetNormal().z > 0.5 && f->GetPlane().GetOrigin().z > 0.5) return f;
    return nullptr;
}

TEST(FaceFusion, CoplanarTrianglesBecomeOneQuadrilateral) {
    CWNGBody body;
    Build(&body, CubeWithSplitTop());
    ASSERT_EQ(body.SetCondition(), 3);
    ASSERT_EQ(wng_test::Faces(&body), 7);
    body.FusionSameCoodinateFace();
    EXPECT_EQ(wng_test::Faces(&body), 6);
    CWNGFace* top = TopFace(&body);
    ASSERT_NE(top, nullptr);
    // Two triangles have 6 edges; the two halves of the diagonal go, which leaves 4.
    EXPECT_EQ(top->getChldLoop()->GetVertexSize(), 4);
    EXPECT_NEAR(top->GetArea(), 1.0, 1e-12);
    EXPECT_EQ(top->getChldLoop()->GetNormal() == CVector(0, 0, 1), 1);
    // Edges are counted once per face they bound: 5 * 4 + 2 * 3 = 26 before the fusion, 6 * 4 = 24
    // after it.
    EXPECT_EQ(wng_test::Edges(&body), 24);
    EXPECT_TRUE(wng_test::PartnersConsistent(&body));
    EXPECT_EQ(body.SetCondition(), 3);
    // The quadrilateral's straight sides are single edges already.
    body.FusionSameVectorEdge();
    EXPECT_EQ(wng_test::Edges(&body), 24);
    EXPECT_EQ(top->getChldLoop()->GetVertexSize(), 4);
}

TEST(FaceFusion, CoplanarSquaresThenCollinearEdges) {
    CWNGBody body;
    Build(&body, wng_test::SplitTopBox(), false);
    body.Condense();
    ASSERT_EQ(body.GetCondition(), 3);
    // The two top squares give 8, the bottom and the two ends 12, and the two long sides 5 each
    // because of the extra corner on their upper rim.
    ASSERT_EQ(wng_test::Edges(&body), 30);

    body.FusionSameCoodinateFace();
    EXPECT_EQ(wng_test::Faces(&body), 6);
    CWNGFace* top = TopFace(&body);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getChldLoop()->GetVertexSize(), 6);  // still through (1, 0, 1) and (1, 1, 1)
    EXPECT_NEAR(top->GetArea(), 2.0, 1e-12);
    EXPECT_TRUE(wng_test::PartnersConsistent(&body));

    // Faces go first: while the edge between the squares stands, three edges meet at (1, 0, 1) and
    // at (1, 1, 1), and the collinear pair there cannot become one.
    body.FusionSameVectorEdge();
    EXPECT_EQ(top->getChldLoop()->GetVertexSize(), 4);
    // Face fusion took 30 to 28; each of the two middle points then costs one edge in the top and
    // one in the side face below it, giving 24.
    EXPECT_EQ(wng_test::Edges(&body), 24);
    EXPECT_TRUE(wng_test::PartnersConsistent(&body));
    EXPECT_EQ(body.SetCondition(), 3);
    body.SetMinMaxBox(1);
    EXPECT_NEAR(body.GetCapacity(), 2.0, 1e-9);
}

TEST(FaceFusion, NothingToFuse) {
    CWNGBody body;
    Build(&body, wng_test::LPrism());
    const int edges = wng_test::Edges(&body);
    body.FusionSameCoodinateFace();
    body.FusionSameVectorEdge();
    EXPECT_EQ(wng_test::Faces(&body), 8);
    EXPECT_EQ(wng_test::Edges(&body), edges);
    EXPECT_EQ(body.SetCondition(), 7);
}

TEST(FaceFusion, TheAbsorbedFaceKeepsItsHoles) {
    // Two coplanar squares sharing an edge; the second has a hole.
    CWNGBody body;
    wng_test::Shape s;
    s.points = {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0),
                CVector(2, 0, 0), CVector(2, 1, 0), CVector(1.25, 0.25, 0), CVector(1.25, 0.75, 0),
                CVector(1.75, 0.75, 0), CVector(1.75, 0.25, 0)};
    // The squares run their shared side in opposite directions, 1 to 2 and 2 to 1, and the hole
    // turns against its rim.
    s.faces = {{{0, 1, 2, 3}}, {{1, 4, 5, 2}, {6, 7, 8, 9}}};
    Build(&body, s);
    body.FusionSameCoodinateFace();
    ASSERT_EQ(wng_test::Faces(&body), 1);
    CWNGFace* face = body.getChldFace();
    EXPECT_EQ(wng_test::Loops(face), 2);
    // 4 + 4 edges less the two halves of the shared side; points 1 and 2 stay as corners, since
    // only faces were fused.
    EXPECT_EQ(face->getChldLoop()->GetVertexSize(), 6);
    EXPECT_NEAR(face->GetArea(), 2.0 - 0.25, 1e-12);
}

TEST(FaceFusion, CollinearOpenEdgesJoin) {
    // A face whose outer rim has a vertex in the middle of a side.
    CWNGBody body;
    wng_test::Shape s;
    s.points = {CVector(0, 0, 0), CVector(1, 0, 0), CVector(2, 0, 0), CVector(2, 1, 0), CVector(0, 1, 0)};
    // With a single face no edge has a partner, so the joining has to work on one side alone.
    s.faces = {{{0, 1, 2, 3, 4}}};
    Build(&body, s);
    body.FusionSameVectorEdge();
    EXPECT_EQ(body.getChldFace()->getChldLoop()->GetVertexSize(), 4);
    // A triangle stays a triangle.
    CWNGBody tri;
    wng_test::Shape t;
    t.points = {CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0)};
    t.faces = {{{0, 1, 2}}};
    Build(&tri, t);
    tri.FusionSameVectorEdge();
    EXPECT_EQ(wng_test::Edges(&tri), 3);
}

}  // namespace
