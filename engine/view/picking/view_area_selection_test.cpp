#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/references/file_caches.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "engine/view/picking/view_picking_test_support.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

using AreaFixture = picking_test::Fixture;

Cgyz AreaLine3D(double x1, double y1, double x2, double y2)
{
    Cgyz c = engine_test::Cell(kPrimLine3D);
    SetCellF64(&c, 16, x1), SetCellF64(&c, 24, y1), SetCellF64(&c, 40, x2), SetCellF64(&c, 48, y2);
    return c;
}

TEST(ViewAreaTests, BordersPointsCirclesAndEmptyRecords)
{
    AreaFixture f;
    ASSERT_TRUE(f.view);
    CTovwinView& v = *f.view;
    const int onBorder = f.doc->AddLine(0, 0, 100, 0, 0, 0);
    const Cgyz line3d = AreaLine3D(0, 0, 100, 0);
    const int circle = f.doc->AddCircle(50, 50, 40, 0, 0);
    const int point = f.doc->AddPoint(10, 10, 0, 0);
    struct Case {
        const Cgyz* rec;
        int mode;
        double a, b, c, d;
        int want;
    } cases[] = {
        {f.At(onBorder), 0, 0, 0, 100, 100, 1},   // a line on the border is inside
        {&line3d, 0, 0, 0, 100, 100, 0},          // a 3D line on it is not
        {&line3d, 0, -1, -1, 101, 101, 1},
        {f.At(circle), 1, 40, 40, 60, 60, 0},     // a window inside the circle
        {f.At(circle), 1, 80, 40, 120, 60, 1},    // across its right side
        {f.At(circle), 0, 80, 40, 120, 60, 0},
        {f.At(circle), 0, 10, 10, 90, 90, 1},
        {f.At(circle), 2, 50, 50, 100, 50, 1},    // a segment from the centre out
        {f.At(circle), 2, 40, 50, 60, 50, 0},     // a segment inside
        {f.At(point), 0, 0, 0, 10, 10, 1},        // on the border
        {f.At(point), 2, 0, 0, 20, 20, 0},        // a point is never crossed
    };
    for (const Case& c : cases)
        EXPECT_EQ(v.AreaCheckRecord(c.mode, c.rec, c.a, c.b, c.c, c.d, 0), c.want)
            << PrimType(c.rec) << " mode " << c.mode << " " << c.a << "," << c.b;

    // An empty polyline passes mode 0 and fails the others.
    Cgyz empty = engine_test::Cell(kPrimPolyline, 1);
    EXPECT_EQ(v.AreaCheckRecord(0, &empty, 0, 0, 10, 10, 0), 1);
    EXPECT_EQ(v.AreaCheckRecord(1, &empty, 0, 0, 10, 10, 0), 0);
    EXPECT_EQ(v.AreaCheckRecord(2, &empty, 0, 0, 10, 10, 0), 0);
    // Texts fail in a 3D view.
    f.view->m_nViewKind = 1;
    std::vector<Cgyz> text(4);  // the four cells its count claims
    text[0] = engine_test::Cell(kPrimText, 4);
    EXPECT_EQ(v.AreaCheckRecord(1, text.data(), -1e9, -1e9, 1e9, 1e9, 0), 0);
}

TEST(ViewAreaTests, BlockReferencesOnlyWhenForcedOrShownAsBoxesAndHiddenPackageChildren)
{
    AreaFixture f;
    ASSERT_TRUE(f.view);
    const int start = f.doc->AddLine(0, 0, 100, 0, 0, 0);
    f.doc->AddLine(0, 0, 0, 50, 0, 0);
    f.doc->SelectAll(0, 0, 1);
    f.doc->ChangeFlagsFrom(start, 1, 1);
    ASSERT_TRUE(f.doc->DefineBlock(start, "Door", 0, 0, 0, 0));
    f.doc->SelectAll(0, 0, 1);
    for (int i = start; i < f.doc->m_nUsedCells; i += PrimCellCount(f.doc->Records() + i))
        SetCellU8(f.doc->Records() + i, kCellType, kPrimDeleted);
    f.doc->CompactRecords();
    const int ref = f.doc->AddBlockReference("Door", 500, 500, 0, 1, 1, 0);
    ASSERT_GE(ref, 0);
    engineSettings.m_nBlockPickMode = 0;
    EXPECT_EQ(f.view->AreaCheckRecord(0, f.At(ref), 400, 400, 700, 700, 0), 0);
    EXPECT_EQ(f.view->AreaCheckRecord(0, f.At(ref), 400, 400, 700, 700, 1), 1);
    engineSettings.m_nBlockPickMode = 1;
    EXPECT_EQ(f.view->AreaCheckRecord(0, f.At(ref), 400, 400, 700, 700, 0), 1);
    EXPECT_EQ(f.view->AreaCheckRecord(0, f.At(ref), 550, 400, 700, 700, 0), 0);
    EXPECT_EQ(f.view->AreaCheckRecord(1, f.At(ref), 550, 400, 700, 700, 0), 1);

    // A layer-0 package whose only child lies on a hidden layer: nothing
    // counted, mode 0 fails; mode 1 skips the child.
    std::vector<Cgyz> cells = {engine_test::Package(0, 2), engine_test::Cell(kPrimLine)};
    SetCellU16(&cells[1], kCellLayerWord, 5);
    SetCellF64(&cells[1], 32, 10);
    f.doc->LayerEntry(5)[layer_entry::kFlags] |= kLayerHidden;
    EXPECT_EQ(f.view->AreaCheckRecord(0, cells.data(), -1, -1, 20, 20, 0), 0);
    EXPECT_EQ(f.view->AreaCheckRecord(1, cells.data(), -1, -1, 20, 20, 0), 0);
    f.doc->LayerEntry(5)[layer_entry::kFlags] &= static_cast<uint8_t>(~kLayerHidden);
    EXPECT_EQ(f.view->AreaCheckRecord(0, cells.data(), -1, -1, 20, 20, 0), 1);
}

TEST(ViewAreaTests, CrossingHelpers)
{
    EXPECT_EQ(CTovwinView::CircleCrossesRect(0, 0, 10, -20, -5, 10, 5), 1);  // through the bottom edge
    EXPECT_EQ(CTovwinView::CircleCrossesRect(0, 0, 10, -5, -5, 5, 5), 0);    // inside the circle
    EXPECT_EQ(CTovwinView::CircleCrossesRect(0, 0, 10, 20, 20, 30, 30), 0);   // away from it
    EXPECT_EQ(CTovwinView::SegmentCrossesRect(-10, 5, 10, 5, 0, 0, 1, 10), 1);
    EXPECT_EQ(CTovwinView::SegmentCrossesRect(-10, 20, 10, 20, 0, 0, 1, 10), 0);
    EXPECT_EQ(CTovwinView::SegmentCrossesRect(-10, 0, 0, 10.5, 0, 0, 1, 10), 0);
    EXPECT_EQ(CTovwinView::SegmentsCross(0, 0, 10, 10, 0, 10, 10, 0), 1);
    EXPECT_EQ(CTovwinView::SegmentsCross(0, 0, 1, 1, 2, 2, 3, 1), 0);
}

TEST(ViewSelection, SingleSelectionsAddRemoveAndReplace)
{
    AreaFixture f;
    ASSERT_TRUE(f.view);
    const int a = f.doc->AddLine(0, 0, 100, 0, 0, 0);
    const int b = f.doc->AddLine(0, 3, 100, 3, 0, 0);
    f.doc->SelectAll(0, 0, 1);
    // Kind 0 on the selected nearest record picks the nearest unselected.
    f.doc->ChangeRecordFlagsAt(a, 1, 1);
    f.doc->m_nSelected = 1;
    EXPECT_EQ(f.view->SelectOne(50, 1, 0), 1);
    EXPECT_TRUE(f.Selected(b));
    EXPECT_EQ(f.doc->m_nSelected, 2);
    // Kind 2 looks at selected records only and leaves one.
    EXPECT_EQ(f.view->SelectOne(50, 2.9, 2), 1);
    EXPECT_TRUE(f.Selected(b));
    EXPECT_FALSE(f.Selected(a));
    EXPECT_EQ(f.doc->m_nSelected, 1);
    EXPECT_EQ(f.view->SelectOne(50, 2.9, 1), 1);
    EXPECT_FALSE(f.Selected(b));
    EXPECT_EQ(f.doc->m_nSelected, 0);
    EXPECT_EQ(f.view->SelectOne(500, 500, 0), 0);  // nothing within the tolerance
}

TEST(ViewSelection, WindowSelectionsTakeTheirPartnersAndIntersectionDropsTheRest)
{
    AreaFixture f;
    ASSERT_TRUE(f.view);
    // A curve definition (key 7) far away and its generated polyline.
    const double xs[3] = {0, 50, 100}, ys[3] = {0, 20, 0};
    const int definition = f.doc->AddPolyline(3, xs, ys, 3, 0, 0, 0, 0);
    const double gx[2] = {10, 20}, gy[2] = {10, 10};
    const int generated = f.doc->AddPolyline(2, gx, gy, 1, 0, 0, 0, 0);
    SetCellU16(f.doc->Records() + definition, kCellKey, 7);
    SetCellU16(f.doc->Records() + generated, kCellKey, 7);
    const int other = f.doc->AddLine(500, 500, 600, 500, 0, 0);
    f.doc->SelectAll(0, 0, 1);
    EXPECT_TRUE(f.view->SelectWindow(5, 5, 25, 15, 0));
    EXPECT_TRUE(f.Selected(generated));
    EXPECT_TRUE(f.Selected(definition));  // outside the window, with its partner
    EXPECT_FALSE(f.Selected(other));
    EXPECT_EQ(f.doc->m_nSelected, 1);
    // Intersect with a window holding only the other line (selected first):
    // the generated polyline fails, goes with its partner, the count drops.
    EXPECT_TRUE(f.view->SelectCross(590, 490, 700, 510, 0));
    EXPECT_EQ(f.doc->m_nSelected, 2);
    EXPECT_TRUE(f.view->SelectCross(590, 490, 700, 510, 2));
    EXPECT_FALSE(f.Selected(generated));
    EXPECT_FALSE(f.Selected(definition));
    EXPECT_TRUE(f.Selected(other));
    EXPECT_EQ(f.doc->m_nSelected, 1);
    // A crossing line.
    EXPECT_TRUE(f.view->SelectCrossLine(550, 400, 550, 600, 1));
    EXPECT_FALSE(f.Selected(other));
}

TEST(ViewSelection, PropertySelectionsByTypeTakePackagesAndHatches)
{
    AreaFixture f;
    ASSERT_TRUE(f.view);
    std::vector<Cgyz> cells = {engine_test::Package(1, 2, 3), engine_test::Cell(kPrimLine),
                               engine_test::Package(3, 1, 4), engine_test::Cell(kPrimHatch),
                               engine_test::Package(0, 1)};
    for (Cgyz& c : cells) SetCellU16(&c, kCellLayerWord, 1);
    const int at = engine_test::Append(*f.doc, cells);
    f.doc->SelectAll(0, 0, 1);
    EXPECT_EQ(f.view->SelectByProperty(7, kPrimBlock, 0), 1);
    EXPECT_TRUE(f.Selected(at));
    EXPECT_FALSE(f.Selected(at + 2));
    EXPECT_EQ(f.doc->m_nSelected, 0);  // a block package is not counted
    EXPECT_EQ(f.view->SelectByProperty(7, kPrimDimension, 0), 1);
    EXPECT_TRUE(f.Selected(at + 2));
    EXPECT_EQ(f.view->SelectByProperty(7, kPrimExtPoly, 0), 1);
    EXPECT_TRUE(f.Selected(at + 3));  // hatches go with their polygons
    EXPECT_FALSE(f.Selected(at + 4));
    EXPECT_EQ(f.view->SelectByProperty(7, kPrimPackage, 0), 1);
    EXPECT_TRUE(f.Selected(at + 4));
    EXPECT_EQ(f.doc->m_nSelected, 1);
}

TEST(ViewSelection, TheTextWindowPassesOverLockedLayersAndTakesBasePoints)
{
    AreaFixture f;
    ASSERT_TRUE(f.view);
    for (TEXT_STYLE* st : {&f.doc->m_CurTextStyle, &f.doc->m_TextStyles[0]}) {
        SetTextStyleF64(*st, text_style::kHeight, 10);
        SetTextStyleF64(*st, text_style::kWidth, 10);
    }
    const int text = f.doc->AddText("ABCDEFGH", 100, 100, 0, 0, 0, 0, 0);
    ASSERT_GE(text, 0);
    f.doc->SelectAll(0, 0, 1);
    // The text reaches 80 to the right: a window to 120 holds only its base
    // point.
    EXPECT_FALSE(f.view->SelectWindowText(90, 90, 120, 120, 0, 0));
    EXPECT_TRUE(f.view->SelectWindowText(90, 90, 120, 120, 1, 0));
    EXPECT_TRUE(f.Selected(text));
    f.doc->SelectAll(0, 0, 1);
    SetCellU16(f.doc->Records() + text, kCellLayerWord, 6);
    f.doc->LayerEntry(6)[layer_entry::kFlags] |= kLayerLocked;
    EXPECT_FALSE(f.view->SelectWindowText(0, 0, 1000, 1000, 0, 0));
    EXPECT_FALSE(f.Selected(text));
}

#ifdef QV_HAVE_GEOS
GEOSGeometry* AreaGeosLine(GEOSContextHandle_t h, const std::vector<double>& xs, const std::vector<double>& ys)
{
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(xs.size()), 2);
    for (unsigned k = 0; k < xs.size(); ++k) GEOSCoordSeq_setXY_r(h, s, k, xs[k], ys[k]);
    return GEOSGeom_createLineString_r(h, s);
}

GEOSGeometry* AreaGeosWindow(GEOSContextHandle_t h, double l, double b, double r, double t)
{
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, 5, 2);
    const double xs[5] = {l, r, r, l, l}, ys[5] = {b, b, t, t, b};
    for (unsigned k = 0; k < 5; ++k) GEOSCoordSeq_setXY_r(h, s, k, xs[k], ys[k]);
    return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, s), nullptr, 0);
}

TEST(ViewAreaTests, ModesAgreeWithGeosOnRandomRecords)
{
    AreaFixture f;
    ASSERT_TRUE(f.view);
    GEOSContextHandle_t h = GEOS_init_r();
    std::mt19937 rng(212);
    std::uniform_real_distribution<double> u(0, 100);
    int checked = 0;
    for (int round = 0; round < 600; ++round) {
        double l = u(rng), r = u(rng), b = u(rng), t = u(rng);
        if (l > r) std::swap(l, r);
        if (b > t) std::swap(b, t);
        const double sx1 = u(rng), sy1 = u(rng), sx2 = u(rng), sy2 = u(rng);
        GEOSGeometry* window = AreaGeosWindow(h, l, b, r, t);
        GEOSGeometry* segment = AreaGeosLine(h, {sx1, sx2}, {sy1, sy2});
        std::vector<std::pair<int, GEOSGeometry*>> records;
        // A line, a polyline of three segments and a circle.
        {
            const double x1 = u(rng), y1 = u(rng), x2 = u(rng), y2 = u(rng);
            records.emplace_back(f.doc->AddLine(x1, y1, x2, y2, 0, 0), AreaGeosLine(h, {x1, x2}, {y1, y2}));
        }
        {
            std::vector<double> xs(4), ys(4);
            for (std::size_t k = 0; k < 4; ++k) xs[k] = u(rng), ys[k] = u(rng);
            records.emplace_back(f.doc->AddPolyline(4, xs.data(), ys.data(), 0, 0, 0, 0, 0), AreaGeosLine(h, xs, ys));
        }
        {
            const double cx = u(rng), cy = u(rng), radius = u(rng) / 3 + 1;
            std::vector<double> xs, ys;
            for (int k = 0; k <= 4000; ++k) {
                xs.push_back(cx + radius * std::cos(k * 2 * M_PI / 4000));
                ys.push_back(cy + radius * std::sin(k * 2 * M_PI / 4000));
            }
            records.emplace_back(f.doc->AddCircle(cx, cy, radius, 0, 0), AreaGeosLine(h, xs, ys));
        }
        for (auto& [at, g] : records) {
            ASSERT_GE(at, 0);
            // Near tangencies (closer than the densified circle's error)
            // are left out.
            GEOSGeometry* boundary = GEOSBoundary_r(h, window);
            double gap = 0, gapSegment = 0;
            GEOSDistance_r(h, boundary, g, &gap);
            GEOSDistance_r(h, segment, g, &gapSegment);
            GEOSGeom_destroy_r(h, boundary);
            if (gap > 1e-3) {
                EXPECT_EQ(f.view->AreaCheckRecord(0, f.At(at), l, b, r, t, 0), GEOSCovers_r(h, window, g) == 1 ? 1 : 0)
                    << "mode 0, type " << int(PrimType(f.At(at)));
                EXPECT_EQ(f.view->AreaCheckRecord(1, f.At(at), l, b, r, t, 0),
                          GEOSIntersects_r(h, window, g) == 1 ? 1 : 0)
                    << "mode 1, type " << int(PrimType(f.At(at)));
                ++checked;
            }
            // Mode 2 where the densified circle cannot differ from the
            // circle: away from it, or plainly across its ring.
            bool sure = gapSegment > 1e-3 || PrimType(f.At(at)) != kPrimCircle;
            if (!sure) {
                const double cx = CellF64(f.At(at), 16), cy = CellF64(f.At(at), 24), rad = CellF64(f.At(at), 80);
                const double e1 = std::fabs(std::hypot(sx1 - cx, sy1 - cy) - rad);
                const double e2 = std::fabs(std::hypot(sx2 - cx, sy2 - cy) - rad);
                sure = e1 > 1e-2 && e2 > 1e-2 &&
                       (std::hypot(sx1 - cx, sy1 - cy) > rad) != (std::hypot(sx2 - cx, sy2 - cy) > rad);
            }
            if (sure) {
                EXPECT_EQ(f.view->AreaCheckRecord(2, f.At(at), sx1, sy1, sx2, sy2, 0),
                          GEOSIntersects_r(h, segment, g) == 1 ? 1 : 0)
                    << "mode 2, type " << int(PrimType(f.At(at)));
            }
            GEOSGeom_destroy_r(h, g);
        }
        GEOSGeom_destroy_r(h, window);
        GEOSGeom_destroy_r(h, segment);
        f.doc->ResetDocument(3000);
    }
    EXPECT_GT(checked, 1000);
    GEOS_finish_r(h);
}
#endif

}  // namespace

namespace {

// Symbols reach their drawing through the application's cache: a symbol of
// a saved drawing holding one line is hit and selected by that line, placed
// and scaled as the symbol places it; the rectangle clip asks the view.
TEST(ViewSymbols, SymbolsAreHitAndTestedByTheirPlacedDrawing)
{
    AreaFixture f;
    ASSERT_TRUE(f.view);
    platform::test::ScratchFolder dir;
    const std::string file = dir.path() + "door.gyz";
    {
        auto part = engine_test::NewDoc();
        ASSERT_TRUE(part);
        part->m_bEmbedFiles = 0;
        ASSERT_GE(part->AddLine(0, 0, 10, 0, 0, 0), 0);
        ASSERT_EQ(part->OnSaveDocument(file.c_str()), 1);
    }
    // Placed at (100, 200), twice as large: the line runs (100, 200)-(120, 200).
    const int s = f.doc->AddSymbol(nullptr, platform::to_stored_path(file).c_str(), 0, 0, 0, 100, 200, 0, 2, 2, 1, 0,
                                   0, 0);
    ASSERT_GE(s, 0);
    double d = -1;
    int sub = -1;
    ASSERT_EQ(f.view->SearchCheckRecord(f.At(s), 110, 203, &d, s, 0, &sub), 1);
    EXPECT_NEAR(d, 3, 1e-9);
    EXPECT_EQ(f.view->AreaCheckRecord(0, f.At(s), 99, 199, 121, 201, 0), 1);
    EXPECT_EQ(f.view->AreaCheckRecord(0, f.At(s), 99, 199, 115, 201, 0), 0);
    EXPECT_EQ(f.view->AreaCheckRecord(1, f.At(s), 99, 199, 115, 201, 0), 1);
    // The search into symbols reports the part under the symbol with a copy.
    EXPECT_EQ(f.view->SearchNearestRecord(0x2, 0, 110, 203, 3, 1, 0, 0, 0x10), s);
    ASSERT_TRUE(f.view->m_Candidates[0].copy);
    EXPECT_DOUBLE_EQ(CellF64(f.view->m_Candidates[0].copy.get(), 32), 120);
    theApp.SymbolCache().Clear(1);
}

}  // namespace

namespace {

// A viewport on a layout shows the model at half size from (200, 300): the
// model's line (0, 0)-(100, 0) is found inside it as (200, 300)-(250, 300),
// under the viewport with the line's model index and a placed copy; the
// search leaves the model, the blocks and the active layout as they were.
TEST(ViewViewports, TheModelIsSearchedAsTheViewportShowsIt)
{
    ScopedEngineNeighbours hooks;
    InstallEngineView();
    auto doc = CTovwinDoc::CreateObject();
    ASSERT_EQ(doc->OnNewDocument(), 1);
    int number = 2;
    ASSERT_EQ(doc->AddLayout(&number, "sheet", 2, 4, 0, 0, 0, 5, 7, 1, 2, 0, 0, 8, 9, 25, 35, 1, 2, 50, 60, 300, 400),
              2);
    doc->AllocLayoutSlots();
    const int line = doc->AddLine(0, 0, 100, 0, 0, 0);
    ASSERT_GE(line, 0);
    const std::vector<Cgyz> model(doc->Records(), doc->Records() + doc->m_nUsedCells);
    CTovwinView& v = *doc->m_pView;
    v.SetViewPort(0, 0, 1000, 1000);
    ASSERT_EQ(doc->SwitchLayout(2, &v), 0);
    const double values[7] = {200, 300, 0, 0, 0.5, 0.5, 0};
    const double outline[5] = {225, 300, 1000, 1000, 0};
    std::vector<Cgyz> cells(4);
    ASSERT_EQ(doc->MakeViewport(cells.data(), 2, 0, values, outline, 0, 0, 0, nullptr), 4);
    const int vp = doc->AppendRecords(4, cells.data());
    ASSERT_GE(vp, 0);
    v.SetWindow(0, 0, 1000, 1000, 0);

    EXPECT_EQ(v.SearchNearestRecord(0x2, 0, 225, 302, 3, 3, 0, 0, 0x80), vp);
    EXPECT_EQ(v.m_Candidates[0].sub, line);
    EXPECT_NEAR(v.m_Candidates[0].distance, 2, 1e-9);
    ASSERT_TRUE(v.m_Candidates[0].copy);
    EXPECT_DOUBLE_EQ(CellF64(v.m_Candidates[0].copy.get(), 32), 250);
    EXPECT_EQ(doc->GetActiveLayoutNo(), 2);
    ASSERT_EQ(doc->SwitchLayout(0, &v), 2);
    ASSERT_EQ(doc->m_nUsedCells, static_cast<int>(model.size()));
    EXPECT_EQ(std::memcmp(doc->Records(), model.data(), model.size() * sizeof(Cgyz)), 0);
}

}  // namespace
