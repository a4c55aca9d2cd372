// CPlane: planes through points, positions and intersections.
#include "solid/geometry/plane.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/testing/engine_test_support.h"

namespace {

using engine_test::ExpectVec;
using engine_test::ExpectRaises;

TEST(Plane, ThroughThreePoints) {
    const CPlane p(CVector(1, 0, 0), CVector(2, 0, 0), CVector(2, 1, 0));
    ExpectVec(p.GetOrigin(), 1, 0, 0, 0);
    ExpectVec(p.GetX_Axis(), 1, 0, 0);
    ExpectVec(p.GetNormal(), 0, 0, 1);
    const CPlane q(CVector(0, 0, 0), CVector(0, 1, 0), CVector(-1, 1, 0));
    ExpectVec(q.GetNormal(), 0, 0, 1);
    const CPlane r(CVector(0, 0, 0), CVector(1, 0, 0), CVector(2, -1, 0));  // clockwise: normal down
    ExpectVec(r.GetNormal(), 0, 0, -1);
    ExpectRaises([] { CPlane(CVector(0, 0, 0), CVector(1, 1, 1), CVector(3, 3, 3)); }, SolidText::kCollinearPoints);
    ExpectRaises([] { CPlane(CVector(0, 0, 0), CVector(0, 0, 0), CVector(3, 3, 3)); }, SolidText::kZeroLength);
}

TEST(Plane, CheckPositionAtTheTolerance) {
    const CPlane p;
    double d = 0;
    EXPECT_EQ(p.CheckPosition(CVector(5, 5, 0.0004), &d), 1);
    EXPECT_NEAR(d, 0.0004, 1e-18);
    EXPECT_EQ(p.CheckPosition(CVector(5, 5, 0.0006), nullptr), 2);
    EXPECT_EQ(p.CheckPosition(CVector(5, 5, -0.0006), nullptr), 4);
}

TEST(Plane, Projection) {
    const CPlane p(CVector(0, 0, 2), CCoodinate());
    ExpectVec(p.projectOnThis(CVector(3, 4, 7), 1), 3, 4, 0);
    ExpectVec(p.projectOnThis(CVector(3, 4, 7), 0), 3, 4, 2);
}

TEST(Plane, CrossingPointOfALine) {
    const CPlane p(CVector(0, 0, 2), CCoodinate());
    ExpectVec(p.GetCrossingPoint(CLine(CVector(1, 1, 0), CVector(0, 0, 1), 0.0, 2)), 1, 1, 2);
    ExpectVec(p.GetCrossingPoint(CLine(CVector(0, 0, 5), CVector(1, 0, -1), 0.0, 2)), 3, 0, 2);
    ExpectRaises([&] { p.GetCrossingPoint(CLine(CVector(0, 0, 5), CVector(1, 0, 0), 0.0, 2)); },
                 SolidText::kLineParallelToPlane);
}

TEST(Plane, TripleCrossingAndParallelPlanes) {
    const CPlane a(CVector(1, 0, 0), CVector(), CVector(), CVector(1, 0, 0));
    const CPlane b(CVector(0, 2, 0), CVector(), CVector(), CVector(0, 1, 0));
    const CPlane c(CVector(0, 0, 3), CVector(), CVector(), CVector(0, 0, 1));
    ExpectVec(a.getTripleCrossingPoint(b, c), 1, 2, 3);
    const CPlane c2(CVector(0, 0, 9), CVector(), CVector(), CVector(0, 0, -1));
    ExpectRaises([&] { c.getTripleCrossingPoint(c2, a); }, SolidText::kPlanesParallel);
    ExpectRaises([&] { c.getIntersection(c2); }, SolidText::kTwoPlanesParallel);
}

TEST(Plane, IntersectionLine) {
    const CPlane ground;
    const CPlane wall(CVector(), CVector(), CVector(), CVector(1, 0, 0));
    const CLine l = ground.getIntersection(wall);
    EXPECT_EQ(l.getFlag(), 2);
    ExpectVec(l.getOrigin(), 0, 0, 0);
    EXPECT_NEAR(std::fabs(l.getVector().y), 1.0, 1e-12);
    const CPlane tilted(CVector(0, 0, 1), CVector(), CVector(), CVector(0, 1, 1));
    const CLine m = ground.getIntersection(tilted);
    // On both planes.
    EXPECT_NEAR(m.getOrigin().z, 0.0, 1e-12);
    EXPECT_EQ(tilted.CheckPosition(m.getOrigin(), nullptr), 1);
    EXPECT_EQ(tilted.CheckPosition(m.getOrigin() + m.getVector() * 10.0, nullptr), 1);
}

}  // namespace
