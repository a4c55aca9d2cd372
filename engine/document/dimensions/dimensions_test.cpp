/*
 * Checks dimensions from the formatted number up to the packages stored in a document. The value
 * tests set bytes of style 0 directly and compare the resulting text. The expansion tests build a
 * dimension record from plain values, expand it into a package and read cells at fixed positions,
 * so they also pin the order in which the parts are emitted. The package tests cover the keys that
 * tie a stored dimension to its package, also when dimensions are nested inside other packages.
 * Each test works on a new document, because styles, number format and scale are state of the
 * document.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/document/dimensions/dimension_builder.h"
#include "engine/document/record_test_support.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"

namespace {

using engine_test::Append;
using engine_test::NewDoc;
using engine_test::Package;

// Writes the same style bytes the formatter reads. Byte 86 is left alone because the formatter
// fills it in itself.
void DimTestSetStyle(CTovwinDoc& doc, int unit, int suffix, int bits, int decimals)
{
    uint8_t* st = doc.m_TextStyles[0].bytes;
    st[84] = static_cast<uint8_t>(unit);
    st[85] = static_cast<uint8_t>(suffix);
    st[88] = static_cast<uint8_t>(bits);
    st[92] = static_cast<uint8_t>(decimals);
}

TEST(DimensionValues, NumberFormatTable)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    struct Case {
        double value;
        int unit, suffix, bits, decimals;
        uint8_t group;
        const char* want;
    } cases[] = {
        {1234.567, 0, 0, 0x05, 2, 3, "1,234.57"},
        {1234567.5, 0, 0, 0x04, 0, 3, "1,234,568"},
        {-1234.5, 0, 0, 0x04, 1, 3, "-1,234.5"},
        {1234.567, 0, 0, 0x05, 2, 0, "1234.57"},  // group size 0: no grouping
        {12.5, 0, 0, 0, 0, 3, "13"},
        {2.30, 0, 0, 0x01, 2, 3, "2.3"},
        {3.0, 0, 0, 0x01, 2, 3, "3"},
        {3.0, 0, 0, 0x00, 2, 3, "3.00"},
        {1.26, 0, 0, 0x02, 1, 3, "1.5"},
        {1.1, 0, 0, 0x02, 1, 3, "1.0"},
        {1.1, 0, 0, 0x03, 1, 3, "1"},
        {-2.6, 0, 0, 0, 0, 3, "-3"},  // the magnitude rounds, the sign stays
        {-1.26, 0, 0, 0x02, 1, 3, "-1.5"},
        {2500, 17, 0, 0x01, 2, 3, "2.5"},   // metres from millimetres, no suffix
        {2500, 17, 1, 0x01, 2, 3, "2.5m"},  // the suffix with byte 85
    };
    // The cases share one document, so each round sets all four style bytes and the group size
    // again; nothing may carry over from the row before.
    for (const auto& c : cases) {
        DimTestSetStyle(*doc, c.unit, c.suffix, c.bits, c.decimals);
        doc->m_NumberFormat[2] = c.group;
        // The starting text shows that a valid call replaces the string instead of appending to
        // it.
        std::string out = "untouched";
        doc->FormatDimensionValue(c.value, out, 0);
        EXPECT_EQ(out, c.want) << c.value << " bits " << c.bits << " decimals " << c.decimals;
    }
    DimTestSetStyle(*doc, 33, 1, 0, 0);
    std::string out;
    doc->FormatDimensionValue(1e6, out, 0);
    EXPECT_EQ(doc->m_TextStyles[0].bytes[86], 2);  // an area unit
    // Style 32 is the first index past the valid range, and the call must leave the caller's
    // string as it was.
    out = "kept";
    doc->FormatDimensionValue(1, out, 32);
    EXPECT_EQ(out, "kept");
}

TEST(DimensionValues, ValueTextCellsFollowTheLength)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    // 24 digits grouped by one: 47 characters, 48 with the sign.
    doc->m_NumberFormat[2] = 1;
    DimTestSetStyle(*doc, 0, 0, 0x04, 0);
    for (double value : {1e23, -1e23}) {
        std::string text;
        doc->FormatDimensionValue(value, text, 0);
        const int digits = value > 0 ? 47 : 48;
        ASSERT_EQ(static_cast<int>(text.size()), digits) << text;
        std::vector<Cgyz> cells(10);
        const int n = doc->MakeDimensionValueText(cells.data(), value, nullptr, 1, 2, 0, 30, 4, nullptr, 0, 7);
        // The sign alone pushes the record from four cells to five, so the cell count has to come
        // from the finished text with its group marks, not from the digits.
        EXPECT_EQ(n, digits == 48 ? 5 : 4);
        EXPECT_EQ(PrimType(cells.data()), kPrimNumText);
        EXPECT_EQ(CellU8(cells.data(), text_record::kTextId), 7);
        EXPECT_EQ(CellF64(cells.data(), text_record::kAngle), 30);
        // The record holds the number itself beside its text, which is why this compares exactly
        // and not within a tolerance.
        EXPECT_EQ(CellF64(cells.data(), text_record::kNumber), value);
    }
    std::vector<Cgyz> cells(10);
    EXPECT_EQ(doc->MakeDimensionValueText(cells.data(), 1, nullptr, 0, 0, 0, 0, 0, nullptr, 32, 0), -1);
}

// The base case is a horizontal line from (0, 0) to (100, 0) with both origins 50 below it. Gap 2
// and extension 3 make each extension line run from y = -48 to y = 3. Tests change single fields
// of it, so an edit here shifts the expected numbers in many of them.
DimensionBuilderValues DimTestLinearValues()
{
    DimensionBuilderValues v;
    v.kind = 1;
    v.x1 = 0, v.y1 = 0, v.x2 = 100, v.y2 = 0;
    v.ex1 = 0, v.ey1 = -50, v.ex2 = 100, v.ey2 = -50;
    v.gap1 = v.gap2 = 2;
    v.ext1 = v.ext2 = 3;
    v.arrow1 = v.arrow2 = 3;
    v.place1 = v.place2 = 1;
    v.value = 100;
    return v;
}

// DimensionRecordRoom gives the room to reserve and MakeDimension returns the cells really used;
// cutting the vector to that count lets the tests use size() as the record length.
std::vector<Cgyz> DimTestBuild(CTovwinDoc& doc, const DimensionBuilderValues& v)
{
    std::vector<Cgyz> cells(static_cast<std::size_t>(CTovwinDoc::DimensionRecordRoom(v)));
    const int n = doc.MakeDimension(cells.data(), static_cast<int>(cells.size()), v);
    cells.resize(static_cast<std::size_t>(n));
    return cells;
}

void DimTestExpectLine(const Cgyz* c, double x1, double y1, double x2, double y2)
{
    ASSERT_EQ(PrimType(c), kPrimLine);
    EXPECT_NEAR(CellF64(c, 16), x1, 1e-9);
    EXPECT_NEAR(CellF64(c, 24), y1, 1e-9);
    EXPECT_NEAR(CellF64(c, 32), x2, 1e-9);
    EXPECT_NEAR(CellF64(c, 40), y2, 1e-9);
}

void DimTestExpectPoint(const Cgyz* c, double x, double y)
{
    ASSERT_EQ(PrimType(c), kPrimPoint);
    EXPECT_NEAR(CellF64(c, 16), x, 1e-9);
    EXPECT_NEAR(CellF64(c, 24), y, 1e-9);
}

TEST(DimensionExpansion, LinearDimensionCellList)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const auto rec = DimTestBuild(*doc, DimTestLinearValues());
    // Five cells come before the text and four hold it.
    ASSERT_EQ(rec.size(), 5u + 4u);
    const int id = CellU16(rec.data(), 14);
    EXPECT_GT(id, 0);
    RecordArea pkg = doc->ExpandDimension(rec.data(), 1);
    ASSERT_TRUE(pkg);
    const Cgyz* p = pkg.data();
    EXPECT_EQ(PrimType(p), kPrimPackage);
    EXPECT_EQ(CellU8(p, 16), kPackageDimension);
    EXPECT_EQ(PrimCellCount(p), pkg.count());
    DimTestExpectLine(p + 1, 0, 0, 100, 0);
    EXPECT_EQ(CellU16(p + 1, 14), id);
    // The line starts at the origin's -50 plus the gap of 2 and passes the dimension line at y = 0
    // by the extension of 3. The origin itself follows as a point.
    DimTestExpectLine(p + 2, 0, -48, 0, 3);
    DimTestExpectPoint(p + 3, 0, -50);
    DimTestExpectLine(p + 4, 100, -48, 100, 3);
    DimTestExpectPoint(p + 5, 100, -50);
    ASSERT_EQ(PrimType(p + 6), kPrimArrowhead);
    EXPECT_EQ(CellF64(p + 6, 16), 0);
    // Both arrows point outwards: 180 degrees at the left end, 0 at the right.
    EXPECT_NEAR(CellF64(p + 6, 48), 180, 1e-9);
    ASSERT_EQ(PrimType(p + 7), kPrimArrowhead);
    EXPECT_EQ(CellF64(p + 7, 16), 100);
    EXPECT_NEAR(CellF64(p + 7, 48), 0, 1e-9);
    EXPECT_EQ(PrimType(p + 8), kPrimNumText);
    EXPECT_EQ(CellU16(p + 8, 14), id);
    // Eight cells precede the text: the package head, the dimension line, two extension lines, two
    // points and two arrowheads.
    EXPECT_EQ(PrimCellCount(p), 8 + PrimCellCount(p + 8));
    // The arrowheads as plain records: no type 52 left.
    RecordArea plain = doc->ExpandDimension(rec.data(), 0);
    ASSERT_TRUE(plain);
    // Stepping by each record's own cell count lands on record heads only; inner cells would
    // otherwise be read as types.
    for (int i = 1; i < plain.count(); i += PrimCellCount(plain.data() + i))
        EXPECT_NE(PrimType(plain.data() + i), kPrimArrowhead);
}

TEST(DimensionExpansion, SwitchedOffExtensionLinesKeepTheirPoints)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    auto v = DimTestLinearValues();
    // These two bits drop one extension line each. The points move up to cells 2 and 3, so the
    // origins stay in the package.
    v.flags = 0x08 | 0x10;
    RecordArea pkg = doc->ExpandDimension(DimTestBuild(*doc, v).data(), 1);
    ASSERT_TRUE(pkg);
    DimTestExpectLine(pkg.data() + 1, 0, 0, 100, 0);
    DimTestExpectPoint(pkg.data() + 2, 0, -50);
    DimTestExpectPoint(pkg.data() + 3, 100, -50);
    EXPECT_EQ(PrimType(pkg.data() + 4), kPrimArrowhead);
}

TEST(DimensionExpansion, OriginOnItsFootMovesAlongTheLeftNormal)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    auto v = DimTestLinearValues();
    // The first origin now lies exactly on the line's start, which leaves no direction from origin
    // to foot. The line runs along (1, 0), so its left normal is (0, 1) and the gap of 2 puts the
    // start at (0, 2).
    v.ey1 = 0;
    v.ext1 = 0;
    RecordArea pkg = doc->ExpandDimension(DimTestBuild(*doc, v).data(), 1);
    ASSERT_TRUE(pkg);
    DimTestExpectLine(pkg.data() + 2, 0, 2, 0, 0);
}

TEST(DimensionExpansion, OvershootsExtendTheLine)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    auto v = DimTestLinearValues();
    // Each overshoot becomes a line of its own right behind the dimension line: from 0 back to -5
    // and from 100 on to 107.
    v.over1 = 5, v.over2 = 7;
    RecordArea pkg = doc->ExpandDimension(DimTestBuild(*doc, v).data(), 1);
    ASSERT_TRUE(pkg);
    DimTestExpectLine(pkg.data() + 2, 0, 0, -5, 0);
    DimTestExpectLine(pkg.data() + 3, 100, 0, 107, 0);
}

TEST(DimensionExpansion, AngularArcWithOvershootAndArrowDirections)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    DimensionBuilderValues v;
    v.kind = 3;
    v.x1 = 10, v.y1 = 0, v.x2 = 0, v.y2 = 10;
    // The overshoot is an arc length: 2 pi on radius 10 is 2 pi / 10 radians, or 36 degrees, hence
    // the second arc from 324 to 0.
    v.over1 = 2 * std::acos(-1.0);
    v.ex1 = 10, v.ex2 = 0, v.ey2 = 10;  // origins on the points
    v.flags = 0x08 | 0x10;
    v.arrow1 = v.arrow2 = 3;
    const auto rec = DimTestBuild(*doc, v);
    ASSERT_EQ(rec.size(), 6u + 4u);
    RecordArea pkg = doc->ExpandDimension(rec.data(), 1);
    ASSERT_TRUE(pkg);
    const Cgyz* p = pkg.data();
    ASSERT_EQ(PrimType(p + 1), kPrimArc);
    EXPECT_NEAR(CellF64(p + 1, 80), 10, 1e-9);
    EXPECT_NEAR(CellF64(p + 1, 88), 0, 1e-9);
    EXPECT_NEAR(CellF64(p + 1, 96), 90, 1e-9);
    // An arc record takes two cells here, so the overshoot starts at cell 3 and the points at cell
    // 5.
    ASSERT_EQ(PrimType(p + 3), kPrimArc);
    EXPECT_NEAR(CellF64(p + 3, 88), 324, 1e-9);
    EXPECT_NEAR(CellF64(p + 3, 96), 0, 1e-9);
    DimTestExpectPoint(p + 5, 10, 0);
    DimTestExpectPoint(p + 6, 0, 10);
    // Tangents: the first arrow points clockwise, the second counter-clockwise.
    ASSERT_EQ(PrimType(p + 7), kPrimArrowhead);
    EXPECT_NEAR(CellF64(p + 7, 48), 270, 1e-9);
    ASSERT_EQ(PrimType(p + 8), kPrimArrowhead);
    EXPECT_NEAR(CellF64(p + 8, 48), 180, 1e-9);
}

TEST(DimensionExpansion, AngularArrowOfShapeFourPointsAlongTheChordToTheArc)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    DimensionBuilderValues v;
    v.kind = 3;
    v.x1 = 10, v.y1 = 0, v.x2 = 0, v.y2 = 10;
    v.flags = 0x08 | 0x10;
    v.arrow1 = v.arrow2 = 4;
    v.arrowSizes[1] = v.arrowSizes[3] = 10;  // the circle of the arrow's length
    RecordArea pkg = doc->ExpandDimension(DimTestBuild(*doc, v).data(), 1);
    ASSERT_TRUE(pkg);
    const Cgyz* p = pkg.data();
    // The circle of radius 10 about (10, 0) cuts the arc at 60 degrees: the
    // arrow points from there to (10, 0), that is at -60 (300) degrees.
    ASSERT_EQ(PrimType(p + 5), kPrimArrowhead);
    EXPECT_NEAR(CellF64(p + 5, 48), 300, 1e-6);
    ASSERT_EQ(PrimType(p + 6), kPrimArrowhead);
    // By symmetry the second circle, about (0, 10), cuts the arc at 30 degrees, near (8.66, 5).
    // The direction from there to (0, 10) is (-8.66, 5), which is 150 degrees.
    EXPECT_NEAR(CellF64(p + 6, 48), 150, 1e-6);
}

TEST(DimensionExpansion, RadialDimensionHasNoExtensionLines)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    auto v = DimTestLinearValues();
    v.kind = 4;
    auto rec = DimTestBuild(*doc, v);
    // Two cells fewer than the linear record: a radial dimension stores no extension cells.
    ASSERT_EQ(rec.size(), 3u + 4u);
    // Extension cells added by hand are not drawn either.
    Cgyz ext{};
    SetCellU8(&ext, kCellType, kKindDimExt);
    SetCellF64(&ext, 24, -50);
    rec.insert(rec.begin() + 2, ext);
    // The count in the head must include the inserted cell, or the record would end one cell short
    // of its text.
    PrimSetCellCount(rec.data(), static_cast<int>(rec.size()));
    RecordArea pkg = doc->ExpandDimension(rec.data(), 1);
    ASSERT_TRUE(pkg);
    // An extension cell would leave a point even with its line switched off, so finding no point
    // proves that the cell was passed over.
    for (int i = 1; i < pkg.count(); i += PrimCellCount(pkg.data() + i))
        EXPECT_NE(PrimType(pkg.data() + i), kPrimPoint);
    DimTestExpectLine(pkg.data() + 1, 0, 0, 100, 0);
    EXPECT_EQ(PrimType(pkg.data() + 2), kPrimArrowhead);
}

TEST(DimensionExpansion, PaperArrowSizesFollowThePlotScale)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    doc->m_dScale = 0.5;
    auto v = DimTestLinearValues();
    v.flags = 0x80;
    v.arrowSizes[0] = 1, v.arrowSizes[1] = 3, v.arrowSizes[2] = 2, v.arrowSizes[3] = 4;
    const auto rec = DimTestBuild(*doc, v);
    const Cgyz* c68 = nullptr;
    const Cgyz* c80 = nullptr;
    for (const auto& c : rec) {
        if (PrimType(&c) == kKindDimArrow) c68 = &c;
        if (PrimType(&c) == kKindDimArrowD) c80 = &c;
    }
    ASSERT_TRUE(c68 && c80);
    // Drawing sizes are paper sizes divided by the scale: 1 / 0.5 = 2 and 4 / 0.5 = 8. The other
    // cell keeps the paper sizes 1 and 4 unchanged.
    EXPECT_EQ(CellF64(c68, 16), 2);
    EXPECT_EQ(CellF64(c68, 40), 8);
    EXPECT_EQ(CellF64(c80, 16), 1);
    EXPECT_EQ(CellF64(c80, 40), 4);
    EXPECT_EQ(&rec.back(), c80);
    // Changing the scale after the build shows which sizes are used: the paper width gives radius
    // 1 / 0.25 / 2 = 2, while the stored width of 2 would give 1.
    doc->m_dScale = 0.25;
    RecordArea pkg = doc->ExpandDimension(rec.data(), 0);
    ASSERT_TRUE(pkg);
    // Shape 3 as plain records: a circle of half the width, 1 / 0.25 / 2.
    const Cgyz* circle = nullptr;
    for (int i = 1; i < pkg.count() && !circle; i += PrimCellCount(pkg.data() + i))
        if (PrimType(pkg.data() + i) == kPrimCircle) circle = pkg.data() + i;
    ASSERT_TRUE(circle);
    EXPECT_NEAR(CellF64(circle, 80), 2, 1e-9);
}

TEST(DimensionExpansion, MissingPointsAndLongTexts)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    Cgyz head{};
    SetCellU8(&head, kCellType, kPrimDimension);
    SetCellU8(&head, 16, 1);
    PrimSetCellCount(&head, 1);
    // A head without any point cells expands to nothing, and the attribute stack must be back at
    // depth 0 after that early exit too.
    EXPECT_FALSE(doc->ExpandDimension(&head, 1));
    EXPECT_EQ(doc->AttributeStackDepth(), 0);
    auto v = DimTestLinearValues();
    v.text = std::string(5000, 'A');
    const auto rec = DimTestBuild(*doc, v);
    ASSERT_GT(rec.size(), 100u);
    RecordArea pkg = doc->ExpandDimension(rec.data(), 1);
    ASSERT_TRUE(pkg);
    // All record cells but the first five are text, and they follow the eight fixed cells of the
    // package uncut.
    EXPECT_EQ(PrimCellCount(pkg.data()), 8 + static_cast<int>(rec.size()) - 5);
    EXPECT_EQ(doc->AttributeStackDepth(), 0);
}

TEST(DimensionPackages, AddedDimensionIsLinkedToItsPackage)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const int at = doc->AddDimension(DimTestLinearValues(), 1);
    ASSERT_GE(at, 0);
    const int key = CellU16(doc->Records() + at, kCellDimKey);
    EXPECT_GT(key, 0);
    const int package = doc->FindDimensionPackage(key, 0);
    ASSERT_GE(package, 0);
    EXPECT_EQ(CellU8(doc->Records() + package, 16), kPackageDimension);
    // A plain line is no dimension, and both calls must refuse it with -2.
    const int line = Append(*doc, {engine_test::Cell(kPrimLine)});
    EXPECT_EQ(doc->AppendDimensionPackage(line), -2);
    EXPECT_EQ(doc->RelinkDimensionPackage(line), -2);
}

TEST(DimensionPackages, PassInsidePackagesLinksEveryDimension)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const auto rec = DimTestBuild(*doc, DimTestLinearValues());
    std::vector<Cgyz> block = {Package(kPackageBlock, 1 + static_cast<int>(rec.size()))};
    block.insert(block.end(), rec.begin(), rec.end());
    std::vector<Cgyz> outer = {Package(kPackagePlain, 1)};
    outer.insert(outer.end(), rec.begin(), rec.end());
    outer.insert(outer.end(), block.begin(), block.end());
    // The outer head was made with a count of 1; it is corrected once the dimension and the block
    // have been added behind it.
    PrimSetCellCount(outer.data(), static_cast<int>(outer.size()));
    const int package = Append(*doc, outer);
    int key = 0;
    const int added = doc->InsertDimensionPackagesInPackage(package, key);
    EXPECT_GT(added, 0);
    // Numbering starts from 0 as "none yet": the two dimensions get 1 and 2, and key comes back as
    // the next number to use.
    EXPECT_EQ(key, 3);
    const Cgyz* a = doc->Records();
    // The outer count grows by all added cells, including those that went into the nested block.
    EXPECT_EQ(PrimCellCount(a + package), static_cast<int>(outer.size()) + added);
    EXPECT_EQ(CellU16(a + package + 1, kCellDimKey), 1);
    const int pkg1 = doc->FindDimensionPackage(1, 0);
    // The package sits directly behind its dimension, that is past the outer head and the cells of
    // the record.
    EXPECT_EQ(pkg1, package + 1 + static_cast<int>(rec.size()));
    EXPECT_GE(doc->FindDimensionPackage(2, 0), 0);
    EXPECT_EQ(PrimType(a + doc->m_nUsedCells), kPrimEnd);
}

}  // namespace
