// CLine: segments, flags and common perpendiculars.
#include "solid/geometry/line3.h"

#include <gtest/gtest.h>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/testing/engine_test_support.h"

namespace {

using engine_test::ExpectVec;
using engine_test::ExpectRaises;

TEST(Line, DefaultAndSegment) {
    const CLine d;
    EXPECT_EQ(d.getFlag(), 2);
    ExpectVec(d.getVector(), 0, 0, 1, 0);
    ExpectVec(d.getOther(), 0, 0, 0, 0);

    CLine s(CVector(0, 0, 0), CVector(3, 0, 0));
    EXPECT_EQ(s.getFlag(), 0);
    EXPECT_EQ(s.GetAbsolute(), 3.0);
    ExpectVec(s.getOther(), 3, 0, 0);
    s.setFlag(2);
    EXPECT_EQ(s.getFlag(), 2);
    EXPECT_EQ(s.GetAbsolute(), 0.0);
    ExpectRaises([&] { s.setFlag(0); }, SolidText::kNotSegment);
    s.setAbsolute(4.0);
    EXPECT_EQ(s.getFlag(), 0);
    ExpectVec(s.getOther(), 4, 0, 0);
    ExpectRaises([] { CLine(CVector(1, 1, 1), CVector(1, 1, 1.0000005)); }, SolidText::kSamePoints);
}

TEST(Line, DirectionConstructorFlags) {
    const CLine seg(CVector(), CVector(0, 2, 0), 5.0, 1);
    EXPECT_EQ(seg.getFlag(), 0);
    ExpectVec(seg.getOther(), 0, 5, 0);
    EXPECT_EQ(CLine(CVector(), CVector(0, 2, 0), 0.0, 1).getFlag(), 1);
    EXPECT_EQ(CLine(CVector(), CVector(0, 2, 0), 0.0, 0).getFlag(), 2);
    ExpectRaises([] { CLine(CVector(), CVector(), 1.0, 0); }, SolidText::kZeroLength);
    CLine l;
    ExpectRaises([&] { l.setVector(CVector()); }, SolidText::kZeroLength);
    l.setVector(CVector(0, 0, -4));
    ExpectVec(l.getVector(), 0, 0, -1, 0);
}

TEST(Line, CommonPerpendicular) {
    const CLine x_axis(CVector(), CVector(1, 0, 0), 0.0, 2);
    double t1 = -1, t2 = -1;
    const CLine up = x_axis.GetDistanceToLine(CLine(CVector(0, 0, 5), CVector(0, 1, 0), 0.0, 2), &t1, &t2);
    ExpectVec(up.getOrigin(), 0, 0, 0);
    ExpectVec(up.getOther(), 0, 0, 5);
    EXPECT_NEAR(t1, 0.0, 1e-15);
    EXPECT_NEAR(t2, 0.0, 1e-15);

    const CLine opposite = x_axis.GetDistanceToLine(CLine(CVector(1, 2, 0), CVector(-1, 0, 0), 0.0, 2), &t1, &t2);
    ExpectVec(opposite.getOrigin(), 0, 0, 0);
    ExpectVec(opposite.getOther(), 0, 2, 0);

    const CLine skew = x_axis.GetDistanceToLine(CLine(CVector(3, 1, 2), CVector(0, 1, 1), 0.0, 2), nullptr, nullptr);
    ExpectVec(skew.getOrigin(), 3, 0, 0);
    ExpectVec(skew.getOther(), 3, -0.5, 0.5);

    ExpectRaises([&] { x_axis.GetDistanceToLine(CLine(CVector(2, -1, 0), CVector(0, 1, 0), 0.0, 2), nullptr, nullptr); },
                 SolidText::kSamePoints);
}

TEST(Line, DistanceToPoint) {
    const CLine l(CVector(1, 0, 0), CVector(1, 0, 0), 2.0, 0);
    double t = 0;
    const CLine d = l.GetDistanceToPoint(CVector(5, 3, 0), &t);
    EXPECT_EQ(t, 4.0);  // segment bounds are ignored
    ExpectVec(d.getOrigin(), 5, 0, 0);
    EXPECT_EQ(d.GetAbsolute(), 3.0);
    ExpectRaises([&] { l.GetDistanceToPoint(CVector(7, 0, 0), nullptr); }, SolidText::kSamePoints);
}

}  // namespace
