// Eyes: turning and moving eye and gaze point by steps, placing them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "solid/testing/engine_test_support.h"
#include "solid/view/eye_test_support.h"

namespace {

using engine_test::ExpectVec;

// Restores the shared step sizes after a test changed them.
struct IncrementGuard {
    // The steps are shared by all eyes, so without the restore a later test would turn by 10
    // degrees where it counts on 5.
    double angle, length, magnify;
    IncrementGuard() { CEye::getIncrement(&angle, &length, &magnify); }
    ~IncrementGuard() { CEye::setIncrement(angle, length, magnify); }
};

TEST(EyeMotion, IncrementsAreSharedAndAdjustable) {
    IncrementGuard guard;
    double a = 0, l = 0, m = 0;
    CEye::getIncrement(&a, &l, &m);
    EXPECT_DOUBLE_EQ(a, 5.0);
    EXPECT_DOUBLE_EQ(l, 1.0);
    EXPECT_DOUBLE_EQ(m, 1.1);
    CEye::setIncrement(10.0, 2.0, 2.0);
    // Made after the steps were changed, yet it turns by 10 degrees per step, as the steps do not
    // belong to a single eye.
    CEye eye;
    eye.setEyePolerCoodinate(0, 0, 0);
    eye.rotateOriginPoint(1, 1, 0);
    EXPECT_DOUBLE_EQ(eye.getAzimuth(), 10.0);
    EXPECT_DOUBLE_EQ(eye.getIncline(), 10.0);
    eye.incrementMagnify();
    EXPECT_DOUBLE_EQ(eye.getMagnify(), 2.0);
}

// Isometric row traced: 0, 0 snaps to 45 and 35.2644; one step right adds 90, giving 135, and one
// step down subtracts 70.5288, giving -35.2644. In the second orthographic row 0 - 90 is reported
// as 270.
TEST(EyeMotion, TurnStepsPerKind) {
    struct Row {
        int kind;
        int a, b, c;
        double want_a, want_i, want_b;
    };
    // From azimuth 0, incline 0 (snapped by each kind first).
    const Row rows[] = {
        {CEye::kAxonometric, 2, -1, 3, 10, -5, 15},
        {CEye::kOrthometric, 1, 1, 1, 90, 90, 5},
        {CEye::kOrthometric, -1, 0, 0, 270, 0, 0},
        {CEye::kIsometric, 1, -1, 0, 135, -35.2644, 0},
        {CEye::kOblique, 1, -3, 2, 5, -45, 10},
    };
    for (const Row& r : rows) {
        auto eye = eye_test::Make(r.kind);
        eye->setEyePolerCoodinate(0, 0, 0);
        // For the oblique row b = -3 counts by its sign only: the incline goes from 45 to -45,
        // while azimuth and bank move by 5-degree steps.
        eye->rotateOriginPoint(r.a, r.b, r.c);
        SCOPED_TRACE(testing::Message() << "kind " << r.kind);
        EXPECT_NEAR(eye->getAzimuth(), r.want_a, 1e-7);
        EXPECT_NEAR(eye->getIncline(), r.want_i, 1e-7);
        EXPECT_NEAR(eye->getBank(), r.want_b, 1e-7);
    }
}

TEST(EyeMotion, OrbitingKeepsGazeAndDistance) {
    CEye eye;
    // The offset is (2, -9, 3), so the orbit has radius sqrt(94), about 9.695, and turns by 15 and
    // -10 degrees.
    eye.setEyeViewAndGaze(CVector(3, -8, 4), CVector(1, 1, 1));
    const double distance = eye.getDistance();
    eye.rotateOriginPoint(3, -2, 0);
    ExpectVec(eye.getGazing(), 1, 1, 1, 1e-12);
    EXPECT_NEAR((eye.GetOrigin() - eye.getGazing()).GetAbsolute(), distance, 1e-7);
}

TEST(EyeMotion, SwingingTheGazeKeepsTheEyePoint) {
    for (int kind : eye_test::AllKinds()) {
        auto eye = eye_test::Make(kind);
        eye->setEyeViewAndGaze(CVector(3, -8, 4), CVector(1, 1, 1));
        // Read back instead of assumed, because a snapping kind does not put the eye at (3, -8,
        // 4). The orthographic eye turns the offset (2, -9, 3) into azimuth 270 and incline 0 and
        // stands at about (1, -8.695, 1).
        const CVector eye_point = eye->GetOrigin();
        const double distance = eye->getDistance();
        // Kinds that snap may undo the swing: the orthographic azimuth 270 - 10 = 260 returns to
        // 270. Eye point and distance must hold either way.
        eye->rotateGazingPoint(2, 1, 0);
        ExpectVec(eye->GetOrigin(), eye_point.x, eye_point.y, eye_point.z, 1e-7);
        EXPECT_NEAR((eye->GetOrigin() - eye->getGazing()).GetAbsolute(), distance, 1e-7) << kind;
    }
}

TEST(EyeMotion, ParallelEyesKeepTheirDistanceWhenMoved) {
    CEye eye;
    eye.setEyeViewAndGaze(CVector(0, -10, 0), CVector(0, 0, 0));
    // The offset becomes (3, -10, 0), 10.44 long; pulled back to distance 10 along that direction,
    // the eye ends near (2.87, -9.58, 0).
    eye.moveOriginPoint(3, 0, 0);
    EXPECT_DOUBLE_EQ(eye.getDistance(), 10.0);
    ExpectVec(eye.getGazing(), 0, 0, 0, 0);
    // The eye turned towards the side it was moved to.
    EXPECT_GT(eye.GetOrigin().x, 0.0);
    EXPECT_NEAR(eye.GetOrigin().GetAbsolute(), 10.0, 1e-7);
    eye.moveGazingPoint(0, 0, -2);  // towards the eye along the line of sight
    // The length of the new offset is dropped here too, so the eye point shifts along with the
    // gaze to stay 10 away.
    EXPECT_DOUBLE_EQ(eye.getDistance(), 10.0);
}

TEST(EyeMotion, CentralEyesMoveTheirPointsWhereTheyAreSent) {
    for (int kind : {CEye::kPerspective, CEye::kSphere}) {
        auto eye = eye_test::Make(kind);
        // Eye and gaze at the same height: the sideways step must move the
        // eye sideways, not along the line of sight.
        eye->setEyeViewAndGaze(CVector(0, -10, 1.5), CVector(0, 0, 1.5));
        eye->moveOriginPoint(1, 0, 0);
        // Unlike the parallel eye, the point is reached exactly, and the distance grows from 10 to
        // sqrt(101).
        ExpectVec(eye->GetOrigin(), 1, -10, 1.5, 1e-7);
        EXPECT_NEAR(eye->getDistance(), std::sqrt(101.0), 1e-7);
        ExpectVec(eye->getGazing(), 0, 0, 1.5, 0);
        const CVector eye_point = eye->GetOrigin();
        // The X axis is taken before the gaze moves, since the move turns the frame and the step
        // was measured along the old axis.
        const CVector x = eye->GetX_Axis();
        eye->moveGazingPoint(2, 0, 0);
        ExpectVec(eye->GetOrigin(), eye_point.x, eye_point.y, eye_point.z, 1e-7);
        ExpectVec(eye->getGazing(), 2 * x.x, 2 * x.y, 1.5, 1e-7);
    }
}

TEST(EyeMotion, StepsThatJoinEyeAndGazeAreIgnored) {
    CEyePerspective eye;
    eye.setEyeViewAndGaze(CVector(0, 0, 1), CVector(0, 0, 0));  // distance 1, looking down
    // The Z axis points up from gaze to eye, so this step would put the eye at (0, 0, 0), on the
    // gaze point. The gaze step below would meet the eye in the same way.
    eye.moveOriginPoint(0, 0, -1);
    ExpectVec(eye.GetOrigin(), 0, 0, 1, 1e-8);
    eye.moveGazingPoint(0, 0, 1);
    ExpectVec(eye.getGazing(), 0, 0, 0, 0);
}

TEST(EyeMotion, PlacingEyeAndGaze) {
    CEye eye;
    // Gives the eye an azimuth that the vertical placements cannot supply, so that keeping 120
    // shows it was not recomputed.
    eye.setEyePolerCoodinate(120, 10, 0);
    eye.setEyeViewAndGaze(CVector(2, 3, 9), CVector(2, 3, 4));  // straight above
    EXPECT_DOUBLE_EQ(eye.getAzimuth(), 120);
    EXPECT_DOUBLE_EQ(eye.getIncline(), 90);
    EXPECT_DOUBLE_EQ(eye.getDistance(), 5);
    ExpectVec(eye.GetOrigin(), 2, 3, 9, 1e-7);
    eye.setEyeViewAndGaze(CVector(2, 3, -1), CVector(2, 3, 4));  // straight below
    EXPECT_DOUBLE_EQ(eye.getIncline(), -90);
    // A zero offset returns before the gaze or distance is stored; the distance is still the 5 of
    // the placement before.
    eye.setEyeViewAndGaze(CVector(1, 1, 1), CVector(1, 1, 1));  // ignored
    EXPECT_DOUBLE_EQ(eye.getDistance(), 5);
    // Both points moved together; the bank is reset by the gaze placement.
    eye.setEyePolerCoodinate(30, 20, 40);
    // The starting bank of 40 is there so that the 0 checked below proves a reset.
    eye.moveBothPointByGaze(200, 30, 0.5, CVector(7, 7, 7));
    ExpectVec(eye.getGazing(), 7, 7, 7, 1e-12);
    EXPECT_DOUBLE_EQ(eye.getAzimuth(), 200);
    EXPECT_DOUBLE_EQ(eye.getBank(), 0);
    EXPECT_NEAR(eye.getMagnification(), 0.5, 1e-12);
    const CVector before = eye.GetOrigin();
    eye.moveBothPoint(CVector(1, 0, 0));
    ExpectVec(eye.GetOrigin(), before.x + 1, before.y, before.z, 1e-12);
    ExpectVec(eye.getGazing(), 8, 7, 7, 1e-12);
}

TEST(EyeMotion, TurningTheEyeToAVector) {
    CEye eye;
    eye.setEyeViewAndGaze(CVector(0, -5, 0), CVector(0, 0, 0));
    // The direction (0, 1, 1) has azimuth 90 and elevation 45; at the kept distance 5 the eye
    // stands at 5 / sqrt(2), about 3.54, along both Y and Z.
    eye.rotateOriginPoint(CVector(0, 1, 1));
    EXPECT_NEAR(eye.getAzimuth(), 90, 1e-7);
    EXPECT_NEAR(eye.getIncline(), 45, 1e-7);
    ExpectVec(eye.GetOrigin(), 0, 5 / std::sqrt(2.0), 5 / std::sqrt(2.0), 1e-7);
    // The vector's length of 3 must not become the distance, and having no horizontal part it
    // leaves the azimuth at 90.
    eye.rotateOriginPoint(CVector(0, 0, 3));  // straight up: the azimuth stays
    EXPECT_NEAR(eye.getAzimuth(), 90, 1e-7);
    EXPECT_NEAR(eye.getIncline(), 90, 1e-7);
}

TEST(EyeMotion, SkyEyeTurnsToATraditionalDirection) {
    CEyeSphere up;  // looking up along +Z
    up.setTraditionalPosition(CVector(1, 0, 0));
    ExpectVec(up.GetY_Axis(), 1, 0, 0, 1e-7);
    ExpectVec(up.GetZ_Axis(), 0, 0, 1, 1e-7);
    // Already along p: nothing turns; against it: half a turn about Z.
    up.setTraditionalPosition(CVector(2, 0, 0));
    ExpectVec(up.GetY_Axis(), 1, 0, 0, 1e-7);
    up.setTraditionalPosition(CVector(-1, 0, 0));
    ExpectVec(up.GetY_Axis(), -1, 0, 0, 1e-7);
    // A half turn about the X axis would also reverse a Y axis lying across it but flip Z, so Z is
    // checked as well.
    ExpectVec(up.GetZ_Axis(), 0, 0, 1, 1e-7);

    CEyeSphere side;
    side.setEyeViewAndGaze(CVector(0, -5, 0), CVector(0, 0, 0));
    side.setTraditionalPosition(CVector(0, 0, 1));
    // A horizontal eye lines up its minus Z axis, the line of sight, with p; looking up therefore
    // means Z = (0, 0, -1).
    ExpectVec(side.GetZ_Axis(), 0, 0, -1, 1e-7);
    side.setTraditionalPosition(CVector());  // ignored
    ExpectVec(side.GetZ_Axis(), 0, 0, -1, 1e-7);
    // Other eyes ignore the call.
    CEye general;
    general.setTraditionalPosition(CVector(1, 0, 0));
    ExpectVec(general.GetZ_Axis(), 0, 0, 1, 1e-7);
}

}  // namespace
