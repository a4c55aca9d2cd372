// Block definitions whose records do not step whole to their end, mended
// by the repair pass and through the whole open of a Gyz file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_test_support.h"
#include "engine/formats/archive/gyz_files.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::Cell;
using engine_test::NewDoc;

// A line from (x, 0) to (x + 10, 5). The x at offset 16 is what BlockRunsSteps reads back, so each
// line in a test can be told by its number.
Cgyz BlockRunsLine(double x)
{
    Cgyz c = Cell(kPrimLine);
    SetCellF64(&c, 16, x);
    SetCellF64(&c, 24, 0);
    SetCellF64(&c, 32, x + 10);
    SetCellF64(&c, 40, 5);
    SetCellU8(&c, kCellLineType, 1);
    SetCellU8(&c, kCellWidth, 1);
    return c;
}

// The definition's cells as (type, first coordinate) pairs, checked to step
// whole to the end marker right after the used cells.
std::vector<std::pair<int, double>> BlockRunsSteps(const BlockDefinition& def)
{
    std::vector<std::pair<int, double>> steps;
    const Cgyz* a = def.Records();
    const int used = def.Used();
    int i = 0;
    while (i < used) {
        EXPECT_NE(PrimType(a + i), kPrimEnd) << i;
        // Steps by the record's own count, so a whole polyline is one entry and its members are
        // not listed. They appear as entries of their own only when their head is gone.
        const int n = PrimCellCount(a + i);
        EXPECT_LE(i + n, used) << i;
        // Only lines carry a coordinate here; other kinds are listed with 0.
        steps.emplace_back(PrimType(a + i), PrimType(a + i) == kPrimLine ? CellF64(a + i, 16) : 0.0);
        i += n;
    }
    // Landing exactly on the used count shows that no record ran over the end.
    EXPECT_EQ(i, used);
    EXPECT_EQ(PrimType(a + used), kPrimEnd);
    return steps;
}

std::vector<uint8_t> BlockRunsBytes(const BlockDefinition& def)
{
    const auto* p = reinterpret_cast<const uint8_t*>(def.Records());
    // One cell more than the used ones, so that the end marker is compared as well.
    return std::vector<uint8_t>(p, p + static_cast<std::size_t>(def.Used() + 1) * sizeof(Cgyz));
}

// A polyline of two members whose head claims count cells.
std::vector<Cgyz> BlockRunsPolyline(int count)
{
    // The count is written as given while three cells always follow: 3 is a whole polyline, and a
    // large number such as 8202 makes the head run past the definition.
    Cgyz head = Cell(kPrimPolyline, count);
    SetCellU8(&head, kCellLineType, 1);
    SetCellU8(&head, kCellWidth, 1);
    return {head, BlockRunsLine(20), BlockRunsLine(30)};
}

std::vector<Cgyz> BlockRunsJoin(std::initializer_list<std::vector<Cgyz>> parts)
{
    std::vector<Cgyz> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(BlockRecordRuns, BrokenDefinitionsAreCutOrLoseTheirBadRecord)
{
    using Steps = std::vector<std::pair<int, double>>;
    const Cgyz end = Cell(kPrimEnd);
    // Claims far more cells than any definition here holds, so it runs past the end wherever it
    // stands.
    const Cgyz deletedPast = Cell(kPrimDeleted, 57361);
    const struct {
        const char* what;
        std::vector<Cgyz> cells;
        Steps expected;
    } cases[] = {
        {"an end marker among the used cells ends them",
         BlockRunsJoin({{BlockRunsLine(1), end, BlockRunsLine(2)}}),
         {{kPrimLine, 1}}},
        {"a deleted record past the end is cut off with what follows",
         BlockRunsJoin({{BlockRunsLine(1), Cell(kPrimDeleted), deletedPast, BlockRunsLine(2)}}),
         {{kPrimLine, 1}}},
        {"a live record past the end goes, its members stand alone",
         BlockRunsJoin({{BlockRunsLine(1)}, BlockRunsPolyline(8202), {Cell(kKindContinue), BlockRunsLine(3)}}),
         {{kPrimLine, 1}, {kPrimLine, 20}, {kPrimLine, 30}, {kPrimLine, 3}}},
        {"a member past the end after a broken head goes as well",
         BlockRunsJoin({BlockRunsPolyline(9), {Cell(kPrimPolyline, 40)}}),
         {{kPrimLine, 20}, {kPrimLine, 30}}},
    };
    for (const auto& c : cases) {
        auto doc = NewDoc();
        // A sound neighbour in front of the broken definition, there to show that mending one
        // leaves the other untouched.
        ASSERT_TRUE(engine_test::DefineBlock(*doc, "WHOLE", BlockRunsJoin({{BlockRunsLine(7)}, BlockRunsPolyline(3)})));
        ASSERT_TRUE(engine_test::DefineBlock(*doc, "BROKEN", c.cells));
        const std::vector<uint8_t> whole = BlockRunsBytes(doc->m_Blocks[0]);
        // Counts definitions, not records: the last case has two heads running past the end and
        // still gives 1.
        EXPECT_EQ(doc->MendBlockRecordRuns(), 1) << c.what;
        EXPECT_EQ(BlockRunsSteps(doc->m_Blocks[1]), c.expected) << c.what;
        EXPECT_EQ(BlockRunsBytes(doc->m_Blocks[0]), whole) << c.what;
        // Each case has a new document, so the notice can only come from its own mending.
        EXPECT_EQ(doc->m_nOpenNotice, kOpenNoticeDamaged) << c.what;
    }
}

TEST(BlockRecordRuns, WholeDefinitionsKeepEveryCell)
{
    auto doc = NewDoc();
    // Deleted records, stray continuation cells and the first kind all step
    // whole: nothing is packed away.
    Cgyz firstKind = Cell(kCellFirstKind);
    // The deleted record of two cells takes in the first continuation cell and leaves the second
    // as a stray. With the polyline of three that makes eight cells, all stepped over exactly.
    ASSERT_TRUE(engine_test::DefineBlock(
        *doc, "KEPT",
        BlockRunsJoin({{firstKind, BlockRunsLine(1), Cell(kPrimDeleted, 2), Cell(kKindContinue), Cell(kKindContinue)},
                       BlockRunsPolyline(3)})));
    // A definition without records must not be counted as mended either.
    ASSERT_TRUE(engine_test::DefineBlock(*doc, "EMPTY", {}));
    const std::vector<uint8_t> before = BlockRunsBytes(doc->m_Blocks[0]);
    EXPECT_EQ(doc->MendBlockRecordRuns(), 0);
    // Deleted records are still there too: a definition that steps whole is not packed merely
    // because it contains some.
    EXPECT_EQ(BlockRunsBytes(doc->m_Blocks[0]), before);
    EXPECT_EQ(doc->m_Blocks[1].Used(), 0);
    EXPECT_EQ(doc->m_nOpenNotice, 0);

    // A used count past the array is held to it.
    doc->m_Blocks[0].SetUsed(doc->m_Blocks[0].Capacity() + 5);
    // The used count is cut to the capacity less one, and that change alone is enough for the
    // definition to count as mended.
    EXPECT_EQ(doc->MendBlockRecordRuns(), 1);
    // Strictly less, because the end marker needs a cell of its own behind the used ones.
    EXPECT_LT(doc->m_Blocks[0].Used(), doc->m_Blocks[0].Capacity());
    // Called for the checks inside it; the list it returns is not needed.
    BlockRunsSteps(doc->m_Blocks[0]);
    EXPECT_EQ(doc->m_nOpenNotice, kOpenNoticeDamaged);
}

// A flat Gyz file of the document's contents.
std::string BlockRunsWriteGyz(CTovwinDoc& doc, const std::string& path)
{
    std::vector<uint8_t> contents;
    EXPECT_TRUE(GyzContentsBytes(doc, contents));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the path is handed back to be opened.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(contents.data()),
                                                static_cast<std::streamsize>(contents.size()));
    return path;
}

TEST(BlockRecordRuns, AGyzWithABrokenDefinitionOpensWholeAndSaysSo)
{
    platform::test::ScratchFolder dir;
    // The undamaged round is the control: the same document with a sound polyline must come back
    // unchanged and without a notice.
    for (const bool damaged : {false, true}) {
        auto doc = NewDoc();
        doc->AddLine(0, 0, 100, 50, 0, 0);
        ASSERT_TRUE(engine_test::DefineBlock(*doc, "DOOR", {BlockRunsLine(1), BlockRunsLine(2)}));
        // Only the count in the polyline's head differs between the rounds, 8202 against 3; the
        // cells themselves are the same.
        ASSERT_TRUE(engine_test::DefineBlock(
            *doc, "WINDOW", BlockRunsJoin({{BlockRunsLine(4)}, BlockRunsPolyline(damaged ? 8202 : 3), {BlockRunsLine(5)}})));
        // Taken before the file is written, so the definitions read back are compared with what
        // went in.
        const std::vector<uint8_t> door = BlockRunsBytes(doc->m_Blocks[0]);
        const std::vector<uint8_t> window = BlockRunsBytes(doc->m_Blocks[1]);
        const std::string path = BlockRunsWriteGyz(*doc, dir / (damaged ? "damaged.gyz" : "whole.gyz"));

        auto back = CTovwinDoc::CreateObject();
        // The test does not call the mending itself; opening the file has to bring it about.
        ASSERT_EQ(back->OnOpenDocument(path.c_str()), 1) << damaged;
        ASSERT_EQ(back->m_nBlocks, 2);
        const BlockDefinition* d = back->GetBlockDefinition("DOOR");
        const BlockDefinition* w = back->GetBlockDefinition("WINDOW");
        ASSERT_TRUE(d && w);
        // The sound definition comes back byte for byte in both rounds, also beside a damaged one.
        EXPECT_EQ(BlockRunsBytes(*d), door);
        if (!damaged) {
            EXPECT_EQ(BlockRunsBytes(*w), window);
            EXPECT_EQ(back->m_nOpenNotice, 0);
            continue;
        }
        using Steps = std::vector<std::pair<int, double>>;
        // The polyline's head is gone and its members 20 and 30 stand as lines of their own, in
        // their old place between 4 and 5.
        EXPECT_EQ(BlockRunsSteps(*w), (Steps{{kPrimLine, 4}, {kPrimLine, 20}, {kPrimLine, 30}, {kPrimLine, 5}}));
        // Asks for the damage bit alone, so other notices from the opening would not fail the
        // test.
        EXPECT_EQ(back->m_nOpenNotice & kOpenNoticeDamaged, kOpenNoticeDamaged);
    }
}

}  // namespace
