#include "engine/geometry/records/dimension_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/document/record_test_support.h"
#include "engine/geometry/records/records_test_support.h"

using namespace records_test;

TEST(DimensionText, AlignCodes)
{
    EXPECT_EQ(DimTextAlignCode(0x13), 9);
    EXPECT_EQ(DimTextAlignCode(0x21), 6);
    EXPECT_EQ(DimTextAlignCode(0x05), 0);
    EXPECT_EQ(DimTextAlignCode(0x14), 10);
    EXPECT_EQ(DimTextAlignCode(0x32), 0);
}

TEST(DimensionText, OnLines)
{
    struct Case {
        int code, flags;
        double x1, y1, x2, y2, offset;
        double x, y, angle;
    } cases[] = {
        {0x23, 0, 0, 0, 10, 0, 0, 5, 0, 0},
        {0x21, 0, 0, 0, 10, 0, 0, 0, 0, 0},
        {0x21, 0, 10, 0, 0, 0, 0, 0, 0, 360},   // reversed: flipped, still the left end
        {0x25, 0, 10, 0, 0, 0, 0, 10, 0, 360},
        {0x13, 0, 0, 0, 10, 0, 2, 5, -2, 0},    // below the line
        {0x33, 0, 0, 0, 10, 0, 2, 5, 2, 0},     // above it
        {0x33, 0, 10, 0, 0, 0, 2, 5, 2, 360},   // flipped: still above
        // Down and to the right at 300 degrees: read upside down only in
        // the wider range of flag 0x40.
        {0x23, 0x40, 0, 0, 5, -8.660254037844386, 0, 2.5, -4.330127018922193, 120},
        {0x23, 0, 0, 0, 5, -8.660254037844386, 0, 2.5, -4.330127018922193, 300},
    };
    for (const Case& c : cases) {
        double x = 0, y = 0, a = 0;
        EXPECT_EQ(DimTextOnLine(c.code, c.flags, c.x1, c.y1, c.x2, c.y2, c.offset, 0, &x, &y, &a), 1);
        EXPECT_NEAR(x, c.x, 1e-12) << std::hex << c.code;
        EXPECT_NEAR(y, c.y, 1e-12) << std::hex << c.code;
        EXPECT_NEAR(a, c.angle, 1e-9) << std::hex << c.code;
    }
}

TEST(DimensionText, OnArcs)
{
    double x, y, a;
    // The middle of the arc from 0 to 180 is its top; the text reads along
    // the tangent there (0 degrees).
    DimTextOnArc(0x23, 0, 0, 0, 10, 0, 180, 0, 0, &x, &y, &a);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 10, 1e-12);
    EXPECT_NEAR(a, 0, 1e-12);
    // The arc from 180 to 360: the middle at the bottom reads upside down
    // and flips; code 1 then sits at the start angle.
    DimTextOnArc(0x21, 0, 0, 0, 10, 180, 360, 0, 0, &x, &y, &a);
    EXPECT_NEAR(x, -10, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    EXPECT_NEAR(a, 270, 1e-9);
    // Code 4 on the upper arc: the start angle, text along its tangent.
    DimTextOnArc(0x24, 0, 0, 0, 10, 0, 180, 0, 0, &x, &y, &a);
    EXPECT_NEAR(x, 10, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    EXPECT_NEAR(a, 270, 1e-9);
}

TEST(DimensionText, ViewportAndHeights)
{
    double x, y;
    EXPECT_EQ(ViewportPaperToModel(10, 10, 0, 0, 0.01, 0.01, 0, 11, 10, &x, &y), 0);
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);

    double h = 1, t = 1;
    Cgyz block = Head(kPrimBlock, 3);
    SetCellF64(&block, 48, 5);
    PrimGetHeightAndThickness(&block, &h, &t);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(t, 0);
    auto line = Line(0, 0, 1, 1);
    SetCellF64(line.data(), 48, 2), SetCellF64(line.data(), 56, 3);
    PrimGetHeightAndThickness(line.data(), &h, &t);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(t, 3);
    auto text = Text("A", 1, 1, 0);
    SetCellF64(text.data(), 32, 7);
    PrimGetHeightAndThickness(text.data(), &h, &t);
    EXPECT_EQ(h, 7);
    EXPECT_EQ(t, 0);
}

TEST(DimensionText, LookupsOverArrays)
{
    using engine_test::Package;
    std::vector<Cgyz> cells = {Package(0, 4), Head(kPrimLine), Head(kPrimPolyline, 2), Head(kPrimLine),
                               Head(kPrimExtPoly)};
    auto text = Text("A", 1, 1, 0);
    cells.insert(cells.end(), text.begin(), text.end());
    cells.push_back(Head(kPrimEnd));
    SetCellU16(&cells[3], kCellDimId, 9);   // a member of the polyline
    SetCellU16(&cells[5], kCellDimId, 9);   // the text
    SetCellU16(&cells[4], 32, 44);          // property number
    const int n = static_cast<int>(cells.size());
    EXPECT_EQ(FindDimText(9, cells.data(), n, 0), 5);
    EXPECT_EQ(FindDimText(0, cells.data(), n, 0), -1);
    EXPECT_EQ(FindDimElement(9, cells.data(), n, 0), 3);
    EXPECT_EQ(FindDimElement(8, cells.data(), n, 0), -1);
    EXPECT_EQ(FindExtPolyByProperty(cells.data(), n, 44), 4);
    EXPECT_EQ(FindExtPolyByProperty(cells.data(), n, 0), -1);

    // Inherited colours and line types resolved inside plain packages only.
    std::vector<Cgyz> blk = {Package(0, 2), Head(kPrimLine), Package(1, 2), Head(kPrimLine), Head(kPrimEnd)};
    SetCellU8(&blk[1], kCellColor, 255), SetCellU8(&blk[1], kCellLineType, 255);
    SetCellU8(&blk[3], kCellColor, 255);
    EXPECT_EQ(CountInheritAttributes(blk.data(), 5, 0), 2);
    PrimArrayResolveByBlock(blk.data(), 5, 7, 3, 0);
    EXPECT_EQ(CellU8(&blk[1], kCellColor), 7);
    EXPECT_EQ(CellU8(&blk[1], kCellLineType), 3);
    EXPECT_EQ(CellU8(&blk[3], kCellColor), 255);
}
