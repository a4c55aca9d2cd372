// The open dispatch purges the blocks of its own that a DXF import left
// unused (another program's spaces, anonymous blocks and arrowheads), keeps
// the drawing's own definitions nothing places, and gives its hatched areas
// their packages.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "engine/document/open_save/drawing_formats.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/record_test_support.h"
#include "platform/system/test_support.h"

namespace {

// The reader of a DXF entry that defines "Used", "Spare", "*U3" and
// "_ARCHTICK", places "Used" once and hatches a square with horizontal
// lines.
int BlockImportOpen(CTovwinDoc& doc, const char*, const DrawingFileRequest&)
{
    for (const char* name : {"Used", "Spare", "*U3", "_ARCHTICK"}) {
        BlockDefinition& block = doc.m_Blocks[doc.m_nBlocks++];
        doc.SetLongName(kLongNameBlock, block.header, name);
        if (!block.cells.Allocate(2)) return 0;
        doc.MakeLine(block.cells.data(), 0, 0, 1, 0, 0, 0);
        SetCellU8(block.cells.data() + 1, kCellType, kPrimEnd);
        block.SetUsed(1);
        block.SyncCapacity();
    }
    if (doc.AddBlockReference("Used", 5, 5, 0, 1, 1, 0) < 0) return 0;
    std::vector<Cgyz> area(6);
    area[0].bytes[kCellType] = kPrimExtPoly;
    PrimSetCellCount(&area[0], 6);
    SetCellU16(&area[0], 28, 4);
    area[1].bytes[kCellType] = kPrimPolyline;
    PrimSetCellCount(&area[1], 5);
    SetCellU8(&area[1], 17, 1);
    const double xy[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    for (int k = 0; k < 4; ++k)
        doc.MakeLine(&area[2 + k], xy[k][0], xy[k][1], xy[k + 1][0], xy[k + 1][1], 0, 0);
    std::vector<Cgyz> hatch(2);
    hatch[0].bytes[kCellType] = kPrimHatch;
    PrimSetCellCount(&hatch[0], 2);
    SetCellU16(&hatch[0], 18, 4);
    hatch[1].bytes[kCellType] = 75;
    SetCellF64(&hatch[1], 24, 0.5);
    SetCellF64(&hatch[1], 32, 1);
    return doc.AppendRecords(6, area.data()) >= 0 && doc.AppendRecords(2, hatch.data()) >= 0 ? 1 : 0;
}

TEST(BlockPurgeDispatch, AnOpenedDxfKeepsItsOwnBlocksAndDropsUnusedAnonymousOnes)
{
    ScopedOpenSaveSteps steps;
    platform::test::ScratchFolder dir;
    const ScopedDrawingFormats formats;
    DrawingFormat dxf = *drawing_formats().Find(drawing_file_kinds::kDxf.name);
    dxf.open = &BlockImportOpen;
    drawing_formats().Add(dxf);
    std::ofstream(dir / "plan.dxf") << "0\nEOF\n";
    auto doc = engine_test::NewDoc();
    ASSERT_EQ(doc->OnOpenDocument((dir / "plan.dxf").c_str()), 1);
    EXPECT_EQ(doc->m_nBlocks, 2);
    EXPECT_NE(doc->GetBlockDefinition("Used"), nullptr);
    EXPECT_NE(doc->GetBlockDefinition("Spare"), nullptr);
    EXPECT_EQ(doc->GetBlockDefinition("*U3"), nullptr);
    EXPECT_EQ(doc->GetBlockDefinition("_ARCHTICK"), nullptr);
    // The hatched square shows ten lines through its package.
    int polygon = -1;
    for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(doc->Records() + i))
        if (PrimType(doc->Records() + i) == kPrimExtPoly) polygon = i;
    ASSERT_GE(polygon, 0);
    const int key = CellU16(doc->Records() + polygon, kCellKey);
    ASSERT_NE(key, 0);
    const int package = doc->FindHatchPackage(key, 0);
    ASSERT_GE(package, 0);
    int lines = 0, outlines = 0;
    for (int i = package + 1; i < package + PrimCellCount(doc->Records() + package); i += PrimCellCount(doc->Records() + i)) {
        if (PrimType(doc->Records() + i) == kPrimLine) ++lines;
        if (PrimType(doc->Records() + i) == kPrimPolyline) ++outlines;
    }
    EXPECT_EQ(lines, 10);
    EXPECT_EQ(outlines, 1);  // the outline's copy
}

}  // namespace
