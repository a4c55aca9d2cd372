// Block expansion on a budget: an expansion that would pass it is not made
// (nothing half made is kept), the reference stays and the open says so,
// and a save keeps the definitions and references as they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/document/block_expansion_budget.h"
#include "engine/document/blocks/block_document_expansion.h"
#include "engine/document/open_save/drawing_formats.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::NewDoc;

// A reference to the named block at (x, 0), as cells.
std::vector<Cgyz> BudgetRef(CTovwinDoc& doc, const char* name, double x)
{
    std::vector<Cgyz> c(2);
    SetCellU8(&c[0], kCellType, kPrimBlock);
    PrimSetCellCount(&c[0], 2);
    SetCellU8(&c[1], kCellType, kKindContinue);
    SetCellF64(&c[0], 80, x);
    SetCellF64(&c[0], 104, 1);
    SetCellF64(&c[0], 112, 1);
    doc.SetRecordLongName(c.data(), name);
    return c;
}

// "B0" .. "B<levels-1>": each block inserts the next twice, the last holds
// one line (2^(levels-1) lines in all); "Small" holds one line.
void BudgetDefineDoubling(CTovwinDoc& doc, int levels)
{
    for (int i = 0; i < levels; ++i) {
        std::vector<Cgyz> cells;
        if (i == levels - 1) {
            Cgyz line = {};
            doc.MakeLine(&line, 0, 0, 1, 1, 0, 0);
            cells.push_back(line);
        } else {
            const std::string next = "B" + std::to_string(i + 1);
            for (double x : {0.0, 1.0})
                for (const Cgyz& c : BudgetRef(doc, next.c_str(), x)) cells.push_back(c);
        }
        ASSERT_TRUE(engine_test::DefineBlock(doc, ("B" + std::to_string(i)).c_str(), cells));
    }
    Cgyz line = {};
    doc.MakeLine(&line, 0, 0, 2, 0, 0, 0);
    ASSERT_TRUE(engine_test::DefineBlock(doc, "Small", {line}));
}

int BudgetCountType(const Cgyz* a, int from, int to, uint8_t type)
{
    int n = 0;
    for (int i = from; i < to;) {
        if (PrimType(a + i) == kPrimEnd) break;
        if (PrimType(a + i) == type) ++n;
        i += PrimType(a + i) == kPrimPackage ? 1 : (PrimCellCount(a + i) > 0 ? PrimCellCount(a + i) : 1);
    }
    return n;
}

// Budgets of a few hundred kilobytes, whatever the drawing's size.
BlockExpansionLimits BudgetSmallLimits()
{
    BlockExpansionLimits limits;
    limits.floorBytes = limits.ceilingBytes = 256 << 10;
    limits.multiple = 1;
    return limits;
}

TEST(BlockExpansionBudget, AnExpansionPastTheBudgetIsNotMadeAndOneWithinIsWhole)
{
    const ScopedBlockExpansionLimits small(BudgetSmallLimits());
    struct Case {
        int levels;
        bool made;
    } cases[] = {{5, true}, {7, true}, {16, false}, {32, false}};
    for (const Case& c : cases) {
        auto doc = NewDoc();
        BudgetDefineDoubling(*doc, c.levels);
        const std::vector<Cgyz> ref = BudgetRef(*doc, "B0", 0);
        RecordArea x = doc->ExpandBlockReference(ref.data());
        EXPECT_EQ(static_cast<bool>(x), c.made) << c.levels;
        EXPECT_EQ(doc->m_bLastExpansionCut, c.made ? 0 : 1) << c.levels;
        if (c.made) { EXPECT_EQ(BudgetCountType(x.data(), 1, x.count(), kPrimLine), 1 << (c.levels - 1)) << c.levels; }
        // Outside an open or a save nothing is noted for the caller.
        EXPECT_EQ(doc->m_nOpenNotice, 0) << c.levels;
        // A small reference after a cut one is made on its own budget.
        const std::vector<Cgyz> small = BudgetRef(*doc, "Small", 0);
        EXPECT_TRUE(static_cast<bool>(doc->ExpandBlockReference(small.data()))) << c.levels;
    }
}

TEST(BlockExpansionBudget, AScopeSharesOneBudgetAndGivesBackWhatACutExpansionTook)
{
    const ScopedBlockExpansionLimits small(BudgetSmallLimits());
    auto doc = NewDoc();
    BudgetDefineDoubling(*doc, 20);
    const std::vector<Cgyz> bomb = BudgetRef(*doc, "B0", 0), tiny = BudgetRef(*doc, "Small", 0);
    const BlockExpansionScope scope(*doc, 0);
    EXPECT_FALSE(static_cast<bool>(ExpandBlockForDocument(*doc, bomb.data())));
    EXPECT_EQ(doc->m_nOpenNotice, kOpenNoticeBlocksUnexpanded);
    EXPECT_EQ(doc->m_BlockExpansionBudget.BytesUsed(), 0);
    // The references after it still get their packages...
    EXPECT_TRUE(static_cast<bool>(ExpandBlockForDocument(*doc, tiny.data())));
    EXPECT_GT(doc->m_BlockExpansionBudget.BytesUsed(), 0);
    // ...until the records looked at pass their limit, for good.
    for (int k = 0; k < 100 && !doc->m_BlockExpansionBudget.Exceeded(); ++k) ExpandBlockForDocument(*doc, bomb.data());
    EXPECT_TRUE(doc->m_BlockExpansionBudget.Exceeded());
    EXPECT_FALSE(static_cast<bool>(ExpandBlockForDocument(*doc, tiny.data())));
}

TEST(BlockExpansionBudget, BudgetsFollowTheDrawingsSizeBetweenFloorAndCeiling)
{
    BlockExpansionLimits limits;
    limits.floorBytes = 1000 * 64;
    limits.ceilingBytes = 100000 * 64;
    limits.multiple = 10;
    const ScopedBlockExpansionLimits scoped(limits);
    struct Case {
        long long drawing, bytes;
    } cases[] = {{0, 64000}, {6000, 64000}, {1000 * 64, 640000}, {1LL << 40, 100000 * 64},
                 {-5, 64000}};
    for (const Case& c : cases) {
        const BlockExpansionBudget b(c.drawing);
        EXPECT_EQ(b.ByteLimit(), c.bytes) << c.drawing;
        EXPECT_EQ(b.RecordLimit(), 4 * c.bytes / 64) << c.drawing;
    }
    BlockExpansionBudget b(0);
    EXPECT_TRUE(b.Take(1, 1000));
    EXPECT_FALSE(b.Take(1, 1));                      // the cells do not fit...
    EXPECT_FALSE(b.Take(1, 1LL << 62));              // (nor an absurd count)
    EXPECT_EQ(b.BytesUsed(), 64000);                 // ...and are not taken
    b.GiveBack(640);
    EXPECT_TRUE(b.Take(1, 10));
    EXPECT_FALSE(b.Exceeded());
}

// The reader of a DXF entry that reads a drawing of a doubling bomb of 13
// levels placed once and of "Small" placed once after it.
int BudgetBombOpen(CTovwinDoc& doc, const char*, const DrawingFileRequest&)
{
    BudgetDefineDoubling(doc, 13);
    return doc.AddBlockReference("B0", 0, 0, 0, 1, 1, 0) >= 0 && doc.AddBlockReference("Small", 50, 0, 0, 1, 1, 0) >= 0
               ? 1
               : 0;
}

// The block packages of the top-level references of the document, by
// name: the lines each shows (-1: the reference has none).
std::vector<std::pair<std::string, int>> BudgetPackages(CTovwinDoc& doc)
{
    std::vector<std::pair<std::string, int>> out;
    const Cgyz* a = doc.Records();
    char name[kLongNameBufferBytes];
    for (int i = 0; i < doc.m_nUsedCells && PrimType(a + i) != kPrimEnd; i += PrimCellCount(a + i)) {
        if (PrimType(a + i) != kPrimBlock || !doc.GetRecordLongName(a + i, name)) continue;
        const int key = CellU16(a + i, kCellKey);
        const int package = key ? doc.FindBlockPackage(key, 0) : -1;
        out.emplace_back(name, package < 0 ? -1
                                           : BudgetCountType(doc.Records(), package + 1,
                                                       package + PrimCellCount(doc.Records() + package), kPrimLine));
    }
    return out;
}

TEST(BlockExpansionBudget, AnOpenedDrawingKeepsWhatItCannotExpandSaysSoAndSavesItWhole)
{
    ScopedOpenSaveSteps steps;
    platform::test::ScratchFolder dir;
    std::ofstream(dir / "bomb.dxf") << "0\nEOF\n";
    auto doc = NewDoc();
    {
        const ScopedBlockExpansionLimits small(BudgetSmallLimits());
        const ScopedDrawingFormats formats;
        DrawingFormat bomb = *drawing_formats().Find(drawing_file_kinds::kDxf.name);
        bomb.open = &BudgetBombOpen;
        drawing_formats().Add(bomb);
        ASSERT_EQ(doc->OnOpenDocument((dir / "bomb.dxf").c_str()), 1);
    }
    EXPECT_EQ(doc->m_nOpenNotice, kOpenNoticeBlocksUnexpanded);
    // The bomb stays a reference without a package; "Small" shows its line.
    using Shown = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(BudgetPackages(*doc), (Shown{{"B0", -1}, {"Small", 1}}));
    EXPECT_EQ(doc->m_nBlocks, 14);

    // Saved and opened again with room enough, the drawing is whole.
    ASSERT_EQ(doc->OnSaveDocument((dir / "bomb.gyz").c_str()), 1);
    auto back = NewDoc();
    ASSERT_EQ(back->OnOpenDocument((dir / "bomb.gyz").c_str()), 1);
    EXPECT_EQ(back->m_nOpenNotice, 0);
    EXPECT_EQ(back->m_nBlocks, 14);
    EXPECT_EQ(BudgetPackages(*back), (Shown{{"B0", 1 << 12}, {"Small", 1}}));
}

}  // namespace
