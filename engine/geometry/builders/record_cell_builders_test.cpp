/*
 * Checks the record builders by reading bytes back at fixed offsets, independent of the named
 * offsets the builders use. Cells are 64 bytes with values from byte 16, so an offset of 80 means
 * the first value of the second cell. The conic, polyline, image and viewport tests call one
 * builder each or a related group. The last two copy block definitions made by BlockWith, once
 * with enough memory and once with the allocation made to fail.
 */
#include "engine/geometry/builders/record_cell_builders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/records/block_table.h"
#include "engine/document/record_test_support.h"
#include "engine/records/reference_paths.h"

namespace {

TEST(RecordCellBuilders, ConicsCarryTheirGeometryWithoutAttributes)
{
    Cgyz cells[2];
    // Starts from a nonzero pattern, so the colour check below proves that the builder clears the
    // cells.
    std::memset(cells, 0xAB, sizeof cells);
    EXPECT_EQ(PrimInitArcCells(cells, 1, 2, 3, 10, 80, 4, 5), 2);
    EXPECT_EQ(PrimType(cells), kPrimArc);
    EXPECT_EQ(PrimCellCount(cells), 2);
    EXPECT_EQ(CellU8(cells, 64), kKindContinue);
    EXPECT_EQ(CellU8(cells, kCellColor), 0);  // no current attribute
    EXPECT_EQ(CellF64(cells, 16), 1);
    EXPECT_EQ(CellF64(cells, 24), 2);
    EXPECT_EQ(CellF64(cells, 48), 4);
    EXPECT_EQ(CellF64(cells, 56), 5);
    EXPECT_EQ(CellF64(cells, 80), 3);
    EXPECT_EQ(CellF64(cells, 88), 10);
    EXPECT_EQ(CellF64(cells, 96), 80);

    // Reuses the arc's cells on purpose: offset 80 held the radius 3 and must now hold the
    // rotation 30, and the radii move to 32 and 40.
    EXPECT_EQ(PrimInitEllipseCells(cells, 1, 2, 6, 3, 30, 0, 0), 2);
    EXPECT_EQ(PrimType(cells), kPrimEllipse);
    EXPECT_EQ(CellF64(cells, 32), 6);
    EXPECT_EQ(CellF64(cells, 40), 3);
    EXPECT_EQ(CellF64(cells, 80), 30);
    // The caller passes no angles for a full ellipse; 0 and 360 come from the builder.
    EXPECT_EQ(CellF64(cells, 88), 0);
    EXPECT_EQ(CellF64(cells, 96), 360);

    EXPECT_EQ(PrimInitEllipticArcCells(cells, 1, 2, 6, 3, 30, 45, 90, 0, 0), 2);
    EXPECT_EQ(PrimType(cells), kPrimEArc);
    EXPECT_EQ(CellF64(cells, 88), 45);
    EXPECT_EQ(CellF64(cells, 96), 90);
}

TEST(RecordCellBuilders, PolylineHasAHeadAndOneMemberPerSpanWithoutClosing)
{
    const double xs[] = {0, 10, 10};
    const double ys[] = {0, 0, 5};
    Cgyz cells[3];
    // The closed flag is stored but adds no line: three vertices still give a head and two
    // members, with nothing leading back to (0,0).
    EXPECT_EQ(PrimInitPolylineCells(cells, 3, xs, ys, 0, 1 /* closed */, 7, 2.5, 1.5), 3);
    EXPECT_EQ(PrimType(cells), kPrimPolyline);
    EXPECT_EQ(PrimCellCount(cells), 3);
    EXPECT_EQ(CellU8(cells, 17), 1);
    EXPECT_EQ(CellU8(cells, 18), 7);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(PrimType(cells + i), kPrimLine);
        EXPECT_EQ(CellU8(cells + i, kCellFlag), kFlagChild);
        EXPECT_EQ(CellF64(cells + i, 48), 2.5);
        EXPECT_EQ(CellF64(cells + i, 56), 1.5);
    }
    // The second member begins where the first ended, at (10,0), and runs to (10,5).
    EXPECT_EQ(CellF64(cells + 2, 16), 10);
    EXPECT_EQ(CellF64(cells + 2, 24), 0);
    EXPECT_EQ(CellF64(cells + 2, 32), 10);
    EXPECT_EQ(CellF64(cells + 2, 40), 5);
    // Valid arrays do not help when there are no vertices.
    EXPECT_EQ(PrimInitPolylineCells(cells, 0, xs, ys, 0, 0, 0, 0, 0), -1);
}

TEST(RecordCellBuilders, ImageCellsHoldPlacementAndPaths)
{
    ImageCellValues v;
    // Three different colour bytes, so the checks at 24 and 26 tell the byte order apart.
    v.maskrgb = 0x00332211;
    v.baseX = 5;
    v.baseY = 6;
    v.scaleX = 2;
    v.scaleY = 3;
    v.width = 100;
    v.height = 50;
    v.rotation = 15;
    v.trim[1] = 0.25f;
    const char* abs = "C:\\pic\\photo.png";
    // The number of path cells is asked for first, because the builder does not check the room it
    // gets; the vector then has exactly the size that must be returned.
    const int paths = ReferencePathCellCount(abs, "");
    std::vector<Cgyz> cells(3 + paths);
    ASSERT_EQ(PrimInitImageCells(cells.data(), abs, "", v), 3 + paths);
    EXPECT_EQ(PrimType(cells.data()), kPrimImage);
    EXPECT_EQ(PrimCellCount(cells.data()), 3 + paths);
    EXPECT_EQ(CellU8(cells.data(), 24), 0x11);
    EXPECT_EQ(CellU8(cells.data(), 26), 0x33);
    EXPECT_EQ(CellF64(cells.data(), 80), 5);
    EXPECT_EQ(CellF64(cells.data(), 104), 2);
    EXPECT_EQ(CellF64(cells.data(), 112), 3);
    // No z scale is passed in, so this 1 is the builder's own.
    EXPECT_EQ(CellF64(cells.data(), 120), 1.0);
    EXPECT_EQ(CellF64(cells.data(), 144), 100);
    EXPECT_EQ(CellF64(cells.data(), 152), 50);
    EXPECT_EQ(CellF64(cells.data(), 160), 15);
    // The second of four floats starting at 168. 0.25 is exact in binary, so equality holds.
    EXPECT_EQ(CellF32(cells.data(), 172), 0.25f);
    EXPECT_EQ(CellU8(cells.data() + 3, kCellType), kKindPath);
    char absolute[512], relative[512];
    // Reads the path back from the head cell, which shows that the path cells are found through
    // the record itself.
    ASSERT_EQ(GetReferencePaths(cells.data(), absolute, relative), 1);
    EXPECT_STREQ(absolute, abs);

    // A relative path cannot stand in for the absolute one, whether that is empty or null.
    EXPECT_EQ(PrimInitImageCells(cells.data(), "", "a.png", v), -1);
    EXPECT_EQ(PrimInitImageCells(cells.data(), nullptr, "a.png", v), -1);
}

TEST(RecordCellBuilders, ViewportsAndTheirRectangleCell)
{
    uint8_t bits[48] = {};
    // One mark in the first byte and one in the last show that all 48 bytes arrive in place, from
    // 144 to 144 + 47 = 191.
    bits[0] = 0x05;
    bits[47] = 0x80;
    ViewportCellValues v;
    v.viewflag = 0x01;
    v.basePaperX = 100;
    v.basePaperY = 80;
    v.baseModelX = 5000;
    v.baseModelY = 4000;
    v.scaleModelX = 0.01;
    v.scaleModelY = 0.02;
    v.rotateModel = 30;
    v.fillCode = 5;
    v.viewlayer = 9;
    v.layerBits = bits;
    Cgyz cells[4];
    ASSERT_EQ(PrimInitViewportCells(cells, v), 3);
    EXPECT_EQ(PrimType(cells), kPrimViewport);
    EXPECT_EQ(PrimCellCount(cells), 3);
    EXPECT_EQ(CellU8(cells, 19), 9);
    EXPECT_EQ(CellF64(cells, 48), 100);
    EXPECT_EQ(CellF64(cells, 56), 80);
    EXPECT_EQ(CellF64(cells, 80), 5000);
    EXPECT_EQ(CellF64(cells, 96), 0.01);
    EXPECT_EQ(CellF64(cells, 104), 0.02);
    EXPECT_EQ(CellF64(cells, 112), 30);
    EXPECT_EQ(CellU8(cells, 144), 0x05);
    EXPECT_EQ(CellU8(cells, 191), 0x80);
    EXPECT_EQ(PrimGetFillColor(cells), 5);
    EXPECT_EQ(CellU8(cells, 17) & 0x01, 0x01);  // the closed bit survives the fill

    // Rebuilds the record in the same cells with the same values; the count grows to 4 and the
    // byte at 16 becomes 0. The rectangle's offsets below are relative to the fourth cell.
    ASSERT_EQ(PrimInitRectViewportCells(cells, v, 10, 20, 30, 40, 15), 4);
    EXPECT_EQ(PrimCellCount(cells), 4);
    EXPECT_EQ(CellU8(cells, 16), 0);
    EXPECT_EQ(CellU8(cells + 3, kCellType), kKindViewportRect);
    EXPECT_EQ(CellF64(cells + 3, 16), 10);
    EXPECT_EQ(CellF64(cells + 3, 24), 20);
    EXPECT_EQ(CellF64(cells + 3, 32), 30);
    EXPECT_EQ(CellF64(cells + 3, 40), 40);
    EXPECT_EQ(CellF64(cells + 3, 48), 15);
}

// Builds a definition holding the given cells, an end marker and spare room. The spare cells make
// the source array larger than used + 2, so a copy that merely took over the source's capacity
// would be noticed.
BlockDefinition BlockWith(const std::vector<Cgyz>& records)
{
    BlockDefinition b;
    // Five bytes: the four letters and the terminator.
    std::memcpy(b.header + block_def::kName, "DOOR", 5);
    // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void.
    EXPECT_TRUE(b.cells.Allocate(static_cast<int>(records.size()) + 10));
    std::memset(b.Records(), 0, static_cast<std::size_t>(b.Capacity()) * sizeof(Cgyz));
    for (std::size_t i = 0; i < records.size(); ++i) b.Records()[i] = records[i];
    SetCellU8(b.Records() + records.size(), kCellType, kPrimEnd);
    b.SetUsed(static_cast<int>(records.size()));
    // Follows the allocation, so that the capacity in the header agrees with the array.
    b.SyncCapacity();
    return b;
}

TEST(RecordCellBuilders, BlockCopyOwnsAnArrayOfUsedPlusTwo)
{
    using engine_test::Cell;
    // Used counts cells, not records: the line takes one and the circle two, which makes 3.
    BlockDefinition source = BlockWith({Cell(kPrimLine), Cell(kPrimCircle, 2), Cell(kKindContinue)});
    BlockDefinition copy;
    ASSERT_EQ(CopyBlockDefinition(&copy, &source), 1);
    EXPECT_EQ(copy.Name(), "DOOR");
    EXPECT_EQ(copy.Used(), 3);
    // 3 used cells plus 2, although the source asked for 13.
    EXPECT_EQ(copy.Capacity(), 5);
    EXPECT_EQ(LoadI32LE(copy.header + block_def::kCapacity), 5);
    // The arrays must be separate, so that changing or freeing one definition leaves the other's
    // records alone.
    EXPECT_NE(copy.Records(), source.Records());
    EXPECT_EQ(std::memcmp(copy.Records(), source.Records(), 3 * sizeof(Cgyz)), 0);
    EXPECT_EQ(PrimType(copy.Records() + 3), kPrimEnd);
    EXPECT_EQ(PrimType(copy.Records() + 4), 0);

    BlockDefinition empty = BlockWith({});
    // Copies into a target that already owns an array: the former 5 cells give way to 2, with the
    // end marker at index 0.
    ASSERT_EQ(CopyBlockDefinition(&copy, &empty), 1);
    EXPECT_EQ(copy.Used(), 0);
    EXPECT_EQ(copy.Capacity(), 2);
    EXPECT_EQ(PrimType(copy.Records()), kPrimEnd);
}

TEST(RecordCellBuilders, BlockCopyWithoutMemoryLeavesAnEmptyDefinition)
{
    using engine_test::Cell;
    BlockDefinition source = BlockWith({Cell(kPrimLine), Cell(kPrimPoint)});
    BlockDefinition copy;
    {
        // Set up after the source has been built, so the failure hits the copy's allocation; the
        // inner scope ends it before the checks.
        engine_test::FailingAllocation fail(1);
        EXPECT_EQ(CopyBlockDefinition(&copy, &source), 0);
    }
    EXPECT_EQ(copy.Used(), 0);
    EXPECT_EQ(copy.Capacity(), 0);
    // The header must not keep the capacity copied from the source.
    EXPECT_EQ(LoadI32LE(copy.header + block_def::kCapacity), 0);
    // The name survives because the header is copied before memory is requested.
    EXPECT_EQ(copy.Name(), "DOOR");
}

}  // namespace
