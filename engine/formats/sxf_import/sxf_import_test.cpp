// SXF drawings into the engine: the feature readers on their own, and whole
// files written by the SXF layer's writer (or by hand) read through the
// import and through the document's open.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/block_table.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_dump.h"
#include "engine/document/record_test_support.h"
#include "engine/records/record_walk.h"
#include "engine/records/style_tables.h"
#include "engine/records/text_record_fields.h"
#include "engine/records/property_set.h"
#include "engine/formats/sxf/step_doc.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"

namespace {

namespace fs = std::filesystem;

// The literals in this source are UTF-8, while names and texts are handed to the SXF structures in
// CP932, so Japanese strings pass through here first.
std::string SxfImpSjis(const char* utf8) { return platform::utf8_to_cp932(utf8); }

// A conversion object over a fresh document, ready for the feature
// readers (tables as an import sets them up).
struct SxfImpReader {
    // Declared before the conversion object, which works on it: members are destroyed in reverse
    // order, so the document outlives its reader.
    std::unique_ptr<CTovwinDoc> doc = engine_test::NewDoc();
    std::unique_ptr<CStepDoc> s;
    SxfImpReader()
    {
        s = CStepDoc::ForDocument(doc.get(), "plan.sfc");
        s->AllocImportTables();
        s->InitPredefinedTables();
        // The readers write into this buffer. The driver allocates it in ReadAssemblies, which
        // these tests bypass, so it has to exist before the first DispatchFeature.
        s->m_ReadCells.Allocate(256);
        s->m_nNextHatchNumber = 1;
        s->m_nNextCompoundCurveNumber = 1;
    }
    // Fetched anew at each use, because a reader that needs more room may move the buffer.
    Cgyz* cells() { return s->m_ReadCells.data(); }
    // A composite-curve block "CORG:n" holding the cells.
    BlockDefinition* Curve(int number, const std::vector<Cgyz>& records, int shown = 1)
    {
        char name[32];
        std::snprintf(name, sizeof name, "CORG:%d", number);
        // The ten extra cells leave room for the end cell written below.
        BlockDefinition* def = s->AddBlockDefinition(name, static_cast<int>(records.size()) + 10);
        // The same kind value and curve flag that ReadCompositeCurves stores, so the fill readers
        // see the block as one of an import.
        StoreI32LE(def->header + block_def::kKind, 5);
        StoreI32LE(def->header + block_def::kCurveFlag, shown);
        std::memcpy(def->Records(), records.data(), records.size() * sizeof(Cgyz));
        def->SetUsed(static_cast<int>(records.size()));
        // The end cell stands behind the used cells and is not part of their number.
        def->Records()[records.size()].bytes[kCellType] = kPrimEnd;
        return def;
    }
    // A closed polyline of n points as curve cells.
    std::vector<Cgyz> Polyline(int n)
    {
        SxfPolyline p;
        for (int i = 0; i < n; ++i) {
            // Dividing by n - 1 brings the last point round to the first: n = 5 gives 0, 90, 180,
            // 270 and 360 degrees, a square with corners 10 from the origin.
            p.x.push_back(std::cos(i * 6.283185307179586 / (n - 1)) * 10);
            p.y.push_back(std::sin(i * 6.283185307179586 / (n - 1)) * 10);
        }
        p.number = n;
        const int k = s->ReadPolyline(p);
        // Copied out, because the next reader overwrites the shared buffer.
        return std::vector<Cgyz>(cells(), cells() + k);
    }
};

// ---- Geometry and texts ----

TEST(SxfImportFeatures, AClockwiseArcIsStoredReversed)
{
    SxfImpReader r;
    SxfArc a;
    // Direction 1 marks the arc from 0 to 90 as clockwise.
    a.direction = 1, a.start_angle = 0, a.end_angle = 90, a.radius = 5;
    ASSERT_EQ(2, r.s->DispatchFeature("ARC", a));
    EXPECT_EQ(kPrimArc, PrimType(r.cells()));
    // The start at offset 88 and the end at 96 have changed places, so the stored arc runs from 90
    // to 0; bit 0x10 of byte 1 records the reversal.
    EXPECT_EQ(90.0, CellF64(r.cells(), 88));
    EXPECT_EQ(0.0, CellF64(r.cells(), 96));
    EXPECT_EQ(5.0, CellF64(r.cells(), 80));
    EXPECT_TRUE(CellU8(r.cells(), 1) & 0x10);
    // With direction 0 the same angles are stored in the given order and the bit stays clear.
    a.direction = 0;
    ASSERT_EQ(2, r.s->DispatchFeature("ARC", a));
    EXPECT_EQ(0.0, CellF64(r.cells(), 88));
    EXPECT_FALSE(CellU8(r.cells(), 1) & 0x10);
}

TEST(SxfImportFeatures, PolylinesAndSplinesMakeTheirCells)
{
    SxfImpReader r;
    SxfPolyline p;
    p.x = {0, 10, 10, 0}, p.y = {0, 0, 10, 10}, p.number = 4;
    // Four points make four cells: the polyline's header and one line for each of the three
    // segments.
    ASSERT_EQ(4, r.s->DispatchFeature("POLYLINE", p));
    EXPECT_EQ(kPrimPolyline, PrimType(r.cells()));
    EXPECT_EQ(4, PrimCellCount(r.cells()));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(kPrimLine, PrimType(r.cells() + i));
        EXPECT_EQ(8, CellU8(r.cells() + i, 1));
        // Segment i runs from point i - 1 to point i; the start's x is at offset 16 and the end's
        // y at 40.
        EXPECT_EQ(p.x[i - 1], CellF64(r.cells() + i, 16));
        EXPECT_EQ(p.y[i], CellF64(r.cells() + i, 40));
    }
    // Seven control points: two spans; six: only the complete one.
    struct Case {
        int points, count;
    } cases[] = {{7, 5}, {6, 3}, {4, 3}, {10, 7}};
    // A span takes four points and shares its last with the next, so 7 points make two spans and
    // 10 make three. Each span takes two cells after the header: 1 + 2 x 2 = 5 and 1 + 2 x 3 = 7.
    // Six points complete one span and give 3 cells.
    for (const Case& c : cases) {
        SxfSpline sp;
        // With x equal to the index, a span's end point tells which control point it came from.
        for (int i = 0; i < c.points; ++i) sp.x.push_back(i), sp.y.push_back(i * i);
        sp.number = c.points;
        sp.open_close = 0;
        ASSERT_EQ(c.count, r.s->DispatchFeature("SPLINE", sp)) << c.points;
        EXPECT_EQ(c.count, PrimCellCount(r.cells()));
        EXPECT_EQ(4, CellU8(r.cells(), 16));
        EXPECT_EQ(1, CellU8(r.cells(), 17));
        EXPECT_EQ(engineSettings.m_nDivision, CellU8(r.cells(), 19));
        const Cgyz* last = r.cells() + c.count - 1;
        // For 7 points the count is 5, so the last span must end at x = 3 x 2 = 6; for 6 points it
        // ends at 3 and the two points left over are not used.
        EXPECT_EQ(3 * ((c.count - 1) / 2), CellF64(last, 32)) << c.points;
    }
}

TEST(SxfImportFeatures, MarkerCodesGivePointTypes)
{
    SxfImpReader r;
    // Position i answers codes[i]: code 1 gives type 8, code 2 type 4 and so on up to code 7.
    // Zero, the codes above 7 and a negative one all give type 0 and still make a record.
    const int expected[] = {0, 8, 4, 1, 2, 5, 9, 3, 0, 0, 0};
    const int codes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1};
    for (int i = 0; i < 11; ++i) {
        SxfPointMarker m;
        m.marker_code = codes[i];
        m.rotate_angle = 30, m.scale = 2;
        ASSERT_EQ(1, r.s->DispatchFeature("POINT_MARKER", m));
        EXPECT_EQ(expected[i], CellU8(r.cells(), 32)) << codes[i];
        // Angle and scale are carried over unchanged, also for codes that have no type of their
        // own.
        EXPECT_EQ(30.0, CellF64(r.cells(), 40));
        EXPECT_EQ(2.0, CellF64(r.cells(), 56));
    }
}

TEST(SxfImportFeatures, TextWidthsFollowBothRules)
{
    SxfImpReader r;
    SxfText t;
    // The width of 40 is that of the whole text. Four characters have three gaps of 2 between
    // them, which leaves (40 - 6) / 4 = 8.5 for each.
    t.width = 40, t.spc = 2, t.height = 5, t.b_pnt = 1;
    const std::string four = SxfImpSjis("平面図面");
    SetSxfName(t.str, four);
    // With double-byte characters alone both rules must agree on the width; what differs is the
    // flag 0x10, which records the rule used.
    for (int half : {0, 1}) {
        r.s->m_bANKHalfWidth = half;
        ASSERT_GE(r.s->DispatchFeature("TEXT", t), 4);
        EXPECT_DOUBLE_EQ(8.5, CellF64(r.cells(), text_record::kWidth)) << half;
        EXPECT_DOUBLE_EQ(5.0, CellF64(r.cells(), text_record::kHeight));
        EXPECT_TRUE(CellU8(r.cells(), text_record::kTextFlag) & 0x20);
        EXPECT_EQ(half ? 0x10 : 0, CellU8(r.cells(), text_record::kTextFlag) & 0x10);
    }
    // "ab" and two double-byte characters: (40 - 3 x 2) / 4 = 8.5 against
    // 2 (40 - g) / (2 + 4) with g = (2 + 2 x 1) x 2 / 2 = 4 (the last
    // character is double-byte: its kind loses one gap).
    SetSxfName(t.str, "ab" + SxfImpSjis("図面"));
    r.s->m_bANKHalfWidth = 0;
    r.s->DispatchFeature("TEXT", t);
    EXPECT_DOUBLE_EQ(8.5, CellF64(r.cells(), text_record::kWidth));
    r.s->m_bANKHalfWidth = 1;
    r.s->DispatchFeature("TEXT", t);
    // That is 2 x 36 / 6 = 12 for a double-byte character, against 8.5 when all four characters
    // share the width equally.
    EXPECT_DOUBLE_EQ(2 * (40.0 - 4.0) / 6.0, CellF64(r.cells(), text_record::kWidth));
    // An empty text gives nothing.
    SetSxfName(t.str, "");
    // Zero cells tell the caller that there is nothing to append.
    EXPECT_EQ(0, r.s->DispatchFeature("TEXT", t));
}

TEST(SxfImportFeatures, VerticalTextsTurnAndAlign)
{
    SxfImpReader r;
    SxfText t;
    SetSxfName(t.str, SxfImpSjis("縦書"));
    // Direction 2 is vertical writing. Height and width differ here, so that an exchange of the
    // two shows in the record.
    t.direct = 2, t.b_pnt = 1, t.angle = 30, t.height = 12, t.spc = 2, t.width = 5;
    ASSERT_GE(r.s->DispatchFeature("TEXT", t), 4);
    EXPECT_EQ(2, CellU16(r.cells(), text_record::kGenten));
    // The writing direction is turned back by 90 degrees: 30 - 90 = -60, stored as 300.
    EXPECT_DOUBLE_EQ(300.0, CellF64(r.cells(), text_record::kAngle));
    // The record's height is the feature's width of 5, not its height of 12.
    EXPECT_DOUBLE_EQ(5.0, CellF64(r.cells(), text_record::kHeight));
    // Base-point codes of both tables, and one outside them.
    const int horizontal[] = {0, 0, 1, 2, 4, 5, 6, 8, 9, 10, 0, 0};
    // The same code lands elsewhere when the text is vertical: code 3 gives 2 in horizontal and 10
    // in vertical writing. Code 7 gives 0 here as a proper entry, while 0, 10 and 11 give 0
    // because they are outside the table.
    const int vertical[] = {0, 2, 6, 10, 1, 5, 9, 0, 4, 8, 0, 0};
    for (int code = 0; code <= 11; ++code) {
        t.b_pnt = code;
        t.direct = 1;
        r.s->DispatchFeature("TEXT", t);
        EXPECT_EQ(horizontal[code], CellU16(r.cells(), text_record::kGenten)) << code;
        t.direct = 2;
        r.s->DispatchFeature("TEXT", t);
        EXPECT_EQ(vertical[code], CellU16(r.cells(), text_record::kGenten)) << code;
    }
}

TEST(SxfImportFeatures, AMissingFontUnderReplaceZeroCarriesTheVectorFont)
{
    SxfImpReader r;
    SxfFontCode& f = r.s->m_Fonts[1];
    std::strcpy(f.name, kVectorFontName);
    // The entry is marked as not found but still carries a name, and that name is what the text
    // record has to take over.
    f.found = 0;
    SxfText t;
    // Font codes index the font table directly, so code 1 reaches the entry prepared above.
    t.font = 1;
    SetSxfName(t.str, "A");
    ASSERT_GE(r.s->DispatchFeature("TEXT", t), 4);
    EXPECT_EQ(kVectorFontName, std::string(FixedText(CellBytes(r.cells()) + text_record::kFontName, 32)));
}

// ---- Dimensions and leaders ----

SxfLinearDim SxfImpLinear()
{
    // A horizontal dimension line from (0, 10) to (100, 10) that several tests start from and then
    // change.
    SxfLinearDim d;
    d.sun_x1 = 0, d.sun_y1 = 10, d.sun_x2 = 100, d.sun_y2 = 10;
    // The values run code, second code, x, y and size. The two ends differ in all of them but y,
    // so an exchange can be seen in each field.
    d.arr1 = {1, 1, 0, 10, 2};
    d.arr2 = {3, 2, 100, 10, 3};
    d.text.flg = 1;
    SetSxfName(d.text.str, "100");
    return d;
}

TEST(SxfImportDimensions, ArrowsGivenFromEndToStartAreExchanged)
{
    SxfImpReader r;
    SxfLinearDim d = SxfImpLinear();
    // Now the first arrow stands at x = 100 and the second at x = 0, against the direction of the
    // dimension line.
    std::swap(d.arr1, d.arr2);
    const int n = r.s->DispatchFeature("LINEAR_DIMENSION", d);
    ASSERT_GT(n, 6);
    const Cgyz* h = r.cells();
    EXPECT_EQ(kPrimDimension, PrimType(h));
    // The header's cell count must cover the whole result, since walks over the records step by
    // it.
    EXPECT_EQ(n, PrimCellCount(h));
    EXPECT_EQ(1, CellU8(h, 18) & 1);
    // Codes, points and sizes change places; each flag stays with its end
    // and turns from 2 into 1 (first) and from 1 into 2 (second).
    EXPECT_EQ(6, CellU8(h, 19));  // code 1 now first
    EXPECT_EQ(1, CellU8(h, 20));
    EXPECT_EQ(2, CellU8(h, 21));  // code 3
    EXPECT_EQ(2, CellU8(h, 22));
    // The points follow the dimension line again: x = 0 first and x = 100 second.
    EXPECT_EQ(0.0, CellF64(h, 80));
    EXPECT_EQ(100.0, CellF64(h, 96));
    EXPECT_EQ(kKindDimArrowD, PrimType(h + n - 1));
    EXPECT_EQ(kKindDimArrow, PrimType(h + 4));
    // The sizes went along with the arrows: 2 belongs to the one at x = 0 and 3 to the one at x =
    // 100.
    EXPECT_EQ(2.0, CellF64(h + 4, 16));
    EXPECT_EQ(3.0, CellF64(h + 4, 32));
    EXPECT_EQ(kPrimNumText, PrimType(h + 5));
    // The text "100" was recognised as a number, so the record holds its value beside the
    // characters.
    EXPECT_EQ(100.0, CellF64(h + 5, text_record::kNumber));
}

TEST(SxfImportDimensions, NoExtensionLinesAndNoArrowFlagsKeepTheLine)
{
    SxfImpReader r;
    SxfLinearDim d = SxfImpLinear();
    // With the second codes at 0 the arrow positions of 5 and 95 must not shorten the line: its
    // ends stay at 0 and 100 and the distances at offsets 112 and 120 stay 0.
    d.arr1.code2 = d.arr2.code2 = 0;
    d.arr1.x = 5, d.arr2.x = 95;
    const int n = r.s->DispatchFeature("LINEAR_DIMENSION", d);
    ASSERT_GT(n, 0);
    const Cgyz* h = r.cells();
    // Written as separate bits, so that a failure shows which of the four is missing or extra.
    EXPECT_EQ(0x20 | 0x80 | 0x08 | 0x10, CellU8(h, 17));
    EXPECT_EQ(0.0, CellF64(h, 80));
    EXPECT_EQ(100.0, CellF64(h, 96));
    EXPECT_EQ(0.0, CellF64(h, 112));
    EXPECT_EQ(0.0, CellF64(h, 120));
    EXPECT_EQ(0, CellU8(h, 18));
}

TEST(SxfImportDimensions, ExtensionLineCells)
{
    SxfImpReader r;
    // m is the measured point, a and b are the ends of the extension line and p is the point on
    // the dimension line. In the first row the line starts 1 from m, so the gap is 1, and it ends
    // at 10 where p is at 12, so it reaches 2 short: -2.
    struct Case {
        const char* what;
        double m[2], a[2], b[2], p[2];
        double x, y, gap, over;
        int reversed;
    } cases[] = {
        {"beyond its end", {0, 0}, {0, 1}, {0, 10}, {0, 12}, 0, 0, 1, -2, 0},
        {"given end first", {0, 0}, {0, 10}, {0, 1}, {0, 12}, 0, 0, 1, -2, 0},
        {"measured point on the line", {0, 0}, {0, 1}, {0, 10}, {0, 0}, 0, 10, 0, -1, 1},
        {"no length", {0, 0}, {3, 3}, {3, 3}, {5, 6}, 5, 6, 0, 0, 0},
        {"ends on the dimension point", {0, 0}, {0, 1}, {0, 12}, {0, 12}, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Cgyz cell[1] = {};
        // Works on a single cleared cell, so each row is checked without the rest of a dimension.
        r.s->FillExtensionLine(cell, c.m[0], c.m[1], c.a[0], c.a[1], c.b[0], c.b[1], c.p[0], c.p[1]);
        EXPECT_EQ(kKindDimExt, PrimType(cell)) << c.what;
        EXPECT_DOUBLE_EQ(c.x, CellF64(cell, 16)) << c.what;
        EXPECT_DOUBLE_EQ(c.y, CellF64(cell, 24)) << c.what;
        EXPECT_DOUBLE_EQ(c.gap, CellF64(cell, 32)) << c.what;
        EXPECT_DOUBLE_EQ(c.over, CellF64(cell, 40)) << c.what;
        // Set in the one row where m and p coincide. The position is then the far end (0, 10), and
        // the end at 1 lies 1 short of p at 0, which gives -1.
        EXPECT_EQ(c.reversed, CellU8(cell, 15)) << c.what;
    }
}

TEST(SxfImportDimensions, AngularDimensionsMeasureAlongTheirArc)
{
    SxfImpReader r;
    SxfArcDim d;
    d.sun_radius = 10, d.sun_angle0 = 0, d.sun_angle1 = 90;
    // Second codes of 0 leave the arrow positions out of account, so the arc keeps its full
    // extent.
    d.arr1 = {1, 0, 0, 0, 2}, d.arr2 = {1, 0, 0, 0, 2};
    d.text.flg = 1;
    SetSxfName(d.text.str, "90");
    int n = r.s->DispatchFeature("ANGULAR_DIMENSION", d);
    ASSERT_GT(n, 8);
    const Cgyz* h = r.cells();
    EXPECT_EQ(3, CellU8(h, 16));
    EXPECT_EQ(kKindDimArc, PrimType(h + 2));
    // The ends of the arc at radius 10: x of the first at 0 degrees is 10 and y of the second at
    // 90 degrees is 10. Cosine and sine are not exact, hence the tolerance.
    EXPECT_NEAR(10.0, CellF64(h, 80), 1e-12);
    EXPECT_NEAR(10.0, CellF64(h, 104), 1e-12);
    EXPECT_EQ(0.0, CellF64(h, 112));
    EXPECT_EQ(0.0, CellF64(h, 120));
    // The extent of the arc in degrees, from 0 to 90.
    EXPECT_NEAR(90.0, CellF64(h, 176), 1e-9);
    // An arrow at 10 degrees: the dimension line starts 10 degrees of arc
    // before it.
    const double rad = 10 * 3.14159265358979323846 / 180;
    // The second code of 1 makes this arrow's position count, unlike in the first half of the
    // test.
    d.arr1 = {1, 1, 10 * std::cos(rad), 10 * std::sin(rad), 2};
    n = r.s->DispatchFeature("ANGULAR_DIMENSION", d);
    ASSERT_GT(n, 8);
    // Offset 112 holds a length along the arc, not an angle: 10 degrees at radius 10 are 10 x pi /
    // 18, about 1.745. The angle itself is at 168.
    EXPECT_NEAR(10.0 / 180 * 10 * 3.14159265358979323846, CellF64(r.cells(), 112), 1e-9);
    EXPECT_NEAR(10.0, CellF64(r.cells(), 168), 1e-9);
    EXPECT_EQ(kKindDimArrowD, PrimType(r.cells() + n - 1));
}

TEST(SxfImportDimensions, ArrowSizesFollowTheArrowType)
{
    // The base factor is 2.5. Types 4 and 5 have a second size three times as large, 7.5, and
    // types 11 and 12 take both sizes times the square root of 2, about 3.54.
    struct Case {
        int type;
        double first, second;
    } cases[] = {{5, 2.5, 7.5}, {4, 2.5, 7.5}, {11, 2.5 * std::sqrt(2.0), 2.5 * std::sqrt(2.0)},
                 {12, 2.5 * std::sqrt(2.0), 2.5 * std::sqrt(2.0)}, {0, 2.5, 2.5}, {9, 2.5, 2.5}};
    for (const Case& c : cases) {
        // Both sizes start at 1, so the results are the factors themselves.
        double a = 1, b = 1;
        CStepDoc::ScaleArrowSizes(1.0, c.type, &a, &b);
        EXPECT_DOUBLE_EQ(c.first, a) << c.type;
        EXPECT_DOUBLE_EQ(c.second, b) << c.type;
    }
    double a = 1, b = 1;
    // The sizes are divided by the scale: 2.5 / 0.01 = 250.
    CStepDoc::ScaleArrowSizes(0.01, 5, &a, &b);
    EXPECT_DOUBLE_EQ(250.0, a);
}

TEST(SxfImportDimensions, ALabelNeedsTwoVertices)
{
    SxfImpReader r;
    SxfLeader l;
    // One vertex gives no line to draw, so the result is 0 cells instead of a leader record.
    l.vertex_x = {0}, l.vertex_y = {0}, l.vertex_number = 1;
    EXPECT_EQ(0, r.s->DispatchFeature("LABEL", l));
    l.vertex_x = {0, 10, 20}, l.vertex_y = {0, 10, 10}, l.vertex_number = 3;
    // Arrow code 11 becomes the engine's type 5, the value checked at byte 19 below.
    l.arr_code = 11, l.arr_r = 1.5;
    l.text.flg = 1;
    SetSxfName(l.text.str, "A");
    const int n = r.s->DispatchFeature("LABEL", l);
    ASSERT_GT(n, 3);
    EXPECT_EQ(kPrimLeader, PrimType(r.cells()));
    EXPECT_EQ(5, CellU8(r.cells(), 19));
    EXPECT_EQ(128, CellU8(r.cells(), 17));
    // The one size of the feature fills all four size fields.
    for (int off : {32, 40, 48, 56}) EXPECT_EQ(1.5, CellF64(r.cells(), off));
    // The same leader goes through the second feature kind; the flag, centre and radius make it a
    // balloon, which byte 16 shows as 3.
    l.balloon = true;
    l.center_x = 30, l.center_y = 10, l.radius = 4;
    ASSERT_GT(r.s->DispatchFeature("BALLOON", l), 3);
    EXPECT_EQ(3, CellU8(r.cells(), 16));
}

// A block holding one dimension, referenced by the path of x scales.
TEST(SxfImportDimensions, BlockArrowsTakeTheScaleOfTheirReferences)
{
    SxfImpReader r;
    SxfLinearDim d = SxfImpLinear();
    const int n = r.s->DispatchFeature("LINEAR_DIMENSION", d);
    // Kept as a copy, because it is placed into several blocks after the buffer has been handed
    // out again.
    std::vector<Cgyz> dim(r.cells(), r.cells() + n);
    auto blockWith = [&](const char* name, const std::vector<Cgyz>& cells) {
        BlockDefinition* b = r.s->AddBlockDefinition(name, static_cast<int>(cells.size()) + 4);
        std::memcpy(b->Records(), cells.data(), cells.size() * sizeof(Cgyz));
        b->SetUsed(static_cast<int>(cells.size()));
        b->Records()[cells.size()].bytes[kCellType] = kPrimEnd;
    };
    // A block reference takes two cells, the header and its continuation. The name at offset 32
    // ties it to a block and the x scale is at 104.
    auto reference = [&](const char* name, double sx) {
        std::vector<Cgyz> ref(2);
        SetCellU8(&ref[0], kCellType, kPrimBlock);
        PrimSetCellCount(&ref[0], 2);
        SetCellU8(&ref[1], kCellType, kKindContinue);
        SetFixedText(CellBytes(&ref[0]) + 32, 32, name);
        SetCellF64(&ref[0], 104, sx);
        return ref;
    };
    // The order fixes the indices used below: inner is 0, outer 1, unused 2 and self 3.
    blockWith("inner", dim);
    blockWith("outer", reference("inner", 3));
    blockWith("unused", dim);
    std::vector<Cgyz> selfRef = reference("self", 1);
    // The self reference comes first, so the dimension in this block begins at cell 2.
    selfRef.insert(selfRef.end(), dim.begin(), dim.end());
    blockWith("self", selfRef);
    // The drawing places outer at 2 and outer places inner at 3, so the dimension in inner appears
    // enlarged 2 x 3 = 6 times.
    std::vector<Cgyz> top = reference("outer", 2);
    std::vector<Cgyz> loop = reference("self", 1);
    // Only the reference to outer is in the drawing at first; the one to self follows after the
    // first checks.
    r.doc->AppendRecords(2, top.data());
    r.doc->m_dScale = 1.0;
    r.s->ScaleDocumentArrowSizes(r.doc.get(), 1.0);
    // Cell 4 of the dimension is the arrow cell, and offset 16 holds its first size.
    auto firstArrow = [&](int b) { return CellF64(r.doc->m_Blocks[b].Records() + 4, 16); };
    // Arrow 1: type 6, size 2; converted with k x 6.
    EXPECT_DOUBLE_EQ(2.0 / 6.0 * 2.5, firstArrow(0));
    // Nothing refers to this block, so there is no scale to convert with and the size stays 2.
    EXPECT_DOUBLE_EQ(2.0, firstArrow(2));
    // A block that refers only to itself: nothing refers to it from the
    // drawing, and the search ends.
    EXPECT_DOUBLE_EQ(2.0, CellF64(r.doc->m_Blocks[3].Records() + 2 + 4, 16));
    // Now the drawing refers to self at scale 1. The block's reference to itself must not keep the
    // search going, and the size becomes 2 x 2.5 = 5.
    r.doc->AppendRecords(2, loop.data());
    r.s->ScaleBlockArrowSizes(r.doc.get(), r.doc->m_Blocks[3], 1.0);
    EXPECT_DOUBLE_EQ(2.0 * 2.5, CellF64(r.doc->m_Blocks[3].Records() + 2 + 4, 16));
}

// ---- Fills ----

TEST(SxfImportFills, AColourFillOfAPolylineCurve)
{
    SxfImpReader r;
    // Five points, the last on the first, make a closed curve of five cells.
    r.Curve(1, r.Polyline(5));
    SxfFillColour f;
    // out_id is the number of the curve that bounds the fill, here the block "CORG:1".
    f.color = 2, f.out_id = 1;
    const int n = r.s->DispatchFeature("FILL_AREA_STYLE_COLOUR", f);
    ASSERT_GT(n, 6);
    const Cgyz* h = r.cells();
    EXPECT_EQ(kPrimExtPoly, PrimType(h));
    // The header and the five cells of the curve; the property record follows at index 6 and is
    // not counted.
    EXPECT_EQ(6, PrimCellCount(h));
    // The fill takes the feature's colour (red); the outline the curve's.
    EXPECT_EQ(2, PrimGetFillColor(h));
    EXPECT_EQ(1, PrimGetColor(h));
    // The header's compound-curve number is the one taken from the counter, which stood at 1.
    EXPECT_EQ(1, CellU16(h, 32));
    EXPECT_EQ(kPrimObjProperty, PrimType(h + 6));
    CPropertySet set;
    ASSERT_EQ(1, ReadObjPropertyRecord(h + 6, set));
    // A fixed part of 176 bytes and 64 for each of the five curve cells, 496 in all.
    EXPECT_EQ(176 + 5 * 64, set.m_nLength);
    // A number was used up, so the next fill gets 2.
    EXPECT_EQ(2, r.s->m_nNextCompoundCurveNumber);
}

TEST(SxfImportFills, HiddenCurvesAndHatchNumbers)
{
    SxfImpReader r;
    // The first curve is hidden and the second shown, so both states of the header flag are
    // checked.
    r.Curve(1, r.Polyline(5), 0);
    r.Curve(2, r.Polyline(4));
    SxfFillHatching f;
    // Two line families, of which the first is given a spacing and the second an angle, so each
    // value can be traced to its own cell.
    f.out_id = 1, f.hatch_number = 2;
    f.hatch_spacing[0] = 3, f.hatch_angle[1] = 45;
    const int n = r.s->DispatchFeature("FILL_AREA_STYLE_HATCHING", f);
    ASSERT_GT(n, 6);
    const Cgyz* h = r.cells();
    EXPECT_EQ(3, CellU8(h + 1, 17));
    // Bit 0x02 of the header marks the boundary as hidden; for the visible curve at the end of the
    // test it has to be clear.
    EXPECT_TRUE(CellU8(h, 17) & 0x02);
    const Cgyz* hatch = h + 6;
    ASSERT_EQ(kPrimHatch, PrimType(hatch));
    // The hatch has a header and one cell for each of the two line families.
    EXPECT_EQ(3, PrimCellCount(hatch));
    // The fill and its hatch are tied by sharing one number, which stands at offset 28 in the fill
    // and at 18 in the hatch.
    EXPECT_EQ(CellU16(h, 28), CellU16(hatch, 18));
    EXPECT_EQ(3.0, CellF64(hatch + 1, 32));
    EXPECT_EQ(45.0, CellF64(hatch + 2, 40));
    const int first = CellU16(h, 28);
    f.out_id = 2;
    ASSERT_GT(r.s->DispatchFeature("FILL_AREA_STYLE_HATCHING", f), 0);
    // The second fill must not share the first one's number, or its boundary would be tied to the
    // wrong hatch.
    EXPECT_EQ(first + 1, CellU16(r.cells(), 28));
    EXPECT_FALSE(CellU8(r.cells(), 17) & 0x02);
}

TEST(SxfImportFills, ATileNameRunsOnIntoAContinuationCell)
{
    SxfImpReader r;
    r.Curve(1, r.Polyline(5));
    SxfFillTiles f;
    f.out_id = 1;
    // Exactly as long as the text part of one cell, so the twelve characters added below start a
    // new cell.
    const std::string name(48, 'a');
    SetSxfName(f.name, name + "bbbbbbbbbbbb");
    ASSERT_GT(r.s->DispatchFeature("FILL_AREA_STYLE_TILES", f), 0);
    const Cgyz* hatch = r.cells() + 6;
    ASSERT_EQ(kPrimHatch, PrimType(hatch));
    EXPECT_EQ(1, CellU8(hatch, 16));
    // The two cells that carry the name are the last of the five.
    EXPECT_EQ(5, PrimCellCount(hatch));
    EXPECT_EQ(78, PrimType(hatch + 3));
    // The first part fills its 48 bytes without a terminator, so the length is given; the rest in
    // the next cell ends with one.
    EXPECT_EQ(name, std::string(reinterpret_cast<const char*>(CellBytes(hatch + 3) + 16), 48));
    EXPECT_EQ(kKindContinue, PrimType(hatch + 4));
    EXPECT_EQ("bbbbbbbbbbbb", std::string(reinterpret_cast<const char*>(CellBytes(hatch + 4) + 16)));
}

TEST(SxfImportFills, CurvesWithoutLoopsOrTooLongForTheProperty)
{
    SxfImpReader r;
    Cgyz line[1] = {};
    // A single straight line encloses nothing, so a fill bounded by it is left out.
    r.doc->MakeLine(line, 0, 0, 10, 0, 0, 0);
    r.Curve(1, {line[0]});
    SxfFillColour f;
    f.out_id = 1;
    EXPECT_EQ(0, r.s->DispatchFeature("FILL_AREA_STYLE_COLOUR", f));
    // No curve has the number 9, and a fill that refers to it also gives 0 cells.
    f.out_id = 9;
    EXPECT_EQ(0, r.s->DispatchFeature("FILL_AREA_STYLE_COLOUR", f));
    // 1,100 cells: 176 + 1,100 x 64 bytes do not fit the length word.
    r.Curve(2, r.Polyline(1100));
    f.out_id = 2;
    const int n = r.s->DispatchFeature("FILL_AREA_STYLE_COLOUR", f);
    // That would be 70,576 bytes, where 16 bits hold 65,535 at most. The fill is still made from
    // its header and 1,100 curve cells, but without a property record.
    EXPECT_EQ(1101, n);
    // The number 0 says that no compound curve belongs to the fill, and the counter has not moved.
    EXPECT_EQ(0, CellU16(r.cells(), 32));
    EXPECT_EQ(1, r.s->m_nNextCompoundCurveNumber);
}

// ---- Whole files ----

// An SXF file made by the layer's writer: one layer, the colour red, the
// line type continuous, one width and one font, then what the test adds.
struct SxfImpFile {
    SxfFile w;
    std::string path;
    explicit SxfImpFile(const std::string& name, int mode = kSxfFeatureMode) : path(::testing::TempDir() + "/" + name)
    {
        // Expectations in the constructor and helpers make a drawing that could not be written
        // show up here, not as a puzzling failure of the import.
        EXPECT_EQ(0, w.OpenWrite(path, mode, 1e-5, 1e-11, 2, "", "", "GYZCAD9"));
        SxfTableEntry e;
        SetSxfName(e.layer.name, "L1");
        // The tables come before all features, since features name layer, colour, line type, width
        // and font by code.
        w.WriteTable(kSxfLayer, e);
        SetSxfName(e.predefinedColour.name, "red");
        w.WriteTable(kSxfPredefinedColour, e);
        SetSxfName(e.predefinedLineType.name, "continuous");
        w.WriteTable(kSxfPredefinedLineType, e);
        e.width.width = 0.25;
        w.WriteTable(kSxfLineWidth, e);
        SetSxfName(e.font.name, "Arial");
        w.WriteTable(kSxfTextFont, e);
    }
    // The writer finds the record format by the feature's own kind, so one helper serves all
    // feature types.
    void Add(SxfFeature& f) { EXPECT_GT(w.WriteNextFeature(f.Kind(), f), 0) << f.Kind(); }
    // Begins a composite figure; what is added afterwards belongs to it until the next figure or
    // sheet begins.
    void Figure(const char* name, int flag)
    {
        SxfFigureDefinition fig;
        SetSxfName(fig.name, name);
        fig.flag = flag;
        EXPECT_GT(w.WriteAssemblyName(kSxfCompositeFigure, fig), 0);
    }
    // The default is 420 by 297 landscape. The sheet is written after the figures, as its
    // placements refer to them by name.
    void Sheet(int type = 3, int orient = 1)
    {
        SxfSheet s;
        SetSxfName(s.name, "PLAN");
        s.type = type, s.orient = orient;
        EXPECT_GT(w.WriteAssemblyName(kSxfSheet, s), 0);
    }
    // Has to be called before the file is read back, so that the drawing is complete on disk.
    void Close() { EXPECT_EQ(0, w.Close()); }
};

// A line from (x, 0) to (x + 10, 5); different x values keep several lines of one test apart. The
// codes refer to the tables the writer helper sets up.
SxfLine SxfImpLine(double x)
{
    SxfLine l;
    l.layer = 1, l.color = 2, l.type = 1, l.line_width = 3;
    l.start_x = x, l.end_x = x + 10, l.end_y = 5;
    return l;
}

// Places a figure at (x, 0) with one ratio for both axes and without rotation.
SxfFigurePlacement SxfImpPlace(const char* name, double x, double ratio)
{
    SxfFigurePlacement p;
    p.layer = 1;
    SetSxfName(p.name, name);
    p.x = x, p.y = 0, p.ratio_x = p.ratio_y = ratio;
    return p;
}

// Reads the file as the driver does and checks the result against ret. The conversion object is
// returned so that a test can look at the figure list and folder afterwards.
std::unique_ptr<CStepDoc> SxfImpRead(CTovwinDoc* doc, const std::string& path, int figureConv = 1, int ret = 1)
{
    auto s = CStepDoc::ForDocument(doc, path.c_str());
    s->m_nFigureConv = figureConv;
    EXPECT_EQ(ret, s->ReadSxf(path.c_str())) << doc->m_nLastError;
    return s;
}

int SxfImpCountType(const CTovwinDoc& doc, uint8_t type)
{
    int n = 0;
    const Cgyz* c = doc.Records();
    // IntoAll steps into packages and other nested records, so a line inside a group is counted as
    // well.
    for (int i = 0; i < doc.m_nUsedCells; i = PrimNextIndex(c, i, PrimStep::IntoAll))
        if (PrimType(c + i) == type) ++n;
    return n;
}

TEST(SxfImportFiles, ASheetAloneGivesItsRecordsAndPaper)
{
    SxfImpFile f("sxf_imp_sheet.sfc");
    // Type 2 with orientation 0, so the test covers both the size table and the exchange of its
    // sides.
    f.Sheet(2, 0);
    SxfLine l = SxfImpLine(0);
    f.Add(l);
    f.Close();
    auto doc = engine_test::NewDoc();
    auto s = SxfImpRead(doc.get(), f.path);
    EXPECT_EQ(1, SxfImpCountType(*doc, kPrimLine));
    EXPECT_EQ(2, PrimGetColor(doc->Records()));
    EXPECT_EQ(3, doc->m_nPaperType);
    // Type 2 is 594 by 420 in the table and upright it becomes 420 by 594; at scale 1 the top edge
    // is then at 594.
    EXPECT_EQ(420.0, doc->m_dPaperWidth);
    EXPECT_EQ(594.0, doc->m_dPaperHeight);
    EXPECT_EQ(1, doc->m_nPaperDir);
    EXPECT_EQ(1.0, doc->m_dScale);
    EXPECT_EQ(594.0, doc->m_dPaperTop);
    EXPECT_EQ("PLAN", doc->GetTitle());
    // Without partial drawings no folder for their documents is made.
    EXPECT_TRUE(s->m_strOutputFolder.empty());
    EXPECT_EQ(0, doc->m_nBlocks);

    SxfSheet free;
    // A free size at the same orientation 0, to show that its sides are not exchanged.
    free.type = 9, free.orient = 0, free.x = 1000, free.y = 700;
    s->ApplySheet(free);
    EXPECT_EQ(0, doc->m_nPaperType);
    EXPECT_EQ(1000.0, doc->m_dPaperWidth);
    EXPECT_EQ(700.0, doc->m_dPaperHeight);
}

TEST(SxfImportFiles, ARefusedFileChangesNothing)
{
    const std::string path = ::testing::TempDir() + "/sxf_imp_bad.sfc";
    // The text starts like an exchange file but holds nothing that can be read as one, so the
    // refusal comes from the open itself.
    std::ofstream(path) << "ISO-10303-21;\nHEADER;\nnot sxf at all\n";
    auto doc = engine_test::NewDoc();
    const std::string before = record_dump(*doc);
    uint8_t colour[64];
    // The dump is compared for the records and this entry for the colour table, which an accepted
    // file would have set up.
    std::memcpy(colour, doc->ColorEntry(3), 64);
    SxfImpRead(doc.get(), path, 1, 0);
    // The code of a failed open, stored by the prescan before the document is touched.
    EXPECT_EQ(0x10008, doc->m_nLastError);
    EXPECT_EQ(before, record_dump(*doc));
    EXPECT_EQ(0, std::memcmp(colour, doc->ColorEntry(3), 64));
}

TEST(SxfImportFiles, AFeatureTheLayerCannotReadIsSkipped)
{
    const std::string path = ::testing::TempDir() + "/sxf_imp_skip.sfc";
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/engine/formats/sxf_import/testdata/bad_feature.sfc");
    ASSERT_TRUE(in.good());
    std::ofstream(path) << in.rdbuf();
    auto doc = engine_test::NewDoc();
    SxfImpRead(doc.get(), path);
    // The lines that can be read survive the feature that cannot.
    EXPECT_EQ(2, SxfImpCountType(*doc, kPrimLine));
    // What it held is missing: the drawing opens with the damaged notice.
    EXPECT_EQ(doc->m_nOpenNotice & kOpenNoticeDamaged, kOpenNoticeDamaged);
}

// An instance that refers to itself (a curve trimmed from itself): the
// feature it belongs to cannot be read, the others are, and the drawing
// opens with the damaged notice.
TEST(SxfImportFiles, AFeatureReferringToItselfIsLeftOutWithTheNotice)
{
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/engine/formats/sxf_import/testdata/cyclic_figures.p21");
    ASSERT_TRUE(in.good());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string line = "#100=TRIMMED_CURVE(' ',#90,";
    const std::size_t at = text.find(line);
    // If the sample file changes, the test stops here rather than passing on an unaltered text.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, line.size(), "#100=TRIMMED_CURVE(' ',#100,");
    // Without the placement that closes the circle of figures.
    const std::string members = "BINNER',(#130,#190,#210,#421)";
    const std::size_t m = text.find(members);
    ASSERT_NE(m, std::string::npos);
    // With the circle of figures gone, the notice checked below can come only from the curve that
    // refers to itself.
    text.replace(m, members.size(), "BINNER',(#130,#190,#210)");
    const std::string path = ::testing::TempDir() + "/sxf_imp_itself.p21";
    std::ofstream(path) << text;
    auto doc = engine_test::NewDoc();
    // Cleared first, so the bit checked after the import was set by the import.
    doc->m_nOpenNotice = 0;
    SxfImpRead(doc.get(), path);
    EXPECT_EQ(doc->m_nOpenNotice & kOpenNoticeDamaged, kOpenNoticeDamaged);
    const int inner = doc->FindBlockDefinition("BINNER");
    ASSERT_GE(inner, 0);
    int lines = 0, circles = 0;
    const BlockDefinition& def = doc->m_Blocks[inner];
    for (int i = 0; i < def.Used(); i = PrimNextIndex(def.Records(), i, PrimStep::IntoAll)) {
        lines += PrimType(def.Records() + i) == kPrimLine;
        circles += PrimType(def.Records() + i) == kPrimCircle;
    }
    // The line built on the damaged curve is missing, while the circle beside it in the same
    // figure is kept.
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(circles, 1);
}

// Two block figures that place each other (the sheet places "frame",
// "frame" places "door", "door" places "frame" again): each keeps its own
// records, the placement that closes the circle is left out, and the
// drawing opens with the damaged notice.  In both forms.
TEST(SxfImportFiles, FiguresThatPlaceEachOtherKeepTheirRecordsOnce)
{
    struct Form {
        const char* file;
        const char* outer;
        // The same arrangement in both file forms; only the names of the two figures differ.
        const char* inner;
    } forms[] = {{"cyclic_figures.sfc", "frame", "door"}, {"cyclic_figures.p21", "AOUTER", "BINNER"}};
    for (const Form& form : forms) {
        SCOPED_TRACE(form.file);
        const std::string path = ::testing::TempDir() + "/" + form.file;
        std::ifstream in(std::string(QV_SOURCE_DIR) + "/engine/formats/sxf_import/testdata/" + form.file);
        ASSERT_TRUE(in.good());
        std::ofstream(path) << in.rdbuf();
        auto doc = engine_test::NewDoc();
        doc->m_nOpenNotice = 0;
        SxfImpRead(doc.get(), path);
        EXPECT_EQ(doc->m_nOpenNotice & kOpenNoticeDamaged, kOpenNoticeDamaged);
        const int outer = doc->FindBlockDefinition(form.outer), inner = doc->FindBlockDefinition(form.inner);
        ASSERT_GE(outer, 0);
        ASSERT_GE(inner, 0);
        auto count = [&](int b, uint8_t type) {
            int n = 0;
            const BlockDefinition& def = doc->m_Blocks[b];
            for (int i = 0; i < def.Used(); i = PrimNextIndex(def.Records(), i, PrimStep::IntoAll))
                n += PrimType(def.Records() + i) == type;
            return n;
        };
        // The inner figure keeps its line and circle and loses the reference back to the outer
        // one; the outer figure keeps its line and its one reference to the inner.
        EXPECT_EQ(count(inner, kPrimLine), 1);
        EXPECT_EQ(count(inner, kPrimCircle), 1);
        EXPECT_EQ(count(inner, kPrimBlock), 0);
        EXPECT_EQ(count(outer, kPrimLine), 1);
        EXPECT_EQ(count(outer, kPrimBlock), 1);
    }
}

TEST(SxfImportFiles, AGroupPlacedOnceBecomesAPackage)
{
    SxfImpFile f("sxf_imp_group.sfc");
    // Kind 3 is read as a block first; the finishing steps turn it into a package because it is
    // placed once.
    f.Figure("door", 3);
    SxfLine a = SxfImpLine(0), b = SxfImpLine(20);
    f.Add(a);
    f.Add(b);
    f.Sheet();
    SxfFigurePlacement p = SxfImpPlace("door", 0, 1);
    f.Add(p);
    f.Close();
    auto doc = engine_test::NewDoc();
    SxfImpRead(doc.get(), f.path);
    // Closes the gaps left by the conversion, so that the package is the first record.
    doc->CompactRecords();
    ASSERT_EQ(kPrimPackage, PrimType(doc->Records()));
    // The package's header and its two lines.
    EXPECT_EQ(3, PrimCellCount(doc->Records()));
    EXPECT_EQ("door", std::string(FixedText(CellBytes(doc->Records()) + 32, 32)));
    EXPECT_EQ(0, SxfImpCountType(*doc, kPrimBlock));
    // The block the group was read into is gone as well, since nothing refers to it any more.
    EXPECT_EQ(0, doc->m_nBlocks);
}

TEST(SxfImportFiles, PartialDrawingsMergeAtTheirScale)
{
    SxfImpFile f("sxf_imp_partial.sfc");
    f.Figure("part1", 1);
    // Away from the origin, so that an unwanted shift or scaling of the figure's own coordinates
    // would show.
    SxfLine a = SxfImpLine(100);
    f.Add(a);
    f.Sheet();
    SxfLine frame = SxfImpLine(0);
    f.Add(frame);
    SxfFigurePlacement p = SxfImpPlace("part1", 50, 0.5);
    f.Add(p);
    f.Close();
    auto doc = engine_test::NewDoc();
    // The document gets a stored path before the import, as it would have in a normal open.
    doc->SetPathName(platform::to_stored_path(f.path).c_str(), 0);
    auto s = SxfImpRead(doc.get(), f.path);
    EXPECT_EQ(0, SxfImpCountType(*doc, kPrimSymbol));
    EXPECT_EQ(2, SxfImpCountType(*doc, kPrimLine));
    // The drawing takes over the ratio of the figure merged into it.
    EXPECT_EQ(0.5, doc->m_dScale);
    ASSERT_EQ(1u, s->m_Figures.size());
    // The entry still names the figure's document, but after merging no such file is left.
    EXPECT_FALSE(fs::exists(platform::resolve_stored_path(s->m_Figures[0].path)));
    // The figure's line in the figure's own coordinates; the sheet's line
    // scaled by 1 / 0.5 and moved with it, so that both keep their place
    // on the paper, whose corner moved to the figure's origin.
    bool figureLine = false, sheetLine = false;
    const Cgyz* c = doc->Records();
    for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(c + i)) {
        if (PrimType(c + i) != kPrimLine) continue;
        if (CellF64(c + i, 16) == 100.0 && CellF64(c + i, 32) == 110.0 && CellF64(c + i, 40) == 5.0) figureLine = true;
        // The sheet's line ran from 0 to 10. Divided by 0.5 it runs from 0 to 20, and the
        // placement at 50 / 0.5 = 100 moves it to -100 and -80; its end height of 5 becomes 10.
        if (CellF64(c + i, 16) == -100.0 && CellF64(c + i, 32) == -80.0 && CellF64(c + i, 40) == 10.0) sheetLine = true;
    }
    EXPECT_TRUE(figureLine);
    EXPECT_TRUE(sheetLine);
    // The left edge moves with the sheet's records, from 0 to -100, and the top is the paper
    // height divided by 0.5.
    EXPECT_EQ(-100.0, doc->m_dPaperLeft);
    EXPECT_EQ(doc->m_dPaperHeight / 0.5, doc->m_dPaperTop);
}

TEST(SxfImportFiles, PartialDrawingsKeptAsSymbolsOfSavedFiles)
{
    SxfImpFile f("sxf_imp_symbols.sfc");
    for (const char* name : {"part1", "part2"}) {
        f.Figure(name, 1);
        SxfLine a = SxfImpLine(100);
        f.Add(a);
    }
    f.Sheet();
    SxfFigurePlacement p1 = SxfImpPlace("part1", 50, 0.5), p2 = SxfImpPlace("part2", 80, 0.5);
    f.Add(p1);
    f.Add(p2);
    f.Close();
    auto doc = engine_test::NewDoc();
    doc->SetPathName(platform::to_stored_path(f.path).c_str(), 0);
    // Figure conversion is off, so both drawings stay symbols that refer to saved files.
    auto s = SxfImpRead(doc.get(), f.path, 0);
    EXPECT_EQ(2, SxfImpCountType(*doc, kPrimSymbol));
    ASSERT_EQ(2u, s->m_Figures.size());
    const std::string first = platform::resolve_stored_path(s->m_Figures[0].path);
    const std::string second = platform::resolve_stored_path(s->m_Figures[1].path);
    EXPECT_EQ("部分図.gyz", fs::path(first).filename().string());
    // Both figures start from the same file name; the second gets a number in brackets so that it
    // does not overwrite the first.
    EXPECT_EQ("部分図(0).gyz", fs::path(second).filename().string());
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    // The saved drawing holds the figure's line.
    auto part = engine_test::NewDoc();
    // Opening the saved file proves that it is a complete drawing and not just an empty file of
    // that name.
    ASSERT_EQ(1, part->OnOpenDocument(s->m_Figures[0].path));
    EXPECT_EQ(1, SxfImpCountType(*part, kPrimLine));
}

TEST(SxfImportFiles, RasterFiguresNeedAPlainImageName)
{
    // The first name points to a picture that does not exist and the second contains a path.
    // Neither may become an image; both stay block references.
    for (const char* name : {"$$RASTER$$missing.tif", "$$RASTER$$../x.tif"}) {
        SxfImpFile f("sxf_imp_raster.sfc");
        f.Figure(name, 3);
        SxfPolyline frame;
        frame.layer = 1, frame.color = 2, frame.type = 1, frame.line_width = 3;
        // A closed rectangle of 40 by 30, the frame a picture would have filled.
        frame.x = {0, 0, 40, 40, 0}, frame.y = {0, 30, 30, 0, 0}, frame.number = 5;
        f.Add(frame);
        f.Sheet();
        SxfFigurePlacement p = SxfImpPlace(name, 0, 1);
        f.Add(p);
        f.Close();
        auto doc = engine_test::NewDoc();
        SxfImpRead(doc.get(), f.path);
        EXPECT_EQ(1, SxfImpCountType(*doc, kPrimBlock)) << name;
        EXPECT_EQ(0, SxfImpCountType(*doc, kPrimImage)) << name;
    }
}

// A 4 x 2 24-bit bitmap file.
void SxfImpWriteBmp(const std::string& path)
{
    // 54 bytes of headers and two rows of 12 bytes. Four pixels of three bytes make exactly 12, a
    // multiple of four, so the rows need no padding.
    std::vector<uint8_t> b(54 + 2 * 12, 0);
    // Bitmap headers store their numbers with the lowest byte first, whatever the order of the
    // machine.
    auto u32 = [&](int at, uint32_t v) { for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k)); };
    b[0] = 'B', b[1] = 'M';
    u32(2, static_cast<uint32_t>(b.size()));
    // The pixels start right behind the 14-byte file header and the 40-byte information header.
    u32(10, 54);
    u32(14, 40);
    u32(18, 4);
    u32(22, 2);
    b[26] = 1, b[28] = 24;
    u32(38, 2835);
    u32(42, 2835);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST(SxfImportFiles, ARasterFigureBecomesItsPicture)
{
    // Written beside the drawing, which is where the import looks when no raster folder has been
    // set.
    SxfImpWriteBmp(::testing::TempDir() + "/sxf_imp_pic.bmp");
    const char* name = "$$RASTER$$sxf_imp_pic.bmp";
    SxfImpFile f("sxf_imp_picture.sfc");
    f.Figure(name, 3);
    SxfPolyline frame;
    frame.layer = 1, frame.color = 2, frame.type = 1, frame.line_width = 3;
    // The lower left corner is at (10, 5), not at the origin, so the picture's position can be
    // told from a default.
    frame.x = {10, 10, 50, 50, 10}, frame.y = {5, 35, 35, 5, 5}, frame.number = 5;
    f.Add(frame);
    f.Sheet();
    SxfFigurePlacement p = SxfImpPlace(name, 0, 1);
    f.Add(p);
    f.Close();
    auto doc = engine_test::NewDoc();
    SxfImpRead(doc.get(), f.path);
    // The picture replaces the reference to the figure; it does not stand beside it.
    EXPECT_EQ(0, SxfImpCountType(*doc, kPrimBlock));
    ASSERT_EQ(1, SxfImpCountType(*doc, kPrimImage));
    const Cgyz* c = doc->Records();
    for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(c + i)) {
        if (PrimType(c + i) != kPrimImage) continue;
        // The insertion point is the frame's lower left corner, and the unrotated frame gives an
        // angle of 0.
        EXPECT_EQ(10.0, CellF64(c + i, 80));
        EXPECT_EQ(5.0, CellF64(c + i, 88));
        EXPECT_NEAR(0.0, CellF64(c + i, 160), 1e-9);
    }
}

// A group placing another group: the first pass learns the inner one's
// placement from inside the outer one, and the packages nest; a group that
// places itself stays a reference inside its own package.
TEST(SxfImportFiles, GroupsInsideGroupsNestAsPackages)
{
    SxfImpFile f("sxf_imp_nested.sfc");
    f.Figure("inner", 3);
    SxfLine a = SxfImpLine(0);
    f.Add(a);
    f.Figure("outer", 3);
    SxfLine b = SxfImpLine(30);
    f.Add(b);
    SxfFigurePlacement inner = SxfImpPlace("inner", 5, 2);
    f.Add(inner);
    SxfFigurePlacement self = SxfImpPlace("outer", 0, 1);
    // The writer may refuse a figure that places itself. The result is kept, and the last check
    // expects the extra reference only if it was written.
    const bool selfWritten = f.w.WriteNextFeature(self.Kind(), self) > 0;
    f.Sheet();
    SxfFigurePlacement outer = SxfImpPlace("outer", 0, 1);
    f.Add(outer);
    f.Close();
    auto doc = engine_test::NewDoc();
    auto s = SxfImpRead(doc.get(), f.path);
    const int i = s->FindFigure("inner");
    ASSERT_GE(i, 0);
    // Element 0 is the x position and element 3 the x ratio, as StoreFigurePlacement lays them
    // out.
    EXPECT_EQ(5.0, s->m_Figures[static_cast<std::size_t>(i)].placement[0]);
    EXPECT_EQ(2.0, s->m_Figures[static_cast<std::size_t>(i)].placement[3]);
    doc->CompactRecords();
    // One package lies inside the other; the count reaches both because the walk enters nested
    // records.
    EXPECT_EQ(2, SxfImpCountType(*doc, kPrimPackage));
    EXPECT_EQ(2, SxfImpCountType(*doc, kPrimLine));
    EXPECT_EQ(selfWritten ? 1 : 0, SxfImpCountType(*doc, kPrimBlock));
}

TEST(SxfImportFiles, AGroupPlacingItselfEnds)
{
    const std::string path = ::testing::TempDir() + "/sxf_imp_self.sfc";
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/engine/formats/sxf_import/testdata/self_group.sfc");
    // A ready-made file, so the self placement is present whether or not the writer accepts one.
    ASSERT_TRUE(in.good());
    std::ofstream(path) << in.rdbuf();
    auto doc = engine_test::NewDoc();
    SxfImpRead(doc.get(), path);
    doc->CompactRecords();
    // outer (its line, inner's package, itself as a reference), once.
    EXPECT_EQ(2, SxfImpCountType(*doc, kPrimPackage));
    // One line from each group: had the self reference been expanded, there would be more.
    EXPECT_EQ(2, SxfImpCountType(*doc, kPrimLine));
    EXPECT_EQ(1, SxfImpCountType(*doc, kPrimBlock));
}

TEST(SxfImportFiles, OneFigureIsMergedWhenAskedEvenWithoutFigureConversion)
{
    SxfImpFile f("sxf_imp_one.sfc");
    f.Figure("part1", 1);
    SxfLine a = SxfImpLine(100);
    f.Add(a);
    f.Sheet();
    SxfFigurePlacement p = SxfImpPlace("part1", 50, 0.5);
    f.Add(p);
    f.Close();
    auto doc = engine_test::NewDoc();
    doc->SetPathName(platform::to_stored_path(f.path).c_str(), 0);
    // Made by hand here, because the flag has to be set between creating the object and reading.
    auto s = CStepDoc::ForDocument(doc.get(), f.path.c_str());
    s->m_nFigureConv = 0;
    // With a single partial drawing this flag asks for merging although figure conversion is off,
    // so no symbol is left.
    s->m_bExplodeOneFigure = 1;
    ASSERT_EQ(1, s->ReadSxf(f.path.c_str()));
    EXPECT_EQ(0, SxfImpCountType(*doc, kPrimSymbol));
    // The figure's line stands among the drawing's own records, just as with figure conversion
    // switched on.
    EXPECT_EQ(1, SxfImpCountType(*doc, kPrimLine));
}

// The parameter is the writer's mode, so the same test runs for the feature form and for the AP202
// form.
class SxfImportForms : public ::testing::TestWithParam<int> {};

TEST_P(SxfImportForms, TheDocumentOpensBothForms)
{
    const bool p21 = GetParam() == kSxfAp202Mode;
    SxfImpFile f(p21 ? "sxf_imp_open.P21" : "sxf_imp_open.sfc", GetParam());
    f.Sheet();
    SxfLine l = SxfImpLine(0);
    f.Add(l);
    SxfArc a;
    a.layer = 1, a.color = 2, a.type = 1, a.line_width = 3, a.radius = 10;
    f.Add(a);
    f.Close();
    auto doc = engine_test::NewDoc();
    // Goes through the document's open, which has to recognise the form by itself, and not
    // straight to the import.
    ASSERT_EQ(1, doc->OnOpenDocument(platform::to_stored_path(f.path).c_str())) << doc->m_nLastError;
    EXPECT_EQ(1, SxfImpCountType(*doc, kPrimLine));
    EXPECT_EQ(1, SxfImpCountType(*doc, kPrimArc));
    // An upper-case "P21" chooses the AP202 form.
    EXPECT_EQ(p21 ? 0 : 1, CStepDoc::LibraryFlagForPath(f.path.c_str()));
}

INSTANTIATE_TEST_SUITE_P(Forms, SxfImportForms, ::testing::Values(kSxfFeatureMode, kSxfAp202Mode));

}  // namespace

namespace {

// Every feature kind the import reads, in one file (also the fuzz seed).
TEST(SxfImportFiles, AMixedDrawingGivesEveryRecordKind)
{
    SxfImpFile f("sxf_imp_mixed.sfc");
    SxfCompositeCurve curve;
    curve.color = 2, curve.type = 1, curve.line_width = 3;
    // The writer numbers the curves from 1 in the order written; the fills further down refer to
    // them as 1 and 2.
    ASSERT_EQ(1, f.w.WriteAssemblyName(kSxfCompositeCurve, curve));
    SxfPolyline loop;
    // The first point is repeated at the end, which closes the square.
    loop.x = {0, 50, 50, 0, 0}, loop.y = {0, 0, 50, 50, 0}, loop.number = 5;
    f.Add(loop);
    ASSERT_EQ(2, f.w.WriteAssemblyName(kSxfCompositeCurve, curve));
    SxfArc circle;
    // A full circle inside the square, used as the hole of the colour fill and as the outline of
    // the hatching.
    circle.center_x = 25, circle.center_y = 25, circle.radius = 10, circle.start_angle = 0, circle.end_angle = 360;
    f.Add(circle);
    f.Sheet();
    // A generic lambda for the feature types that have all four attribute fields; the others set
    // theirs one by one.
    auto attributes = [](auto& x) { x.layer = 1, x.color = 2, x.type = 1, x.line_width = 3; };
    SxfFillColour fill;
    // The outer boundary is curve 1 and the single inner one is curve 2, so the property must hold
    // two curves.
    fill.layer = 1, fill.color = 2, fill.out_id = 1, fill.in_id = {2}, fill.number = 1;
    f.Add(fill);
    SxfFillHatching hatch;
    hatch.layer = 1, hatch.hatch_number = 2, hatch.out_id = 2;
    // Each of the two line families needs its own colour, line type, width and spacing.
    for (int i = 0; i < 2; ++i)
        hatch.hatch_color[i] = 2, hatch.hatch_type[i] = 1, hatch.hatch_line_width[i] = 3, hatch.hatch_spacing[i] = 2;
    f.Add(hatch);
    SxfFillTiles tiles;
    tiles.layer = 1, tiles.hatch_color = 2, tiles.out_id = 1;
    SetSxfName(tiles.name, "tile");
    f.Add(tiles);
    SxfLinearDim dim = SxfImpLinear();
    attributes(dim);
    dim.text.font = 1;
    f.Add(dim);
    SxfArcDim ang;
    attributes(ang);
    ang.sun_radius = 20, ang.sun_angle0 = 0, ang.sun_angle1 = 90;
    ang.arr1 = {1, 1, 20, 0, 2}, ang.arr2 = {1, 1, 0, 20, 2};
    ang.text.flg = 1, ang.text.font = 1;
    SetSxfName(ang.text.str, "90");
    f.Add(ang);
    SxfRadiusDim rad;
    attributes(rad);
    rad.sun_x2 = 10, rad.arr = {1, 1, 10, 0, 2};
    rad.text.flg = 1, rad.text.font = 1;
    SetSxfName(rad.text.str, "R10");
    f.Add(rad);
    SxfDiameterDim dia;
    attributes(dia);
    dia.sun_x1 = -10, dia.sun_x2 = 10, dia.arr1 = {1, 1, -10, 0, 2}, dia.arr2 = {1, 1, 10, 0, 2};
    dia.text.flg = 1, dia.text.font = 1;
    SetSxfName(dia.text.str, "20");
    f.Add(dia);
    SxfLeader label;
    attributes(label);
    label.vertex_x = {0, 10}, label.vertex_y = {0, 10}, label.vertex_number = 2;
    label.text.flg = 1, label.text.font = 1;
    SetSxfName(label.text.str, "A");
    f.Add(label);
    SxfLeader balloon = label;
    balloon.balloon = true;
    balloon.center_x = 15, balloon.center_y = 15, balloon.radius = 3;
    f.Add(balloon);
    SxfText text;
    text.layer = 1, text.color = 2, text.font = 1;
    SetSxfName(text.str, SxfImpSjis("平面図"));
    f.Add(text);
    SxfSpline spline;
    attributes(spline);
    // Seven control points make two complete spans, so none is left over.
    spline.x = {0, 1, 2, 3, 4, 5, 6}, spline.y = {0, 1, 0, 1, 0, 1, 0}, spline.number = 7;
    f.Add(spline);
    SxfEllipse ellipse;
    attributes(ellipse);
    ellipse.radius_x = 5, ellipse.radius_y = 3;
    f.Add(ellipse);
    SxfEllipseArc earc;
    attributes(earc);
    earc.radius_x = 5, earc.radius_y = 3;
    f.Add(earc);
    SxfPointMarker marker;
    marker.layer = 1, marker.color = 2;
    f.Add(marker);
    SxfExternalSymbol symbol;
    symbol.layer = 1;
    SetSxfName(symbol.name, "north");
    f.Add(symbol);
    f.Close();

    auto doc = engine_test::NewDoc();
    SxfImpRead(doc.get(), f.path);
    // At least one of each kind is enough here; the exact numbers follow below for the kinds where
    // one feature could be lost unnoticed.
    for (uint8_t type : {kPrimExtPoly, kPrimHatch, kPrimDimension, kPrimLeader, kPrimText, kPrimPolyline,
                         kPrimEllipse, kPrimEArc, kPrimPoint, kPrimBlock, kPrimObjProperty})
        EXPECT_GE(SxfImpCountType(*doc, type), 1) << int(type);
    // One each from the linear, angular, radius and diameter dimension.
    EXPECT_EQ(4, SxfImpCountType(*doc, kPrimDimension));
    EXPECT_EQ(2, SxfImpCountType(*doc, kPrimLeader));
    // From the hatching and the tiles; the colour fill makes none, but each of the three fills has
    // a property record.
    EXPECT_EQ(2, SxfImpCountType(*doc, kPrimHatch));
    EXPECT_EQ(3, SxfImpCountType(*doc, kPrimObjProperty));
    // The curves live on in the compound-curve properties only: nothing
    // refers to their blocks.
    EXPECT_EQ(nullptr, doc->GetBlockDefinition("CORG:1"));
    const Cgyz* c = doc->Records();
    // With the curve blocks gone the external symbol is the one source of block references, and
    // its block has the prefix "SXFSYM:" before the name in the file.
    for (int i = 0; i < doc->m_nUsedCells; i = PrimNextIndex(c, i, PrimStep::IntoAll))
        if (PrimType(c + i) == kPrimBlock) { EXPECT_EQ("SXFSYM:north", std::string(FixedText(CellBytes(c + i) + 32, 32))); }
    // The document's open gives the same drawing.
    auto opened = engine_test::NewDoc();
    // Here the form is chosen from the path and the document's later opening steps run too; the
    // counts must not change through them.
    ASSERT_EQ(1, opened->OnOpenDocument(platform::to_stored_path(f.path).c_str())) << opened->m_nLastError;
    EXPECT_EQ(4, SxfImpCountType(*opened, kPrimDimension));
    EXPECT_EQ(2, SxfImpCountType(*opened, kPrimHatch));
}

}  // namespace

namespace {

// External symbols are defined outside the file: each name gets a block
// that stands in for it, so that its placements survive the opening's
// clean-up and show; the two SXF hatch symbols get their own outlines, and
// a figure of the file that already has the name is kept.  Written again,
// the placements are external symbols and the stand-ins no figures.
class SxfExternalSymbolForms : public ::testing::TestWithParam<int> {};

// Lists the types of the top-level records in order. A record with a count of 0 is passed as one
// cell, as the loop would otherwise stand still.
std::vector<int> SxfImpBlockTypes(const BlockDefinition& def)
{
    std::vector<int> types;
    const Cgyz* c = def.Records();
    for (int i = 0; i < def.Used(); i += PrimCellCount(c + i) > 0 ? PrimCellCount(c + i) : 1) types.push_back(PrimType(c + i));
    return types;
}

TEST_P(SxfExternalSymbolForms, ExternalSymbolsStandAsBlocksOfTheirName)
{
    const bool p21 = GetParam() == kSxfAp202Mode;
    SxfImpFile f(p21 ? "sxf_imp_external.p21" : "sxf_imp_external.sfc", GetParam());
    // A figure of the file that already has the name the symbol "own" would get, so its contents
    // must not be replaced.
    f.Figure("SXFSYM:own", 4);
    SxfLine own = SxfImpLine(0);
    f.Add(own);
    f.Sheet();
    // Scale and angle are the same for all symbols, so one check below serves them all; the x
    // position tells them apart.
    auto symbol = [&](const char* name, double x, int colourFlag) {
        SxfExternalSymbol s;
        s.layer = 1, s.color_flag = colourFlag, s.color = 2;
        SetSxfName(s.name, name);
        s.start_x = x, s.start_y = 50, s.rotate_angle = 30, s.scale = 2;
        f.Add(s);
    };
    symbol("north", 100, 1);
    // The same name a second time and without its own colour; both placements share one block.
    symbol("north", 200, 0);
    symbol("sxf_hatch_style_7_symbol", 300, 1);
    symbol("own", 400, 1);
    SxfFigurePlacement placed = SxfImpPlace("SXFSYM:own", 500, 1);
    f.Add(placed);
    f.Close();

    auto doc = engine_test::NewDoc();
    ASSERT_EQ(1, doc->OnOpenDocument(platform::to_stored_path(f.path).c_str())) << doc->m_nLastError;
    // Four symbols and the one ordinary placement of the figure.
    EXPECT_EQ(5, SxfImpCountType(*doc, kPrimBlock));
    const Cgyz* c = doc->Records();
    for (int i = 0; i < doc->m_nUsedCells; i = PrimNextIndex(c, i, PrimStep::IntoAll)) {
        // The placement at 500 has ratio 1 and no rotation, so the values checked here do not
        // apply to it.
        if (PrimType(c + i) != kPrimBlock || CellF64(c + i, 80) == 500) continue;
        EXPECT_NEAR(CellF64(c + i, 104), 2.0, 1e-12);
        EXPECT_NEAR(CellF64(c + i, 120), 30.0, 1e-12);
    }
    const BlockDefinition* north = doc->GetBlockDefinition("SXFSYM:north");
    ASSERT_NE(nullptr, north);
    EXPECT_EQ((std::vector<int>{kPrimCircle, kPrimLine, kPrimLine, kPrimText}), SxfImpBlockTypes(*north));
    // Drawn in the first placement's colour (red is colour code 2 here).
    EXPECT_EQ(PrimGetColor(c), PrimGetColor(north->Records()));
    const BlockDefinition* hatch = doc->GetBlockDefinition("SXFSYM:sxf_hatch_style_7_symbol");
    ASSERT_NE(nullptr, hatch);
    EXPECT_EQ((std::vector<int>{kPrimLine, kPrimLine, kPrimLine, kPrimLine}), SxfImpBlockTypes(*hatch));
    EXPECT_NEAR(CellF64(hatch->Records(), 32), 200.0, 1e-12);
    const BlockDefinition* kept = doc->GetBlockDefinition("SXFSYM:own");
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ((std::vector<int>{kPrimLine}), SxfImpBlockTypes(*kept));

    // The two parameter runs write to different names, so neither can read the other's result.
    const std::string out = ::testing::TempDir() + (p21 ? "/sxf_imp_external_again.sfc" : "/sxf_imp_external_again2.sfc");
    ASSERT_EQ(1, doc->WriteSxfFile(platform::to_stored_path(out).c_str())) << doc->m_nLastError;
    std::ifstream in(out, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The placements must go out as external symbols again, and the prefix, which the import adds,
    // must not appear in the file.
    EXPECT_NE(std::string::npos, written.find("externally_defined_symbol_feature"));
    EXPECT_EQ(std::string::npos, written.find("SXFSYM")) << "a stand-in went out as a figure";
    auto back = engine_test::NewDoc();
    ASSERT_EQ(1, back->OnOpenDocument(platform::to_stored_path(out).c_str())) << back->m_nLastError;
    // Four symbols and the figure's placement come back, so nothing was lost or doubled on the way
    // out and in.
    EXPECT_EQ(5, SxfImpCountType(*back, kPrimBlock));
    EXPECT_NE(nullptr, back->GetBlockDefinition("SXFSYM:north"));
}

INSTANTIATE_TEST_SUITE_P(Forms, SxfExternalSymbolForms, ::testing::Values(kSxfFeatureMode, kSxfAp202Mode));

}  // namespace
