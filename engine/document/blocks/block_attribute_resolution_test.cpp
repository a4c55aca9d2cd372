#include "engine/document/blocks/block_attribute_resolution.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"

namespace {

Cgyz BlockAttrLine(CTovwinDoc& doc, int colour, int lineType)
{
    Cgyz c = {};
    doc.MakeLine(&c, 0, 0, 1, 1, 0, 0);
    SetCellU8(&c, kCellColor, static_cast<uint8_t>(colour));
    SetCellU8(&c, kCellLineType, static_cast<uint8_t>(lineType));
    return c;
}

std::vector<Cgyz> BlockAttrRef(CTovwinDoc& doc, const char* name, int colour, int lineType)
{
    std::vector<Cgyz> c = engine_test::BlockReference(doc, name);
    SetCellU8(c.data(), kCellColor, static_cast<uint8_t>(colour));
    SetCellU8(c.data(), kCellLineType, static_cast<uint8_t>(lineType));
    return c;
}

// "Door" (inherited attributes and a reference to "Frame" that inherits
// too), "Plain" (nothing inherited), "Frame" (inherited), in that order;
// the drawing's references: Door twice in colour 3, "FRAME" once in 5.
std::unique_ptr<CTovwinDoc> BlockAttrDrawing(int inherit)
{
    auto doc = engine_test::NewDoc();
    if (!doc) return doc;
    std::vector<Cgyz> door = {BlockAttrLine(*doc, inherit, inherit)};
    const std::vector<Cgyz> frameRef = BlockAttrRef(*doc, "Frame", inherit, 4);
    door.insert(door.end(), frameRef.begin(), frameRef.end());
    EXPECT_TRUE(engine_test::DefineBlock(*doc, "Door", door));
    EXPECT_TRUE(engine_test::DefineBlock(*doc, "Plain", {BlockAttrLine(*doc, 2, 1)}));
    EXPECT_TRUE(engine_test::DefineBlock(*doc, "Frame", {BlockAttrLine(*doc, inherit, inherit)}));
    engine_test::Append(*doc, BlockAttrRef(*doc, "Door", 3, 2));
    engine_test::Append(*doc, BlockAttrRef(*doc, "Door", 3, 2));
    engine_test::Append(*doc, BlockAttrRef(*doc, "FRAME", 5, 6));
    engine_test::Append(*doc, {BlockAttrLine(*doc, 1, 1)});
    return doc;
}

std::vector<uint8_t> BlockAttrBytes(const CTovwinDoc& doc)
{
    std::vector<uint8_t> bytes;
    for (int b = 0; b < doc.m_nBlocks; ++b) {
        const auto* cells = reinterpret_cast<const uint8_t*>(doc.m_Blocks[b].Records());
        bytes.insert(bytes.end(), cells, cells + static_cast<size_t>(doc.m_Blocks[b].Used()) * sizeof(Cgyz));
    }
    return bytes;
}

// Resolving all definitions at once gives what resolving each in table
// order gives, also where an earlier one's resolution changes the counts
// of a later one (Door's reference to Frame takes Door's colour 3 first,
// then counts for Frame beside the drawing's reference in 5).
TEST(BlockAttributeResolution, AllAtOnceAsEachInTableOrder)
{
    for (const int flag : {1, 0}) {
        const int inherit = flag ? 0 : 255;
        auto each = BlockAttrDrawing(inherit);
        auto all = BlockAttrDrawing(inherit);
        ASSERT_TRUE(each && all);
        const std::vector<uint8_t> before = BlockAttrBytes(*all);
        for (int b = 0; b < each->m_nBlocks; ++b) ResolveBlockAttributes(*each, each->m_Blocks[b], flag);
        EXPECT_EQ(ResolveAllBlockAttributes(*all, flag), 0);
        EXPECT_NE(BlockAttrBytes(*all), before) << flag;
        EXPECT_EQ(BlockAttrBytes(*all), BlockAttrBytes(*each)) << flag;
        // Door: colour 3, line type 2; its reference to Frame colour 3 (its
        // line type 4 its own); Frame then between 3 and 5 takes the first,
        // 3, and between line types 4 and 6 the first, 4.
        const Cgyz* door = all->m_Blocks[0].Records();
        EXPECT_EQ(CellU8(door, kCellColor), 3) << flag;
        EXPECT_EQ(CellU8(door, kCellLineType), 2) << flag;
        EXPECT_EQ(CellU8(door + 1, kCellColor), 3) << flag;
        const Cgyz* frame = all->m_Blocks[2].Records();
        EXPECT_EQ(CellU8(frame, kCellColor), 3) << flag;
        EXPECT_EQ(CellU8(frame, kCellLineType), 4) << flag;
        EXPECT_EQ(CellU8(all->m_Blocks[1].Records(), kCellColor), 2) << flag;
    }
}

}  // namespace
