// Polygons, regular polygons, arcs, sectors and ovals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "solid/base/angle_helpers.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/engine_test_support.h"
#include "solid/testing/wng_test_family.h"
#include "solid/testing/wng_test_solids.h"

namespace {

// Checks the polygon, arc, sector and oval makers of a body by reading back the corners of the
// finished face. Corners lists the start vertices in loop order from the loop's first edge, so
// tests can check the starting corner as well as the positions. SignedArea2 turns that list into a
// direction, positive for counter-clockwise seen from above. Refused input has to return null and
// leave neither a face nor a vertex in the body.
std::vector<CVector> Corners(const CWNGFace* face) {
    std::vector<CVector> out;
    for (const CWNGEdge* e : wng_walk::Children<CWNGEdge>(face->getChldLoop())) out.push_back(e->getSttVrtx()->GetPosition());
    return out;
}

// Twice the signed area of the corners seen along +z.
double SignedArea2(const std::vector<CVector>& p) {
    double s = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const CVector& a = p[i];
        // The modulo joins the last corner to the first. For the unit square (0, 0), (1, 0), (1,
        // 1), (0, 1) the terms are 0, 1, 1 and 0, so the sum is 2, twice the area. Heights are
        // ignored.
        const CVector& b = p[(i + 1) % p.size()];
        s += a.x * b.y - a.y * b.x;
    }
    return s;
}

TEST(PolygonMakers, VerticesRepeatingTheLastOrTheFirstAreDropped) {
    CWNGBody body;
    CWNGVertex* v[4];
    for (int i = 0; i < 4; ++i) {
        // Gives (0, 0), (2, 0), (2, 1), (0, 1): a counter-clockwise rectangle of 2 by 1, hence the
        // area 2 and the normal +z below.
        v[i] = new CWNGVertex(CVector(i == 1 || i == 2 ? 2 : 0, i >= 2 ? 1 : 0, 0));
        body.getpVertex()->SetAsChild(v[i]);
    }
    // The second v[1] repeats its predecessor and the final v[0] repeats the start, so four of the
    // six entries remain as corners.
    CWNGVertex* list[] = {v[0], v[1], v[1], v[2], v[3], v[0]};
    CWNGFace* face = body.makePolygon(6, list);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getChldLoop()->GetVertexSize(), 4);
    EXPECT_NEAR(face->GetArea(), 2.0, 1e-12);
    EXPECT_NEAR(face->GetPlane().GetNormal().z, 1.0, 1e-12);
    // The frame runs along the first edge; the body's box is set.
    EXPECT_NEAR(face->GetPlane().GetX_Axis().x, 1.0, 1e-12);
    EXPECT_NEAR(body.GetVolume().GetMax().x, 2.0, 1e-12);
}

TEST(PolygonMakers, PointsSpanningNoAreaLeaveTheBodyAsItWas) {
    auto body = wng_test::MakeBody(wng_test::UnitCube());
    const int vertices = wng_test::Vertices(body.get());
    // Three points on one diagonal. Their vertices are added before the face is found to have no
    // area, so the unchanged vertex count shows that the uncommitted addition was rolled back.
    const CVector line[] = {CVector(0, 0, 5), CVector(1, 1, 5), CVector(2, 2, 5)};
    EXPECT_EQ(body->makePolygon(3, line), nullptr);
    EXPECT_EQ(wng_test::Faces(body.get()), 6);
    EXPECT_EQ(wng_test::Vertices(body.get()), vertices);

    const CVector square[] = {CVector(0, 0, 5), CVector(1, 0, 5), CVector(1, 1, 5), CVector(0, 1, 5)};
    CWNGFace* face = body->makePolygon(4, square);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(wng_test::Vertices(body.get()), vertices + 4);
    EXPECT_NEAR(face->GetArea(), 1.0, 1e-12);
    // The box has to be recomputed over the new face: the cube alone reaches only z = 1.
    EXPECT_NEAR(body->GetVolume().GetMax().z, 5.0, 1e-12);
}

TEST(RegularPolygons, HexagonByFraction) {
    CWNGBody body;
    // In mode 16 the step count is not used for the points: six divisions give six corners, 60
    // degrees apart.
    CWNGFace* face = body.makeRegularPolygonByF(CCoodinate(), 2.0, 6, 0, 16);
    ASSERT_NE(face, nullptr);
    const std::vector<CVector> p = Corners(face);
    ASSERT_EQ(p.size(), 6u);
    for (const CVector& q : p) EXPECT_NEAR(q.GetAbsolute(), 2.0, 1e-4);
    // (3 sqrt 3 / 2) r^2, to the vertex rounding.
    EXPECT_NEAR(face->GetArea(), 1.5 * std::sqrt(3.0) * 4.0, 1e-3);
    EXPECT_GT(SignedArea2(p), 0.0);
}

TEST(RegularPolygons, ClockwiseSectorStillRunsCounterClockwise) {
    CWNGBody body;
    // Two steps of -60 degrees give three points, at 0, -60 and -120 degrees. The negative step
    // makes the loop reverse them, and mode 18 then adds the centre and makes it the first corner.
    CWNGFace* face = body.makeRegularPolygonByF(CCoodinate(), 1.0, 6, -2, 18);
    ASSERT_NE(face, nullptr);
    const std::vector<CVector> p = Corners(face);
    ASSERT_EQ(p.size(), 4u);
    // The centre first, then the last point made (-120 degrees) round to 0.
    engine_test::ExpectVec(p[0], 0, 0, 0);
    engine_test::ExpectVec(p[1], -0.5, -0.866, 0, 1e-4);
    engine_test::ExpectVec(p[2], 0.5, -0.866, 0, 1e-4);
    engine_test::ExpectVec(p[3], 1, 0, 0, 1e-4);
    EXPECT_GT(SignedArea2(p), 0.0);
    // Two sixths of the hexagon.
    EXPECT_NEAR(face->GetArea(), std::sqrt(3.0) / 2.0, 1e-3);
}

TEST(RegularPolygons, Refusals) {
    const double deg = SolidPi / 180.0;
    struct Case {
        const char* what;
        bool by_angle;
        double step;  // radians (by angle)
        // Number of steps when by_angle is set, otherwise number of divisions; the field steps is
        // read only in the second case.
        int divisions_or_steps;
        int steps;
        unsigned char mode;
    };
    // An arc by angle needs room for one step more than it takes: 7 steps of 50 degrees count as 8
    // * 50 = 400, and 5 steps of 60 as exactly 360, so both fail. By fraction, n steps give n + 1
    // points, so 5 steps on a hexagon already use all six corners.
    const Case cases[] = {
        {"7 steps of 50 degrees pass the full turn", true, 50 * deg, 7, 0, 0},
        {"no step", true, 0.0, 3, 0, 0},
        {"no steps", true, 30 * deg, 0, 0, 0},
        {"one step is a line unless a sector", true, 30 * deg, 1, 0, 0},
        {"six steps of 60 degrees close the turn", true, 60 * deg, 5, 0, 0},
        {"two divisions", false, 0, 2, 1, 16},
        {"more steps than divisions", false, 0, 6, 7, 16},
        {"no steps", false, 0, 6, 0, 0},
        {"one step is a line unless a sector", false, 0, 6, 1, 0},
        {"all corners without the full mode", false, 0, 6, 5, 0},
        {"round the turn and over itself", false, 0, 6, -9, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new body for each case, so that the two emptiness checks cannot be upset by an earlier
        // one.
        CWNGBody body;
        CWNGFace* face = c.by_angle ? body.makeRegularPolygonByA(CCoodinate(), 1.0, c.step, c.divisions_or_steps, c.mode)
                                    : body.makeRegularPolygonByF(CCoodinate(), 1.0, c.divisions_or_steps, c.steps, c.mode);
        EXPECT_EQ(face, nullptr);
        EXPECT_EQ(body.getChld(), nullptr);
        EXPECT_EQ(body.getpVertex()->getChld(), nullptr);
    }
    // The accepted neighbours of the refusals.
    CWNGBody body;
    // One step gives two points, and the centre added by mode 18 makes them a triangle.
    EXPECT_NE(body.makeRegularPolygonByA(CCoodinate(), 1.0, 30 * deg, 1, 18), nullptr);
    // Just inside the limit: (6 + 1) * 50 = 350 degrees, less than the full turn.
    EXPECT_NE(body.makeRegularPolygonByA(CCoodinate(), 1.0, 50 * deg, 6, 0), nullptr);
}

TEST(RegularPolygons, ArcLiesInTheFrame) {
    // A frame standing in the x-z plane, 3 up.
    const CCoodinate frame(CVector(0, 0, 3), CVector(1, 0, 0), CVector(0, 0, 1), CVector());
    CWNGBody body;
    CWNGFace* face = body.makeRegularPolygonByA(frame, 1.0, SolidPi / 4, 2, 0);
    ASSERT_NE(face, nullptr);
    for (const CVector& p : Corners(face)) EXPECT_NEAR(p.y, 0.0, 1e-12);
    // Two steps of 45 degrees end at 90, along the frame's second axis, which is world z: 3 + 1 =
    // 4.
    engine_test::ExpectVec(Corners(face).back(), 0, 0, 4, 1e-4);
    // The normal is the cross product of the frame's axes, x by z, which is -y.
    EXPECT_NEAR(face->getChldLoop()->GetNormal().y, -1.0, 1e-12);
}

TEST(Ovals, AreaIsThePolygonAndTheBand) {
    CWNGBody body;
    const double r = 1.0;
    const int q = 3;
    CWNGFace* face = body.makeOval(CVector(0, 0, 1), CVector(0, 0, 0), CVector(4, 0, 0), r, q);
    ASSERT_NE(face, nullptr);
    const std::vector<CVector> p = Corners(face);
    // The polygon has 4 * 3 = 12 corners; the top and bottom corners are doubled to open the
    // straight edges, which makes 14.
    EXPECT_EQ(p.size(), static_cast<std::size_t>(4 * q + 2));
    // A regular polygon of 4q corners has the area 2q r^2 sin(pi / 2q), here 6 * sin(30 degrees) =
    // 3. The band adds 2 * 4 = 8, so the oval measures 11.
    const double polygon = 2.0 * q * r * r * std::sin(SolidPi / (2.0 * q));
    EXPECT_NEAR(face->GetArea(), polygon + 2.0 * r * 4.0, 1e-3);
    EXPECT_GT(SignedArea2(p), 0.0);
    for (const CVector& v : p) EXPECT_TRUE(v.x >= -r - 1e-9 && v.x <= 4 + r + 1e-9);
}

TEST(Ovals, EqualCentresOrANormalAlongTheCentresAreRefused) {
    CWNGBody body;
    EXPECT_EQ(body.makeOval(CVector(0, 0, 1), CVector(1, 1, 0), CVector(1, 1, 0), 1.0, 2), nullptr);
    // The normal runs along the line of centres, so their cross product is zero and the frame
    // would have no second axis.
    EXPECT_EQ(body.makeOval(CVector(1, 0, 0), CVector(0, 0, 0), CVector(3, 0, 0), 1.0, 2), nullptr);
    EXPECT_EQ(body.getChld(), nullptr);
}

TEST(PolygonMakers, FacesLoopsAndEdgesComeFromTheFactorySlots) {
    using namespace wng_test_family;
    MyBody body;
    body.makeRegularPolygonByF(CCoodinate(), 1.0, 8, 0, 16);
    // The oval adds edges of its own when it splits the top and bottom corners, a path the other
    // two makers do not take.
    body.makeOval(CVector(0, 0, 1), CVector(0, 0, 2), CVector(2, 0, 2), 0.5, 1);
    const CVector tri[] = {CVector(0, 0, 5), CVector(1, 0, 5), CVector(0, 1, 5)};
    body.makePolygon(3, tri);
    EXPECT_EQ(wng_test::Faces(&body), 3);
    ExpectFamily(&body, false);
}

}  // namespace
