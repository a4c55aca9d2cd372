// Block definitions of one name from two documents (the drawing and a
// drawing it shows) become one composite figure when their records are
// the same within the export's tolerances, and figures of numbered names
// when they differ.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/sxf/step_doc.h"

namespace {

// A document whose only block definition "DOOR" holds one line to (x, 0)
// in the colour.
std::unique_ptr<CTovwinDoc> SxfSameBlockDoc(double x, int colour = 1)
{
    auto doc = engine_test::NewDoc();
    BlockDefinition& block = doc->m_Blocks[0];
    block = BlockDefinition{};
    std::memcpy(block.header, "DOOR", 4);
    Cgyz line = engine_test::Cell(kPrimLine);
    SetCellU8(&line, kCellColor, static_cast<uint8_t>(colour));
    SetCellF64(&line, 32, x);
    EXPECT_TRUE(block.cells.Allocate(3));
    block.cells.data()[0] = line;
    block.cells.data()[1].bytes[kCellType] = kPrimEnd;
    block.SetUsed(1);
    block.SyncCapacity();
    doc->m_nBlocks = 1;
    return doc;
}

TEST(SxfSameBlock, BlocksOfOneNameFromTwoDocumentsShareAFigureOnlyWhenTheyAreTheSame)
{
    auto drawing = SxfSameBlockDoc(10);
    auto near = SxfSameBlockDoc(10 + 5e-6);  // within the point tolerance
    auto far = SxfSameBlockDoc(10.001);
    auto farAgain = SxfSameBlockDoc(10.001);
    auto red = SxfSameBlockDoc(10, 2);
    CStepDoc s;
    EXPECT_TRUE(s.SameBlock(drawing->m_Blocks[0], near->m_Blocks[0]));
    EXPECT_FALSE(s.SameBlock(drawing->m_Blocks[0], far->m_Blocks[0]));
    EXPECT_FALSE(s.SameBlock(drawing->m_Blocks[0], red->m_Blocks[0]));

    EXPECT_EQ(s.AddBlockFigure(drawing.get(), &drawing->m_Blocks[0]), 1);
    EXPECT_EQ(s.AddBlockFigure(near.get(), &near->m_Blocks[0]), 1);  // the same: no figure of its own
    EXPECT_EQ(s.AddBlockFigure(far.get(), &far->m_Blocks[0]), 2);
    EXPECT_EQ(s.AddBlockFigure(farAgain.get(), &farAgain->m_Blocks[0]), 2);  // the same as the second
    EXPECT_EQ(s.AddBlockFigure(red.get(), &red->m_Blocks[0]), 3);
    ASSERT_EQ(s.m_Figures.size(), 3u);
    std::vector<std::string> names;
    for (const SxfFigureEntry& e : s.m_Figures) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"DOOR", "DOOR[0]", "DOOR[1]"}));
    EXPECT_EQ(s.m_Figures[0].owner, drawing.get());
    EXPECT_EQ(s.m_Figures[1].owner, far.get());
    EXPECT_EQ(s.m_Figures[2].owner, red.get());

    // Another number of records is another block.
    auto longer = SxfSameBlockDoc(10);
    Cgyz second = engine_test::Cell(kPrimLine);
    longer->m_Blocks[0].cells.data()[1] = second;
    longer->m_Blocks[0].cells.data()[2].bytes[kCellType] = kPrimEnd;
    longer->m_Blocks[0].SetUsed(2);
    EXPECT_FALSE(s.SameBlock(drawing->m_Blocks[0], longer->m_Blocks[0]));
}

}  // namespace
