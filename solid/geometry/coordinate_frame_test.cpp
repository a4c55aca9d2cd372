// CCoodinate: frames from wished axes, transforms, rotations and sectors.
#include "solid/geometry/coordinate_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/testing/engine_test_support.h"

namespace {

using engine_test::ExpectVec;

::testing::AssertionResult Orthonormal(const CCoodinate& f, double tol = 1e-12) {
    const CVector& x = f.GetX_Axis();
    const CVector& y = f.GetY_Axis();
    const CVector& z = f.GetZ_Axis();
    const double checks[] = {x.GetAbsolute() - 1, y.GetAbsolute() - 1, z.GetAbsolute() - 1,
                             x.GetInnerProduct(y), y.GetInnerProduct(z), z.GetInnerProduct(x),
                             z.GetInnerProduct(x * y) - 1};
    for (double c : checks)
        if (std::fabs(c) > tol) return ::testing::AssertionFailure() << "deviation " << c;
    return ::testing::AssertionSuccess();
}

TEST(Frame, DefaultIsWorld) {
    const CCoodinate f;
    ExpectVec(f.GetOrigin(), 0, 0, 0, 0);
    ExpectVec(f.GetX_Axis(), 1, 0, 0, 0);
    ExpectVec(f.GetY_Axis(), 0, 1, 0, 0);
    ExpectVec(f.GetZ_Axis(), 0, 0, 1, 0);
}

TEST(Frame, RandomSetAxisFramesAreOrthonormalAndInvert) {
    std::mt19937 rng(20240601);
    std::uniform_real_distribution<double> coord(-100.0, 100.0);
    auto random_vector = [&] { return CVector(coord(rng), coord(rng), coord(rng)); };
    const CVector zero;
    for (int i = 0; i < 2000; ++i) {
        const int mask = i % 8;
        const CVector x = (mask & 1) ? random_vector() : zero;
        const CVector y = (mask & 2) ? random_vector() : zero;
        const CVector z = (mask & 4) ? random_vector() : zero;
        const CCoodinate f(random_vector(), x, y, z);
        ASSERT_TRUE(Orthonormal(f)) << "case " << i;
        for (int k = 0; k < 3; ++k) {
            const CVector p = random_vector() * 10.0;
            const CVector back = f.translateIntoWorld(f.translateIntoThis(p));
            ASSERT_NEAR(back.x, p.x, 1e-9);
            ASSERT_NEAR(back.y, p.y, 1e-9);
            ASSERT_NEAR(back.z, p.z, 1e-9);
            const CVector there = f.translateIntoThis(f.translateIntoWorld(p));
            ASSERT_NEAR(there.x, p.x, 1e-9);
            ASSERT_NEAR(there.y, p.y, 1e-9);
            ASSERT_NEAR(there.z, p.z, 1e-9);
        }
        // The first given axis of x, y (or the one given alone) is kept.
        if (mask & 1) {
            const CVector ux = x.GetUnit();
            if (mask != 5) ExpectVec(f.GetX_Axis(), ux.x, ux.y, ux.z, 0);
        }
    }
}

TEST(Frame, SetAxisFromXOnly) {
    const CCoodinate f(CVector(), CVector(1, 1, 0), CVector(), CVector());
    const double h = std::sqrt(0.5);
    ExpectVec(f.GetX_Axis(), h, h, 0);
    ExpectVec(f.GetY_Axis(), -h, h, 0);
    ExpectVec(f.GetZ_Axis(), 0, 0, 1);
}

TEST(Frame, SetAxisParallelXAndYFallsBackToX) {
    const CCoodinate f(CVector(), CVector(2, 0, 0), CVector(5, 0, 0), CVector());
    ExpectVec(f.GetX_Axis(), 1, 0, 0, 0);
    ExpectVec(f.GetY_Axis(), 0, 1, 0);
    ExpectVec(f.GetZ_Axis(), 0, 0, 1);
}

TEST(Frame, SetAxisFromZOnly) {
    const CCoodinate up(CVector(), CVector(), CVector(), CVector(0, 0, 3));
    ExpectVec(up.GetX_Axis(), 1, 0, 0, 0);
    ExpectVec(up.GetY_Axis(), 0, 1, 0, 0);
    const CCoodinate side(CVector(), CVector(), CVector(), CVector(1, 0, 0));
    // X perpendicular to the world Y axis.
    EXPECT_NEAR(side.GetX_Axis().y, 0.0, 1e-15);
    EXPECT_TRUE(Orthonormal(side));
    const CCoodinate along_y(CVector(), CVector(), CVector(), CVector(0, 1, 0));
    ExpectVec(along_y.GetX_Axis(), 1, 0, 0);
    EXPECT_TRUE(Orthonormal(along_y));
}

TEST(Frame, SetAxisWithNothingGivenKeepsTheAxes) {
    CCoodinate f(CVector(), CVector(0, 1, 0), CVector(), CVector());
    f.setAxis(CVector(), CVector(1e-7, 0, 0), CVector());
    ExpectVec(f.GetX_Axis(), 0, 1, 0);
}

TEST(Frame, OriginSettersAndMoves) {
    CCoodinate f(CVector(1, 2, 3), CVector(0, 1, 0), CVector(), CVector(0, 0, 1));
    f.setOrigin(5, 9.0);
    ExpectVec(f.GetOrigin(), 9, 2, 9, 0);
    f.moveOrigin(1, CVector(1, 0, 0));  // along the frame's X = world Y
    ExpectVec(f.GetOrigin(), 9, 3, 9);
    f.moveOrigin(0, CVector(1, 0, 0));
    ExpectVec(f.GetOrigin(), 10, 3, 9);
    ExpectVec(f.translateIntoThis(CVector(10, 4, 9)), 1, 0, 0);
    ExpectVec(f.translateIntoThis(CVector(0, 1, 0), CVector()), 1, 0, 0);
    ExpectVec(f.translateIntoWorld(CVector(1, 0, 0), CVector()), 0, 1, 0);
}

TEST(Frame, RotationsInDegrees) {
    CCoodinate f;
    f.Rotate(4, 90.0);
    ExpectVec(f.GetX_Axis(), 0, 1, 0, 1e-9);
    ExpectVec(f.GetY_Axis(), -1, 0, 0, 1e-9);
    ExpectVec(f.GetOrigin(), 0, 0, 0, 0);
    CCoodinate g;
    g.Rotate(CVector(1, 0, 0), 90.0);
    ExpectVec(g.GetZ_Axis(), 0, -1, 0, 1e-9);
    EXPECT_TRUE(Orthonormal(g, 1e-9));
    CCoodinate h;
    h.Rotate(3, 90.0);  // no such axis
    ExpectVec(h.GetX_Axis(), 1, 0, 0, 0);
    try {
        h.Rotate(CVector(), 30.0);
        ADD_FAILURE() << "no exception";
    } catch (const CExcept& e) {
        EXPECT_STREQ(e.message, SolidText::kZeroAxis);
    }
}

TEST(Frame, RotateAxisOntoTarget) {
    CCoodinate f;
    EXPECT_EQ(f.Rotate(4, CVector(1, 0, 0)), 0);
    ExpectVec(f.GetZ_Axis(), 1, 0, 0);
    EXPECT_TRUE(Orthonormal(f));
    EXPECT_EQ(f.Rotate(4, CVector(2, 0, 0)), 1);   // already there
    EXPECT_EQ(f.Rotate(4, CVector(-1, 0, 0)), 1);  // opposite: unchanged
    ExpectVec(f.GetZ_Axis(), 1, 0, 0);
}

TEST(Frame, BeTransratedIntoWorld) {
    CCoodinate parent(CVector(10, 0, 0), CVector(0, 1, 0), CVector(), CVector(0, 0, 1));
    CCoodinate child(CVector(1, 0, 0), CVector(1, 0, 0), CVector(), CVector(0, 0, 1));
    EXPECT_EQ(child.BeTransratedIntoWorld(parent), 1);
    ExpectVec(child.GetOrigin(), 10, 1, 0);
    ExpectVec(child.GetX_Axis(), 0, 1, 0);
    EXPECT_TRUE(Orthonormal(child));
}

TEST(Frame, RoundBy) {
    CCoodinate f(CVector(0.123456, 0, 0), CVector(1, 1, 0), CVector(), CVector());
    f.RoundBy(0.01, 0.1);
    ExpectVec(f.GetOrigin(), 0.12, 0, 0);
    ExpectVec(f.GetX_Axis(), 0.7, 0.7, 0);
}

TEST(Frame, SectorArrays) {
    const CCoodinate f(CVector(1, 1, 0), CVector(), CVector(), CVector(0, 0, 1));
    std::unique_ptr<CVector[]> circle(f.MakeArrayOnSector(2.0, 1.5707963267948966, 4, 0x40));
    ASSERT_TRUE(circle);
    ExpectVec(circle[0], 3, 1, 0);
    ExpectVec(circle[1], 1, 3, 0);
    ExpectVec(circle[3], 1, -1, 0);
    std::unique_ptr<CVector[]> polygon(f.MakeArrayOnSector(1.0, 1.5707963267948966, 4, 0x41));
    ASSERT_TRUE(polygon);
    ExpectVec(polygon[0], 2, 1, 0);
    ExpectVec(polygon[1], 2, 2, 0);  // corner of the square around the circle
    ExpectVec(polygon[2], 0, 2, 0);
    ExpectVec(polygon[3], 0, 1, 0);  // closes the polygon on the circle
    EXPECT_EQ(f.MakeArrayOnSector(0.0, 0.5, 4, 0x40), nullptr);
    EXPECT_EQ(f.MakeArrayOnSector(1.0, 0.0, 4, 0x40), nullptr);
    EXPECT_EQ(f.MakeArrayOnSector(1.0, 0.5, 1, 0x40), nullptr);
    EXPECT_EQ(f.MakeArrayOnSector(1.0, 0.5, 2, 0x41), nullptr);
    EXPECT_EQ(f.MakeArrayOnSector(1.0, 3.1415926535, 4, 0x41), nullptr);
    EXPECT_EQ(f.MakeArrayOnSector(1.0, 0.5, 4, 'x'), nullptr);
}

}  // namespace
