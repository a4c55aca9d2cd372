#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/record_test_support.h"
#include "engine/geometry/plane/angles.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/picking/view_picking_test_support.h"
#include "engine/view/snapping/snap_support.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

// A plan view of the drawing 1:1 with a pick tolerance of 5; the snap
// settings put back afterwards, the paper frame off unless a test wants it.
struct SnapFixture : picking_test::Fixture {
    ScopedEngineSettings settings;
    SnapFixture()
    {
        if (doc) doc->m_bViewSnapAssist = 0;
    }
    int Add(const std::vector<Cgyz>& cells) { return engine_test::Append(*doc, cells); }
    // SnapPoint as GyzSnap calls it (unselected records, no paper frame),
    // or with the given search filters.
    int Snap(int mode, double x, double y, double out[3], int selection = 1, int layers = 3, int noFrame = 0)
    {
        engineSettings.m_nSnapMode = mode;
        out[0] = out[1] = out[2] = -999;
        return view->SnapPoint(x, y, &out[0], &out[1], &out[2], selection, layers, 0, 3, 3, noFrame);
    }
    void Reference(double x, double y, double z = 0)
    {
        doc->m_dSnapReference[0] = x, doc->m_dSnapReference[1] = y, doc->m_dSnapReference[2] = z;
    }
};

Cgyz SnapLine(double x1, double y1, double x2, double y2, int layer = 1)
{
    Cgyz c = engine_test::Cell(kPrimLine);
    SetCellF64(&c, 16, x1), SetCellF64(&c, 24, y1), SetCellF64(&c, 32, x2), SetCellF64(&c, 40, y2);
    SetCellU16(&c, kCellLayerWord, static_cast<uint16_t>(layer));
    return c;
}

std::vector<Cgyz> SnapCircle(double cx, double cy, double r)
{
    std::vector<Cgyz> c(2);
    c[0] = engine_test::Cell(kPrimCircle, 2);
    SetCellF64(&c[0], 16, cx), SetCellF64(&c[0], 24, cy), SetCellF64(&c[0], 80, r);
    SetCellU16(&c[0], kCellLayerWord, 1);
    return c;
}

std::vector<Cgyz> SnapArc(double cx, double cy, double r, double start, double end)
{
    std::vector<Cgyz> c = SnapCircle(cx, cy, r);
    SetCellU8(&c[0], kCellType, kPrimArc);
    SetCellF64(&c[0], 88, start), SetCellF64(&c[0], 96, end);
    return c;
}

Cgyz SnapLine3D(const double a[3], const double b[3])
{
    Cgyz c = engine_test::Cell(kPrimLine3D);
    for (int k = 0; k < 3; ++k) SetCellF64(&c, 16 + 8 * k, a[k]), SetCellF64(&c, 40 + 8 * k, b[k]);
    SetCellU16(&c, kCellLayerWord, 1);
    return c;
}

// A closed 3D polyline through the points.
std::vector<Cgyz> SnapFace(const std::vector<std::array<double, 3>>& p)
{
    std::vector<Cgyz> c;
    c.push_back(engine_test::Cell(kPrimPolyline3D, static_cast<int>(p.size()) + 1));
    SetCellU8(&c[0], 17, 1);
    SetCellU16(&c[0], kCellLayerWord, 1);
    for (std::size_t i = 0; i < p.size(); ++i) c.push_back(SnapLine3D(p[i].data(), p[(i + 1) % p.size()].data()));
    return c;
}

void ExpectPoint(const double got[3], double x, double y, double z, double eps = 1e-9)
{
    EXPECT_NEAR(got[0], x, eps);
    EXPECT_NEAR(got[1], y, eps);
    EXPECT_NEAR(got[2], z, eps);
}

TEST(Snapping, EntryAndModesInAPlanView)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    f.Add({SnapLine(0, 0, 100, 0)});
    double p[3];
    for (int mode : {9, 42, -3}) {
        EXPECT_EQ(f.Snap(mode, 98, 1, p), 0) << mode;
        ExpectPoint(p, 98, 1, 0);
    }
    EXPECT_EQ(f.Snap(0, 98, 1, p), 1);
    ExpectPoint(p, 98, 1, 0);
    // Mode 14 and the grid branch of mode 0 only with both search filters 3.
    f.view->m_bWorkPlaneSnap = 1;
    f.view->m_dGrid[0] = f.view->m_dGrid[1] = 10;
    EXPECT_EQ(f.Snap(14, 98, 1, p), 0);
    EXPECT_EQ(f.Snap(0, 98, 1, p), 1);
    ExpectPoint(p, 98, 1, 0);
    EXPECT_EQ(f.Snap(14, 98, 1, p, 3, 3), 1);
    EXPECT_NEAR(p[0], 100, 1e-9);
    EXPECT_NEAR(p[1], 0, 1e-9);
    EXPECT_EQ(f.Snap(0, 98, 1, p, 3, 3), 1);
    EXPECT_NEAR(p[0], 100, 1e-9);
    // Mode 10 with no composite flags finds nothing.
    EXPECT_EQ(f.Snap(10, 98, 1, p), 0);
}

TEST(Snapping, TypeSearchNeedsACandidateStrictlyInsideTheTolerance)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    f.Add({SnapLine(0, 0, 100, 0)});
    double p[3];
    EXPECT_EQ(f.Snap(3, 50, 5, p), 0);  // exactly the tolerance away
    ExpectPoint(p, 50, 5, 0);
    EXPECT_EQ(f.Snap(3, 50, 4.9, p), 1);
    ExpectPoint(p, 50, 0, 0);
    EXPECT_EQ(f.Snap(5, 30, 2, p), 1);
    ExpectPoint(p, 50, 0, 0);
}

TEST(Snapping, TheWalkStopsAtTheFirstFailedCandidateOutsideClippedOverlays)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    // The reference point lies inside the nearer circle (no tangent) and
    // outside the farther one, which has tangent points.
    f.Reference(100, 101);
    f.Add(SnapCircle(100, 100, 10));
    f.Add(SnapCircle(100, 114, 3));
    double p[3];
    EXPECT_EQ(f.Snap(7, 100, 110.3, p), 0);  // 0.3 from the first, 0.7 from the second
    ExpectPoint(p, 100, 110.3, 0);
    f.Reference(100, 130);
    EXPECT_EQ(f.Snap(7, 100, 110.3, p), 1);
}

TEST(Snapping, FilterKeepsOnlyTiesOfTheFirstSurvivor)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    Cgyz selected = SnapLine(0, 0, 10, 0);
    SetCellU8(&selected, kCellFlag, 1);
    const int a = f.Add({selected}), b = f.Add({SnapLine(0, 0, 10, 0)}), c = f.Add({SnapLine(0, 0, 10, 0)}),
              d = f.Add({SnapLine(0, 0, 10, 0)});
    f.view->ClearCandidates();
    f.view->InsertCandidate(a, 1.0, -1, nullptr);
    f.view->InsertCandidate(b, 2.0, -1, nullptr);
    f.view->InsertCandidate(c, 2.0, -1, nullptr);
    f.view->InsertCandidate(d, 3.0, -1, nullptr);
    f.view->FilterCandidates(1, 3, 1);
    EXPECT_EQ(f.view->m_Candidates[0].index, b);
    EXPECT_EQ(f.view->m_Candidates[1].index, c);
    for (int i = 2; i < kViewCandidateCount; ++i) EXPECT_EQ(f.view->m_Candidates[i].index, -1) << i;
    // Without tiesOnly every survivor within the tolerance stays.
    f.view->ClearCandidates();
    f.view->InsertCandidate(b, 2.0, -1, nullptr);
    f.view->InsertCandidate(d, 3.0, -1, nullptr);
    f.view->InsertCandidate(c, 6.0, -1, nullptr);
    f.view->FilterCandidates(3, 3, 0);
    EXPECT_EQ(f.view->m_Candidates[0].index, b);
    EXPECT_EQ(f.view->m_Candidates[1].index, d);
    EXPECT_EQ(f.view->m_Candidates[2].index, -1);
}

TEST(Snapping, EndPointOrIntersectionPrefersTheIntersectionOnATie)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    f.Add({SnapLine(90, 100, 110, 100)});
    f.Add({SnapLine(100, 95, 100, 110)});
    double p[3];
    EXPECT_EQ(f.Snap(8, 100, 97.5, p), 1);  // end (100, 95) and crossing both 2.5 away
    ExpectPoint(p, 100, 100, 0);
    EXPECT_EQ(f.Snap(8, 100, 96, p), 1);
    ExpectPoint(p, 100, 95, 0);
}

TEST(Snapping, CompositeTakesTheNearestOfItsKinds)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    f.Add({SnapLine(0, 0, 100, 0)});
    engineSettings.m_nSnapCompositeFlags = 0x01 | 0x10;  // end points and midpoints
    double p[3];
    EXPECT_EQ(f.Snap(10, 52, 1, p), 1);
    ExpectPoint(p, 50, 0, 0);
    EXPECT_EQ(f.Snap(10, 97, 1, p), 1);
    ExpectPoint(p, 100, 0, 0);
    // A midpoint beyond the tolerance counts only without the limit.
    EXPECT_EQ(f.Snap(10, 60, 1, p), 1);
    ExpectPoint(p, 50, 0, 0);
    engineSettings.m_bSnapCompositeLimit = 1;
    EXPECT_EQ(f.Snap(10, 60, 1, p), 0);
    // The free point when nothing else is found.
    engineSettings.m_nSnapCompositeFlags |= 0x100;
    EXPECT_EQ(f.Snap(10, 60, 1, p), 1);
    ExpectPoint(p, 60, 1, 0);
}

TEST(Snapping, PaperFrameWinsOnlyWhenStrictlyNearer)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    f.doc->m_bViewSnapAssist = 1;
    // The frame: a square 0..200 as the document keeps it.
    const double xs[5] = {0, 200, 200, 0, 0}, ys[5] = {0, 0, 200, 200, 0};
    for (int i = 0; i < 4; ++i) f.doc->m_PaperFrame[i] = SnapLine(xs[i], ys[i], xs[i + 1], ys[i + 1]);
    SetCellU8(&f.doc->m_PaperFrame[4], kCellType, kPrimEnd);
    f.Add({SnapLine(203, 3, 250, 50)});
    double p[3];
    // Record end (203, 3) and frame corner (200, 0) both 1.5 * sqrt 2 away.
    EXPECT_EQ(f.Snap(1, 201.5, 1.5, p, 3, 3), 1);
    ExpectPoint(p, 203, 3, 0);
    EXPECT_EQ(f.Snap(1, 201.4, 1.4, p, 3, 3), 1);
    ExpectPoint(p, 200, 0, 0);
    // GyzSnap's filters never ask the frame; nor does noPaperFrame 1.
    EXPECT_EQ(f.Snap(1, 198, -1, p), 0);
    EXPECT_EQ(f.Snap(1, 198, -1, p, 3, 3, 1), 0);
    EXPECT_EQ(f.Snap(1, 198, -1, p, 3, 3), 1);
    ExpectPoint(p, 200, 0, 0);
    // Mode 2 beyond a line's end finds nothing on it; mode 5 only a
    // midpoint within the tolerance.
    f.Reference(100, 50);
    EXPECT_EQ(f.Snap(2, 100, 2, p, 3, 3), 1);
    ExpectPoint(p, 100, 0, 0);
    EXPECT_EQ(f.Snap(2, -3, -20, p, 3, 3), 0);
    EXPECT_EQ(f.Snap(5, 103, 2, p, 3, 3), 1);
    ExpectPoint(p, 100, 0, 0);
    EXPECT_EQ(f.Snap(5, 110, 2, p, 3, 3), 0);
    for (int mode : {6, 7, 11, 12, 13, 14, 99}) {
        engineSettings.m_nSnapMode = mode;
        EXPECT_EQ(f.view->SnapPaperFrame(100, 1, &p[0], &p[1], &p[2]), 0) << mode;
    }
    // Mode 10: a midpoint within the tolerance replaces a nearer corner.
    engineSettings.m_nSnapMode = 10;
    engineSettings.m_nSnapCompositeFlags = 0x01 | 0x10;
    f.view->m_dPickTolerance = 150;
    EXPECT_EQ(f.view->SnapPaperFrame(10, 1, &p[0], &p[1], &p[2]), 1);
    ExpectPoint(p, 100, 0, 0);
    // Its flag 0: nothing.
    f.doc->m_bViewSnapAssist = 0;
    engineSettings.m_nSnapMode = 1;
    EXPECT_EQ(f.view->SnapPaperFrame(1, 1, &p[0], &p[1], &p[2]), 0);
}

TEST(Snapping, EndPoints)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    f.Add({SnapLine(0, 0, 100, 0)});
    f.Add({SnapLine(100, 0, 100, 50)});  // shares the end (100, 0): the first line wins
    double p[3];
    EXPECT_EQ(f.Snap(1, 105, 0, p), 0);  // exactly at the tolerance
    EXPECT_EQ(f.Snap(1, 104, 0, p), 1);
    ExpectPoint(p, 100, 0, 0);
    EXPECT_EQ(f.Snap(1, 100, 47, p), 1);
    ExpectPoint(p, 100, 50, 0);
    // Quadrant points by the setting.
    f.Add(SnapCircle(300, 300, 20));
    EXPECT_EQ(f.Snap(1, 300, 318, p), 1);
    ExpectPoint(p, 300, 320, 0);
    engineSettings.m_bSnapQuadrants = 0;
    EXPECT_EQ(f.Snap(1, 300, 318, p), 0);
    EXPECT_EQ(f.Snap(1, 318, 300, p), 1);
    ExpectPoint(p, 320, 300, 0);
    // Selected records, hidden layers and block references (setting 0).
    Cgyz selected = SnapLine(500, 500, 600, 500);
    SetCellU8(&selected, kCellFlag, 1);
    f.Add({selected});
    EXPECT_EQ(f.Snap(1, 501, 501, p), 0);
    EXPECT_EQ(f.Snap(1, 501, 501, p, 3, 3), 1);
    f.doc->LayerEntry(2)[layer_entry::kFlags] |= kLayerHidden;
    f.Add({SnapLine(700, 700, 800, 700, 2)});
    EXPECT_EQ(f.Snap(1, 701, 701, p), 0);
    std::vector<Cgyz> block(2);
    block[0] = engine_test::Cell(kPrimBlock, 2);
    SetCellF64(&block[0], 80, 900), SetCellF64(&block[0], 88, 900);
    SetCellU16(&block[0], kCellLayerWord, 1);
    f.Add(block);
    EXPECT_EQ(f.Snap(1, 901, 900, p), 0);
    engineSettings.m_nBlockPickMode = 1;
    EXPECT_EQ(f.Snap(1, 901, 900, p), 1);
    ExpectPoint(p, 900, 900, 0);
    // A block package is entered only while the base-point setting is 0.
    std::vector<Cgyz> package = {engine_test::Package(1, 2), SnapLine(950, 950, 990, 950)};
    SetCellU16(&package[0], kCellLayerWord, 1);
    f.Add(package);
    EXPECT_EQ(f.Snap(1, 989, 951, p), 0);
    engineSettings.m_nBlockPickMode = 0;
    EXPECT_EQ(f.Snap(1, 989, 951, p), 1);
    ExpectPoint(p, 990, 950, 0);
}

TEST(Snapping, FindersOnOneRecord)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    CTovwinView& v = *f.view;
    const std::vector<Cgyz> circle = SnapCircle(0, 0, 10), wrap = SnapArc(0, 0, 10, 350, 10),
                            quarter = SnapArc(0, 0, 10, 0, 90);
    const Cgyz line = SnapLine(0, 0, 10, 0);
    double p[3] = {};
    struct Case {
        const char* what;
        int (CTovwinView::*finder)(const Cgyz*, int, double, double, double*, double*, double*);
        const Cgyz* rec;
        double x, y;
        int found;
        double ex, ey;
    } cases[] = {
        {"midpoint of a circle", &CTovwinView::RecordMidPoint, circle.data(), 10, 0, 1, -10, 0},
        {"midpoint across 0", &CTovwinView::RecordMidPoint, wrap.data(), 10, 0, 1, 10, 0},
        {"near end of a circle", &CTovwinView::RecordNearEnd, circle.data(), -10, 0, 1, 10, 0},
        {"nearest beyond the arc's end", &CTovwinView::RecordNearestPoint, quarter.data(), 0, -10, 1, 10, 0},
        {"nearest beyond the arc, a tie", &CTovwinView::RecordNearestPoint, quarter.data(), -7.0710678118654755,
         -7.0710678118654755, 1, 0, 10},
        {"centre of an arc", &CTovwinView::RecordCentre, quarter.data(), 7, 7, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((v.*c.finder)(c.rec, -1, c.x, c.y, &p[0], &p[1], &p[2]), c.found) << c.what;
        if (c.found) {
            EXPECT_NEAR(p[0], c.ex, 1e-9) << c.what;
            EXPECT_NEAR(p[1], c.ey, 1e-9) << c.what;
        }
    }
    // The foot on an arc may lie outside its sweep.
    f.Reference(-20, -20);
    ASSERT_EQ(v.RecordPerpendicularFoot(quarter.data(), -1, 0, 0, &p[0], &p[1], &p[2]), 1);
    EXPECT_NEAR(p[0], -10 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(p[1], -10 / std::sqrt(2.0), 1e-9);
    // The nearest point of a line with the end-distance switch off lies on
    // the infinite line.
    engineSettings.m_bSegmentEndDistance = 0;
    ASSERT_EQ(v.RecordNearestPoint(&line, -1, 20, 3, &p[0], &p[1], &p[2]), 1);
    EXPECT_NEAR(p[0], 20, 1e-9);
    engineSettings.m_bSegmentEndDistance = 1;
    ASSERT_EQ(v.RecordNearestPoint(&line, -1, 20, 3, &p[0], &p[1], &p[2]), 1);
    EXPECT_NEAR(p[0], 10, 1e-9);
    // The angle step: a direction exactly halfway between two steps goes
    // to the upper one.
    const double half = VectorAngleDeg(3, 1);
    engineSettings.m_bAngleStep = 1;
    engineSettings.m_dAngleStep = 2 * half;
    ASSERT_EQ(v.RecordNearestPoint(circle.data(), -1, 30, 10, &p[0], &p[1], &p[2]), 1);
    EXPECT_NEAR(VectorAngleDeg(p[0], p[1]), 2 * half, 1e-9);
    engineSettings.m_dAngleStep = 15;
    ASSERT_EQ(v.RecordNearestPoint(circle.data(), -1, 20, 3, &p[0], &p[1], &p[2]), 1);
    EXPECT_NEAR(VectorAngleDeg(p[0], p[1]), 15, 1e-9);
    engineSettings.m_bAngleStep = 0;
    // Tangents: none from inside, the reference itself from on the circle.
    f.Reference(3, 4);
    EXPECT_EQ(v.RecordTangentPoint(circle.data(), -1, 10, 0, &p[0], &p[1], &p[2]), 0);
    f.Reference(6, 8);
    ASSERT_EQ(v.RecordTangentPoint(circle.data(), -1, 10, 0, &p[0], &p[1], &p[2]), 1);
    EXPECT_NEAR(p[0], 6, 1e-9);
    EXPECT_NEAR(p[1], 8, 1e-9);
    f.Reference(20, 0);
    ASSERT_EQ(v.RecordTangentPoint(circle.data(), -1, 5, 9, &p[0], &p[1], &p[2]), 1);
    EXPECT_NEAR(p[0], 5, 1e-9);
    EXPECT_NEAR(p[1], std::sqrt(75.0), 1e-9);
}

TEST(Snapping, FaceFinders)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    CTovwinView& v = *f.view;
    const double a = 0.4, c = std::cos(a), s = std::sin(a);
    const std::vector<Cgyz> face = SnapFace({{0, 0, 0}, {10, 0, 0}, {10, 10 * c, 10 * s}, {0, 10 * c, 10 * s}});
    f.Reference(3, 4, 20);
    double p[3];
    ASSERT_EQ(v.FacePerpendicularFoot(face.data(), -1, 0, 0, &p[0], &p[1], &p[2]), 1);
    // The plane through the origin with the normal (0, -s, c).
    const double n[3] = {0, -s, c}, d = n[1] * 4 + n[2] * 20;
    ExpectPoint(p, 3, 4 - d * n[1], 20 - d * n[2]);
    ASSERT_EQ(v.FaceCentroidFinder(face.data(), -1, 0, 0, &p[0], &p[1], &p[2]), 1);
    ExpectPoint(p, 5, 5 * c, 5 * s);
    EXPECT_NEAR(n[1] * p[1] + n[2] * p[2], 0, 1e-9);  // on the plane
    // Open polylines and faces without area have neither.
    std::vector<Cgyz> open = face;
    SetCellU8(&open[0], 17, 0);
    EXPECT_EQ(v.FacePerpendicularFoot(open.data(), -1, 0, 0, &p[0], &p[1], &p[2]), 0);
    EXPECT_EQ(v.FaceCentroidFinder(open.data(), -1, 0, 0, &p[0], &p[1], &p[2]), 0);
    const std::vector<Cgyz> flat = SnapFace({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    EXPECT_EQ(v.FaceCentroidFinder(flat.data(), -1, 0, 0, &p[0], &p[1], &p[2]), 0);
}

TEST(Snapping, Intersections)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    double p[3];
    // A self-crossing polyline with only one segment near: nothing,
    // though the crossing (20, 0) lies within twice the tolerance.
    std::vector<Cgyz> poly;
    poly.push_back(engine_test::Cell(kPrimPolyline, 4));
    SetCellU16(&poly[0], kCellLayerWord, 1);
    poly.push_back(SnapLine(0, 0, 30, 0));
    poly.push_back(SnapLine(30, 0, 30, 10));
    poly.push_back(SnapLine(30, 10, 10, -10));
    f.Add(poly);
    EXPECT_EQ(f.Snap(4, 20, 6, p), 0);
    EXPECT_EQ(f.Snap(4, 20, 3, p), 1);
    ExpectPoint(p, 20, 0, 0);
    // Lines meeting only on their extensions.
    f.Add({SnapLine(100, 100, 110, 100)});
    f.Add({SnapLine(113, 90, 113, 98)});
    EXPECT_EQ(f.Snap(4, 111, 99, p), 0);
    // A crossing farther than twice the tolerance, with both lines near.
    f.Add({SnapLine(200, 200, 300, 200)});
    f.Add({SnapLine(211, 180, 211, 230)});
    EXPECT_EQ(f.Snap(4, 200, 201, p), 0);
    EXPECT_EQ(f.Snap(4, 209, 201, p), 1);
    ExpectPoint(p, 211, 200, 0);
    // Candidates beyond the tolerance leave the list.
    f.view->ClearCandidates();
    f.view->InsertCandidate(f.Add({SnapLine(400, 0, 400, 10)}), 1, -1, nullptr);
    f.view->InsertCandidate(f.Add({SnapLine(395, 5, 405, 5)}), 6, -1, nullptr);
    EXPECT_EQ(f.view->IntersectionOfCandidates(400, 4, &p[0], &p[1], &p[2]), 0);
    EXPECT_EQ(f.view->m_Candidates[1].index, -1);
}

#ifdef QV_HAVE_GEOS
// Random pairs of segments and arcs near the point: the snapped crossing is
// one GEOS finds on the densified curves, and none nearer is missed.
TEST(Snapping, IntersectionsAgreeWithGeos)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    GEOSContextHandle_t h = GEOS_init_r();
    std::mt19937 rng(86);
    std::uniform_real_distribution<double> u(-1, 1);
    constexpr int kSteps = 2000;
    auto curve = [&](const Cgyz* r, std::vector<double>& xs, std::vector<double>& ys, double* chord) {
        xs.clear(), ys.clear();
        *chord = 0;
        if (PrimType(r) == kPrimLine) {
            xs = {CellF64(r, 16), CellF64(r, 32)}, ys = {CellF64(r, 24), CellF64(r, 40)};
            return;
        }
        const double cx = CellF64(r, 16), cy = CellF64(r, 24), rr = CellF64(r, 80);
        double s = CellF64(r, 88), e = CellF64(r, 96);
        if (e <= s) e += 360;
        const double step = (e - s) / kSteps * 3.14159265358979323846 / 180;
        *chord = rr * (1 - std::cos(step / 2)) + 1e-9;
        for (int k = 0; k <= kSteps; ++k) {
            const double t = s * 3.14159265358979323846 / 180 + k * step;
            xs.push_back(cx + rr * std::cos(t)), ys.push_back(cy + rr * std::sin(t));
        }
    };
    auto geos = [&](const std::vector<double>& xs, const std::vector<double>& ys) {
        GEOSCoordSequence* q = GEOSCoordSeq_create_r(h, static_cast<unsigned>(xs.size()), 2);
        for (unsigned k = 0; k < xs.size(); ++k) GEOSCoordSeq_setXY_r(h, q, k, xs[k], ys[k]);
        return GEOSGeom_createLineString_r(h, q);
    };
    int checked = 0;
    for (int trial = 0; trial < 300; ++trial) {
        f.doc->ResetDocument(3000);
        f.view->m_pDocument = f.doc.get();
        std::vector<Cgyz> recs[2];
        for (auto& r : recs) {
            if (rng() % 2) {
                const double a = u(rng) * 3.14159265358979323846;
                r = {SnapLine(500 - 20 * std::cos(a) + u(rng), 500 - 20 * std::sin(a) + u(rng),
                              500 + 20 * std::cos(a) + u(rng), 500 + 20 * std::sin(a) + u(rng))};
            } else {
                const double rad = 10 + 5 * (u(rng) + 1), a = u(rng) * 3.14159265358979323846;
                const double start = (u(rng) + 1) * 180;
                r = SnapArc(500 + rad * std::cos(a) + u(rng), 500 + rad * std::sin(a) + u(rng), rad, start,
                            std::fmod(start + 90 + 90 * (u(rng) + 1), 360));
            }
            f.Add(r);
        }
        const double x = 500 + u(rng) * 2, y = 500 + u(rng) * 2;
        double p[3];
        const int got = f.Snap(4, x, y, p);
        std::vector<double> ax, ay, bx, by;
        double ca, cb;
        curve(recs[0].data(), ax, ay, &ca);
        curve(recs[1].data(), bx, by, &cb);
        const double chord = std::max(ca, cb) + 1e-9;
        GEOSGeometry* ga = geos(ax, ay);
        GEOSGeometry* gb = geos(bx, by);
        GEOSGeometry* cross = GEOSIntersection_r(h, ga, gb);
        // The GEOS crossings within twice the tolerance, when both records
        // lie within the tolerance.
        double da, db;
        GEOSGeometry* pt = GEOSGeom_createPointFromXY_r(h, x, y);
        GEOSDistance_r(h, pt, ga, &da);
        GEOSDistance_r(h, pt, gb, &db);
        double nearest = 1e300, nx = 0, ny = 0;
        const int parts = cross ? GEOSGetNumGeometries_r(h, cross) : 0;
        for (int k = 0; k < parts; ++k) {
            const GEOSGeometry* g = GEOSGetGeometryN_r(h, cross, k);
            if (GEOSGeomTypeId_r(h, g) != GEOS_POINT) continue;
            double gx, gy;
            GEOSGeomGetX_r(h, g, &gx);
            GEOSGeomGetY_r(h, g, &gy);
            const double d = std::hypot(gx - x, gy - y);
            if (d < nearest) nearest = d, nx = gx, ny = gy;
        }
        const bool near = da < 5 - 2 * chord && db < 5 - 2 * chord;
        if (got) {
            // On a GEOS crossing within the chord error.
            double best = 1e300;
            for (int k = 0; k < parts; ++k) {
                const GEOSGeometry* g = GEOSGetGeometryN_r(h, cross, k);
                if (GEOSGeomTypeId_r(h, g) != GEOS_POINT) continue;
                double gx, gy;
                GEOSGeomGetX_r(h, g, &gx);
                GEOSGeomGetY_r(h, g, &gy);
                best = std::min(best, std::hypot(gx - p[0], gy - p[1]));
            }
            EXPECT_LT(best, 10 * chord + 1e-9) << trial;
            ++checked;
        } else if (near && nearest < 10 - 4 * chord) {
            ADD_FAILURE() << "missed the crossing (" << nx << ", " << ny << ") in trial " << trial;
        }
        if (got && nearest < 1e300) {
            EXPECT_LT(std::hypot(p[0] - x, p[1] - y), nearest + 10 * chord + 1e-9) << trial;
        }
        GEOSGeom_destroy_r(h, pt);
        if (cross) GEOSGeom_destroy_r(h, cross);
        GEOSGeom_destroy_r(h, ga);
        GEOSGeom_destroy_r(h, gb);
    }
    EXPECT_GT(checked, 20);
    GEOS_finish_r(h);
}
#endif

TEST(Snapping, GridAndAxisLock)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    CTovwinView& v = *f.view;
    v.m_dGrid[0] = v.m_dGrid[1] = 10;
    double p[3] = {0, 0, 0};
    ASSERT_EQ(v.SnapToGrid(14.9, 5.0, &p[0], &p[1], &p[2]), 1);
    EXPECT_DOUBLE_EQ(p[0], 10);
    EXPECT_DOUBLE_EQ(p[1], 10);
    ASSERT_EQ(v.SnapToGrid(-5, -5, &p[0], &p[1], &p[2]), 1);
    EXPECT_DOUBLE_EQ(p[0], 0);
    EXPECT_DOUBLE_EQ(p[1], 0);
    // The grid follows a rotated view: nodes lie on the turned axes.
    v.SetViewRotation(1, 30);
    ASSERT_EQ(v.SnapToGrid(8.9, 4.9, &p[0], &p[1], &p[2]), 1);
    double u, w;
    v.RotateToView(p[0], p[1], &u, &w);
    EXPECT_NEAR(std::remainder(u, 10), 0, 1e-9);
    EXPECT_NEAR(std::remainder(w, 10), 0, 1e-9);
    EXPECT_GT(std::hypot(p[0] - 10, p[1]), 1);  // not the unturned node
    v.SetViewRotation(0, 0);
    // A pitch of 0 has no nodes.
    v.m_dGrid[1] = 0;
    EXPECT_EQ(v.SnapToGrid(14.9, 5.0, &p[0], &p[1], &p[2]), 0);
    v.m_dGridScale = 0;
    v.m_dGrid[1] = 10;
    EXPECT_EQ(v.SnapToGrid(14.9, 5.0, &p[0], &p[1], &p[2]), 0);
    // Axis lock: at exactly 45 degrees the x stays and the reference's y is taken.
    f.Reference(10, 10);
    EXPECT_EQ(f.Snap(99, 15, 15, p), 1);
    ExpectPoint(p, 15, 10, 0);
    EXPECT_EQ(f.Snap(99, 12, 30, p), 1);
    ExpectPoint(p, 10, 30, 0);
    // A view ray along the work plane meets it nowhere.
    v.m_nViewKind = 1;
    v.SetupProjection();
    v.m_nWorkPlaneMode = 0;
    const double axes[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    for (int k = 0; k < 9; ++k) v.m_WorkPlaneAxes[k] = axes[k];
    v.m_dGridScale = 1;
    EXPECT_EQ(v.SnapToGrid(3, 4, &p[0], &p[1], &p[2]), 0);
    EXPECT_EQ(f.Snap(99, 3, 4, p), 0);
    EXPECT_EQ(f.Snap(0, 3, 4, p), 0);
}

TEST(Snapping, InA3DViewRecordsSnapByTheir3DForms)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    CTovwinView& v = *f.view;
    Cgyz raised = SnapLine(0, 0, 100, 0);
    SetCellF64(&raised, 48, 30);  // the line's height
    f.Add({raised});
    const double a[3] = {200, 0, 10}, b[3] = {300, 100, 10}, c[3] = {200, 100, 10}, d[3] = {300, 0, 10};
    f.Add({SnapLine3D(a, b)});
    f.Add({SnapLine3D(c, d)});
    double p[3];
    // In plan the 2D end, z 0; seen from the top the end of its 3D form.
    EXPECT_EQ(f.Snap(1, 99, 1, p), 1);
    ExpectPoint(p, 100, 0, 0);
    v.m_nViewKind = 1;
    v.SetupProjection();
    double ex, ey, ez;
    v.WorldToEye(99, 1, 0, &ex, &ey, &ez);
    EXPECT_EQ(f.Snap(1, ex, ey, p), 1);
    ExpectPoint(p, 100, 0, 30);
    // Two 3D lines crossing: their 3D point.
    v.WorldToEye(251, 49, 10, &ex, &ey, &ez);
    EXPECT_EQ(f.Snap(4, ex, ey, p), 1);
    ExpectPoint(p, 250, 50, 10);
}

// Records of any bytes through the end point worker: nothing is read past
// the cells given (the sanitizer build checks).
TEST(Snapping, EndPointsStayWithinTheirCells)
{
    SnapFixture f;
    ASSERT_TRUE(f.view);
    std::mt19937 rng(7);
    for (int trial = 0; trial < 2000; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 4);
        std::vector<Cgyz> cells(static_cast<std::size_t>(n));
        for (Cgyz& c : cells)
            for (uint8_t& b : c.bytes) b = static_cast<uint8_t>(rng());
        SetCellU8(&cells[0], kCellType, static_cast<uint8_t>(1 + rng() % 63));
        double best = 25, p[3];
        int index = -1;
        f.view->m_nViewKind = trial % 2 ? 0 : 1;
        f.view->RecordEndPointsBounded(cells.data(), n, 0, 0, 0, &p[0], &p[1], &p[2], &best, &index, 0);
    }
}

}  // namespace
