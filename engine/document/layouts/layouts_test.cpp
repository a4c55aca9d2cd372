#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/document/layouts/viewport_outline.h"
#include "engine/document/record_test_support.h"
#include "engine/geometry/matrices.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::NewDoc;

// A layout added by number with a name and paper type 4 (A3 by the table).
int Add(CTovwinDoc& doc, int number, const char* name = "plan")
{
    return doc.AddLayout(&number, name, 0, 4, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 10, 0, 0, 50, 60, 200, 100);
}

Cgyz OnLayout(uint8_t type, int layout, int tag, int layer = 1)
{
    Cgyz c = Cell(type);
    PrimSetLayer(layer, &c);
    PrimSetLayoutNo(layout, &c);
    SetCellU16(&c, 40, static_cast<uint16_t>(tag));
    return c;
}

std::vector<Cgyz> Viewport(int kind, const std::vector<Cgyz>& tail)
{
    std::vector<Cgyz> v = {Cell(kPrimViewport, 3 + static_cast<int>(tail.size())), Cell(kKindContinue),
                           Cell(kKindContinue)};
    SetCellU8(v.data(), 16, static_cast<uint8_t>(kind));
    PrimSetLayer(7, v.data());
    SetCellU8(v.data(), 4, 3);  // colour
    SetCellU16(v.data(), kCellGroup, 9);
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
}

Cgyz RectCell(double cx, double cy, double hw, double hh, double angle)
{
    Cgyz c = Cell(kKindViewportRect);
    SetCellF64(&c, 16, cx);
    SetCellF64(&c, 24, cy);
    SetCellF64(&c, 32, hw);
    SetCellF64(&c, 40, hh);
    SetCellF64(&c, 48, angle);
    return c;
}

Cgyz Segment(double sx, double sy, double ex, double ey, bool arc = false, double mx = 0, double my = 0)
{
    Cgyz c = Cell(kKindViewportOutline);
    SetCellF64(&c, 16, sx);
    SetCellF64(&c, 24, sy);
    SetCellF64(&c, 32, ex);
    SetCellF64(&c, 40, ey);
    if (arc) {
        SetCellU8(&c, kCellFlag, 0x01);
        SetCellF64(&c, 48, mx);
        SetCellF64(&c, 56, my);
    }
    return c;
}

TEST(ViewportOutline, RectanglesBecomeClosedPolylinesTurnedAboutTheirCentre)
{
    auto vp = Viewport(0, {RectCell(0, 0, 10, 5, 0)});
    RecordArea outline = PrimViewportOutline(vp.data());
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline.count(), 5);
    const Cgyz* p = outline.data();
    EXPECT_EQ(PrimType(p), kPrimPolyline);
    EXPECT_EQ(PrimCellCount(p), 5);
    EXPECT_EQ(CellU8(p, 17), 1);
    EXPECT_EQ(PrimGetLayer(p), 7);
    EXPECT_EQ(CellU8(p, 4), 3);
    EXPECT_EQ(CellU16(p, kCellGroup), 9);
    const double xs[5] = {-10, 10, 10, -10, -10}, ys[5] = {-5, -5, 5, 5, -5};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(PrimType(p + 1 + k), kPrimLine);
        EXPECT_EQ(CellF64(p + 1 + k, 16), xs[k]) << k;
        EXPECT_EQ(CellF64(p + 1 + k, 24), ys[k]) << k;
        EXPECT_EQ(CellF64(p + 1 + k, 32), xs[k + 1]) << k;
        EXPECT_EQ(CellF64(p + 1 + k, 40), ys[k + 1]) << k;
    }
    auto turned = Viewport(0, {RectCell(3, 4, 10, 5, 30)});
    outline = PrimViewportOutline(turned.data());
    ASSERT_TRUE(outline);
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    for (int k = 0; k < 4; ++k) {
        const double x = xs[k] * c - ys[k] * s + 3, y = xs[k] * s + ys[k] * c + 4;
        EXPECT_NEAR(CellF64(outline.data() + 1 + k, 16), x, 1e-12) << k;
        EXPECT_NEAR(CellF64(outline.data() + 1 + k, 24), y, 1e-12) << k;
    }
    // No outline cell, or a kind without an outline: none.
    EXPECT_FALSE(PrimViewportOutline(Viewport(0, {}).data()));
    EXPECT_FALSE(PrimViewportOutline(Viewport(5, {RectCell(0, 0, 1, 1, 0)}).data()));
}

TEST(ViewportOutline, EllipsesAndSegmentOutlines)
{
    auto ellipse = Viewport(1, {RectCell(2, 3, 8, 4, 15)});
    RecordArea e = PrimViewportOutline(ellipse.data());
    ASSERT_TRUE(e);
    EXPECT_EQ(PrimType(e.data()), kPrimEllipse);
    EXPECT_EQ(e.count(), 2);
    EXPECT_EQ(CellF64(e.data(), 16), 2);
    EXPECT_EQ(CellF64(e.data(), 32), 8);
    EXPECT_EQ(CellF64(e.data(), 40), 4);
    EXPECT_EQ(CellF64(e.data(), 80), 15);
    EXPECT_EQ(PrimGetLayer(e.data()), 7);

    // A line, an arc whose sweep from its start runs clockwise (over the
    // top from (0, 0) to (10, 0)), three points on one line, and an arc
    // that runs counter-clockwise (over the top from (10, 0) to (0, 0)).
    auto outline = Viewport(2, {Segment(0, 0, 10, 0), Segment(0, 0, 10, 0, true, 5, 5),
                                Segment(0, 0, 2, 0, true, 1, 0), Segment(10, 0, 0, 0, true, 5, 5)});
    RecordArea p = PrimViewportOutline(outline.data());
    ASSERT_TRUE(p);
    ASSERT_EQ(p.count(), 6);
    const Cgyz* a = p.data();
    EXPECT_EQ(PrimType(a), kPrimPolyline);
    EXPECT_EQ(CellU8(a, 17), 1);
    EXPECT_EQ(PrimCellCount(a), 6);
    EXPECT_EQ(PrimType(a + 1), kPrimLine);
    EXPECT_EQ(PrimType(a + 2), kPrimArc);
    EXPECT_EQ(CellU8(a + 2, kCellFlag) & 0x10, 0x10);
    // The angles exchanged: the arc is stored from 0 to 180 degrees.
    EXPECT_NEAR(CellF64(a + 2, 16), 5, 1e-12);
    EXPECT_NEAR(CellF64(a + 2, 80), 5, 1e-12);
    EXPECT_NEAR(CellF64(a + 2, 88), 0, 1e-9);
    EXPECT_NEAR(CellF64(a + 2, 96), 180, 1e-9);
    EXPECT_EQ(PrimType(a + 4), kPrimArc);
    EXPECT_EQ(CellU8(a + 4, kCellFlag) & 0x10, 0);
    EXPECT_NEAR(CellF64(a + 4, 88), 0, 1e-9);
    EXPECT_NEAR(CellF64(a + 4, 96), 180, 1e-9);
}

TEST(ViewportMatrix, ModelToPaperIsMoveScaleTurnMove)
{
    Matrix4 m;
    MakeViewportMatrix(&m, 100, 200, 0.5, 0.25, 90, 10, 20);
    // The hand-built product.
    const double r = M_PI / 2, c = std::cos(r), s = std::sin(r);
    const double want[4][4] = {
        {0.5 * c, 0.5 * s, 0, 0},
        {-0.25 * s, 0.25 * c, 0, 0},
        {0, 0, 1, 0},
        {-100 * 0.5 * c + 200 * 0.25 * s + 10, -100 * 0.5 * s - 200 * 0.25 * c + 20, 0, 1},
    };
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(m.m[i][j], want[i][j], 1e-12) << i << j;
    double x = 104, y = 200, z = 0;
    Matrix4TransformPoint(&m, &x, &y, &z);
    EXPECT_NEAR(x, 10, 1e-12);
    EXPECT_NEAR(y, 22, 1e-12);
    MakeViewportMatrix(&m, 1, 1, 2, 2, 0, 0, 0);
    EXPECT_EQ(m.m[0][1], 0);
    EXPECT_EQ(m.m[3][0], -2);
}

TEST(Layouts, EnteringAndLeaving)
{
    auto doc = NewDoc();
    doc->SetUpLayouts();
    ASSERT_EQ(Add(*doc, 3), 3);
    Append(*doc, {OnLayout(kPrimLine, 0, 1)});
    Append(*doc, {OnLayout(kPrimLine, 3, 2)});
    doc->AllocLayoutSlots();
    doc->MoveAllLayoutRecords();
    doc->CompactRecords();
    EXPECT_EQ(doc->m_nUsedCells, 1);
    EXPECT_EQ(doc->ChangeActiveLayout(3), 0);
    EXPECT_EQ(doc->GetActiveLayoutNo(), 3);
    const Cgyz* layoutCells = doc->Records();
    EXPECT_EQ(CellU16(layoutCells, 40), 2);
    EXPECT_EQ(doc->ChangeActiveLayout(3), 3);  // no swap
    EXPECT_EQ(doc->Records(), layoutCells);
    EXPECT_EQ(doc->EnterLayout(4), 0);  // a model is parked already
    // Records appended while a layout is entered carry its number.
    const int at = Append(*doc, {OnLayout(kPrimPoint, 0, 3)});
    EXPECT_EQ(PrimGetLayoutNo(doc->Records() + at), 3);
    EXPECT_EQ(doc->ChangeActiveLayout(0), 0);
    EXPECT_EQ(doc->GetActiveLayoutNo(), 0);
    EXPECT_EQ(CellU16(doc->Records(), 40), 1);
    EXPECT_EQ(doc->LeaveLayout(), 0);
    EXPECT_EQ(doc->EnterLayout(0), 0);
    EXPECT_EQ(doc->m_LayoutCells[3].usedCells, 2);
}

TEST(Layouts, RecordsMoveToTheirLayoutsAndMergeBack)
{
    auto doc = NewDoc();
    doc->InitLayoutLimits();
    for (int n : {2, 3, 9}) ASSERT_EQ(Add(*doc, n), n);
    const int layouts[] = {0, 3, 2, 3, 0, 126, 3, 9};
    for (int k = 0; k < 8; ++k) Append(*doc, {OnLayout(kPrimLine, layouts[k], k + 1)});
    std::vector<Cgyz> package = {Cell(kPrimPackage, 2), Cell(kPrimPoint)};
    PrimSetLayoutNo(2, package.data());
    PrimSetLayer(1, package.data());
    SetCellU16(package.data(), 40, 20);
    Append(*doc, package);
    EXPECT_EQ(doc->CountLayoutCells(3), 3);
    EXPECT_EQ(doc->CountLayoutCells(2), 3);
    doc->AllocLayoutSlots();
    EXPECT_EQ(doc->m_LayoutCells[3].cells.capacity(), 1003);
    EXPECT_EQ(doc->m_LayoutCells[9].cells.capacity(), 1001);
    EXPECT_EQ(doc->m_LayoutCells[126].cells.capacity(), 1001);  // records without an entry
    EXPECT_TRUE(doc->m_LayoutCells[5].cells.empty());
    doc->MoveAllLayoutRecords();
    auto tags = [](const Cgyz* a, int used) {
        std::vector<int> t;
        for (int i = 0; i < used; i += PrimCellCount(a + i))
            if (PrimIsDrawable(a + i)) t.push_back(CellU16(a + i, 40));
        return t;
    };
    EXPECT_EQ(tags(doc->Records(), doc->m_nUsedCells), (std::vector<int>{1, 5}));
    EXPECT_EQ(tags(doc->m_LayoutCells[3].cells.data(), 3), (std::vector<int>{2, 4, 7}));
    EXPECT_EQ(tags(doc->m_LayoutCells[2].cells.data(), 3), (std::vector<int>{3, 20}));
    EXPECT_EQ(doc->m_LayoutCells[3].recordCount, 3);
    EXPECT_EQ(PrimType(doc->m_LayoutCells[3].cells.data() + 3), kPrimEnd);
    // One layout's move alone gives the same.
    auto one = NewDoc();
    one->InitLayoutLimits();
    for (int k = 0; k < 8; ++k) Append(*one, {OnLayout(kPrimLine, layouts[k], k + 1)});
    one->AllocLayoutSlot(3, 10);
    EXPECT_EQ(one->MoveRecordsToLayout(3), 3);
    EXPECT_EQ(tags(one->m_LayoutCells[3].cells.data(), 3), (std::vector<int>{2, 4, 7}));
    EXPECT_EQ(tags(one->Records(), one->m_nUsedCells), (std::vector<int>{1, 3, 5, 6, 8}));

    // Merged back, each record carries its layout in the top 7 bits.
    doc->CompactRecords();
    doc->EnterLayout(3);
    doc->MergeAllLayouts();
    EXPECT_EQ(doc->GetActiveLayoutNo(), 0);
    std::vector<int> merged;
    const Cgyz* a = doc->Records();
    for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(a + i)) {
        merged.push_back(CellU16(a + i, 40));
        const int tag = CellU16(a + i, 40);
        const int want = tag == 2 || tag == 4 || tag == 7 ? 3 : tag == 3 || tag == 20 ? 2 : tag == 6 ? 126
                         : tag == 8 ? 9 : 0;
        EXPECT_EQ(PrimGetLayoutNo(a + i), want) << tag;
        EXPECT_EQ(PrimGetLayer(a + i), 1) << tag;
    }
    EXPECT_EQ(merged, (std::vector<int>{1, 5, 3, 20, 2, 4, 7, 8, 6}));
}

TEST(Layouts, AFullSlotGrowsInsteadOfLeavingRecordsInTheModel)
{
    auto doc = NewDoc();
    doc->InitLayoutLimits();
    for (int k = 0; k < 50; ++k) Append(*doc, {OnLayout(kPrimLine, 4, k)});
    doc->AllocLayoutSlot(4, 5);
    EXPECT_EQ(doc->MoveRecordsToLayout(4), 50);
    EXPECT_GT(doc->m_LayoutCells[4].cells.capacity(), 50);
    doc->CompactRecords();
    EXPECT_EQ(doc->m_nUsedCells, 0);
    // When the slot cannot grow the records stay where they are.
    auto tight = NewDoc();
    tight->InitLayoutLimits();
    for (int k = 0; k < 50; ++k) Append(*tight, {OnLayout(kPrimLine, 4, k)});
    tight->AllocLayoutSlot(4, 5);
    {
        engine_test::FailingAllocation failing(1, true);
        EXPECT_EQ(tight->MoveRecordsToLayout(4), 3);
    }
    tight->CompactRecords();
    EXPECT_EQ(tight->m_nUsedCells, 47);
}

TEST(Layouts, LayoutRecordsFillFreeEntriesAndGoAway)
{
    auto doc = NewDoc();
    doc->InitLayoutLimits();
    ASSERT_EQ(Add(*doc, 5, "kept"), 5);
    const LayoutEntry before = doc->m_Layouts[5];
    auto record = [](int number, const char* name) {
        std::vector<Cgyz> cells(9);
        LayoutValues v;
        v.plotScale = 0.5;
        const int n = LayoutToRecord(cells.data(), number, name, 1, 3, 0, 0, 0, v);
        cells.resize(static_cast<std::size_t>(n));
        return cells;
    };
    Append(*doc, record(0, "zero"));
    Append(*doc, record(127, "past"));
    Append(*doc, record(5, "again"));
    Append(*doc, record(8, "new"));
    Append(*doc, {Cell(kPrimLine)});
    EXPECT_EQ(doc->CollectLayoutRecords(), 1);
    EXPECT_EQ(std::memcmp(&doc->m_Layouts[5], &before, sizeof before), 0);
    EXPECT_EQ(doc->m_Layouts[0].number, 0);
    EXPECT_EQ(doc->m_Layouts[127].number, 0);
    EXPECT_EQ(doc->m_Layouts[8].number, 8);
    EXPECT_STREQ(doc->m_Layouts[8].name, "new");
    EXPECT_EQ(doc->m_Layouts[8].plotScale, 0.5);
    doc->CompactRecords();
    EXPECT_EQ(doc->m_nUsedCells, 1);  // every layout record is gone

    // Written back: one record per used entry; a width of 0 is the table's.
    doc->m_Layouts[8].paperWidth = 0;
    EXPECT_EQ(doc->EmitLayoutRecords(), 2);
    std::vector<int> numbers;
    const Cgyz* a = doc->Records();
    for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(a + i)) {
        if (PrimType(a + i) != kPrimLayout) continue;
        numbers.push_back(CellU8(a + i, 16));
        if (CellU8(a + i, 16) == 8) {
            EXPECT_EQ(CellF32(a + i, 24), 594.0f);  // paper type 3
        }
    }
    EXPECT_EQ(numbers, (std::vector<int>{5, 8}));
    doc->ClearLayoutTable();
    EXPECT_EQ(doc->m_nLayoutLimit, 0);
    EXPECT_EQ(doc->FindFreeLayoutNo(1), -1);
}

TEST(Layouts, NewLayoutsTakeFreeNumbersUpTo126)
{
    auto doc = NewDoc();
    doc->InitLayoutLimits();
    int any = -1;
    EXPECT_EQ(doc->AddLayout(&any, "first", 3, 0, 1, 0, 0, 1, 2, 0.02, 2, 7, 7, 4, 5, 20, 30, 6, 7, 1, 2, 3, 4), 1);
    EXPECT_EQ(any, 1);
    const LayoutEntry& e = doc->m_Layouts[1];
    EXPECT_EQ(e.flags, 3);
    EXPECT_EQ(e.flagWord0, 1);
    EXPECT_EQ(e.flagWord1, 1);
    EXPECT_EQ(e.paperType, 0);
    EXPECT_EQ(e.paperWidth, 0);  // a free size has no table size
    EXPECT_EQ(e.textFactor, 2);
    EXPECT_EQ(e.drawing[0], 4);
    EXPECT_EQ(e.drawing[2], 0);
    EXPECT_EQ(e.grid[1], 30);
    EXPECT_EQ(e.grid[2], 10);
    EXPECT_EQ(e.origin[2], 0);
    EXPECT_EQ(e.window[3], 4);
    for (int n = 2; n <= 126; ++n) ASSERT_EQ(Add(*doc, -1), n);
    EXPECT_EQ(Add(*doc, -1), -1);
    EXPECT_EQ(doc->FindFreeLayoutNo(1), -1);
    EXPECT_EQ(Add(*doc, 127), -1);
}

TEST(Layouts, ALayerUsedOnlyOnALayoutIsInUse)
{
    auto doc = NewDoc();
    ASSERT_EQ(doc->OnNewDocument(), 1);
    Append(*doc, {OnLayout(kPrimLine, 0, 1, 1)});
    Append(*doc, {OnLayout(kPrimLine, 2, 2, 2)});
    doc->SetUpLayouts();
    EXPECT_EQ(doc->m_LayoutCells[2].usedCells, 1);
    doc->CompactRecords();
    EXPECT_EQ(doc->FirstUnusedLayer(1), 3);
    // Also while the layout is entered: the parked model counts.
    doc->EnterLayout(2);
    EXPECT_EQ(doc->FirstUnusedLayer(1), 3);
    doc->LeaveLayout();
}

TEST(Layouts, ALayoutsPaperBecomesTheDocumentsAndComesBack)
{
    auto doc = NewDoc();
    doc->InitLayoutLimits();
    ASSERT_EQ(Add(*doc, 6), 6);
    doc->m_Layouts[6].grid[0] = 5;
    doc->m_Layouts[6].flagWord1 = 1;
    doc->ApplyLayoutPaper(6);
    EXPECT_EQ(doc->m_nPaperType, 4);
    EXPECT_EQ(doc->m_dPaperWidth, 420);
    EXPECT_EQ(doc->m_dScale, 1);
    EXPECT_EQ(doc->m_dPaperTop, 297);  // plot scale x height + paper y
    EXPECT_EQ(doc->m_dGridSpacing[0], 5);
    EXPECT_EQ(doc->m_bWorkPlaneSnap, 1);
    EXPECT_EQ(CellF64(&doc->m_PaperFrame[1], 32), 420);
    EXPECT_EQ(doc->LoadLayoutPaper(6), 1);
    EXPECT_EQ(doc->LoadLayoutPaper(128), 0);
}

TEST(Layouts, ViewportsCarryTheCurrentAttributeAndTheirLayout)
{
    auto doc = NewDoc();
    doc->m_CurAttr.layer = 12;
    doc->m_CurAttr.color = 5;
    const double values[7] = {1, 2, 3, 4, 0.5, 0.25, 30};
    const double outline[5] = {10, 20, 4, 2, 15};
    uint8_t bits[48];
    for (int k = 0; k < 48; ++k) bits[k] = static_cast<uint8_t>(k + 1);
    std::vector<Cgyz> cells(4);
    ASSERT_EQ(doc->MakeViewport(cells.data(), 7, 0x04, values, outline, 257, 0x123456, 9, bits), 4);
    const Cgyz* v = cells.data();
    EXPECT_EQ(PrimType(v), kPrimViewport);
    EXPECT_EQ(PrimGetLayer(v), 12);
    EXPECT_EQ(PrimGetLayoutNo(v), 7);
    EXPECT_EQ(CellU8(v, 4), 5);
    EXPECT_EQ(CellU8(v, 17) & 0x04, 0x04);
    EXPECT_EQ(CellU8(v, 19), 9);
    EXPECT_EQ(CellF64(v, 48), 1);
    EXPECT_EQ(CellF64(v, 56), 2);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(CellF64(v, 80 + 8 * k), values[2 + k]) << k;
    EXPECT_EQ(std::memcmp(CellBytes(v) + 144, bits, 48), 0);
    EXPECT_EQ(PrimType(v + 3), kKindViewportRect);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(CellF64(v + 3, 16 + 8 * k), outline[k]) << k;
    int rgb = 0;
    EXPECT_EQ(PrimGetFill(v, &rgb), 257);
    EXPECT_EQ(rgb, 0x123456);
}

}  // namespace
