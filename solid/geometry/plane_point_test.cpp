// XY arithmetic.
#include "solid/geometry/plane_point.h"

#include <gtest/gtest.h>

#include "solid/geometry/vector3.h"

namespace {

void ExpectXY(const XY& p, double x, double y, double tol = 1e-12) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

TEST(PlanePoint, MakeInitializeMinMax) {
    ExpectXY(XYmake(1, 2), 1, 2, 0);
    ExpectXY(XYmake(CVector(3, 4, 5)), 3, 4, 0);
    XY lo = XYinitialize(1);
    EXPECT_EQ(lo.x, 1.7e300);
    XYgetMin(&lo, XY{-5, 1e299});
    ExpectXY(lo, -5, 1e299, 0);
    XY hi;
    XYinitialize(&hi, -1);
    ExpectXY(XYgetMax(hi, XY{7, -1e299}), 7, -1e299, 0);
    ExpectXY(XYinitialize(0), 0, 0, 0);
    ExpectXY(XYinitialize(5), 0, 0, 0);
}

TEST(PlanePoint, Arithmetic) {
    const XY a{1, 2}, b{3, -4};
    ExpectXY(XYadd(a, b), 4, -2, 0);
    ExpectXY(XYsubtract(a, b), -2, 6, 0);
    ExpectXY(XYmultiplyScalar(a, 3), 3, 6, 0);
    ExpectXY(XYdivideScalar(a, 2), 0.5, 1, 0);
    XY p = a;
    XYadd(&p, b);
    XYsubtract(&p, b);
    XYmultiplyScalar(&p, 4);
    XYdivideScalar(&p, 2);
    ExpectXY(p, 2, 4, 0);
    ExpectXY(XYmarume(XY{2.5, -2.5}, 1.0), 3, -2, 0);
    XYmarume(&p, 3.0);
    ExpectXY(p, 3, 3, 0);
    EXPECT_EQ(XYGetInnerProduct(a, b), -5);
    EXPECT_EQ(XYGetOuterProduct(XY{1, 0}, XY{0, 1}), 1);
    EXPECT_EQ(XYGetAbsolute(XY{3, 4}), 5);
    ExpectXY(XYGetUnitXY(XY{3, 4}), 0.6, 0.8);
}

TEST(PlanePoint, Rotations) {
    ExpectXY(XYrotate(XY{1, 0}, 1), 0, 1, 0);
    ExpectXY(XYrotate(XY{1, 0}, -1), 0, -1, 0);
    ExpectXY(XYrotate(XY{1, 2}, 0), -1, -2, 0);
    ExpectXY(XYrotate(XY{1, 2}, 7), 1, 2, 0);
    ExpectXY(XYrotate(XY{1, 0}, 1.5707963267948966), 0, 1);
    XY p{0, 2};
    XYrotate(&p, 1);
    ExpectXY(p, -2, 0, 0);
    XYrotate(&p, 3.141592653589793);
    ExpectXY(p, 2, 0);
    EXPECT_NEAR(XYgetAngle(XY{1, 0}, XY{0, -3}), -1.5707963267948966, 1e-15);
}

}  // namespace
