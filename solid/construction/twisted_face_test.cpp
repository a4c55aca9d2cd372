// Faces through four possibly twisted points.
#include <gtest/gtest.h>

#include <vector>

#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/engine_test_support.h"
#include "solid/testing/wng_test_solids.h"

namespace {

// Relies on each edge's start vertex: one entry per edge of the first loop, in loop order, so the
// size is the corner count and the indices show where the loop starts.
std::vector<CVector> TwistedFaceCorners(const CWNGFace* face) {
    std::vector<CVector> out;
    for (const CWNGEdge* e : wng_walk::Children<CWNGEdge>(face->getChldLoop())) out.push_back(e->getSttVrtx()->GetPosition());
    return out;
}

std::vector<CWNGFace*> Faces(CWNGBody& body) { return wng_walk::Children<CWNGFace>(&body); }

// Adds the areas without regard to winding. The bow-tie needs this: its two triangles run in
// opposite senses, yet 0.25 + 0.25 is expected.
double TotalArea(CWNGBody& body) {
    double a = 0.0;
    for (CWNGFace* f : Faces(body)) a += f->GetArea();
    return a;
}

// Each row takes a different way through makeTwistedFace, told apart by the face count, the
// corners of the first face and the total area.
TEST(TwistedFace, CoplanarPointsGiveOneFaceOrTriangles) {
    struct Case {
        const char* what;
        CVector p[4];
        std::size_t faces;
        std::size_t first_corners;
        double area;
    };
    // The areas can be checked by hand. The bow-tie crosses at (0.5, 0.5), giving two triangles of
    // base 1 and height 0.5. With P3 at (-1, 0, 0) the triangle has base 3 and height 1, hence
    // 1.5.
    const Case cases[] = {
        {"convex quadrilateral", {CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 1, 0), CVector(0, 1, 0)}, 1, 4, 2.0},
        {"quadrilateral concave at P3", {CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 2, 0), CVector(1, 0.5, 0)}, 1, 4, 1.5},
        {"bow-tie", {CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0), CVector(1, 1, 0)}, 2, 3, 0.5},
        {"P3 on the line P0 P1", {CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 1, 0), CVector(-1, 0, 0)}, 1, 3, 1.5},
        {"P2 on the line P0 P1", {CVector(0, 0, 0), CVector(2, 0, 0), CVector(3, 0, 0), CVector(0, 1, 0)}, 1, 3, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWNGBody body;
        // A writable copy is needed because the cases are const and the collinear rows have their
        // points overwritten.
        CVector p[4] = {c.p[0], c.p[1], c.p[2], c.p[3]};
        CWNGFace* first = body.makeTwistedFace(p);
        ASSERT_NE(first, nullptr);
        // When several triangles are made, the returned face must be the first in the body's list,
        // not the last.
        EXPECT_EQ(first, body.getChldFace());
        EXPECT_EQ(Faces(body).size(), c.faces);
        EXPECT_EQ(TwistedFaceCorners(first).size(), c.first_corners);
        EXPECT_NEAR(TotalArea(body), c.area, 1e-9);
    }
}

// Here P1 P3 and P0 P2 are parallel, so q is 0 and the split is reached without computing u or s.
// The start corner and direction of both triangles are checked too, not just their shape.
TEST(TwistedFace, BowTieTrianglesMeetAtTheCrossing) {
    CWNGBody body;
    CVector p[4] = {CVector(0, 0, 0), CVector(2, 0, 0), CVector(0, 2, 0), CVector(2, 2, 0)};
    body.makeTwistedFace(p);
    const std::vector<CWNGFace*> faces = Faces(body);
    ASSERT_EQ(faces.size(), 2u);
    // (P1, X, P0) and (P3, X, P2) with X the crossing (1, 1).
    const std::vector<CVector> a = TwistedFaceCorners(faces[0]);
    const std::vector<CVector> b = TwistedFaceCorners(faces[1]);
    engine_test::ExpectVec(a[0], 2, 0, 0);
    engine_test::ExpectVec(a[1], 1, 1, 0);
    engine_test::ExpectVec(a[2], 0, 0, 0);
    engine_test::ExpectVec(b[0], 2, 2, 0);
    engine_test::ExpectVec(b[1], 1, 1, 0);
    engine_test::ExpectVec(b[2], 0, 2, 0);
}

// P2 is lifted by 1 out of the plane of the other three, far beyond the 1e-6 allowed for coplanar
// points.
TEST(TwistedFace, LiftedPointGivesFourTrianglesRoundTheCentroid) {
    CWNGBody body;
    CVector p[4] = {CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 2, 1), CVector(0, 2, 0)};
    CWNGFace* first = body.makeTwistedFace(p);
    const std::vector<CWNGFace*> faces = Faces(body);
    ASSERT_EQ(faces.size(), 4u);
    EXPECT_EQ(first, faces[0]);
    // The mean of the four corners; only P2 has a height, so z is 1 / 4.
    const CVector m(1, 1, 0.25);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::vector<CWNGEdge*> edges = wng_walk::Children<CWNGEdge>(faces[i]->getChldLoop());
        ASSERT_EQ(edges.size(), 3u);
        // Triangle i must start at corner i and end at the centroid, which also fixes the meaning
        // of the edge indices below. The points in p can serve as expected values since this path
        // does not write to them.
        engine_test::ExpectVec(edges[0]->getSttVrtx()->GetPosition(), p[i].x, p[i].y, p[i].z);
        engine_test::ExpectVec(edges[2]->getSttVrtx()->GetPosition(), m.x, m.y, m.z);
        // The outline edge is visible, the two edges at the centroid are not.
        EXPECT_EQ(edges[0]->getVisibility(), 0);
        EXPECT_EQ(edges[1]->getVisibility(), 2);
        EXPECT_EQ(edges[2]->getVisibility(), 2);
    }
}

// P3 lies on the line P0 P1, so its value is copied over P0 and the caller sees that after the
// call.
TEST(TwistedFace, CaughtLineOfPointsChangesTheCallersArray) {
    CWNGBody body;
    CVector p[4] = {CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 1, 0), CVector(-1, 0, 0)};
    body.makeTwistedFace(p);
    engine_test::ExpectVec(p[0], -1, 0, 0);
}

// The first set fails because P0 equals P1, the second because both cross products vanish. One
// body serves both calls, so the closing checks show that neither left a face or a vertex behind.
TEST(TwistedFace, DegeneratePointsMakeNothing) {
    CWNGBody body;
    CVector same[4] = {CVector(1, 1, 1), CVector(1, 1, 1), CVector(2, 0, 0), CVector(0, 2, 0)};
    EXPECT_EQ(body.makeTwistedFace(same), nullptr);
    CVector line[4] = {CVector(0, 0, 0), CVector(1, 0, 0), CVector(2, 0, 0), CVector(3, 0, 0)};
    EXPECT_EQ(body.makeTwistedFace(line), nullptr);
    EXPECT_EQ(body.getChld(), nullptr);
    EXPECT_EQ(body.getpVertex()->getChld(), nullptr);
}

}  // namespace
