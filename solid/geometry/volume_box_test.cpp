// CVolume: growing boxes, overlap test and distances.
#include "solid/geometry/volume_box.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks box growth, the tolerance of the overlap test and the distances against values worked out
// by hand. The boxes start empty and get their extent through Union. Flags and corners are then
// read back through the getters.
TEST(Volume, EmptyBoxTakesTheFirstPoint) {
    CVolume v;
    EXPECT_EQ(v.GetMinF(), 0);
    EXPECT_EQ(v.GetMin().x, 1.7e300);
    EXPECT_EQ(v.GetMax().x, -1.7e300);
    v.Union(CVector(1, 2, 3));
    EXPECT_EQ(v.GetMinF(), 1);
    EXPECT_EQ(v.GetMaxF(), 1);
    EXPECT_EQ(v.GetMin() == CVector(1, 2, 3), 1);
    EXPECT_EQ(v.GetMax() == CVector(1, 2, 3), 1);
}

TEST(Volume, UnionCenterAndDiameter) {
    CVolume v;
    v.Union(CVector(0, 0, 0));
    v.Union(CVector(2, 4, 4));
    CVolume w;
    w.Union(CVector(-1, 1, 1));
    // w is a single point, so its min and max are both (-1, 1, 1); only min.x of v moves.
    v.Union(w);
    EXPECT_EQ(v.GetMin() == CVector(-1, 0, 0), 1);
    EXPECT_EQ(v.GetRect() == CVector(3, 4, 4), 1);
    EXPECT_EQ(v.GetCenter() == CVector(0.5, 2, 2), 1);
    // 9 + 16 + 16 from the sides 3, 4 and 4.
    EXPECT_DOUBLE_EQ(v.GetDiameter(), std::sqrt(41.0));
    v.ResetF();
    EXPECT_EQ(v.GetMaxF(), 0);
}

TEST(Volume, CorrelationIsAsymmetricAtTheTolerance) {
    CVolume a;
    a.Union(CVector(0, 0, 0));
    a.Union(CVector(1, 1, 1));
    CVolume touching;  // starts 0.00005 above a's maximum: still related
    touching.Union(CVector(1.00005, 0, 0));
    touching.Union(CVector(2, 1, 1));
    EXPECT_EQ(a.HaveCorrelationTo(touching), 1);
    CVolume apart;
    // The gap of 0.001 on x is above the 1e-4 tolerance.
    apart.Union(CVector(1.001, 0, 0));
    apart.Union(CVector(2, 1, 1));
    EXPECT_EQ(a.HaveCorrelationTo(apart), 0);
    CVolume below;  // its maximum only 0.00005 above a's minimum
    below.Union(CVector(-1, 0, 0));
    below.Union(CVector(0.00005, 1, 1));
    // 0.00005 - 0 is under the 1e-4 that the lower test demands, though the boxes overlap.
    EXPECT_EQ(a.HaveCorrelationTo(below), 0);
}

TEST(Volume, DistanceToFarthestCorner) {
    CVolume v;
    v.Union(CVector(0, 0, 0));
    v.Union(CVector(1, 2, 2));
    // The far corner is (1, 2, 2): sqrt(1 + 4 + 4) = 3.
    EXPECT_DOUBLE_EQ(v.GetDistance(CVector(0, 0, 0)), 3.0);
    EXPECT_DOUBLE_EQ(v.GetDistance(CVector(1, 2, 2)), 3.0);
}

}  // namespace
