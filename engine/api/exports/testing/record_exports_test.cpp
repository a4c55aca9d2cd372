// The record exports of the C interface called as an outside program calls
// them (gyzcad.h), the drawings compared by their record dumps.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/api/app/engine_app.h"
#include "engine/api/exports/gyzcad.h"
#include "engine/api/exports/record_api.h"
#include "engine/text/text_fonts.h"
#include "engine/support/engine_memory.h"
#include "engine/document/record_dump.h"
#include "engine/document/tovwin_doc.h"
#include "engine/document/area_table/sansya_param.h"
#include "engine/records/style_tables.h"
#include "engine/records/layouts/text_record_layout.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/geometry/regions/polylinize.h"
#include "platform/files/memory_blocks.h"

#if QV_HAVE_GEOS
#include <geos_c.h>
#endif

#include <algorithm>
#include <random>

namespace {

CTovwinDoc& RecDoc(GyzDocument* h) { return *reinterpret_cast<CTovwinDoc*>(h); }

// A new drawing through the interface, deleted at the end of the scope.
struct RecDrawing {
    GyzDocument* h = GyzNew();
    ~RecDrawing() { GyzDelete(h); }
    CTovwinDoc& doc() { return RecDoc(h); }
    std::string dump() { return record_dump(doc().Records(), doc().m_nUsedCells); }
    std::vector<uint8_t> image()
    {
        const auto* p = reinterpret_cast<const uint8_t*>(doc().Records());
        return {p, p + static_cast<std::size_t>(doc().m_nUsedCells + 1) * sizeof(Cgyz)};
    }
};

// A hatch pattern "stripe" of one line.
void RecStripe(RecDrawing& d)
{
    std::vector<Cgyz> cells(1);
    d.doc().MakeLine(&cells[0], 0, 0, 50, 0, 0, 0);
    ASSERT_GE(GyzRegisterHatchPatternDef(d.h, 1, cells.data(), "stripe", 0, 0), 0);
}

int RecSquare(GyzDocument* h, double x, double y, double size)
{
    const double xs[] = {x, x + size, x + size, x, x};
    const double ys[] = {y, y, y + size, y + size, y};
    return GyzSetPolyline(h, 5, xs, ys, 1, 0);
}

// ---- Makers ----

TEST(RecordExports, PolylineMakersAndTheirFills)
{
    RecDrawing d;
    ASSERT_NE(d.h, nullptr);
    const double xs[] = {0, 10, 10}, ys[] = {0, 0, 10};
    const int used = d.doc().m_nUsedCells;
    EXPECT_EQ(GyzSetPolyline(d.h, 1, xs, ys, 0, 0), -1);
    EXPECT_EQ(d.doc().m_nUsedCells, used);
    EXPECT_EQ(GyzSetPolyline(nullptr, 3, xs, ys, 0, 0), -1);

    const int open = GyzSetPolyline2(d.h, 3, xs, ys, 0, 5, 0, 1);
    ASSERT_GE(open, 0);
    const Cgyz* o = d.doc().Records() + open;
    EXPECT_EQ(PrimCellCount(o), 3);
    EXPECT_EQ(CellU8(o, 17), 0);
    EXPECT_EQ(PrimGetFillColor(o), 0);

    const int closed = GyzSetPolyline2(d.h, 3, xs, ys, 1, 257, 0x123456, 1);
    ASSERT_GE(closed, 0);
    const Cgyz* c = d.doc().Records() + closed;
    EXPECT_EQ(PrimGetFillColor(c), 257);
    EXPECT_EQ(PrimGetFillRGB(c), 0x123456);
    EXPECT_EQ(CellU8(c, 17) & 3, 3);  // closed, fill only

    const int circle = GyzSetCircle2(d.h, 0, 0, 5, 7, 0, 1);
    ASSERT_GE(circle, 0);
    EXPECT_EQ(PrimGetFillColor(d.doc().Records() + circle), 7);
    EXPECT_EQ(CellU8(d.doc().Records() + circle, 115) & 2, 2);
}

TEST(RecordExports, PolygonWithHolesLeavesShortLoopsOutAndCountsItsLoops)
{
    RecDrawing d;
    const int counts[] = {4, 2, 4};
    const double xs[] = {0, 100, 100, 0, 5, 6, 10, 20, 20, 10};
    const double ys[] = {0, 0, 100, 100, 5, 6, 10, 10, 20, 20};
    EXPECT_EQ(GyzSetExtPoly2(d.h, 0, counts, xs, ys, 0, 0, 0), -15);
    EXPECT_EQ(GyzSetExtPoly2(nullptr, 3, counts, xs, ys, 0, 0, 0), -20);
    const int p = GyzSetExtPoly2(d.h, 3, counts, xs, ys, 3, 0, 0);
    ASSERT_GE(p, 0);
    const Cgyz* rec = d.doc().Records() + p;
    EXPECT_EQ(PrimType(rec), kPrimExtPoly);
    EXPECT_EQ(PrimCellCount(rec), 1 + 4 + 4);
    EXPECT_EQ(CellU16(rec, 30), 1);  // loops made - 1
    EXPECT_EQ(PrimGetFillColor(rec), 3);
    // The second loop starts at the points after the short one.
    EXPECT_EQ(CellF64(rec + 5 + 1, 16), 10.0);
    EXPECT_EQ(d.doc().m_nUsedCells, p + 9);

    // No loop left: nothing stays.
    const int shortOnes[] = {2, 1};
    const auto before = d.image();
    EXPECT_EQ(GyzSetExtPoly2(d.h, 2, shortOnes, xs, ys, 0, 0, 0), -2);
    EXPECT_EQ(d.image(), before);
}

TEST(RecordExports, TextsTakeTheDefaultStyleAndAListedFace)
{
    ScopedEngineSettings settings;
    RecDrawing d;
    const int plain = GyzSetText(d.h, "abc", 10, 20, 300, 200, 0, 0, 5, "no such face");
    ASSERT_GE(plain, 0);
    const Cgyz* t = d.doc().Records() + plain;
    EXPECT_EQ(PrimType(t), kPrimText);
    EXPECT_EQ(CellU8(t, 72), engineSettings.m_DefTextStyle.bytes[text_style::kFontType]);
    EXPECT_EQ(CellU16(t, 82), 5);
    EXPECT_DOUBLE_EQ(CellF64(t, 48) / (CellU8(t, 76) ? 1.0 : d.doc().m_dTextFactor), 300.0);

    const char gothic[] = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ ゴシック
    bool listed = false;
    for (int i = 0; i < SystemFontCount(); ++i)
        if (std::strcmp(SystemFontAt(i)->logFont.face_name, gothic) == 0) listed = true;
    if (!listed) QV_TEST_MISSING(QvTestNeed::package) << "the font list has no MS Gothic (fonts-ipafont-gothic)";
    const int jp = GyzSetText(d.h, "abc", 0, 0, 300, 200, 0, 0, 1, gothic);
    ASSERT_GE(jp, 0);
    const Cgyz* j = d.doc().Records() + jp;
    EXPECT_EQ(CellU8(j, 72), 1);
    EXPECT_EQ(CellU8(j, 136), 128);
    EXPECT_STREQ(reinterpret_cast<const char*>(CellBytes(j) + 160), gothic);
}

TEST(RecordExports, TextByCurrentTakesTheApplicationsCurrentStyle)
{
    ScopedEngineSettings settings;
    RecDrawing d;
    d.doc().m_dScale = 2.0;
    engineSettings.m_bUseViewScale = 0;
    // The current style: a system face, 250 high, named as the drawing's
    // style 6; the default style keeps its vector font and 1000.
    TEXT_STYLE& cur = engineSettings.m_CurTextStyle;
    cur = TEXT_STYLE{};
    SetFixedText(cur.bytes + text_style::kName, text_style::kNameBytes, "Plan");
    SetFixedText(cur.bytes + text_style::kFaceName, text_style::kFaceNameBytes, "Current Face");
    cur.bytes[text_style::kFontType] = 1;
    SetTextStyleF64(cur, text_style::kHeight, 250.0);
    SetFixedText(d.doc().m_TextStyles[6].bytes + text_style::kName, text_style::kNameBytes, "PLAN");
    ASSERT_GT(TextStyleF64(engineSettings.m_DefTextStyle, text_style::kHeight), 0.0);
    std::vector<Cgyz> cells(4);
    ASSERT_EQ(GyzSetTextByCurrent(d.h, cells.data(), "abc", 1, 2, 3), 4);
    const Cgyz* t = cells.data();
    EXPECT_EQ(CellU8(t, text_record::kFontType), 1);
    EXPECT_EQ(FixedText(CellBytes(t) + text_record::kFontName, 32), "Current Face");
    EXPECT_EQ(CellU8(t, text_record::kStyle), 6);
    EXPECT_DOUBLE_EQ(CellF64(t, text_record::kHeight), 500.0);  // 250 at scale 2
    // Without a height of its own it takes the default style's.
    SetTextStyleF64(cur, text_style::kHeight, 0.0);
    SetFixedText(cur.bytes + text_style::kName, text_style::kNameBytes, "Elsewhere");
    ASSERT_EQ(GyzSetTextByCurrent(d.h, cells.data(), "abc", 1, 2, 3), 4);
    EXPECT_DOUBLE_EQ(CellF64(t, text_record::kHeight),
                     2.0 * TextStyleF64(engineSettings.m_DefTextStyle, text_style::kHeight));
    EXPECT_EQ(CellU8(t, text_record::kStyle), 255);  // no style of that name
    EXPECT_EQ(FixedText(CellBytes(t) + text_record::kFontName, 32), "Current Face");
    EXPECT_EQ(GyzSetTextByCurrent(nullptr, cells.data(), "abc", 1, 2, 3), -1);
}

TEST(RecordExports, TextByCurrentIsBuiltNotAddedAndStoredOnlyWhole)
{
    RecDrawing d;
    std::vector<Cgyz> cells(8);
    const int used = d.doc().m_nUsedCells;
    const int n = GyzSetTextByCurrent(d.h, cells.data(), "hello", 1, 2, 0);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(d.doc().m_nUsedCells, used);
    EXPECT_EQ(GyzStoreData(d.h, n, cells.data()), used);

    // A head counting 5 cells of which 3 are given: refused, nothing added.
    std::vector<Cgyz> broken(3);
    SetCellU8(&broken[0], kCellType, kPrimPolyline);
    PrimSetCellCount(&broken[0], 5);
    const std::string before = d.dump();
    const int usedBefore = d.doc().m_nUsedCells;
    EXPECT_EQ(GyzStoreData(d.h, 3, broken.data()), -1);
    EXPECT_EQ(d.dump(), before);
    EXPECT_EQ(d.doc().m_nUsedCells, usedBefore);
    // An end marker inside, a member running past its polyline.
    std::vector<Cgyz> marker(2);
    SetCellU8(&marker[0], kCellType, kPrimLine);
    SetCellU8(&marker[1], kCellType, kPrimEnd);
    EXPECT_EQ(GyzStoreData(d.h, 2, marker.data()), -1);
    std::vector<Cgyz> poly(3);
    SetCellU8(&poly[0], kCellType, kPrimPolyline);
    PrimSetCellCount(&poly[0], 2);
    SetCellU8(&poly[1], kCellType, kPrimArc);
    PrimSetCellCount(&poly[1], 2);
    EXPECT_EQ(GyzStoreData(d.h, 3, poly.data()), -1);
    EXPECT_EQ(GyzStoreData(d.h, 0, poly.data()), -1);
    EXPECT_EQ(GyzStoreData(d.h, 1, nullptr), -1);
}

TEST(RecordExports, ProtectedDocumentsRefuseEveryChange)
{
    RecDrawing d;
    const int line = GyzSetLine(d.h, 0, 0, 10, 0);
    ASSERT_GE(line, 0);
    d.doc().m_bSecured = 1;
    const auto before = d.image();
    std::vector<Cgyz> cells(1);
    SetCellU8(&cells[0], kCellType, kPrimLine);
    EXPECT_EQ(GyzSetActiveAttribute(d.h, 5, 5, 1, 1, 1), 0);
    EXPECT_EQ(GyzStoreData(d.h, 1, cells.data()), -10);
    EXPECT_EQ(GyzSetLine(d.h, 0, 0, 1, 1), -10);
    EXPECT_EQ(GyzSetAttribute(d.h, line, -1, -1, 7, -1, -1, -1, -1, -1, -1, 0), 0);
    EXPECT_EQ(GyzDeleteSelectedData(d.h, 0, 0, 0, 0), 0);
    EXPECT_EQ(GyzMoveSelectedData(d.h, 1, 1, 0, 0), 0);
    EXPECT_EQ(GyzMoveData2D(d.h, 0, 0, 1, 1), 0);
    EXPECT_EQ(GyzCopyPrimitive(d.h, line), -10);
    EXPECT_EQ(GyzChangeHeight(d.h, line, 5), -10);
    int first = 0, count = 0;
    EXPECT_EQ(GyzPackSelectedData(d.h, &first, &count), 0);
    EXPECT_EQ(GyzPackData(d.h), 0);
    EXPECT_EQ(d.image(), before);
    int layer = 0;
    EXPECT_EQ(GyzGetActiveAttribute(d.h, &layer, nullptr, nullptr, nullptr, nullptr), 1);
    d.doc().m_bSecured = 0;
}

// ---- Ranges and edits ----

TEST(RecordExports, RangesRunToTheEndAndNeverEndInsideARecord)
{
    RecDrawing d;
    const int first = d.doc().m_nUsedCells;
    ASSERT_GE(RecSquare(d.h, 0, 0, 10), 0);  // 5 cells
    ASSERT_GE(GyzSetLine(d.h, 0, 0, 1, 1), 0);
    ASSERT_GE(GyzSetCircle(d.h, 0, 0, 1), 0);  // 2 cells
    // A count of 2 ends inside the polyline: the range takes all of it.
    EXPECT_EQ(GyzCopyData(d.h, first, 2), first + 8);
    EXPECT_EQ(d.doc().m_nUsedCells, first + 13);
    EXPECT_EQ(PrimType(d.doc().Records() + first + 8), kPrimPolyline);
    // n <= 0: to the end; deleted cells only: nothing.
    EXPECT_EQ(GyzDeleteData(d.h, first + 8, 0), 1);
    EXPECT_EQ(GyzDeleteData(d.h, first + 8, 5), 0);
    EXPECT_EQ(GyzDeleteData(d.h, first, -1), 3);
    EXPECT_EQ(GyzDeleteData(d.h, d.doc().m_nUsedCells, 1), 0);
}

TEST(RecordExports, CopyCodes)
{
    RecDrawing d, other;
    const int circle = GyzSetCircle(d.h, 0, 0, 5);
    ASSERT_GE(circle, 0);
    const int used = d.doc().m_nUsedCells;
    EXPECT_EQ(GyzCopyPrimitive(nullptr, 0), -1);
    EXPECT_EQ(GyzCopyPrimitive(d.h, used), -2);
    EXPECT_EQ(GyzCopyPrimitive(d.h, -1), -3);
    EXPECT_EQ(GyzCopyPrimitive(d.h, circle + 1), -4);
    EXPECT_EQ(GyzCopyPrimitive(d.h, circle), used);
    EXPECT_EQ(GyzCopyData(d.h, used + 5, 1), -2);
    EXPECT_EQ(GyzCopyPrimitive2(nullptr, circle, other.h), -1);
    EXPECT_EQ(GyzCopyPrimitive2(d.h, circle, nullptr), -2);
    EXPECT_EQ(GyzCopyPrimitive2(d.h, 100000, other.h), -3);
    EXPECT_EQ(GyzCopyPrimitive2(d.h, -1, other.h), -4);
    EXPECT_EQ(GyzCopyPrimitive2(d.h, circle + 1, other.h), -5);
    const int copied = GyzCopyPrimitive2(d.h, circle, other.h);
    ASSERT_GE(copied, 0);
    EXPECT_EQ(record_dump(other.doc().Records() + copied, 2), record_dump(d.doc().Records() + circle, 2));
    EXPECT_EQ(GyzCopyData2(d.h, 100000, 0, other.h), -3);
    other.doc().m_bSecured = 1;
    EXPECT_EQ(GyzCopyPrimitive2(d.h, circle, other.h), -10);
    other.doc().m_bSecured = 0;
}

TEST(RecordExports, DeletingAHatchTakesItsPolygonAndPackage)
{
    RecDrawing d;
    RecStripe(d);
    const int circle = GyzSetCircle(d.h, 0, 0, 1000);
    int out[3];
    const int package = GyzSetHatchPattern(d.h, circle, "stripe", 1, 0, 0, 100, 100, 1, 1, 0, out);
    ASSERT_GE(package, 0) << package;
    EXPECT_EQ(GyzDeletePrimitive(d.h, out[1], 1), 1);
    const Cgyz* a = d.doc().Records();
    EXPECT_EQ(PrimType(a + out[0]), kPrimDeleted);
    EXPECT_EQ(PrimType(a + out[1]), kPrimDeleted);
    EXPECT_EQ(PrimType(a + out[2]), kPrimDeleted);
    EXPECT_EQ(GyzDeletePrimitive(d.h, out[1] + 1, 0), 0);  // not a head
}

TEST(RecordExports, DeletingABlockReferenceTakesItsPackage)
{
    RecDrawing d;
    const int start = d.doc().m_nUsedCells;
    ASSERT_GE(GyzSetLine(d.h, 0, 0, 10, 0), 0);
    ASSERT_GE(GyzRegisterBlock2D(d.h, start, "B1", 0, 0, 0), 0);
    const int ref = GyzInsertBlock2D(d.h, "B1", 100, 100, 1, 1, 0);
    ASSERT_GE(ref, 0);
    const int package = d.doc().FindBlockPackage(CellU16(d.doc().Records() + ref, kCellKey), 0);
    ASSERT_GE(package, 0);
    EXPECT_EQ(GyzDeletePrimitive(d.h, ref, 1), 1);
    EXPECT_EQ(PrimType(d.doc().Records() + package), kPrimDeleted);
}

TEST(RecordExports, DeletingACurveTakesItsApproximationAndBack)
{
    RecDrawing d;
    const double xs[] = {0, 100, 200, 300}, ys[] = {0, 80, -40, 0};
    for (int side = 0; side < 2; ++side) {
        const int def = d.doc().AddPolyline(4, xs, ys, kPolyCubicSpline, 0, 0, 0, 0);
        ASSERT_GE(def, 0);
        const int approx = d.doc().AppendCurveApproximation(def);
        ASSERT_GT(approx, def);
        SetCellU16(d.doc().Records() + def, kCellKey, static_cast<uint16_t>(40 + side));
        SetCellU8(d.doc().Records() + approx, 16, kPolyGenerated);
        SetCellU16(d.doc().Records() + approx, kCellKey, static_cast<uint16_t>(40 + side));
        EXPECT_EQ(GyzDeletePrimitive(d.h, side == 0 ? def : approx, 1), 1);
        EXPECT_EQ(PrimType(d.doc().Records() + def), kPrimDeleted) << side;
        EXPECT_EQ(PrimType(d.doc().Records() + approx), kPrimDeleted) << side;
    }
}

TEST(RecordExports, AttributesAndFills)
{
    RecDrawing d;
    const int line = GyzSetLine(d.h, 0, 0, 10, 0);
    const int circle = GyzSetCircle(d.h, 0, 0, 3);
    EXPECT_EQ(GyzChangeFillOnly(d.h, line, 1), 0);
    EXPECT_EQ(GyzChangeFillOnly(d.h, circle, 1), 1);
    EXPECT_EQ(CellU8(d.doc().Records() + circle, 115) & 2, 2);
    EXPECT_EQ(GyzChangeFillOnly(nullptr, circle, 1), -1);
    SetCellU8(d.doc().Records() + line, kCellColor, 0);
    int type = 0, color = 0, layer = -5;
    EXPECT_EQ(GyzGetAttribute(d.h, line, &type, nullptr, &layer, &color, nullptr, nullptr, nullptr, nullptr, nullptr, 0),
              1);
    EXPECT_EQ(type, kPrimLine);
    EXPECT_EQ(color, 256);
    EXPECT_EQ(GyzGetAttribute(d.h, line + 5000, &type, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, 0),
              0);
    const auto before = d.image();
    EXPECT_EQ(GyzSetAttribute(d.h, line, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1), 1);
    EXPECT_EQ(d.image(), before);
    EXPECT_EQ(GyzSetAttribute(d.h, line, 255, -1, -1, -1, -1, -1, -1, -1, -1, -1), 0);
    EXPECT_EQ(d.image(), before);
    EXPECT_EQ(GyzSetAttribute(d.h, line, -1, -1, 7, 3, -1, -1, -1, -1, -1, -1), 1);
    EXPECT_EQ(PrimGetLayer(d.doc().Records() + line), 7);
    EXPECT_EQ(GyzChangeColorData(d.h, line, 0, 9), 1);
    EXPECT_EQ(PrimGetColor(d.doc().Records() + circle), 9);
    EXPECT_EQ(GyzChangeHeight(d.h, line, 25), 1);
    EXPECT_EQ(CellF64(d.doc().Records() + line, 48), 25.0);
    EXPECT_EQ(GyzChangeHeight(d.h, -3, 25), 0);
}

TEST(RecordExports, SelectionForms)
{
    RecDrawing d;
    const int a = GyzSetLine(d.h, 0, 0, 10, 0);
    GyzSetLine(d.h, 0, 0, 0, 10);
    int first = -1, count = -1;
    EXPECT_EQ(GyzPackSelectedData(d.h, &first, &count), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(first, d.doc().m_nUsedCells);
    EXPECT_EQ(GyzPackSelectedData(d.h, nullptr, &count), 0);
    d.doc().ChangeRecordFlagsAt(a, kFlagSelected, 1);
    EXPECT_EQ(GyzCountSelectedData(d.h), 1);
    EXPECT_EQ(GyzMoveSelectedData(d.h, 5, 0, 0, 0), 1);
    EXPECT_EQ(GyzPackSelectedData(d.h, &first, &count), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(CellF64(d.doc().Records() + first, 16), 5.0);
    EXPECT_EQ(GyzCountSelectedData(nullptr), -1);
}

// Moves, rotations and scales of ranges do what the array forms do.
TEST(RecordExports, RangeTransformsEqualTheArrayForms)
{
    RecDrawing d;
    const int start = d.doc().m_nUsedCells;
    RecSquare(d.h, 0, 0, 10);
    GyzSetArc(d.h, 5, 5, 3, 10, 80);
    GyzSetText(d.h, "t", 1, 1, 2, 2, 0, 0, 1, nullptr);
    GyzSetEllipse2(d.h, 0, 0, 4, 2, 30, 0, 0, 0);
    const int n = d.doc().m_nUsedCells - start;
    std::vector<Cgyz> copy(d.doc().Records() + start, d.doc().Records() + start + n);

    ASSERT_EQ(GyzMoveData2D(d.h, start, 0, 3, -4), 1);
    PrimArrayMove(copy.data(), n, 3, -4, 0);
    EXPECT_EQ(record_dump(d.doc().Records() + start, n), record_dump(copy.data(), n));

    ASSERT_EQ(GyzRotateData2D(d.h, start, n, 1, 2, 30), 1);
    const double r = 30 / 180.0 * 3.14159265358979323846;
    PrimArrayRotate(copy.data(), n, 1, 2, 0, 30, std::cos(r), std::sin(r));
    EXPECT_EQ(record_dump(d.doc().Records() + start, n), record_dump(copy.data(), n));

    ASSERT_EQ(GyzScaleData2D(d.h, start, n, 1, 1, 2, 3), 1);
    PrimArrayScale(copy.data(), n, 1, 1, 0, 2, 3, 1, 0, 0);
    EXPECT_EQ(record_dump(d.doc().Records() + start, n), record_dump(copy.data(), n));

    ASSERT_EQ(GyzMovePrimitive2DArray(copy.data(), n, 1, 1), 1);
    ASSERT_EQ(GyzMoveData2D(d.h, start, n, 1, 1), 1);
    EXPECT_EQ(record_dump(d.doc().Records() + start, n), record_dump(copy.data(), n));
    EXPECT_EQ(GyzMoveData2D(d.h, d.doc().m_nUsedCells, 0, 1, 1), 0);
}

// A caller's array whose last record runs past the count: left alone.
TEST(RecordExports, ArrayFormsStayInsideTheCount)
{
    std::vector<Cgyz> cells(3);
    SetCellU8(&cells[0], kCellType, kPrimLine);
    PrimSetCellCount(&cells[0], 1);
    SetCellU8(&cells[1], kCellType, kPrimPolyline);
    PrimSetCellCount(&cells[1], 40);
    const auto before = cells;
    ASSERT_EQ(GyzMovePrimitive2DArray(cells.data(), 3, 1, 0), 1);
    EXPECT_EQ(CellF64(&cells[0], 16), 1.0);
    EXPECT_EQ(std::memcmp(&cells[1], &before[1], 2 * sizeof(Cgyz)), 0);
    EXPECT_EQ(GyzDeletePrimitiveArray(cells.data(), 0), 0);
    EXPECT_EQ(GyzDeletePrimitiveArray(cells.data(), 3), 1);
    EXPECT_EQ(PrimType(&cells[0]), kPrimDeleted);
    EXPECT_EQ(PrimType(&cells[1]), kPrimPolyline);
}

TEST(RecordExports, ClipRectFreesThePreviousResult)
{
    RecDrawing d;
    std::vector<Cgyz> cells(2);
    d.doc().MakeLine(&cells[0], -10, 5, 20, 5, 0, 0);
    d.doc().MakeLine(&cells[1], 1, 1, 2, 2, 0, 0);
    void* out = nullptr;
    int count = 0;
    ASSERT_EQ(GyzClipRectArray(d.h, cells.data(), 2, 10, 10, 0, 0, &out, &count), 1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(CellF64(static_cast<Cgyz*>(out), 16), 0.0);
    EXPECT_DOUBLE_EQ(CellF64(static_cast<Cgyz*>(out), 32), 10.0);
    // The same out pointer again: the first block is freed (the leak check
    // of the sanitizers sees it).
    ASSERT_EQ(GyzClipRectArray(d.h, cells.data(), 1, 0, 0, 5, 10, &out, &count), 1);
    EXPECT_EQ(count, 1);
    void* foreign = cells.data();
    EXPECT_EQ(GyzClipRectArray(d.h, cells.data(), 1, 0, 0, 5, 10, &foreign, &count), 0);
    GyzHandle h = GyzGlobalHandle(out);
    EXPECT_EQ(GyzGlobalHandle(cells.data()), nullptr);
    ASSERT_NE(h, nullptr);
    GyzGlobalUnlock(h);
    EXPECT_EQ(GyzGlobalFree(h), nullptr);
}

TEST(RecordExports, PolyLinizeGrowsTheCallersBlockAndAgreesWithTheJoiner)
{
    RecDrawing d;
    // Shuffled chain: a square's four sides out of order, one reversed.
    std::vector<Cgyz> run(4);
    d.doc().MakeLine(&run[0], 10, 10, 0, 10, 0, 0);
    d.doc().MakeLine(&run[1], 0, 0, 10, 0, 0, 0);
    d.doc().MakeLine(&run[2], 0, 0, 0, 10, 0, 0);
    d.doc().MakeLine(&run[3], 10, 0, 10, 10, 0, 0);
    CellArray expected;
    ASSERT_TRUE(expected.Allocate(8));
    std::copy(run.begin(), run.end(), expected.data());
    int expectedCount = 4;
    ASSERT_EQ(PolyLinizeRecords(&expected, &expectedCount, 0.001, 0, 0, 1), 1);

    GyzHandle block = GyzGlobalAlloc(0, 4 * sizeof(Cgyz));
    void* cells = GyzGlobalLock(block);
    std::memcpy(cells, run.data(), 4 * sizeof(Cgyz));
    int count = 4, capacity = 4;
    ASSERT_EQ(GyzPolyLinizeData(&cells, &count, &capacity, 0.001, 0, 0, 1), 1);
    EXPECT_EQ(count, expectedCount);
    EXPECT_EQ(capacity, 4 + 1024);
    EXPECT_EQ(record_dump(static_cast<Cgyz*>(cells), count), record_dump(expected.data(), expectedCount));
    EXPECT_EQ(GyzGlobalLock(block), cells);
    GyzGlobalUnlock(block);
    GyzGlobalUnlock(block);
    GyzGlobalFree(block);

    // A record whose count runs past the cells given: refused, unchanged.
    GyzHandle bad = GyzGlobalAlloc(0, 2 * sizeof(Cgyz));
    void* badCells = GyzGlobalLock(bad);
    SetCellU8(static_cast<Cgyz*>(badCells), kCellType, kPrimPolyline);
    PrimSetCellCount(static_cast<Cgyz*>(badCells), 40);
    int badCount = 2, badCapacity = 2;
    EXPECT_EQ(GyzPolyLinizeData(&badCells, &badCount, &badCapacity, 0.001, 0, 0, 1), 0);
    EXPECT_EQ(badCount, 2);
    EXPECT_EQ(PrimCellCount(static_cast<Cgyz*>(badCells)), 40);
    GyzGlobalUnlock(bad);
    GyzGlobalFree(bad);

    // Any other address is refused and left alone.
    void* mine = run.data();
    int n = 4, cap = 4;
    EXPECT_EQ(GyzPolyLinizeData2(&mine, &n, &cap, 0.001, 0, 0, 1), 0);
    EXPECT_EQ(n, 4);
}

#if QV_HAVE_GEOS
// Shuffled, partly reversed chains joined through the interface: as many
// polylines as GEOS's line merge finds lines, of the same lengths.
TEST(RecordExports, PolyLinizeChainsAgreeWithGeosLineMerge)
{
    RecDrawing d;
    std::vector<std::array<double, 4>> segments;
    for (int i = 0; i < 6; ++i) segments.push_back({i * 10.0, (i % 2) * 7.0, (i + 1) * 10.0, ((i + 1) % 2) * 7.0});
    segments.push_back({200, 0, 260, 0});
    segments.push_back({260, 0, 230, 40});
    segments.push_back({230, 40, 200, 0});
    segments.push_back({0, 100, 0, 150});
    std::mt19937 random(7);
    std::shuffle(segments.begin(), segments.end(), random);
    const int n = static_cast<int>(segments.size());
    GyzHandle block = GyzGlobalAlloc(0, static_cast<uint64_t>(n) * sizeof(Cgyz));
    void* cells = GyzGlobalLock(block);
    std::string wkt = "MULTILINESTRING(";
    for (int i = 0; i < n; ++i) {
        auto s = segments[static_cast<std::size_t>(i)];
        if (i % 3 == 1) s = {s[2], s[3], s[0], s[1]};
        d.doc().MakeLine(static_cast<Cgyz*>(cells) + i, s[0], s[1], s[2], s[3], 0, 0);
        char part[160];
        std::snprintf(part, sizeof part, "%s(%g %g,%g %g)", i ? "," : "", s[0], s[1], s[2], s[3]);
        wkt += part;
    }
    wkt += ")";
    int count = n, capacity = n;
    ASSERT_EQ(GyzPolyLinizeData(&cells, &count, &capacity, 0.001, 0, 0, 1), 1);
    std::vector<double> ours;
    const Cgyz* c = static_cast<const Cgyz*>(cells);
    for (int i = 0; i < count; i += PrimCellCount(c + i)) {
        ASSERT_EQ(PrimType(c + i), kPrimPolyline);
        double length = 0;
        for (int k = 1; k < PrimCellCount(c + i); ++k)
            length += std::hypot(CellF64(c + i + k, 32) - CellF64(c + i + k, 16), CellF64(c + i + k, 40) - CellF64(c + i + k, 24));
        ours.push_back(length);
    }
    GyzGlobalUnlock(block);
    GyzGlobalFree(block);

    GEOSContextHandle_t g = GEOS_init_r();
    GEOSWKTReader* reader = GEOSWKTReader_create_r(g);
    GEOSGeometry* lines = GEOSWKTReader_read_r(g, reader, wkt.c_str());
    ASSERT_NE(lines, nullptr);
    GEOSGeometry* merged = GEOSLineMerge_r(g, lines);
    ASSERT_NE(merged, nullptr);
    std::vector<double> theirs;
    for (int i = 0; i < GEOSGetNumGeometries_r(g, merged); ++i) {
        double length = 0;
        GEOSLength_r(g, GEOSGetGeometryN_r(g, merged, i), &length);
        theirs.push_back(length);
    }
    GEOSGeom_destroy_r(g, merged);
    GEOSGeom_destroy_r(g, lines);
    GEOSWKTReader_destroy_r(g, reader);
    GEOS_finish_r(g);
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t i = 0; i < ours.size(); ++i) EXPECT_NEAR(ours[i], theirs[i], 1e-9);
}
#endif

// ---- Blocks, images and hatches ----

TEST(RecordExports, BlockRegistrationCodes)
{
    RecDrawing d;
    const int start = d.doc().m_nUsedCells;
    const int line = GyzSetLine(d.h, 0, 0, 10, 0);
    EXPECT_EQ(GyzRegisterBlock2D(d.h, start, "door", 0, 0, 0), 0);
    d.doc().ChangeRecordFlagsAt(line, kFlagSelected, 1);
    EXPECT_EQ(GyzRegisterBlock2D(d.h, start, "DOOR", 0, 0, 0), -2);
    EXPECT_EQ(CellU8(d.doc().Records() + line, kCellFlag) & kFlagSelected, kFlagSelected);
    EXPECT_EQ(GyzRegisterBlock2D(d.h, start, "DOOR", 0, 0, 1), 0);
    EXPECT_EQ(GyzInsertBlock2D(d.h, "window", 0, 0, 1, 1, 0), -1);
    EXPECT_EQ(GyzGetBlockNo(d.h, "door"), 0);
    char name[257];
    EXPECT_EQ(GyzGetBlockName(d.h, 0, name), 1);
    EXPECT_STREQ(name, "DOOR");  // the name of the replacement
    EXPECT_EQ(GyzGetBlockName(d.h, 1, name), 0);
}

TEST(RecordExports, HatchingALineFailsWithItsOutputsCleared)
{
    RecDrawing d;
    const int line = GyzSetLine(d.h, 0, 0, 10, 0);
    int out[3] = {7, 7, 7};
    const auto before = d.image();
    EXPECT_EQ(GyzSetHatchPattern(d.h, line, "", 0, 1, 0, 0, 0, 0, 0, 0, out), -2);
    EXPECT_EQ(out[0], -1);
    EXPECT_EQ(out[1], -1);
    EXPECT_EQ(out[2], -1);
    EXPECT_EQ(d.image(), before);
}

TEST(RecordExports, HatchingACircleMakesPolygonHatchAndPackage)
{
    RecDrawing d;
    RecStripe(d);
    const int circle = GyzSetCircle(d.h, 0, 0, 1000);
    int out[3];
    const int package = GyzSetHatchPattern(d.h, circle, "stripe", 1, 1, 2, 30, 40, 1, 1, 30, out);
    ASSERT_GE(package, 0);
    EXPECT_EQ(out[2], package);
    const Cgyz* a = d.doc().Records();
    EXPECT_EQ(PrimType(a + circle), kPrimDeleted);
    const Cgyz* p = a + out[0];
    EXPECT_EQ(PrimType(p), kPrimExtPoly);
    EXPECT_EQ(PrimCellCount(p), 6);
    EXPECT_EQ(PrimType(p + 1), kPrimPolyline);
    EXPECT_EQ(PrimType(p + 2), kPrimArc);
    EXPECT_EQ(CellF64(p + 2, 96), 180.0);
    EXPECT_EQ(CellF64(p + 4, 88), 180.0);
    const Cgyz* h = a + out[1];
    ASSERT_EQ(PrimType(h), kPrimHatch);
    EXPECT_EQ(PrimType(h + 1), 76);
    EXPECT_EQ(PrimType(h + 2), 77);
    EXPECT_EQ(PrimType(h + 3), 78);
    EXPECT_EQ(CellU16(h, 18), CellU16(p, 28));
    const double v76[] = {1, 2, 30, 30, 40, 120};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(CellF64(h + 1, 16 + 8 * k), v76[k]) << k;
    EXPECT_EQ(CellF64(h + 2, 16), 1.0);
    EXPECT_EQ(CellF64(h + 2, 24), 1.0);
    EXPECT_EQ(CellF64(h + 2, 32), 30.0);
    EXPECT_STREQ(reinterpret_cast<const char*>(CellBytes(h + 3) + 16), "stripe");
    EXPECT_EQ(PrimType(a + package), kPrimPackage);
    EXPECT_EQ(CellU8(a + package, 16), kPackageHatch);
    // The pattern is in use now.
    EXPECT_EQ(GyzDeleteHatchPatternDef(d.h, "stripe"), 0);
    // Hatched as lines: the polygon and the hatch go, the lines stay.
    const int second = GyzSetCircle(d.h, 5000, 0, 1000);
    const int used = d.doc().m_nUsedCells;
    const int line = GyzSetHatchPatternDirect(d.h, second, "stripe", 0, 0, 0, 100, 100, 1, 1, 0);
    ASSERT_GT(line, used);
    EXPECT_EQ(PrimType(d.doc().Records() + used), kPrimDeleted);
    EXPECT_EQ(PrimType(d.doc().Records() + second), kPrimCircle);
    EXPECT_EQ(PrimType(d.doc().Records() + line), kPrimLine);
}

// Whatever allocation fails, a failed hatch leaves the drawing as it was.
TEST(RecordExports, FailedHatchesTakeBackWhatTheyAppended)
{
    RecDrawing d;
    RecStripe(d);
    const int circle = GyzSetCircle(d.h, 0, 0, 1000);
    int failures = 0;
    for (long nth = 1; nth < 400; ++nth) {
        const std::string before = d.dump();
        const int used = d.doc().m_nUsedCells;
        engine::FailAllocation(nth);
        int out[3];
        const int result = GyzSetHatchPattern(d.h, circle, "stripe", 0, 0, 0, 100, 100, 1, 1, 0, out);
        engine::FailAllocation(0);
        if (result >= 0) break;
        ++failures;
        EXPECT_EQ(d.dump(), before) << nth;
        EXPECT_EQ(d.doc().m_nUsedCells, used) << nth;
        EXPECT_EQ(out[0], -1);
    }
    EXPECT_GT(failures, 0);
}

TEST(RecordExports, ArcDivisionCountBounds)
{
    RecDrawing d;
    d.doc().m_dScale = 1.0;
    EXPECT_EQ(ArcDivisionCount(d.doc(), 3.0, 1.0, 0.05), 12);
    EXPECT_EQ(ArcDivisionCount(d.doc(), 1e12, 1.0, 0.05), 360);
    EXPECT_EQ(ArcDivisionCount(d.doc(), 0.0, 0.0, 0.05), -1);
    const int mid = ArcDivisionCount(d.doc(), 100.0, 50.0, 0.05);
    EXPECT_GT(mid, 12);
    EXPECT_LT(mid, 360);
}

TEST(RecordExports, HatchPatternDefinitions)
{
    RecDrawing d;
    std::vector<Cgyz> cells(1);
    d.doc().MakeLine(&cells[0], 0, 0, 10, 0, 0, 0);
    EXPECT_EQ(GyzGetHatchPatternDefPtrNo(d.h, -1), nullptr);
    EXPECT_EQ(GyzRegisterHatchPatternDef(d.h, 1, cells.data(), "", 0, 0), -2);
    const int def = GyzRegisterHatchPatternDef(d.h, 1, cells.data(), "stripe", 0, 0);
    ASSERT_GE(def, 0);
    EXPECT_EQ(GyzGetHatchPatternDefNo(d.h, "STRIPE"), def);
    EXPECT_EQ(GyzGetHatchPatternDefCount(d.h), def + 1);
    EXPECT_NE(GyzGetHatchPatternDefPtrName(d.h, "stripe"), nullptr);
    EXPECT_EQ(GyzGetHatchPatternDefPtrNo(d.h, def), GyzGetHatchPatternDefPtrName(d.h, "stripe"));
    EXPECT_EQ(GyzDeleteHatchPatternDef(d.h, "stripe"), 1);
    EXPECT_EQ(GyzDeleteHatchPatternDef(d.h, "stripe"), 0);
}

TEST(RecordExports, AreaTableOfASquare)
{
    ScopedEngineSettings settings;
    RecDrawing d;
    d.doc().m_dScale = 1.0;
    SANSYA_PARAM p;
    std::memset(&p, 0, sizeof p);
    p.start_number = 1;
    p.label_kind = 2;
    p.area_decimals = 1;
    p.total_decimals = 1;
    p.show_m2 = 1;
    p.m2_per_tsubo = 3.305785;
    p.m2_per_jo = 1.62;
    SetTextStyleF64(p.side_style, text_style::kHeight, 2.5);
    SetTextStyleF64(p.label_style, text_style::kHeight, 4.0);
    SetTextStyleF64(p.table_style, text_style::kHeight, 3.0);
    const double xs[] = {0, 1000, 1000, 0, 0}, ys[] = {0, 0, 1000, 1000, 0};
    GyzHandle drawing = nullptr, table = nullptr;
    int nd = 0, nt = 0;
    double total = 0;
    EXPECT_EQ(GyzMakeSansyaKyuuseki(d.h, xs, ys, 5, &p, &drawing, &table, &nd, &nt, &total), 0);
    EXPECT_DOUBLE_EQ(total, 1.0);
    EXPECT_GT(nd, 0);
    EXPECT_GT(nt, 0);
    ASSERT_NE(table, nullptr);
    EXPECT_GE(GyzGlobalSize(table), static_cast<uint64_t>(nt) * sizeof(Cgyz));
    GyzGlobalFree(drawing);
    GyzGlobalFree(table);
}

// ---- Properties ----

TEST(RecordExports, DrawingPropertiesAsTexts)
{
    RecDrawing d;
    GyzHandle empty = GyzGetPropertyStringAll(d.h);
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GyzGlobalLock(empty)), "nCount=0\r\n");
    GyzGlobalUnlock(empty);
    GyzGlobalFree(empty);

    ASSERT_GE(d.doc().AddObjProperty("TOVCAD_SYSTEM_DRAWING_PSET", 2, 0, "Drawn", "2024/05/01", 11, 0), 0);
    ASSERT_GE(d.doc().AddObjProperty("TOVCAD_SYSTEM_DRAWING_PSET", 0, 0, "Title", "Plan", 5, 0), 0);
    char value[1024] = {}, type[16] = {};
    EXPECT_EQ(GyzGetPropertyString(d.h, "Drawn", value, type), 1);
    EXPECT_STREQ(value, "2024/05/01");
    EXPECT_STREQ(type, "date");
    EXPECT_EQ(GyzGetPropertyString(d.h, "drawn", value, type), 0);
    GyzHandle all = GyzGetPropertyStringAll(d.h);
    EXPECT_STREQ(static_cast<const char*>(GyzGlobalLock(all)),
                 "nCount=2\r\n\"Drawn\"=\"2024/05/01\";\"date\"\r\n\"Title\"=\"Plan\";\"string\"\r\n");
    GyzGlobalUnlock(all);
    GyzGlobalFree(all);
}

TEST(RecordExports, SelectedXmlAndDisplayedText)
{
    RecDrawing d;
    GyzHandle none = GyzGetXMLPropertySelected(d.h);
    ASSERT_NE(none, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GyzGlobalLock(none)), "<?xml version=\"1.0\"?>\r\n<GyzProperty>\r\n</GyzProperty>\r\n");
    GyzGlobalUnlock(none);
    GyzGlobalFree(none);
    EXPECT_EQ(GyzGetXMLPropertySelected(nullptr), nullptr);

    const int text = GyzSetText(d.h, "0123456789", 0, 0, 10, 10, 0, 0, 1, nullptr);
    ASSERT_GE(text, 0);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(GyzGetTextRepresentation(d.h, GyzGetDataPtr(d.h, text), buffer, 4), 10);
    EXPECT_STREQ(buffer, "012");
    // A double-byte character is never split.
    const int jp = GyzSetText(d.h, "a\x82\xa0\x82\xa2", 0, 0, 10, 10, 0, 0, 1, nullptr);
    char two[3];
    EXPECT_EQ(GyzGetTextRepresentation(d.h, GyzGetDataPtr(d.h, jp), two, 3), 5);
    EXPECT_STREQ(two, "a");

    d.doc().ChangeRecordFlagsAt(text, kFlagSelected, 1);
    GyzHandle one = GyzGetXMLPropertySelected(d.h);
    const std::string xml = static_cast<const char*>(GyzGlobalLock(one));
    EXPECT_NE(xml.find("\t<text>\r\n"), std::string::npos);
    EXPECT_NE(xml.find("\t\t<text>0123456789</text>\r\n"), std::string::npos);
    GyzGlobalUnlock(one);
    GyzGlobalFree(one);
}

}  // namespace
