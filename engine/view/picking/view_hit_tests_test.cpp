#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/geometry/records/text_outlines.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "engine/view/picking/view_picking_test_support.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

using PickFixture = picking_test::Fixture;

// Texts 10 high and wide.
void PickTextSize(CTovwinDoc& doc)
{
    for (TEXT_STYLE* st : {&doc.m_CurTextStyle, &doc.m_TextStyles[0]}) {
        SetTextStyleF64(*st, text_style::kHeight, 10);
        SetTextStyleF64(*st, text_style::kWidth, 10);
    }
}

Cgyz PickLine(double x1, double y1, double x2, double y2)
{
    Cgyz c = engine_test::Cell(kPrimLine);
    SetCellF64(&c, 16, x1), SetCellF64(&c, 24, y1), SetCellF64(&c, 32, x2), SetCellF64(&c, 40, y2);
    SetCellU16(&c, kCellLayerWord, 1);
    return c;
}

TEST(ViewHitTests, SegmentsAndArcsByTheEndDistanceSwitch)
{
    PickFixture f;
    ASSERT_TRUE(f.view);
    const Cgyz vertical = PickLine(10, 0, 10, 100), horizontal = PickLine(0, 50, 100, 50),
               slanted = PickLine(0, 0, 100, 100);
    std::vector<Cgyz> arcCells(2);
    arcCells[0] = engine_test::Cell(kPrimArc, 2);
    SetCellF64(&arcCells[0], 80, 10);   // radius 10 about the origin
    SetCellF64(&arcCells[0], 88, 0);
    SetCellF64(&arcCells[0], 96, 90);
    std::vector<Cgyz> full = arcCells;
    SetCellF64(&full[0], 96, 0);       // equal angles: the full circle
    struct Case {
        const Cgyz* rec;
        double x, y;
        double on, off;  // the distance with the switch on, off (-1 not hit)
    } cases[] = {
        {&vertical, 13, 100, 3, 3},                   // level with the upper end: within
        {&vertical, 10, 104, 4, -1},                  // beyond the upper end
        {&vertical, 13, -4, 5, -1},                   // below the lower end
        {&horizontal, 0, 47, 3, 3},                   // level with the left end
        {&horizontal, 103, 54, 5, -1},
        {&slanted, 0, 10, std::sqrt(50.0), std::sqrt(50.0)},
        {&slanted, -3, -4, 5, -1},
        {arcCells.data(), 0, 12, 2, 2},               // on the arc's angles
        {arcCells.data(), 0, -12, std::hypot(10, 12), -1},  // off them: the nearer end (10, 0)
        {full.data(), 0, -12, 2, 2},                  // equal angles: a full circle
    };
    for (const Case& c : cases) {
        engineSettings.m_bSegmentEndDistance = 1;
        EXPECT_NEAR(f.HitOf(c.rec, c.x, c.y), c.on, 1e-9) << c.x << "," << c.y;
        engineSettings.m_bSegmentEndDistance = 0;
        EXPECT_NEAR(f.HitOf(c.rec, c.x, c.y), c.off, 1e-9) << c.x << "," << c.y << " off";
    }
}

TEST(ViewHitTests, CurveDefinitionsOverlaysImagesAndPropertiesAreNeverHit)
{
    PickFixture f;
    ASSERT_TRUE(f.view);
    const double xs[3] = {0, 100, 100}, ys[3] = {0, 0, 100};
    const int generated = f.doc->AddPolyline(3, xs, ys, 1, 0, 0, 0, 0);
    const int plain = f.doc->AddPolyline(3, xs, ys, 0, 0, 0, 0, 0);
    ASSERT_GE(generated, 0);
    EXPECT_NEAR(f.Hit(generated, 50, 5), 5, 1e-9);
    EXPECT_NEAR(f.Hit(plain, 50, 5), 5, 1e-9);
    for (int kind = 2; kind <= 4; ++kind) {
        SetCellU8(f.doc->Records() + plain, 16, static_cast<uint8_t>(kind));
        EXPECT_EQ(f.Hit(plain, 50, 5), -1) << kind;
    }
    Cgyz overlay = engine_test::Cell(kPrimOverlay, 1), property = engine_test::Cell(kPrimObjProperty, 1);
    EXPECT_EQ(f.HitOf(&overlay, 0, 0), -1);
    EXPECT_EQ(f.HitOf(&property, 0, 0), -1);  // never at a distance left from another test
    Cgyz image = engine_test::Cell(kPrimImage, 1);
    SetCellU8(&image, 17, 0x20);
    EXPECT_EQ(f.HitOf(&image, 0, 0), -1);
}

TEST(ViewHitTests, TheFirstOfEqualChildrenAndTheHiddenChildrenOfALayerZeroPackage)
{
    PickFixture f;
    ASSERT_TRUE(f.view);
    // A package of two lines the same distance from (50, 5), the second on
    // hidden layer 2.
    std::vector<Cgyz> cells = {engine_test::Package(0, 3), PickLine(0, 0, 100, 0), PickLine(0, 10, 100, 10)};
    SetCellU16(&cells[2], kCellLayerWord, 2);
    SetCellU16(&cells[0], kCellLayerWord, 0);
    const int at = engine_test::Append(*f.doc, cells);
    double d;
    int sub = -1;
    ASSERT_EQ(f.view->SearchCheckRecord(f.At(at), 50, 5, &d, at, 0, &sub), 1);
    EXPECT_EQ(sub, 1);  // the first in cell order
    EXPECT_EQ(f.view->m_nHitLayer, 1);  // a layer-0 package reports its child's layer
    // The second line alone is nearer to (50, 9); hidden, a layer-0
    // package ignores it, a package on layer 3 does not.
    f.doc->LayerEntry(2)[layer_entry::kFlags] |= kLayerHidden;
    f.view->m_nHitLayer = 0;
    ASSERT_EQ(f.view->SearchCheckRecord(f.At(at), 50, 9, &d, at, 0, &sub), 1);
    EXPECT_EQ(sub, 1);
    EXPECT_NEAR(d, 9, 1e-9);
    SetCellU16(f.doc->Records() + at, kCellLayerWord, 3);
    f.view->m_nHitLayer = 0;
    ASSERT_EQ(f.view->SearchCheckRecord(f.At(at), 50, 9, &d, at, 0, &sub), 1);
    EXPECT_EQ(sub, 2);
    EXPECT_EQ(f.view->m_nHitLayer, 3);  // the package keeps its own layer
}

TEST(ViewHitTests, TextsAreHitInsideTheirBoxForEveryAlignmentAndNeverIn3D)
{
    PickFixture f;
    ASSERT_TRUE(f.view);
    PickTextSize(*f.doc);
    for (double angle : {0.0, 30.0}) {
        for (int code = 0; code <= 10; ++code) {
            const int at = f.doc->AddText("ABCD", 100, 200, 0, angle, code, 0, 0);
            ASSERT_GE(at, 0);
            double xs[5], ys[5];
            TextOutline(f.At(at), f.view->m_dPaperScale, xs, ys);
            double cx = (xs[0] + xs[2]) / 2, cy = (ys[0] + ys[2]) / 2;
            if (code == 3 || code == 7) {
                // These two codes share the box of the code below them
                // (right-aligned), whatever the outline's own placement.
                const double w = std::hypot(xs[3] - xs[0], ys[3] - ys[0]);
                const double hgt = std::hypot(xs[1] - xs[0], ys[1] - ys[0]);
                const double a = angle * M_PI / 180, row = code == 3 ? 0 : 1;
                const double u = -0.5 * w, v = (0.5 - 0.5 * row) * hgt;
                cx = 100 + u * std::cos(a) - v * std::sin(a);
                cy = 200 + u * std::sin(a) + v * std::cos(a);
            }
            for (int ends = 0; ends <= 1; ++ends) {
                engineSettings.m_bSegmentEndDistance = ends;
                EXPECT_EQ(f.Hit(at, cx, cy), 0) << "code " << code << " angle " << angle;
            }
            engineSettings.m_bSegmentEndDistance = 1;
            f.view->m_nViewKind = 1;
            EXPECT_EQ(f.Hit(at, cx, cy), -1);
            f.view->m_nViewKind = 0;
        }
    }
}

TEST(ViewHitTests, OleFramesInPlanOnly)
{
    PickFixture f;
    ASSERT_TRUE(f.view);
    Cgyz ole = engine_test::Cell(kPrimOleObject, 1);
    SetCellF64(&ole, 16, 0), SetCellF64(&ole, 24, 100), SetCellF64(&ole, 32, 50), SetCellF64(&ole, 40, 40);
    EXPECT_EQ(f.HitOf(&ole, 25, 80), 0);
    EXPECT_NEAR(f.HitOf(&ole, 25, 103), 3, 1e-9);  // outside: the nearest edge
    engineSettings.m_bSegmentEndDistance = 0;
    EXPECT_EQ(f.HitOf(&ole, 25, 103), -1);
    f.view->m_nViewKind = 1;
    EXPECT_EQ(f.HitOf(&ole, 25, 80), -1);
}

TEST(ViewHitTests, BlockReferencesAndTheirPackagesByTheBlockDisplayMode)
{
    PickFixture f;
    ASSERT_TRUE(f.view);
    const int start = f.doc->AddLine(0, 0, 100, 0, 0, 0);
    f.doc->AddLine(0, 0, 0, 50, 0, 0);
    f.doc->SelectAll(0, 0, 1);
    f.doc->ChangeFlagsFrom(start, 1, 1);
    ASSERT_TRUE(f.doc->DefineBlock(start, "Window", 0, 0, 0, 0));
    f.doc->SelectAll(0, 0, 1);
    for (int i = start; i < f.doc->m_nUsedCells; i += PrimCellCount(f.doc->Records() + i))
        SetCellU8(f.doc->Records() + i, kCellType, kPrimDeleted);
    f.doc->CompactRecords();
    const int ref = f.doc->AddBlockReference("Window", 1000, 0, 0, 1, 1, 0);
    ASSERT_GE(ref, 0);
    const int package = f.doc->RelinkBlockReference(ref);
    ASSERT_GE(package, 0);
    // (1050, 30) is 20 from the box's top edge and 30 from the lower line.
    struct Case {
        int mode;
        double reference, package;
    } cases[] = {{0, -1, 30}, {1, 20, -1}, {2, 20, 30}};
    for (const Case& c : cases) {
        engineSettings.m_nBlockPickMode = c.mode;
        EXPECT_NEAR(f.Hit(ref, 1050, 30), c.reference, 1e-9) << c.mode;
        EXPECT_NEAR(f.Hit(package, 1050, 30), c.package, 1e-9) << c.mode;
    }
}

TEST(ViewCandidates, TheListKeepsTheTenNearestInOrderAndOwnsItsCopies)
{
    CTovwinView v;
    Cgyz part[3] = {engine_test::Cell(kPrimLine)};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(v.InsertCandidate(i, 10.0 + i, -1, part), i);
    // Equal distances go behind those already there.
    EXPECT_EQ(v.InsertCandidate(20, 12, -1, nullptr), 3);
    EXPECT_EQ(v.m_Candidates[2].index, 2);
    EXPECT_EQ(v.m_Candidates[3].index, 20);
    // A hit not nearer than the last changes nothing; a nearer one drops it.
    EXPECT_EQ(v.InsertCandidate(30, 100, -1, part), -1);
    EXPECT_EQ(v.m_Candidates[9].index, 8);
    EXPECT_EQ(v.InsertCandidate(31, 1, 5, part), 0);
    EXPECT_EQ(v.m_Candidates[9].index, 7);
    EXPECT_EQ(v.m_Candidates[0].sub, 5);
    ASSERT_TRUE(v.m_Candidates[0].copy);
    EXPECT_EQ(PrimType(v.m_Candidates[0].copy.get()), kPrimLine);
    EXPECT_EQ(v.InsertCandidate(-1, 0, -1, nullptr), -1);
    v.ClearCandidates();
    for (const ViewCandidate& c : v.m_Candidates) {
        EXPECT_EQ(c.index, -1);
        EXPECT_FALSE(c.copy);
    }
}

TEST(ViewCandidates, PickingByToleranceSelectionAndTheFirstTextUnderThePoint)
{
    PickFixture f;
    ASSERT_TRUE(f.view);
    f.view->m_dPickTolerance = 5;
    const int far = f.doc->AddLine(0, 0, 100, 0, 0, 0);
    const int near = f.doc->AddLine(0, 10, 100, 10, 0, 0);
    // (50, 5) is 5 from both: the first wins; at the tolerance itself it is
    // refused with the tolerance flag.
    EXPECT_EQ(f.view->PickRecord(50, 5, 3, 1, 0, 0, 0), far);
    EXPECT_EQ(f.view->PickRecord(50, 5, 3, 1, 1, 0, 0), -1);
    EXPECT_EQ(f.view->PickRecord(50, 6, 3, 1, 1, 0, 0), near);
    // Only unselected records: the selected nearer one is passed over.
    f.doc->ChangeRecordFlagsAt(near, 1, 1);
    EXPECT_EQ(f.view->PickRecord(50, 6, 1, 1, 0, 0, 0), far);
    EXPECT_EQ(f.view->PickRecord(50, 6, 2, 1, 0, 0, 0), near);
    // Locked layers need their bit; hidden ones never pass.
    SetCellU16(f.doc->Records() + far, kCellLayerWord, 4);
    f.doc->LayerEntry(4)[layer_entry::kFlags] |= kLayerLocked;
    EXPECT_EQ(f.view->PickRecord(50, 6, 1, 1, 0, 0, 0), -1);
    EXPECT_EQ(f.view->PickRecord(50, 6, 1, 2, 0, 0, 0), far);
    f.doc->LayerEntry(4)[layer_entry::kFlags] |= kLayerHidden;
    EXPECT_EQ(f.view->PickRecord(50, 6, 1, 3, 0, 0, 0), -1);

    // With the end-distance switch off the first text under the point is
    // answered even though a line that follows lies nearer.
    PickTextSize(*f.doc);
    const int text = f.doc->AddText("AB", 500, 500, 0, 0, 0, 0, 0);
    const int after = f.doc->AddLine(505, 0, 505, 1000, 0, 0);
    engineSettings.m_bSegmentEndDistance = 0;
    EXPECT_EQ(f.view->PickRecord(505, 505, 3, 1, 0, 0, 0), text);
    EXPECT_EQ(f.view->m_Candidates[1].index, -1);  // the scan ended at the text
    EXPECT_EQ(f.view->SearchNearestRecord(0x12, 0, 505, 505, 3, 1, 0, 0, 0), text);
    EXPECT_EQ(f.view->m_Candidates[1].index, -1);
    engineSettings.m_bSegmentEndDistance = 1;
    EXPECT_EQ(f.view->PickRecord(505, 505, 3, 1, 0, 0, 0), text);  // equal: the first
    EXPECT_EQ(f.view->m_Candidates[1].index, after);
}

TEST(ViewCandidates, TheSearchDescendsIntoPolylineSegmentsAndPackagesByItsFlags)
{
    PickFixture f;
    ASSERT_TRUE(f.view);
    const double xs[3] = {0, 100, 100}, ys[3] = {0, 0, 100};
    const int poly = f.doc->AddPolyline(3, xs, ys, 0, 0, 0, 0, 0);
    ASSERT_GE(poly, 0);
    // Whole: the polyline with the offset of its nearer segment.
    EXPECT_EQ(f.view->SearchNearestRecord(0x100, 0, 98, 50, 3, 1, 0, 0, 0), poly);
    EXPECT_EQ(f.view->m_Candidates[0].sub, 2);
    // Into its segments: the second segment under its own index.
    EXPECT_EQ(f.view->SearchNearestRecord(0x2, 0, 98, 50, 3, 1, 0, 0, 0x2), poly + 2);
    EXPECT_EQ(f.view->m_Candidates[1].index, poly + 1);
    // Lines only, without descending: nothing.
    EXPECT_EQ(f.view->SearchNearestRecord(0x2, 0, 98, 50, 3, 1, 0, 0, 0), -1);
}

#ifdef QV_HAVE_GEOS
GEOSGeometry* PickGeosLine(GEOSContextHandle_t h, const std::vector<double>& xs, const std::vector<double>& ys)
{
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(xs.size()), 2);
    for (unsigned k = 0; k < xs.size(); ++k) GEOSCoordSeq_setXY_r(h, s, k, xs[k], ys[k]);
    return GEOSGeom_createLineString_r(h, s);
}

TEST(ViewHitTests, DistancesAgreeWithGeosAtEveryScale)
{
    PickFixture f;
    ASSERT_TRUE(f.view);
    engineSettings.m_bSegmentEndDistance = 1;
    GEOSContextHandle_t h = GEOS_init_r();
    std::mt19937 rng(209);
    for (double scale : {1e-3, 1.0, 1e5}) {
        std::uniform_real_distribution<double> u(-100 * scale, 100 * scale);
        for (int round = 0; round < 300; ++round) {
            const double px = u(rng), py = u(rng);
            GEOSGeometry* point = GEOSGeom_createPointFromXY_r(h, px, py);
            // A line.
            {
                const double x1 = u(rng), y1 = u(rng), x2 = u(rng), y2 = u(rng);
                const Cgyz line = PickLine(x1, y1, x2, y2);
                GEOSGeometry* g = PickGeosLine(h, {x1, x2}, {y1, y2});
                double want = 0;
                GEOSDistance_r(h, point, g, &want);
                EXPECT_NEAR(f.HitOf(&line, px, py), want, 1e-9 * scale * 100);
                GEOSGeom_destroy_r(h, g);
            }
            // A polyline of four segments.
            {
                std::vector<double> xs(5), ys(5);
                for (int k = 0; k < 5; ++k) xs[static_cast<std::size_t>(k)] = u(rng), ys[static_cast<std::size_t>(k)] = u(rng);
                const int at = f.doc->AddPolyline(5, xs.data(), ys.data(), 0, 0, 0, 0, 0);
                ASSERT_GE(at, 0);
                GEOSGeometry* g = PickGeosLine(h, xs, ys);
                double want = 0;
                GEOSDistance_r(h, point, g, &want);
                EXPECT_NEAR(f.Hit(at, px, py), want, 1e-9 * scale * 100);
                GEOSGeom_destroy_r(h, g);
                SetCellU8(f.doc->Records() + at, kCellType, kPrimDeleted);
            }
            // An arc, densified at a thousandth of its size for GEOS.
            {
                const double cx = u(rng), cy = u(rng), r = std::fabs(u(rng)) + scale;
                const double start = std::uniform_real_distribution<double>(0, 360)(rng);
                const double sweep = std::uniform_real_distribution<double>(10, 350)(rng);
                const double end = std::fmod(start + sweep, 360.0);
                std::vector<Cgyz> arc(2);
                arc[0] = engine_test::Cell(kPrimArc, 2);
                SetCellF64(&arc[0], 16, cx), SetCellF64(&arc[0], 24, cy), SetCellF64(&arc[0], 80, r);
                SetCellF64(&arc[0], 88, start), SetCellF64(&arc[0], 96, end);
                std::vector<double> xs, ys;
                const int steps = 1000;
                for (int k = 0; k <= steps; ++k) {
                    const double a = (start + sweep * k / steps) * M_PI / 180;
                    xs.push_back(cx + r * std::cos(a));
                    ys.push_back(cy + r * std::sin(a));
                }
                GEOSGeometry* g = PickGeosLine(h, xs, ys);
                double want = 0;
                GEOSDistance_r(h, point, g, &want);
                // The chord error of the densified arc.
                const double chord = r * (1 - std::cos(sweep / steps * M_PI / 360));
                EXPECT_NEAR(f.HitOf(arc.data(), px, py), want, chord + 1e-9 * scale * 100);
                GEOSGeom_destroy_r(h, g);
            }
            GEOSGeom_destroy_r(h, point);
        }
        f.doc->CompactRecords();
    }
    GEOS_finish_r(h);
}
#endif

}  // namespace
