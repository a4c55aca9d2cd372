#include "solid/sphere/spherical.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solid/geometry/coordinate_frame.h"
#include "solid/sphere/sphere_test_support.h"
#include "solid/testing/engine_test_support.h"

namespace {

using engine_test::ExpectVec;
using sphere_test::Unit;

constexpr double kPi = 3.141592653589793;

// The whole circle about axis through the direction p.
CSpherical SphericalCircle(const CVector& p, const CVector& axis) { return CSpherical(&p, nullptr, &axis); }

TEST(Spherical, FiguresFromStartEndAndAxis) {
    const CVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), zero;
    const CVector high(0.6, 0, 0.8), highY(0, 0.6, 0.8), tilted = Unit(1, 0, 1), minusX(-1, 0, 0);
    const struct {
        const CVector* start;
        const CVector* end;
        const CVector* axis;
        int type;
        CVector binormal;
    } cases[] = {
        {&x, nullptr, &z, 19, z},              // the equator
        {&x, &y, nullptr, 18, z},              // great arc, axis from the ends
        {&x, &x, &z, 19, z},                   // equal ends with an axis: whole circle
        {&x, &x, nullptr, 1, x},               // parallel ends without axis: a point
        {&x, &minusX, nullptr, 1, x},  // opposite ends: a point too
        {&high, nullptr, &z, 3, z},            // small circle
        {&high, &highY, &z, 2, z},             // small arc
        {&x, &y, &tilted, 18, z},         // axis not across the chord: great arc
        {nullptr, nullptr, &y, 1, y},          // only an axis: a point
        {&z, nullptr, &z, 1, z},               // axis through the point: a point
        {&zero, &zero, &zero, 0, zero},        // nothing usable
        {nullptr, nullptr, nullptr, 0, zero},
    };
    for (const auto& c : cases) {
        const CSpherical f(c.start, c.end, c.axis);
        EXPECT_EQ(f.GetType(), c.type) << &c - cases;
        ExpectVec(f.GetBiNormal(), c.binormal.x, c.binormal.y, c.binormal.z, 1e-12);
    }

    const CSpherical equator(&x, nullptr, &z);
    CVector p;
    EXPECT_EQ(equator.GetPoint(0.25, &p), 0);
    ExpectVec(p, 0, 1, 0, 1e-9);
    const CSpherical arc(&x, &y, nullptr);
    double r = 0.0;
    EXPECT_EQ(arc.GetRatio(CVector(0.7071, 0.7071, 0), &r), 0);
    EXPECT_NEAR(r, 0.5, 1e-9);
    // Vectors are made unit vectors.
    const CSpherical scaled(CVector(5, 0, 0), CVector(0, 0, 0), CVector(0, 0, 7));
    ExpectVec(scaled.GetSttPoint(), 1, 0, 0);
    EXPECT_EQ(scaled.GetType(), 19);
}

TEST(Spherical, MeasuresAlongFigures) {
    const CVector z(0, 0, 1);
    const CSpherical circle = SphericalCircle(Unit(0.6, 0, 0.8), z);
    double d = 0.0;
    EXPECT_EQ(circle.GetDistance(&d), 0);
    EXPECT_NEAR(d, 0.8, 1e-12);
    CVector c;
    circle.GetCenter(&c);
    ExpectVec(c, 0, 0, 0.8);
    circle.GetDistanceFromOsculatingPlane(CVector(0, 0, 1), &d);
    EXPECT_NEAR(d, 0.2, 1e-12);
    CVector n;
    circle.GetPrincipalNormal(CVector(0.6, 0, 0.8), &n);
    ExpectVec(n, -0.6, 0, 0);
    double a = 0.0;
    circle.GetRadian(&a);
    EXPECT_DOUBLE_EQ(a, 6.283185307);
    circle.GetRadian(CVector(0, -0.6, 0.8), &a);
    EXPECT_NEAR(a, 1.5 * kPi, 1e-9);
    CVector t;
    circle.GetTangent(0.25, &t);
    ExpectVec(t, -1, 0, 0, 1e-9);

    const CSpherical arc(Unit(0.6, 0, 0.8), Unit(0, 0.6, 0.8), z);
    double ratio = 0.0;
    EXPECT_EQ(arc.IncludePointOf(Unit(0.6, 0, 0.8), &ratio), 1);
    EXPECT_EQ(arc.IncludePointOf(Unit(0, 0.6, 0.8), &ratio), 2);
    EXPECT_NEAR(ratio, 1.0, 1e-9);
    EXPECT_EQ(arc.IncludePointOf(Unit(0.3, 0.3, 0.8), &ratio), 4);
    EXPECT_NEAR(ratio, 0.5, 1e-9);
    EXPECT_EQ(arc.IncludePointOf(Unit(-0.3, 0.3, 0.8), &ratio), 8);
    EXPECT_NEAR(ratio, 1.5, 1e-9);

    // Without a circle: 1 and zero outputs.
    const CSpherical point(nullptr, nullptr, &z);
    d = 5.0;
    EXPECT_EQ(point.GetDistance(&d), 1);
    EXPECT_EQ(d, 0.0);
    CVector q(1, 1, 1);
    EXPECT_EQ(point.GetPoint(0.5, &q), 1);
    ExpectVec(q, 0, 0, 0);
    EXPECT_EQ(point.GetRadian(&a), 1);
    EXPECT_EQ(point.IncludePointOf(z, nullptr), 8);
    EXPECT_EQ(circle.GetRadian(CVector(), &a), 1);
}

TEST(Spherical, CopiesTranslationAndEndPoints) {
    const CVector z(0, 0, 1);
    const CSpherical circle = SphericalCircle(Unit(0.6, 0, 0.8), z);
    ExpectVec(circle.GetEndPoint(), 0.6, 0, 0.8);
    const CSpherical copied(circle);  // takes the start as end as well
    EXPECT_EQ(copied.GetType(), 3);
    ExpectVec(copied.GetEndPoint(), 0.6, 0, 0.8);
    double a = 0.0;
    copied.GetRadian(&a);
    EXPECT_DOUBLE_EQ(a, 6.283185307);

    CSpherical turned(circle);
    CCoodinate frame(CVector(5, 5, 5), CVector(0, 1, 0), CVector(), CVector(0, 0, 1));  // x along world y
    turned.IsTranslatedInto(frame);
    ExpectVec(turned.GetSttPoint(), 0, -0.6, 0.8);
    ExpectVec(turned.GetBiNormal(), 0, 0, 1);
    EXPECT_EQ(turned.GetType(), 3);
}

TEST(Spherical, CrossingsOfCircles) {
    const CVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const CSpherical equator(&x, nullptr, &z);
    const CSpherical meridian(&y, nullptr, &x);
    const CSpherical high = SphericalCircle(Unit(0.6, 0, 0.8), z);
    const CSpherical side = SphericalCircle(Unit(0.6, 0, 0.8), x);  // plane x = 0.6
    const CSpherical far = SphericalCircle(Unit(-0.6, 0, 0.8), CVector(-1, 0, 0));
    const struct {
        const CSpherical* a;
        const CSpherical* b;
        int n;
        CVector first, second;
    } cases[] = {
        {&equator, &meridian, 2, y, y.GetReverse()},
        {&high, &equator, 0, CVector(), CVector()},  // parallel planes
        {&high, &meridian, 2, CVector(0, 0.6, 0.8), CVector(0, -0.6, 0.8)},
        {&high, &side, 1, CVector(0.6, 0, 0.8), CVector()},  // touching
        {&side, &far, 0, CVector(), CVector()},
    };
    for (const auto& c : cases) {
        CVector p, q;
        EXPECT_EQ(c.a->GetCrossPoint(*c.b, &p, &q), c.n) << &c - cases;
        ExpectVec(p, c.first.x, c.first.y, c.first.z, 1e-9);
        ExpectVec(q, c.second.x, c.second.y, c.second.z, 1e-9);
    }

    // Crossings that lie on both figures.
    const CSpherical quarter(x, y, CVector());  // from x to y about z
    CVector p, q;
    double here = -1, there = -1, here2 = -1, there2 = -1;
    EXPECT_EQ(quarter.GetCrossPoint(meridian, &p, &here, &there, &q, &here2, &there2), 1);
    ExpectVec(p, 0, 1, 0, 1e-9);  // the end of the quarter
    EXPECT_NEAR(here, 1.0, 1e-9);
    EXPECT_NEAR(there, 0.0, 1e-9);
    // Only the second crossing counts: it is returned first.
    const CSpherical back(x.GetReverse(), y.GetReverse(), CVector());
    EXPECT_EQ(back.GetCrossPoint(meridian, &p, &here, nullptr, nullptr, nullptr, nullptr), 1);
    ExpectVec(p, 0, -1, 0, 1e-9);
    EXPECT_NEAR(here, 1.0, 1e-9);
    const CSpherical halfOfHigh(Unit(0.6, 0, 0.8), Unit(-0.6, 0, 0.8), z);
    EXPECT_EQ(halfOfHigh.GetCrossPoint(side, &p, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
    const CSpherical otherHalf(Unit(-0.6, 0, 0.8), Unit(0, -0.6, 0.8), z);
    EXPECT_EQ(otherHalf.GetCrossPoint(side, &p, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(equator.GetCrossPoint(CSpherical(), &p, &q), 0);
}

TEST(Spherical, TurnsBetweenNeighbours) {
    const CVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const CSpherical quarter(x, y, CVector());
    const struct {
        CSpherical next;
        int turn;
    } cases[] = {
        {CSpherical(y, z, CVector()), 1},
        {CSpherical(y, z.GetReverse(), CVector()), 2},
        {CSpherical(y, x.GetReverse(), CVector()), 4},  // straight on
        {CSpherical(y, x, CVector()), 3},               // back
        {CSpherical(x, z, CVector()), 0},               // does not meet
        {SphericalCircle(y, Unit(0, 1, 1)), 2},   // touching small circle
    };
    for (const auto& c : cases) EXPECT_EQ(quarter.GetTurnDirection(c.next), c.turn) << &c - cases;
}

TEST(Spherical, PositionAgainstAnOutline) {
    // A square about the zenith, counter-clockwise seen from outside.
    const auto square = sphere_test::Outline(
        {Unit(0.1, -0.1, 1), Unit(0.1, 0.1, 1), Unit(-0.1, 0.1, 1), Unit(-0.1, -0.1, 1)});
    const auto reversed = sphere_test::Outline(
        {Unit(-0.1, -0.1, 1), Unit(-0.1, 0.1, 1), Unit(0.1, 0.1, 1), Unit(0.1, -0.1, 1)});
    auto at = [](const CVector& v) { return CSpherical(nullptr, nullptr, &v); };
    EXPECT_EQ(at(CVector(0, 0, 1)).GetPosition(square.data()), 1);
    EXPECT_EQ(at(CVector(0, 0, 1)).GetPosition(reversed.data()), 2);
    EXPECT_EQ(at(CVector(1, 0, 0)).GetPosition(square.data()), 0);
    // The winding sum counts turns about the point; the antipode of the
    // square sees it turn the other way round.
    EXPECT_EQ(at(CVector(0, 0, -1)).GetPosition(square.data()), 2);
    EXPECT_EQ(at(Unit(0.1, 0, 1)).GetPosition(square.data()), 4);  // on an edge
    EXPECT_EQ(at(Unit(0.1, 0.1, 1)).GetPosition(square.data()), 4);  // a corner

    // A whole circle as first element: the side of its plane.
    const CVector z(0, 0, 1);
    const CSpherical cap[2] = {SphericalCircle(Unit(0.6, 0, 0.8), z), CSpherical()};
    EXPECT_EQ(at(z).GetPosition(cap), 1);
    EXPECT_EQ(at(CVector(1, 0, 0)).GetPosition(cap), 2);
    EXPECT_EQ(at(Unit(0, 0.6, 0.8)).GetPosition(cap), 4);
    // Lists of another kind.
    const CSpherical single[2] = {square[0], CSpherical()};
    EXPECT_EQ(at(z).GetPosition(single), 0);
    const CSpherical mixed[3] = {square[0], at(z), CSpherical()};
    EXPECT_EQ(at(z).GetPosition(mixed), 0);
    EXPECT_EQ(at(z).GetPosition(nullptr), 0);
}

}  // namespace
