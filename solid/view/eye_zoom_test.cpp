// Eyes: zoom, scale and volume; conversion between kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "solid/base/angle_helpers.h"
#include "solid/testing/engine_test_support.h"
#include "solid/view/eye_test_support.h"

namespace {

using engine_test::ExpectVec;

TEST(EyeZoom, ConversionKeepsTheZoomFactor) {
    for (int from : eye_test::AllKinds()) {
        auto source = eye_test::Make(from);
        // Diameter and picture size differ so that scale and zoom differ as well: a parallel eye
        // here has the scale 3 / 8 x 2.5 = 0.9375. A conversion that carried over the scale
        // instead of the zoom would show up.
        source->setDiameter(8.0);
        source->setScreenSize(3.0);
        source->setEyeViewAndGaze(CVector(5, -20, 9), CVector(1, 2, 0));
        source->setMagnify(2.5);
        for (int to : eye_test::AllKinds()) {
            auto target = eye_test::Make(to, source.get());
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            EXPECT_EQ(target->getProjectionType(), to);
            // The sky eye starts at zoom 1 whatever the source showed.
            EXPECT_NEAR(target->getMagnify(), to == CEye::kSphere ? 1.0 : 2.5, 1e-12);
            EXPECT_DOUBLE_EQ(target->getDiameter(), source->getDiameter());
            // The gaze point is compared but not the eye point, which may move when the new kind
            // changes the angles.
            ExpectVec(target->getGazing(), 1, 2, 0, 1e-12);
        }
    }
}

TEST(EyeZoom, ConversionSnapsTheAnglesOfTheNewKind) {
    CEye general;
    general.setEyePolerCoodinate(100, 20, 0);
    const CEyeOrthometric ortho(&general);
    // Azimuth 100 goes to 90, which is 10 away, and incline 20 goes to 0. The isometric eye below
    // takes 135, which is 35 away, rather than 45, which is 55 away.
    EXPECT_DOUBLE_EQ(ortho.getAzimuth(), 90);
    EXPECT_DOUBLE_EQ(ortho.getIncline(), 0);
    ExpectVec(ortho.GetZ_Axis(), 0, 1, 0, 1e-9);
    const CEyeIsometric iso(&general);
    EXPECT_DOUBLE_EQ(iso.getAzimuth(), 135);
    EXPECT_DOUBLE_EQ(iso.getIncline(), CEyeIsometric::kIncline);
}

TEST(EyeZoom, DiameterAndPictureSizeKeepTheZoom) {
    for (int kind : eye_test::AllKinds()) {
        auto eye = eye_test::Make(kind);
        eye->setMagnify(3.0);
        const double zoom = eye->getMagnify();
        eye->setDiameter(10.0);
        EXPECT_NEAR(eye->getMagnify(), zoom, 1e-12) << kind;
        eye->setScreenSize(4.0);
        EXPECT_NEAR(eye->getMagnify(), zoom, 1e-12) << kind;
    }
    CEye eye;
    eye.setMagnify(3.0);
    eye.setDiameter(10.0);
    // The distance is twice the diameter. Zoom 3 narrows the volume sideways to 10 / 3, while the
    // far boundary, -3 x 10, and the near one do not depend on the zoom.
    EXPECT_DOUBLE_EQ(eye.getDistance(), 20.0);
    EXPECT_DOUBLE_EQ(eye.getMagnification(), 3.0 * 1.0 / 10.0);
    EXPECT_DOUBLE_EQ(eye.getClipRight(), 10.0 / 3.0);
    EXPECT_DOUBLE_EQ(eye.getClip__Far(), -30.0);
    EXPECT_DOUBLE_EQ(eye.getClip_Near(), -1.0);
}

TEST(EyeZoom, ZoomSteps) {
    CEye eye;
    eye.setMagnify(2.0);
    // Relies on the starting step factor 1.1, which all eyes share: a test that changes it through
    // setIncrement must put it back. The zoom goes from 2 to 2.2, back to 2 and then to about
    // 1.818.
    eye.incrementMagnify();
    EXPECT_NEAR(eye.getMagnify(), 2.2, 1e-12);
    eye.decrementMagnify();
    eye.decrementMagnify();
    EXPECT_NEAR(eye.getMagnify(), 2.0 / 1.1, 1e-12);
    // setMagnification sets the scale itself.
    eye.setDiameter(4.0);
    // With diameter 4 and picture size 1 the scale is a quarter of the zoom, so scale 0.75 means
    // zoom 3.
    eye.setMagnification(0.75);
    EXPECT_NEAR(eye.getMagnification(), 0.75, 1e-12);
    EXPECT_NEAR(eye.getMagnify(), 3.0, 1e-12);
}

TEST(EyeZoom, UnusableValuesLeaveTheEyeAsItIs) {
    const double bad[] = {0.0, std::numeric_limits<double>::infinity(), std::nan("")};
    for (int kind : eye_test::AllKinds()) {
        auto eye = eye_test::Make(kind);
        eye->setMagnify(2.0);
        const double scale = eye->getMagnification();
        const double right = eye->getClipRight();
        for (double v : bad) {
            eye->setMagnify(v);
            eye->setDiameter(v);
            eye->setScreenSize(v);
        }
        // The negative size stays out of the loop because the loop also feeds setMagnify, which in
        // CEye ignores just zero and values that are not finite.
        eye->setDiameter(-3.0);
        EXPECT_DOUBLE_EQ(eye->getMagnification(), scale) << kind;
        EXPECT_DOUBLE_EQ(eye->getClipRight(), right) << kind;
        EXPECT_DOUBLE_EQ(eye->getMagnify(), 2.0) << kind;
    }
}

TEST(EyeZoom, PerspectiveApertureAndVolume) {
    CEye general;
    general.setDiameter(6.0);  // distance 12
    const CEyePerspective eye(&general);
    EXPECT_DOUBLE_EQ(eye.getAperture(), 6.0 * 0.5 / 12.0);
    EXPECT_DOUBLE_EQ(eye.getMagnification(), 1.0 / 0.25);
    // Half the aperture 0.25 at depth 1. The far boundary below is twice the distance 12.
    EXPECT_DOUBLE_EQ(eye.getClipRight(), 0.125);
    EXPECT_DOUBLE_EQ(eye.getClip_Near(), -1.0);
    EXPECT_DOUBLE_EQ(eye.getClip__Far(), -24.0);
    // A point on the right boundary of the volume appears at half the
    // picture size.
    const CVector local(0.125 * 7.0, 0.0, -7.0);
    // Dividing by the depth gives 0.875 / 7 = 0.125, and the scale 4 turns that into 0.5, half of
    // the picture size 1.
    const CVector q = eye.translateIntoThis(eye_test::Frame(eye).translateIntoWorld(local));
    EXPECT_NEAR(q.x, 0.5 * eye.getScreenSize(), 1e-12);
}

TEST(EyeZoom, SphereSegmentFollowsTheScale) {
    struct Row {
        double zoom;
        double segment;
    };
    // Picture size = diameter, so the scale equals the zoom.
    const Row rows[] = {{1.0, std::acos(-1.0)}, {2.0, 2.0 * std::acos(0.5)}, {4.0, 2.0 * std::acos(0.75)},
                        {0.999, 1.0}, {0.2, 1.0}};
    CEyeSphere eye;
    for (const Row& r : rows) {
        // setSegment works with atan2(sqrt(2m - 1), m - 1), which equals arccos(1 - 1/m): for m =
        // 2 both are pi / 3. The row 0.999 checks the jump from pi to the fixed 1.0 just below m =
        // 1.
        eye.setMagnify(r.zoom);
        EXPECT_NEAR(eye.getSegment(), r.segment, 1e-12) << r.zoom;
    }
    eye.setMagnify(2.0);
    // Zoom 2 halves the sideways extent but leaves the depth at 0 to the diameter. Near exceeds
    // Far here too, although both lie on the positive side of the eye's plane.
    EXPECT_DOUBLE_EQ(eye.getClipRight(), 0.5);
    EXPECT_DOUBLE_EQ(eye.getClip_Near(), 1.0);
    EXPECT_DOUBLE_EQ(eye.getClip__Far(), 0.0);
    // Conversion into a sky eye starts at zoom 1: the segment is pi.
    CEye general;
    general.setMagnify(5.0);
    EXPECT_NEAR(CEyeSphere(&general).getSegment(), std::acos(-1.0), 1e-12);
}

TEST(EyeZoom, CopiesAndAssignment) {
    CEyePerspective a;
    a.setEyeViewAndGaze(CVector(0, -9, 1), CVector(0, 0, 1));
    a.setMagnify(2.0);
    const CEyePerspective copy(a);
    ExpectVec(copy.GetOrigin(), 0, -9, 1, 1e-8);
    EXPECT_DOUBLE_EQ(copy.getMagnify(), 2.0);
    // Assignment copies the values but not the frame.
    CEyePerspective b;
    // b now holds the angles of a but still has the frame of a default eye, with its eye point at
    // (0, 0, 2). Only a rebuild through setEyePolerCoodinate would bring the two together.
    b = a;
    EXPECT_DOUBLE_EQ(b.getAperture(), a.getAperture());
    EXPECT_DOUBLE_EQ(b.getMagnification(), a.getMagnification());
    EXPECT_DOUBLE_EQ(b.getAzimuth(), a.getAzimuth());
    ExpectVec(b.GetOrigin(), 0, 0, 2, 1e-8);
}

}  // namespace
