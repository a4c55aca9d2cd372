// CVector: construction, comparison, units, angles and rotations.
#include "solid/geometry/vector3.h"

#include <gtest/gtest.h>

#include <cstring>

#include "solid/base/angle_helpers.h"
#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/testing/engine_test_support.h"

namespace {

// Results of trigonometry are compared at 1e-10.
void Vector3ExpectVec(const CVector& v, double x, double y, double z, double tol = 1e-10) {
    engine_test::ExpectVec(v, x, y, z, tol);
}

using engine_test::ExpectRaises;

TEST(Vector, Construction) {
    Vector3ExpectVec(CVector(), 0, 0, 0, 0);
    Vector3ExpectVec(CVector(2.0), 2, 2, 2, 0);
    Vector3ExpectVec(CVector(XY{1.5, -2.5}), 1.5, -2.5, 0, 0);
    CVector v(1, 2, 3);
    double x = 0, z = 0;
    v.GetXYZ(&x, nullptr, &z);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(z, 3);
    v.SetXY(XY{7, 8});
    Vector3ExpectVec(v, 7, 8, 3, 0);
    EXPECT_EQ(v.GetXY().y, 8);
}

TEST(Vector, PolarConstructor) {
    Vector3ExpectVec(CVector(90.0, 0.0), 0, 1, 0);
    const CVector i80(30.0, 80.0);
    const CVector i100(30.0, 100.0);
    EXPECT_EQ(i80.x, i100.x);
    EXPECT_EQ(i80.y, i100.y);
    EXPECT_EQ(i80.z, i100.z);
    // -100 stays -100: the horizontal part points away from the azimuth.
    const CVector m100(0.0, -100.0);
    EXPECT_LT(m100.x, 0.0);
    EXPECT_LT(m100.z, 0.0);
    // The same direction up to the engine's pi (a full turn is 6.283185307).
    const CVector a(-30.0, 20.0);
    const CVector b(330.0, 20.0);
    Vector3ExpectVec(a, b.x, b.y, b.z, 1e-9);
    EXPECT_NEAR(CVector(45.0, 45.0).GetAbsolute(), 1.0, 1e-12);
}

TEST(Vector, ArithmeticAndCross) {
    const CVector a(1, 2, 3), b(4, 5, 6);
    Vector3ExpectVec(a + b, 5, 7, 9, 0);
    Vector3ExpectVec(a - b, -3, -3, -3, 0);
    Vector3ExpectVec(a * 2.0, 2, 4, 6, 0);
    Vector3ExpectVec(a / 2.0, 0.5, 1, 1.5, 0);
    Vector3ExpectVec(a * b, -3, 6, -3, 0);
    CVector c = a;
    c *= b;
    Vector3ExpectVec(c, -3, 6, -3, 0);
    c += a;
    c -= a;
    c *= 2.0;
    c /= 2.0;
    Vector3ExpectVec(c, -3, 6, -3, 0);
    EXPECT_EQ(a.GetInnerProduct(b), 32);
    EXPECT_EQ(CVector(1, 0, 0).GetScalarTripleProduct(CVector(0, 1, 0), CVector(0, 0, 1)), 1);
    Vector3ExpectVec(a.GetReverse(), -1, -2, -3, 0);
    EXPECT_EQ(CVector(3, 4, 0).GetAbsolute(), 5);
}

TEST(Vector, EqualityUsesBaseTolerance) {
    EXPECT_EQ(CVector(1, 0, 0) == CVector(1.00005, 0, 0), 1);
    EXPECT_EQ(CVector(1, 0, 0) == CVector(1.0002, 0, 0), 0);
    EXPECT_EQ(CVector(1, 0, 0) != CVector(1.0002, 0, 0), 1);
    EXPECT_EQ(CVector(0, 0, 1) == CVector(0, 0, 1.0001), 1);
}

TEST(Vector, ZeroAndUnit) {
    const CVector tiny(1e-6, 0, 0);
    EXPECT_EQ(tiny.IsZeroVector(), 1);
    Vector3ExpectVec(tiny.GetUnit(), 1, 0, 0);
    EXPECT_EQ(CVector(2e-6, 0, 0).IsZeroVector(), 0);
    ExpectRaises([] { CVector(9e-7, 0, 0).GetUnit(); }, SolidText::kZeroLength);
    ExpectRaises([] { CVector().GetUnit(); }, SolidText::kZeroLength);
    Vector3ExpectVec(CVector(0, 3, 4).GetUnit(), 0, 0.6, 0.8, 1e-15);
}

TEST(Vector, RoundSelectAndAngles) {
    Vector3ExpectVec(CVector(0.12345678, -2.5, 2.5).RoundBy(1.0), 0, -2, 3, 0);
    CVector m(1, 5, 3);
    m.SelectMin(CVector(2, 4, 3));
    Vector3ExpectVec(m, 1, 4, 3, 0);
    m.SelectMax(CVector(0, 9, -1));
    Vector3ExpectVec(m, 1, 9, 3, 0);
    EXPECT_NEAR(CVector(0, 1, 0).GetAzimuth(), 1.5707963267948966, 1e-15);
    EXPECT_NEAR(CVector(1, 0, 1).GetInclination(), 0.7853981633974483, 1e-15);
}

TEST(Vector, GetAngleCases) {
    double angle = -1;
    EXPECT_EQ(CVector(1, 0, 0).GetAngle(CVector(0, 1, 0), &angle, CVector(0, 0, 1)), 0);
    EXPECT_NEAR(angle, 1.5707963267948966, 1e-12);
    EXPECT_EQ(CVector(1, 0, 0).GetAngle(CVector(0, 1, 0), &angle, CVector(0, 0, -1)), 0);
    EXPECT_NEAR(angle, -1.5707963267948966, 1e-12);
    EXPECT_EQ(CVector(1, 0, 0).GetAngle(CVector(-2, 0, 0), &angle, CVector(0, 0, 1)), 0);
    EXPECT_EQ(angle, 3.1415926535);
    EXPECT_EQ(CVector(1, 0, 0).GetAngle(CVector(3, 0, 0), &angle, CVector(0, 0, 1)), 0);
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(CVector().GetAngle(CVector(1, 2, 3), &angle, CVector(0, 0, 1)), 1);
    EXPECT_EQ(angle, 0.0);
}

TEST(Vector, RotationsAboutWorldAxes) {
    Vector3ExpectVec(CVector(1, 0, 0).Rotate(4, 0.0, 1.0), 0, 1, 0, 0);
    Vector3ExpectVec(CVector(0, 1, 0).Rotate(1, 0.0, 1.0), 0, 0, 1, 0);
    Vector3ExpectVec(CVector(0, 0, 1).Rotate(2, 0.0, 1.0), 1, 0, 0, 0);
    Vector3ExpectVec(CVector(1, 2, 3).Rotate(3, 0.0, 1.0), 1, 2, 3, 0);
    Vector3ExpectVec(CVector(1, 0, 0).Rotate(4, 1.5707963267948966), 0, 1, 0, 1e-15);
}

TEST(Vector, RotateVectorAboutADirection) {
    const CVector axis(0, 0, 2);
    Vector3ExpectVec(axis.RotateVector(CVector(1, 0, 5), 0.0, 1.0), 0, 1, 5, 1e-12);
    Vector3ExpectVec(axis.RotateVector(CVector(0, 0, 3), 0.0, 1.0), 0, 0, 3, 0);  // parallel: unchanged
    const CVector diag(1, 1, 1);
    // A third of a turn about (1,1,1) moves X to Y.
    Vector3ExpectVec(diag.RotateVector(CVector(1, 0, 0), 2.0943951023931957), 0, 1, 0, 1e-12);
    // The rotation that turns X into Y, applied to Z and to X.
    Vector3ExpectVec(CVector(1, 0, 0).RotateVector(CVector(0, 0, 1), CVector(0, 2, 0)), 0, 0, 1, 1e-12);
    Vector3ExpectVec(CVector(1, 0, 0).RotateVector(CVector(1, 0, 0), CVector(0, 2, 0)), 0, 1, 0, 1e-12);
    Vector3ExpectVec(CVector(1, 0, 0).RotateVector(CVector(1, 2, 3), CVector(-1, 0, 0)), 1, 2, 3, 0);
    ExpectRaises([] { CVector().RotateVector(CVector(1, 0, 0), CVector(0, 1, 0)); }, SolidText::kZeroLength);
}

TEST(Vector, PolygonNormal) {
    const CVector square[4] = {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0)};
    Vector3ExpectVec(square[0].GetNormal(4), 0, 0, 1, 1e-15);
    const CVector line[3] = {CVector(0, 0, 0), CVector(1, 0, 0), CVector(2, 0, 0)};
    ExpectRaises([&] { line[0].GetNormal(3); }, SolidText::kZeroLength);
}

TEST(Vector, PolarData) {
    double r = 0, az = 0, inc = 0;
    CVector(0, 2, 2).MakePolarData(&r, &az, &inc, 1);
    EXPECT_NEAR(r, 2.8284271247461903, 1e-15);
    EXPECT_NEAR(az, 1.5707963267948966, 1e-15);
    EXPECT_NEAR(inc, 0.7853981633974483, 1e-15);
    CVector(0, 2, 2).MakePolarData(&r, &az, &inc, 2);
    EXPECT_NEAR(az, 0.0, 1e-15);
    CVector(0, 0, 5).MakePolarData(&r, &az, &inc, 1);
    EXPECT_EQ(az, 0.0);
    ExpectRaises([&] { CVector().MakePolarData(&r, &az, &inc, 1); }, SolidText::kZeroLength);
    CVector v;
    v.ByPolarData(2.0, 1.5707963267948966, 0.0);
    Vector3ExpectVec(v, 0, 2, 0, 1e-15);
}

}  // namespace
