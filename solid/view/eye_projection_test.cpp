// Eyes: projection into the picture, back-projection into model lines, the
// boundary planes of the viewing volume and the icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "solid/base/engine_messages.h"
#include "solid/geometry/plane.h"
#include "solid/testing/engine_test_support.h"
#include "solid/view/eye_test_support.h"

namespace {

using engine_test::ExpectVec;

// Distance of p from the unbounded line.
double DistanceToLine(const CLine& line, const CVector& p) {
    // Removing the projection along the line leaves the perpendicular part only if getVector() has
    // length 1. With origin 0, direction (1, 0, 0) and p = (3, 4, 0), along is (3, 0, 0) and the
    // distance is 4.
    const CVector d = p - line.getOrigin();
    const CVector along = line.getVector() * d.GetInnerProduct(line.getVector());
    return (d - along).GetAbsolute();
}

// A random eye of the kind: random eye and gaze points, angles, diameter,
// picture size and zoom.
std::unique_ptr<CEye> RandomEye(int kind, std::mt19937& rng) {
    std::uniform_real_distribution<double> coord(-50.0, 50.0);
    std::uniform_real_distribution<double> angle(-180.0, 180.0);
    std::uniform_real_distribution<double> size(0.5, 40.0);
    CEye start;
    // The diameter is set before the points are placed, because setDiameter resets Distance to
    // twice the diameter.
    start.setDiameter(size(rng));
    start.setScreenSize(size(rng));
    start.setMagnify(size(rng) / 10.0);
    start.setEyeViewAndGaze(CVector(coord(rng), coord(rng), coord(rng)), CVector(coord(rng), coord(rng), coord(rng)));
    // The azimuth and incline are passed back as they stand, so the placement's direction stays
    // and just the bank becomes random.
    start.setEyePolerCoodinate(start.getAzimuth(), start.getIncline(), angle(rng));
    // The conversion applies the kind's own rules, so some kinds replace the random angles with
    // their own, and the sky eye starts again at zoom 1.
    return eye_test::Make(kind, &start);
}

TEST(EyeProjection, ModelPointLiesOnTheLineBackFromItsPicture) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-60.0, 60.0);
    for (int kind : eye_test::AllKinds()) {
        for (int n = 0; n < 200; ++n) {
            auto eye = RandomEye(kind, rng);
            const CVector p(coord(rng), coord(rng), coord(rng));
            // A central eye sees only what lies clearly in front of its plane.
            const CVector local = eye_test::Frame(*eye).translateIntoThis(p);
            // The viewer looks along minus Z, so points in front have negative z. Near z = 0 the
            // line from the eye runs almost parallel to the near plane and the projection has no
            // usable result.
            if (kind == CEye::kPerspective && local.z > -0.5) continue;
            // The sky eye's back-projected ray takes its direction from the centre to the point,
            // which has no length at the centre itself.
            if (kind == CEye::kSphere && local.GetAbsolute() < 0.5) continue;
            const CVector q = eye->translateIntoThis(p);
            const CLine line = eye->translateIntoWorld(q);
            // The tolerance grows with the size of the coordinates: a point 60 units from the
            // origin may be off by about 6e-6.
            ASSERT_LT(DistanceToLine(line, p), 1e-7 * (1.0 + p.GetAbsolute()))
                << "kind " << kind << " case " << n;
            EXPECT_EQ(line.getFlag(), CLine::kRay);
        }
    }
}

TEST(EyeProjection, ParallelBackProjectionRunsAlongMinusZ) {
    CEye eye;
    eye.setEyeViewAndGaze(CVector(3, -4, 5), CVector(1, 1, 1));
    // The picture point is off centre on purpose: a central eye would give it a tilted line, while
    // a parallel eye gives the same direction for any picture point.
    const CLine line = eye.translateIntoWorld(CVector(0.2, -0.1, 0.0));
    const CVector v = line.getVector();
    const CVector z = eye.GetZ_Axis();
    ExpectVec(v, -z.x, -z.y, -z.z, 1e-12);
}

TEST(EyeProjection, PerspectiveProjectsOntoTheNearPlane) {
    CEyePerspective eye;
    eye.setEyeViewAndGaze(CVector(0, -10, 2), CVector(0, 0, 1));
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coord(-5.0, 5.0);
    for (int i = 0; i < 50; ++i) {
        // The shift by 5 puts y in 0 to 10, well in front of the eye at y = -10, so no sample
        // comes near the eye's plane, where the projection raises.
        const CVector q = eye.translateIntoThis(CVector(coord(rng), coord(rng) + 5.0, coord(rng)));
        EXPECT_DOUBLE_EQ(q.z, -1.0);
    }
    // The gaze point is in the middle of the picture.
    const CVector centre = eye.translateIntoThis(CVector(0, 0, 1));
    EXPECT_NEAR(centre.x, 0.0, 1e-12);
    EXPECT_NEAR(centre.y, 0.0, 1e-12);
}

TEST(EyeProjection, PerspectiveRaisesForAPointInTheEyesPlane) {
    CEyePerspective eye;  // eye at (0, 0, 2) looking down
    // The point is at the eye's own height 2, so its depth is 0 and the line from the eye to it
    // never meets the near plane.
    engine_test::ExpectRaises([&] { eye.translateIntoThis(CVector(5, 3, 2)); }, SolidText::kLineParallelToPlane);
}

::testing::AssertionResult EyeProjectionOrthonormal(const CCoodinate& f) {
    const CVector& x = f.GetX_Axis();
    const CVector& y = f.GetY_Axis();
    const CVector& z = f.GetZ_Axis();
    // Three lengths, three right angles and the handedness. A left-handed frame passes the first
    // six checks but gives -1 - 1 = -2 in the last.
    const double checks[] = {x.GetAbsolute() - 1, y.GetAbsolute() - 1, z.GetAbsolute() - 1,
                             x.GetInnerProduct(y), y.GetInnerProduct(z), z.GetInnerProduct(x),
                             z.GetInnerProduct(x * y) - 1};
    for (double c : checks)
        if (std::fabs(c) > 1e-7) return ::testing::AssertionFailure() << "deviation " << c;
    return ::testing::AssertionSuccess();
}

// A sample point of the viewing volume's neighbourhood: its model position
// and whether it lies inside (1), outside (-1) or too near a boundary to
// tell (0).  The volume is sampled in eye coordinates, for the perspective
// eye in picture directions (x N / z, y N / z) and depth z.
struct Sample {
    CVector model;
    int where;
};

Sample SampleAround(const CEye& eye, std::mt19937& rng) {
    // Far is the low end of z and Near the high end, for example -3 and -1 in a default parallel
    // eye.
    const double lows[] = {eye.getClip_Left(), eye.getClipLower(), eye.getClip__Far()};
    const double highs[] = {eye.getClipRight(), eye.getClipUpper(), eye.getClip_Near()};
    double c[3];
    Sample s{CVector(), 1};
    for (int k = 0; k < 3; ++k) {
        // Widening the range by half its width at both ends doubles it, so a coordinate falls
        // inside about half the time and a whole point about one time in eight.
        const double half = 0.5 * (highs[k] - lows[k]);
        std::uniform_real_distribution<double> along(lows[k] - half, highs[k] + half);
        c[k] = along(rng);
        // Signed distance to the nearer boundary: between -1 and 1, c = 0.7 gives 0.3 and c = 1.2
        // gives -0.2.
        const double inside = std::min(c[k] - lows[k], highs[k] - c[k]);
        const double margin = std::max(1e-3 * half, 2e-3);
        // One coordinate clearly outside settles the point. A later near-boundary coordinate must
        // not turn -1 back into 0, hence the test for 1 below, while a later -1 may replace a 0.
        if (inside < -margin)
            s.where = -1;
        else if (inside < margin && s.where == 1)
            s.where = 0;
    }
    const CVector v(c[0], c[1], c[2]);
    switch (eye.getProjectionType()) {
    case CEye::kPerspective: {
        const double n = eye.getClip_Near();
        // Undoes the division by depth: with N = -1, the picture direction 0.1 at depth -7 becomes
        // x = 0.7. The plain frame is used because the eye's own translateIntoWorld returns a
        // line.
        s.model = eye_test::Frame(eye).translateIntoWorld(CVector(v.x * v.z / n, v.y * v.z / n, v.z));
        break;
    }
    // The sky eye's line starts at the frame point itself, so its origin is the sample without any
    // scaling.
    case CEye::kSphere: s.model = eye.translateIntoWorld(v).getOrigin(); break;
    // A parallel eye's translateIntoWorld expects picture coordinates, so the eye coordinates are
    // first multiplied by the scale.
    default: s.model = eye.translateIntoWorld(v * eye.getMagnification()).getOrigin(); break;
    }
    return s;
}

TEST(EyeProjection, BoundaryPlanesAreOrthonormalAndFaceOutwards) {
    std::mt19937 rng(11);
    for (int kind : eye_test::AllKinds()) {
        for (int n = 0; n < 20; ++n) {
            auto eye = RandomEye(kind, rng);
            const int codes[] = {2, 3, 4, 5, 8, 9};
            std::vector<CPlane> planes;
            for (int code : codes) {
                const CCoodinate local = eye->getClippingCone(code, 1);
                const CCoodinate model = eye->getClippingCone(code, 0);
                ASSERT_TRUE(EyeProjectionOrthonormal(local)) << "kind " << kind << " code " << code;
                ASSERT_TRUE(EyeProjectionOrthonormal(model)) << "kind " << kind << " code " << code;
                planes.emplace_back(model);
            }
            // Indexed by where + 1: slot 0 counts outside points and slot 2 inside ones; slot 1
            // stays 0 because undecided points are skipped.
            int seen[3] = {0, 0, 0};
            for (int i = 0; i < 300; ++i) {
                const Sample s = SampleAround(*eye, rng);
                if (s.where == 0) continue;
                bool behind_all = true;
                // The normals point outwards, so an inside point must lie on the side they point
                // away from, read here as 4, for all six planes. An outside point has to fail for
                // at least one.
                for (const CPlane& plane : planes) behind_all = behind_all && plane.CheckPosition(s.model, nullptr) == 4;
                ASSERT_EQ(behind_all, s.where == 1) << "kind " << kind << " eye " << n << " point " << i;
                ++seen[s.where + 1];
            }
            // Both counts must be positive, or the comparison above could pass without having met
            // one of the two cases.
            EXPECT_GT(seen[0], 0);
            EXPECT_GT(seen[2], 0);
        }
    }
}

TEST(EyeProjection, PerspectiveSidePlanesPassThroughTheEyePoint) {
    CEyePerspective eye;
    eye.setEyeViewAndGaze(CVector(4, -6, 3), CVector(0, 0, 0));
    // The four side planes of a central view meet in the eye point; the near and far planes do
    // not, so they are left out.
    for (int code : {2, 3, 4, 5}) ExpectVec(eye.getClippingCone(code, 0).GetOrigin(), 4, -6, 3, 1e-7);
    // Left plane in eye coordinates: X along (L, 0, N).
    const CCoodinate left = eye.getClippingCone(2, 1);
    const CVector x = CVector(eye.getClip_Left(), 0, eye.getClip_Near()).GetUnit();
    ExpectVec(left.GetX_Axis(), x.x, x.y, x.z, 1e-12);
    // The normal must be perpendicular to (L, 0, N) and point out of the volume, which on the left
    // side means towards negative X.
    EXPECT_LT(left.GetZ_Axis().x, 0.0);
}

TEST(EyeProjection, UnknownPlaneCodeGivesAZeroFrame) {
    for (int kind : eye_test::AllKinds()) {
        auto eye = eye_test::Make(kind);
        for (int local : {0, 1}) {
            // Code 7 falls in the gap between 5 and 8. In model coordinates the origin must stay
            // zero too: transforming it like a real plane would move it to the eye point (0, 0,
            // 2).
            const CCoodinate f = eye->getClippingCone(7, local);
            EXPECT_TRUE(f.GetOrigin().IsZeroVector() && f.GetX_Axis().IsZeroVector() &&
                        f.GetY_Axis().IsZeroVector() && f.GetZ_Axis().IsZeroVector())
                << "kind " << kind;
        }
    }
}

TEST(EyeProjection, Icons) {
    CEye parallel;
    EXPECT_EQ(parallel.GetIconNum(), 0);
    ExpectVec(parallel.GetIconVrtx(0, 0, 1.0), 0, 0, 0, 0);

    CEyePerspective perspective;
    perspective.setEyeViewAndGaze(CVector(0, -10, 0), CVector(0, 0, 0));
    EXPECT_EQ(perspective.GetIconNum(), 12);
    // The line of sight runs from the eye point to the gaze point.
    ExpectVec(perspective.GetIconVrtx(0, 0, 2.0), 0, -10, 0, 1e-7);
    ExpectVec(perspective.GetIconVrtx(0, 1, 2.0), 0, 0, 0, 1e-7);
    // A rim corner: (|R/N| s, |U/N| s, -s) in eye coordinates.
    const double r = std::fabs(perspective.getClipRight() / perspective.getClip_Near());
    // This eye looks along model +Y with Z upwards, so depth 2 puts the corner at y = -10 + 2 =
    // -8.
    ExpectVec(perspective.GetIconVrtx(1, 1, 2.0), 2 * r, -8, 2 * r, 1e-7);
    // Edges count from 0, so 12 is the first index past the end.
    ExpectVec(perspective.GetIconVrtx(12, 0, 2.0), 0, 0, 0, 0);

    CEyeSphere sky;  // centre at (0, 0, 2), Z up
    EXPECT_EQ(sky.GetIconNum(), 34);
    // Size 4 gives a radius of 2 about the centre at height 2: the zenith is at height 4 and the
    // horizon at height 2.
    ExpectVec(sky.GetIconVrtx(0, 1, 4.0), 0, 0, 4, 1e-7);   // the zenith
    ExpectVec(sky.GetIconVrtx(33, 1, 4.0), 0, 2, 2, 1e-7);  // the first horizon point
    ExpectVec(sky.GetIconVrtx(16, 1, 4.0), 0, 2, 2, 1e-7);  // the horizon closes
    ExpectVec(sky.GetIconVrtx(34, 0, 4.0), 0, 0, 0, 0);
}

}  // namespace
