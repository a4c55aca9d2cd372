// Eyes: the normal form of the angles per kind, the frame built from them,
// names and projection types.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "solid/testing/engine_test_support.h"
#include "solid/view/eye_test_support.h"

namespace {

using engine_test::ExpectVec;

// One row of the table: the angles passed to an eye of the given kind and those its getters must
// report afterwards.
struct AngleCase {
    int kind;
    double azimuth, incline, bank;      // asked for
    double want_a, want_i, want_b;      // shown
};

TEST(EyeAngles, NormalFormsPerKind) {
    // Taken from the class so that the rows follow the precision it holds; the tolerance of 1e-9
    // is much finer than the four decimals quoted in the table.
    const double iso = CEyeIsometric::kIncline;
    // Most rows sit on or next to a limit, to show which side owns it. The azimuth runs from 0 up
    // to but not including 360, and the bank from above -180 up to and including 180. An
    // orthographic azimuth of exactly 45 already belongs to the next quarter, whereas an incline
    // of exactly 45 still gives 0. For the isometric and oblique eyes an incline of 0 counts as
    // positive.
    const AngleCase cases[] = {
        // The general eye folds the angles into their ranges.
        {CEye::kAxonometric, 360, 0, 0, 0, 0, 0},
        {CEye::kAxonometric, -10, 0, 0, 350, 0, 0},
        {CEye::kAxonometric, 725, 0, 0, 5, 0, 0},
        {CEye::kAxonometric, 10, 100, 0, 10, 90, 0},
        {CEye::kAxonometric, 10, -95, 0, 10, -90, 0},
        {CEye::kAxonometric, 10, 0, 180, 10, 0, 180},
        {CEye::kAxonometric, 10, 0, -180, 10, 0, 180},
        {CEye::kAxonometric, 10, 0, 190, 10, 0, -170},
        // Orthographic: quarters of the azimuth, three inclines.
        {CEye::kOrthometric, 44.9, 0, 0, 0, 0, 0},
        {CEye::kOrthometric, 45, 0, 0, 90, 0, 0},
        {CEye::kOrthometric, 134.9, 0, 0, 90, 0, 0},
        {CEye::kOrthometric, 135, 0, 0, 180, 0, 0},
        {CEye::kOrthometric, 225, 0, 0, 270, 0, 0},
        {CEye::kOrthometric, 315, 0, 0, 0, 0, 0},
        {CEye::kOrthometric, 0, 45, 0, 0, 0, 0},
        {CEye::kOrthometric, 0, 45.1, 0, 0, 90, 0},
        {CEye::kOrthometric, 0, -45, 0, 0, 0, 0},
        {CEye::kOrthometric, 0, -45.1, 0, 0, -90, 0},
        {CEye::kOrthometric, 0, 0, 30, 0, 0, 30},
        // Isometric: the four diagonals, +-35.2644.
        {CEye::kIsometric, 0, 10, 0, 45, iso, 0},
        {CEye::kIsometric, 90, 0, 0, 135, iso, 0},
        {CEye::kIsometric, 180, 80, 0, 225, iso, 0},
        {CEye::kIsometric, 270, 10, 0, 315, iso, 0},
        {CEye::kIsometric, 359, -0.1, 0, 315, -iso, 0},
        // Oblique: incline +-45, the third angle as asked.
        {CEye::kOblique, 30, 0, 0, 30, 45, 0},
        {CEye::kOblique, 30, -1, 0, 30, -45, 0},
        {CEye::kOblique, 30, 89, 60, 30, 45, 60},
    };
    for (const AngleCase& c : cases) {
        // A new eye for each row, so no angle is carried over from the row before.
        auto eye = eye_test::Make(c.kind);
        eye->setEyePolerCoodinate(c.azimuth, c.incline, c.bank);
        // Adds the kind and the angles asked for to a failure message, since the checks below name
        // only the getter.
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " asked " << c.azimuth << " " << c.incline << " "
                                        << c.bank);
        EXPECT_NEAR(eye->getAzimuth(), c.want_a, 1e-9);
        EXPECT_NEAR(eye->getIncline(), c.want_i, 1e-9);
        EXPECT_NEAR(eye->getBank(), c.want_b, 1e-9);
    }
}

TEST(EyeAngles, AnglesThatAreNotFiniteKeepTheStoredOnes) {
    CEye eye;
    eye.setEyePolerCoodinate(30, 20, 10);
    // Each angle is judged by itself: infinity and NaN leave 30 and 20 in place, while the finite
    // 15 still replaces the bank of 10.
    eye.setEyePolerCoodinate(std::numeric_limits<double>::infinity(), std::nan(""), 15);
    EXPECT_DOUBLE_EQ(eye.getAzimuth(), 30);
    EXPECT_DOUBLE_EQ(eye.getIncline(), 20);
    EXPECT_DOUBLE_EQ(eye.getBank(), 15);
}

// The eye stands 2 above the point it gazes at, and its Z axis points from that point back to the
// eye. What it sees therefore has negative depth.
TEST(EyeAngles, DefaultEyeLooksStraightDown) {
    const CEye eye;
    ExpectVec(eye.GetOrigin(), 0, 0, 2, 1e-9);
    ExpectVec(eye.GetX_Axis(), 1, 0, 0, 1e-9);
    ExpectVec(eye.GetY_Axis(), 0, 1, 0, 1e-9);
    ExpectVec(eye.GetZ_Axis(), 0, 0, 1, 1e-9);
    EXPECT_DOUBLE_EQ(eye.getMagnification(), 1.0);
    EXPECT_DOUBLE_EQ(eye.getClipRight(), 1.0);
    EXPECT_DOUBLE_EQ(eye.getClipUpper(), 1.0);
    EXPECT_DOUBLE_EQ(eye.getClip_Left(), -1.0);
    EXPECT_DOUBLE_EQ(eye.getClipLower(), -1.0);
    // Near and far are depths along that Z axis, so far is the smaller number. The gazed point, at
    // depth -2, lies midway between them.
    EXPECT_DOUBLE_EQ(eye.getClip_Near(), -1.0);
    EXPECT_DOUBLE_EQ(eye.getClip__Far(), -3.0);
    // The axes match those of the world, so only the origin counts: z = 0 - 2 = -2.
    ExpectVec(eye.translateIntoThis(CVector(1, 2, 0)), 1, 2, -2, 1e-9);
}

TEST(EyeAngles, FrameFollowsAzimuthInclineAndBank) {
    CEye eye;
    // This sets the viewpoint first and the gazed point second. The distance of 10 that follows
    // from them is kept when only the angles change.
    eye.setEyeViewAndGaze(CVector(10, 0, 0), CVector(0, 0, 0));
    // Looking from +X towards the origin: Z = +X, X to the right is +Y,
    // Y upwards is +Z.
    ExpectVec(eye.GetZ_Axis(), 1, 0, 0, 1e-9);
    // At azimuth 0 and bank 0, X starts as (-sin 0, cos 0, 0), which is +Y.
    ExpectVec(eye.GetX_Axis(), 0, 1, 0, 1e-9);
    ExpectVec(eye.GetY_Axis(), 0, 0, 1, 1e-9);
    ExpectVec(eye.GetOrigin(), 10, 0, 0, 1e-9);
    // A bank of 90 degrees turns X about Z onto the former Y.
    eye.setEyePolerCoodinate(0, 0, 90);
    ExpectVec(eye.GetX_Axis(), 0, 0, 1, 1e-9);
    // Y follows from Z and X as their cross product: (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
    ExpectVec(eye.GetY_Axis(), 0, -1, 0, 1e-9);
}

// The oblique frame is not orthonormal: code that takes its axes for unit vectors would get wrong
// lengths along Y.
TEST(EyeAngles, ObliqueAxesStretchTheRecedingAxis) {
    CEyeOblique eye;
    eye.setEyePolerCoodinate(270, 45, 0);
    // With the third angle 0, X stays a unit vector and Y is stretched by
    // the square root of two.
    EXPECT_NEAR(eye.GetX_Axis().GetAbsolute(), 1.0, 1e-9);
    EXPECT_NEAR(eye.GetY_Axis().GetAbsolute(), std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(eye.GetZ_Axis().GetAbsolute(), 1.0, 1e-12);
    // The stretch stays within the picture plane: X and Y both remain perpendicular to the unit
    // vector Z.
    EXPECT_NEAR(eye.GetX_Axis().GetInnerProduct(eye.GetZ_Axis()), 0.0, 1e-12);
    EXPECT_NEAR(eye.GetY_Axis().GetInnerProduct(eye.GetZ_Axis()), 0.0, 1e-12);
}

TEST(EyeAngles, NamesAndProjectionTypes) {
    // The name is compared as Shift-JIS bytes; the UTF-8 spelling only makes a failure message
    // readable.
    struct Row {
        int kind;
        const char* utf8_name;
        const char* cp932_name;
    };
    const Row rows[] = {
        {CEye::kAxonometric, "軸測投影", "\x8e\xb2\x91\xaa\x93\x8a\x89\x65"},
        {CEye::kOrthometric, "正投影", "\x90\xb3\x93\x8a\x89\x65"},
        {CEye::kIsometric, "等角投影", "\x93\x99\x8a\x70\x93\x8a\x89\x65"},
        {CEye::kOblique, "斜投影", "\x8e\xce\x93\x8a\x89\x65"},
        {CEye::kPerspective, "３点透視図", "\x82\x52\x93\x5f\x93\xa7\x8e\x8b\x90\x7d"},
        {CEye::kSphere, "天空図(正投影)", "\x93\x56\x8b\xf3\x90\x7d\x28\x90\xb3\x93\x8a\x89\x65\x29"},
    };
    for (const Row& r : rows) {
        auto eye = eye_test::Make(r.kind);
        // Every kind must report the same number it was made from.
        EXPECT_EQ(eye->getProjectionType(), r.kind);
        // The cast gives EXPECT_STREQ a plain char pointer, so the contents are compared byte by
        // byte.
        EXPECT_STREQ(static_cast<const char*>(eye->GetName()), r.cp932_name) << r.utf8_name;
    }
}

}  // namespace
