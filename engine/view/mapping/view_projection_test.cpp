/*
 * Checks the view's projections against hand-computed values and through round trips. Most tests
 * build a view on a document with chosen extents, set the kind and the camera, run the set-up, and
 * then compare stored camera values or projected points. The purely arithmetic cases use a bare
 * view without a document. Random cameras and work planes come from fixed seeds, so a failure
 * repeats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"

namespace {

struct ProjDoc {
    // Declared before doc, so it is destroyed after the document.
    ScopedEngineNeighbours hooks;
    std::unique_ptr<CTovwinDoc> doc;
    // Borrowed from doc, so it is valid while doc lives.
    CTovwinView* v = nullptr;
    // A drawing whose extents are the given box (min x, y, z, max x, y, z).
    explicit ProjDoc(const double (&ext)[6])
    {
        InstallEngineView();
        doc = engine_test::NewDoc();
        v = doc->m_pView;
        for (int k = 0; k < 6; ++k) doc->m_dExtents[k] = ext[k];
        v->SetViewPort(0, 0, 800, 600);
    }
};

void SetEyeTarget(CTovwinView& v, double ex, double ey, double ez, double tx, double ty, double tz)
{
    // Slots 1 to 3 hold the eye and 4 to 6 the target, the same layout the projection code reads.
    v.m_Camera[1] = ex, v.m_Camera[2] = ey, v.m_Camera[3] = ez;
    v.m_Camera[4] = tx, v.m_Camera[5] = ty, v.m_Camera[6] = tz;
}

// What the parallel-view export does: a given direction, then eye, set-up
// and fitting.
void ParallelView(CTovwinView& v, double ex, double ey, double ez)
{
    v.m_nViewKind = 6;
    // Direction 0 makes SetStandardEyePoint take the caller's eye instead of a preset.
    v.m_nIsoDirection = 0;
    SetEyeTarget(v, ex, ey, ez, 0, 0, 0);
    // This call may replace kind 6 by a plan or side kind, so it has to come before the set-up and
    // fitting that depend on the kind.
    v.SetStandardEyePoint();
    v.SetupProjection();
    v.ZoomExtents3D();
}

TEST(ViewProjection, AGivenDirectionAlongAnAxisBecomesAPlanOrSideView)
{
    ProjDoc d({-10, -10, -10, 10, 10, 10});
    // The view from below, (0, 0, -10), and the diagonal one match no plan or side kind and stay
    // 6.
    struct Case {
        double x, y, z;
        int kind;
    } cases[] = {{0, 0, 10, 1}, {5, 0, 0, 2}, {-5, 0, 0, 4}, {0, -5, 0, 3}, {0, 5, 0, 5}, {0, 0, -10, 6},
                 {1, 1, 1, 6}};
    for (const Case& c : cases) {
        // ParallelView sets the kind back to 6, so a kind chosen in the previous case does not
        // carry over.
        ParallelView(*d.v, c.x, c.y, c.z);
        EXPECT_EQ(d.v->m_nViewKind, c.kind) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(d.v->m_Camera[1], c.x);  // the caller's eye stays
    }
}

TEST(ViewProjection, SideViewsPermuteAndInvert)
{
    CTovwinView v;
    // Kinds 0, 1 and 9 share the default branch. The values can be compared exactly because these
    // kinds merely reorder and negate the coordinates.
    struct Case {
        int kind;
        double x, y, z;
    } cases[] = {{0, 1, 2, -3}, {1, 1, 2, -3}, {2, 2, 3, -1}, {3, 1, 3, 2}, {4, -2, 3, 1}, {5, -1, 3, -2},
                 {9, 1, 2, -3}};
    for (const Case& c : cases) {
        v.m_nViewKind = c.kind;
        double ex, ey, ez;
        v.WorldToEye(1, 2, 3, &ex, &ey, &ez);
        EXPECT_EQ(ex, c.x) << c.kind;
        EXPECT_EQ(ey, c.y) << c.kind;
        EXPECT_EQ(ez, c.z) << c.kind;
        double x, y, z;
        v.EyeToWorld(ex, ey, ez, &x, &y, &z);
        EXPECT_EQ(x, 1) << c.kind;
        EXPECT_EQ(y, 2) << c.kind;
        EXPECT_EQ(z, 3) << c.kind;
    }
}

TEST(ViewProjection, PerspectiveDivideKeepsAwayFromZeroDepth)
{
    CTovwinView v;
    v.m_dAspect = 1;
    v.m_dPerspScaleX = 2;
    // Depth 0 is replaced by +1e-7, so x becomes 1 / 1e-7 = 1e7.
    double x = 1, y = 1, z = 0;
    v.PerspectiveDivide(&x, &y, &z);
    EXPECT_DOUBLE_EQ(x, 1e7);
    EXPECT_DOUBLE_EQ(z, 1 - 2 / 1e-7);
    // A tiny negative depth is widened to -1e-7 and keeps its sign, so y comes out as -1e7.
    x = 1, y = 1, z = -5e-8;
    v.PerspectiveDivide(&x, &y, &z);
    EXPECT_DOUBLE_EQ(y, -1e7);
    // x = 4 / 2 * 1.5 = 3 and y = 6 / 2 = 3; the depth equals m_dPerspScaleX, which maps to 0.
    x = 4, y = 6, z = 2;
    v.m_dAspect = 1.5;
    v.PerspectiveDivide(&x, &y, &z);
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 3);
    EXPECT_DOUBLE_EQ(z, 0);
}

TEST(ViewProjection, ProjectedExtentsOfASideViewFromMinusX)
{
    // The box spans x 0 to 5, y 10 to 20 and z 0 to 3. Seen from -x, minus y runs across, z runs
    // up and x is the depth.
    ProjDoc d({0, 10, 0, 5, 20, 3});
    d.v->m_nViewKind = 4;
    double x0, y0, z0, x1, y1, z1;
    const double* e = d.doc->m_dExtents;
    d.v->GetProjectedExtents(e[3], e[0], e[4], e[1], e[5], e[2], &x1, &x0, &y1, &y0, &z1, &z0);
    EXPECT_EQ(x0, -20);
    EXPECT_EQ(x1, -10);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(y1, 3);
    EXPECT_EQ(z0, 0);
    EXPECT_EQ(z1, 5);
}

TEST(ViewProjection, PerspectiveZoomFollowsTheDepthOfTheDrawing)
{
    // Looking along +y from the origin: the depth is the y distance.
    struct Case {
        // A far side at 1000 exceeds the limit of 10 and gives 10 / 1000; one at 5 leaves the zoom
        // at 1.
        double farY, zoom;
    } cases[] = {{1000, 0.01}, {5, 1}};
    for (const Case& c : cases) {
        ProjDoc d({-1, 1, -1, 1, c.farY, 1});
        d.v->m_nViewKind = 7;
        SetEyeTarget(*d.v, 0, 0, 0, 0, 1, 0);
        d.v->SetupProjection();
        EXPECT_NEAR(d.v->m_dDepthMax, c.farY, 1e-9);
        EXPECT_DOUBLE_EQ(d.v->m_dPerspectiveZoom, c.zoom);
        // The fitting must measure with the zoom set back to 1. Measured with 0.01 still in force,
        // the depth would be 10 and the zoom would wrongly return to 1.
        d.v->ZoomExtents3D();
        EXPECT_DOUBLE_EQ(d.v->m_dPerspectiveZoom, c.zoom);
        EXPECT_DOUBLE_EQ(d.v->m_dWinBottom, -1);
        EXPECT_DOUBLE_EQ(d.v->m_dWinTop, 1);
    }
}

TEST(ViewProjection, AnEmptyDepthRangeBecomesZeroToOne)
{
    // The drawing is flat in z, so in plan its nearest and farthest depths coincide.
    ProjDoc d({0, 0, 0, 10, 10, 0});
    d.v->m_nViewKind = 1;
    d.v->SetupProjection();
    EXPECT_EQ(d.v->m_dDepthMax, 1);
    EXPECT_EQ(d.v->m_dDepthMin, 0);
}

TEST(ViewProjection, WorkPlaneViewLooksDownWithWorldXAcross)
{
    ProjDoc d({0, 0, 0, 10, 10, 10});
    d.v->m_nViewKind = 8;
    d.v->SetStandardEyePoint();
    // The centre lies at 5 and the eye moves four times the longest side, 10, along the plane's
    // normal.
    EXPECT_DOUBLE_EQ(d.v->m_Camera[3], 5 + 40);
    d.v->SetupProjection();
    // The eye is straight above the target, so the elevation is a quarter turn down.
    EXPECT_NEAR(d.v->m_Camera[8], -M_PI / 2, 1e-12);
    // The plane's x axis already runs level, so the measured twist is 0.
    EXPECT_NEAR(d.v->m_Camera[9], 0, 1e-12);
    double ex, ey, ez;
    d.v->WorldToEye(1, 0, 0, &ex, &ey, &ez);
    EXPECT_NEAR(ex, 1, 1e-12);
    EXPECT_NEAR(ey, 0, 1e-12);
    d.v->WorldToEye(0, 0, 1, &ex, &ey, &ez);
    EXPECT_NEAR(ez, -1, 1e-12);  // up is towards the viewer
}

TEST(ViewProjection, WorkPlaneViewTurnsATiltedPlaneXAxisLevel)
{
    ProjDoc d({0, 0, 0, 10, 10, 10});
    d.v->m_nViewKind = 8;
    // A plane turned 30 degrees about z.
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    // The rows are the plane's x, y and z axes in world coordinates.
    const double axes[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
    for (int k = 0; k < 9; ++k) d.v->m_WorkPlaneAxes[k] = axes[k];
    d.v->SetStandardEyePoint();
    d.v->SetupProjection();
    double ex, ey, ez;
    // This is the tip of the plane's x axis. Without the twist it would appear at 30 degrees; with
    // it, the axis lies along the view's x.
    d.v->WorldToEye(c, s, 0, &ex, &ey, &ez);
    EXPECT_NEAR(ex, 1, 1e-12);
    EXPECT_NEAR(ey, 0, 1e-12);
}

TEST(ViewProjection, IsometricPresetsPlaceTheEyeOnTheDiagonals)
{
    ProjDoc d({0, 0, 0, 2, 4, 6});
    // The longest side is 6, so the eye is 24 from the centre (1, 2, 3), which is 24 / sqrt(3) =
    // 13.86 along each axis.
    const double o = 4 * 6 / std::sqrt(3.0);
    struct Case {
        int dir;
        double sx, sy;
    } cases[] = {{1, -1, -1}, {2, -1, 1}, {3, 1, 1}, {4, 1, -1}};
    for (const Case& c : cases) {
        // Set again for each preset, together with the direction, because both choose the branch
        // taken.
        d.v->m_nViewKind = 6;
        d.v->m_nIsoDirection = c.dir;
        d.v->SetStandardEyePoint();
        EXPECT_NEAR(d.v->m_Camera[1], 1 + c.sx * o, 1e-12);
        EXPECT_NEAR(d.v->m_Camera[2], 2 + c.sy * o, 1e-12);
        EXPECT_NEAR(d.v->m_Camera[3], 3 + o, 1e-12);
        // The target stays at the centre of the box while the eye moves.
        EXPECT_EQ(d.v->m_Camera[4], 1);
        EXPECT_EQ(d.v->m_Camera[6], 3);
    }
}

TEST(ViewProjection, VerticalCorrectionLevelsThePerspective)
{
    ProjDoc d({0, 0, 0, 10, 10, 10});
    d.v->m_nViewKind = 7;
    SetEyeTarget(*d.v, 0, -100, 80, 0, 0, 0);
    // The factor is 1 - 255 / 255 = 0, so the camera looks level although the eye is 80 above the
    // target.
    d.v->m_nVerticalCorrection = 255;
    d.v->SetupProjection();
    EXPECT_EQ(d.v->m_Camera[8], 0);
    d.v->m_nVerticalCorrection = 0;
    // The elevation is derived again from eye and target, so the earlier 0 does not persist.
    d.v->SetupProjection();
    EXPECT_NEAR(d.v->m_Camera[8], std::atan2(-80, 100), 1e-12);
}

TEST(ViewProjection, ACameraThatIsNotANumberKeepsTheLastRotation)
{
    ProjDoc d({0, 0, 0, 10, 10, 10});
    d.v->m_nViewKind = 6;
    SetEyeTarget(*d.v, 10, -10, 10, 0, 0, 0);
    d.v->SetupProjection();
    double before[9];
    for (int k = 0; k < 9; ++k) before[k] = d.v->m_Rotation[k];
    // A NaN eye gives a NaN azimuth, so the stored angles are kept. Rebuilding from the same
    // angles gives identical matrix values, hence the exact comparison.
    d.v->m_Camera[1] = NAN;
    d.v->SetupProjection();
    for (int k = 0; k < 9; ++k) EXPECT_EQ(d.v->m_Rotation[k], before[k]);
    // Eye on the target: looking along +y, level.
    SetEyeTarget(*d.v, 1, 1, 1, 1, 1, 1);
    // No direction can be derived when eye and target coincide; the angles then become 0, unlike
    // the NaN case, which keeps the old ones.
    d.v->SetupProjection();
    EXPECT_EQ(d.v->m_Camera[7], 0);
    EXPECT_EQ(d.v->m_Camera[8], 0);
}

// Expands along the first row. For an orthogonal matrix, -1 means that the axes are left-handed.
double Det3(const double m[9])
{
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

TEST(ViewProjection, RandomCamerasGiveAnOrthogonalLeftHandedRotationAndInvert)
{
    ProjDoc d({-100, -100, -100, 100, 100, 100});
    std::mt19937 rng(80);
    std::uniform_real_distribution<double> u(-1000, 1000);
    for (int round = 0; round < 200; ++round) {
        // Kind 7 is left out because EyeToWorld does not undo the perspective scales, so its round
        // trip would not return the point.
        const int kinds[] = {1, 2, 3, 4, 5, 6, 8};
        const int kind = kinds[round % 7];
        d.v->m_nViewKind = kind;
        SetEyeTarget(*d.v, u(rng), u(rng), u(rng), u(rng), u(rng), u(rng));
        // The twist reaches about 3.33 either way, slightly more than half a turn.
        d.v->m_Camera[9] = u(rng) / 300;
        // Called directly, this uses the azimuth and elevation still stored from the previous
        // round; the new eye and target take effect in SetupProjection below.
        d.v->BuildViewRotation();
        const double* r = d.v->m_Rotation;
        EXPECT_NEAR(Det3(r), -1, 1e-12);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // The dot product of rows i and j is 1 for a row with itself and 0 for two
                // different rows.
                const double dot = r[3 * i] * r[3 * j] + r[3 * i + 1] * r[3 * j + 1] + r[3 * i + 2] * r[3 * j + 2];
                EXPECT_NEAR(dot, i == j ? 1 : 0, 1e-12);
            }
        d.v->SetupProjection();
        const double px = u(rng), py = u(rng), pz = u(rng);
        double ex, ey, ez, x, y, z;
        d.v->WorldToEye(px, py, pz, &ex, &ey, &ez);
        d.v->EyeToWorld(ex, ey, ez, &x, &y, &z);
        EXPECT_NEAR(x, px, 1e-9) << kind;
        EXPECT_NEAR(y, py, 1e-9) << kind;
        EXPECT_NEAR(z, pz, 1e-9) << kind;
    }
}

TEST(ViewProjection, WorkPlaneConversionsInvertForEveryMode)
{
    ProjDoc d({0, 0, 0, 10, 10, 10});
    std::mt19937 rng(81);
    std::uniform_real_distribution<double> u(-50, 50);
    // A nonzero origin shows whether it is subtracted and added back at the right stage.
    d.v->m_dWorkOrigin[0] = 3, d.v->m_dWorkOrigin[1] = -4, d.v->m_dWorkOrigin[2] = 7;
    // A general plane: axes turned about x by 40 degrees.
    const double c = std::cos(0.7), s = std::sin(0.7);
    const double axes[9] = {1, 0, 0, 0, c, s, 0, -s, c};
    for (int k = 0; k < 9; ++k) d.v->m_WorkPlaneAxes[k] = axes[k];
    // A plan rotation is in force, so both conversions must also undo each other's turn.
    d.v->SetViewRotation(1, 30);
    // Mode 6 has no plane of its own and falls into the default branch, which leaves the axes in
    // place.
    for (int mode = 0; mode <= 6; ++mode)
        for (int kind = 0; kind <= 8; ++kind)
            for (int side = 0; side <= 1; ++side) {
                d.v->m_nWorkPlaneMode = mode;
                d.v->m_nViewKind = kind;
                const double x = u(rng), y = u(rng), z = u(rng);
                double a, b, w, X, Y, Z;
                // Both directions get the same side value; with different ones they could resolve
                // to different planes.
                d.v->WorldToWorkPlane(x, y, z, &a, &b, &w, side);
                d.v->WorkPlaneToWorld(a, b, w, &X, &Y, &Z, side);
                EXPECT_NEAR(X, x, 1e-9) << mode << " " << kind << " " << side;
                EXPECT_NEAR(Y, y, 1e-9) << mode << " " << kind << " " << side;
                EXPECT_NEAR(Z, z, 1e-9) << mode << " " << kind << " " << side;
            }
}

TEST(ViewProjection, WindowPointsLandOnTheWorkPlane)
{
    ProjDoc d({0, 0, 0, 10, 10, 10});
    d.v->m_dWorkOrigin[2] = 2;
    // Plan view through the 3D path: the point straight below.
    d.v->m_nViewKind = 1;
    d.v->SetupProjection();
    double X, Y, Z;
    // The ray starts at (4, 5, 0) and runs along -z, so it meets the plane z = 2 at t = -2, which
    // a parallel view accepts.
    EXPECT_EQ(d.v->ScreenToWorkPlane(4, 5, &X, &Y, &Z), 1);
    EXPECT_NEAR(X, 4, 1e-12);
    EXPECT_NEAR(Y, 5, 1e-12);
    EXPECT_NEAR(Z, 2, 1e-12);
    // Side view from -Y: every ray runs along the plan work plane.
    d.v->m_nViewKind = 3;
    // In mode 0 the side view does not substitute its own plane, so the plane stays horizontal and
    // the ray along y never meets it. The outputs then keep the window point with z 0.
    d.v->m_nWorkPlaneMode = 0;
    EXPECT_EQ(d.v->ScreenToWorkPlane(4, 5, &X, &Y, &Z), 0);
    EXPECT_EQ(X, 4);
    EXPECT_EQ(Y, 5);
    EXPECT_EQ(Z, 0);
    // Perspective: the centre of the window looks along the camera axis
    // and meets the ground at the target.
    d.v->m_dWorkOrigin[2] = 0;
    // Back to a plan work plane, which lies at z = 0 now that the origin has been reset.
    d.v->m_nWorkPlaneMode = 1;
    d.v->m_nViewKind = 7;
    SetEyeTarget(*d.v, 0, -100, 100, 0, 0, 0);
    d.v->SetupProjection();
    d.v->ZoomExtents3D();
    EXPECT_EQ(d.v->ScreenToWorkPlane(0, 0, &X, &Y, &Z), 1);
    EXPECT_NEAR(X, 0, 1e-9);
    EXPECT_NEAR(Y, 0, 1e-9);
    EXPECT_NEAR(Z, 0, 1e-9);
    // A point of the sky: the plane lies behind the eye.
    EXPECT_EQ(d.v->ScreenToWorkPlane(0, 5, &X, &Y, &Z), 0);
}

TEST(ViewProjection, ProjectedPointsAreDividedOnlyInsideThePyramid)
{
    ProjDoc d({0, 0, 0, 10, 10, 10});
    d.v->m_nViewKind = 7;
    SetEyeTarget(*d.v, 5, -50, 5, 5, 0, 5);
    d.v->SetupProjection();
    d.v->ZoomExtents3D();
    double ex, ey, ez;
    // The point lies 50 ahead of the eye on the line of sight, so it projects to the centre.
    EXPECT_EQ(d.v->ProjectPoint(5, 0, 5, &ex, &ey, &ez, 0), 1);
    EXPECT_NEAR(ex, 0, 1e-12);
    EXPECT_NEAR(ey, 0, 1e-12);
    EXPECT_EQ(d.v->ProjectPoint(5, -100, 5, &ex, &ey, &ez, 0), 0);  // behind the eye
    // Kind 0 returns before the axes are changed, so z stays 3 instead of becoming -3.
    d.v->m_nViewKind = 0;
    EXPECT_EQ(d.v->ProjectPoint(1, 2, 3, &ex, &ey, &ez, 0), 1);
    EXPECT_EQ(ez, 3);
}

TEST(ViewProjection, ViewVectorDropsTheAxisAlongTheView)
{
    // No document is needed, but the kind 8 case relies on the work plane axes and origin a new
    // view starts with.
    CTovwinView v;
    // The plain difference of the two points is (1, 2, 3); each kind drops the component along its
    // line of sight, and 6 and 7 drop nothing.
    struct Case {
        int kind;
        double dx, dy, dz;
    } cases[] = {{0, 1, 2, 0}, {1, 1, 2, 0}, {2, 0, 2, 3}, {4, 0, 2, 3}, {3, 1, 0, 3}, {5, 1, 0, 3},
                 {6, 1, 2, 3}, {7, 1, 2, 3}, {8, 1, 2, 0}};
    for (const Case& c : cases) {
        v.m_nViewKind = c.kind;
        double dx, dy, dz;
        EXPECT_EQ(v.GetViewVector(1, 1, 1, 2, 3, 4, 0, &dx, &dy, &dz), 1);
        EXPECT_NEAR(dx, c.dx, 1e-12) << c.kind;
        EXPECT_NEAR(dy, c.dy, 1e-12) << c.kind;
        EXPECT_NEAR(dz, c.dz, 1e-12) << c.kind;
        // With plain set, even the kinds that look along z keep dz = 3.
        v.GetViewVector(1, 1, 1, 2, 3, 4, 1, &dx, &dy, &dz);
        EXPECT_EQ(dz, 3);
    }
}

}  // namespace
