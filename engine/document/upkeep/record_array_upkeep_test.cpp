/*
 * Checks the upkeep of record arrays: packing and extending a block, moving a range to the end,
 * changing flags, deleting hidden records and reversing polylines. Most tests put a number into
 * each cell at byte 16 and read the numbers back afterwards, which shows both what was kept and in
 * what order. The end cell behind the used cells is checked too, since the block calls carry it
 * along. Two tests make an allocation fail to see that counts and cells stay as they were.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/document/record_test_support.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::Image;
using engine_test::NewDoc;

// A cell tagged with a number at byte 16, to follow it through moves.
Cgyz Tagged(uint8_t type, int tag)
{
    Cgyz c = Cell(type);
    SetCellU16(&c, 16, static_cast<uint16_t>(tag));
    return c;
}

// Reads n cells one after another without regard to record lengths, so continuation cells appear
// in the list as well.
std::vector<int> Tags(const Cgyz* a, int n)
{
    std::vector<int> tags;
    for (int i = 0; i < n; ++i) tags.push_back(CellU16(a + i, 16));
    return tags;
}

TEST(BlockUpkeep, CompactingABlockDropsDeletedRunsAndKeepsTheEndCell)
{
    auto doc = NewDoc();
    BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
    ASSERT_TRUE(block.cells.Allocate(20));
    Cgyz end = Cell(kPrimEnd);
    // The number at byte 40 tells this end cell from a freshly made one: packing has to carry the
    // old cell to its new place, not just write a new marker.
    SetCellU16(&end, 40, 0xBEEF);
    std::vector<Cgyz> cells = {Tagged(kPrimPoint, 1), Cell(kPrimDeleted, 2), Cell(kKindContinue),
                               Tagged(kPrimLine, 2),  Cell(kPrimDeleted),    end};
    std::copy(cells.begin(), cells.end(), block.Records());
    // The end cell at index 5 is not counted. The first run starts at 1, the line at 3 moves down
    // to 1, and the last run then starts at packed place 4 - 2 = 2, which becomes the new used
    // count.
    block.SetUsed(5);
    EXPECT_EQ(doc->CompactBlockRecords(block), 2);
    EXPECT_EQ(block.Used(), 2);
    EXPECT_EQ(Tags(block.Records(), 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(PrimType(block.Records() + 2), kPrimEnd);
    EXPECT_EQ(CellU16(block.Records() + 2, 40), 0xBEEF);
}

// Many runs of deleted cells, an end marker among the records and a record
// that claims more cells than are used: what is kept, by its tags, and the
// used count after.
TEST(BlockUpkeep, CompactingABlockOverManyRunsMarkersAndARecordRunningPast)
{
    Cgyz past = Tagged(kPrimLine, 7);
    // The record claims 3 cells but in its case stands at index 3 of 5 used, so only cells 3 and 4
    // can move. They land at 1 and 2, and the used count becomes 3.
    PrimSetCellCount(&past, 3);
    Cgyz twoCells = Tagged(kPrimLine, 2);
    PrimSetCellCount(&twoCells, 2);
    // Each case lists the cells before packing and the tags expected after it. A marker among the
    // records cuts off what follows: in the third case it stands at 3 with one cell removed before
    // it, which leaves 3 - 1 = 2 cells.
    struct Case {
        const char* what;
        std::vector<Cgyz> cells;
        std::vector<int> kept;
    } cases[] = {
        {"runs between records",
         {Tagged(kPrimPoint, 1), Cell(kPrimDeleted), twoCells, Tagged(kKindContinue, 3), Cell(kPrimDeleted, 2),
          Cell(kKindContinue), Cell(kPrimDeleted), Tagged(kPrimPoint, 4), Cell(kPrimDeleted), Tagged(kPrimPoint, 5)},
         {1, 2, 3, 4, 5}},
        {"a run at the end", {Cell(kPrimDeleted), Tagged(kPrimPoint, 1), Cell(kPrimDeleted), Cell(kPrimDeleted)}, {1}},
        {"a marker ends the records", {Tagged(kPrimPoint, 1), Cell(kPrimDeleted), Tagged(kPrimPoint, 2), Cell(kPrimEnd), Tagged(kPrimPoint, 3)}, {1, 2}},
        {"a marker after a run", {Tagged(kPrimPoint, 1), Cell(kPrimDeleted), Cell(kPrimEnd), Tagged(kPrimPoint, 2)}, {1}},
        {"a record running past", {Tagged(kPrimPoint, 1), Cell(kPrimDeleted), Cell(kPrimDeleted), past, Tagged(kKindContinue, 8)}, {1, 7, 8}},
        {"nothing deleted", {Tagged(kPrimPoint, 1), Tagged(kPrimPoint, 2)}, {1, 2}},
        {"everything deleted", {Cell(kPrimDeleted), Cell(kPrimDeleted, 2), Cell(kKindContinue)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = NewDoc();
        BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
        ASSERT_TRUE(block.cells.Allocate(32));
        const int used = static_cast<int>(c.cells.size());
        std::copy(c.cells.begin(), c.cells.end(), block.Records());
        // Packing reads the cell at the used count and carries it along, so there must be an end
        // cell there.
        block.Records()[used] = Cell(kPrimEnd);
        block.SetUsed(used);
        const int kept = static_cast<int>(c.kept.size());
        EXPECT_EQ(doc->CompactBlockRecords(block), kept);
        EXPECT_EQ(Tags(block.Records(), kept), c.kept);
        EXPECT_EQ(PrimType(block.Records() + kept), kPrimEnd);
    }
}

TEST(BlockUpkeep, AppendingGrowsTheBlockAndMovesTheEndMarker)
{
    auto doc = NewDoc();
    BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
    ASSERT_TRUE(block.cells.Allocate(12));
    block.SyncCapacity();
    block.Records()[0] = Tagged(kPrimLine, 7);
    block.Records()[1] = Cell(kPrimEnd);
    block.SetUsed(1);
    std::vector<Cgyz> more = {Tagged(kPrimPoint, 8), Tagged(kPrimPoint, 9)};
    // 1 + 2 + 10 reaches 12: the array grows by 2 + 16 spare cells first.
    EXPECT_EQ(doc->AppendToBlock(block, 2, more.data()), 1);
    EXPECT_EQ(block.Capacity(), 30);
    EXPECT_EQ(block.Used(), 3);
    EXPECT_EQ(Tags(block.Records(), 3), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(PrimType(block.Records() + 3), kPrimEnd);

    // This block has no array yet, so appending has to allocate one. The refusal must come back as
    // -1 with the used count still 0.
    engine_test::FailingAllocation failing(1, true);
    BlockDefinition& full = doc->m_Blocks[doc->m_nBlocks++];
    EXPECT_EQ(doc->AppendToBlock(full, 2, more.data()), -1);
    EXPECT_EQ(full.Used(), 0);
}

TEST(ArrayUpkeep, MovingARangeToTheEndKeepsBothOrders)
{
    // Ranges below, at and above one scratch block of 256 cells.
    for (int length : {1, 3, 256, 300}) {
        SCOPED_TRACE(length);
        auto doc = NewDoc(1000);
        std::vector<Cgyz> cells;
        // Two cells stand before the range and five behind it, and each tag is the cell's original
        // index.
        for (int i = 0; i < 2 + length + 5; ++i) cells.push_back(Tagged(kPrimPoint, i));
        Append(*doc, cells);
        const int used = doc->m_nUsedCells;
        int end = 2 + length;
        int counter = 1000;
        Cgyz endCell = Cell(kPrimEnd);
        SetCellU16(&endCell, 40, 77);
        // A range of 300 goes in two steps, 256 cells and then 44. Each step takes its cells from
        // the same start and puts them behind those already moved, which keeps the range in its
        // own order.
        ASSERT_EQ(doc->MoveRangeToEnd(2, end, counter, &endCell), 1);
        // The range is now empty at its old place, so its end falls back to its start and the
        // counter drops by its length.
        EXPECT_EQ(end, 2);
        EXPECT_EQ(counter, 1000 - length);
        std::vector<int> want = {0, 1};
        for (int i = 0; i < 5; ++i) want.push_back(2 + length + i);
        for (int i = 0; i < length; ++i) want.push_back(2 + i);
        EXPECT_EQ(Tags(doc->Records(), used), want);
        // The end cell passed in is written behind the used cells, whose number does not change.
        EXPECT_EQ(CellU16(doc->Records() + used, 40), 77);
    }
}

TEST(ArrayUpkeep, MovingARangeWithoutMemoryLeavesTheArrayAsItWas)
{
    auto doc = NewDoc();
    std::vector<Cgyz> cells;
    for (int i = 0; i < 10; ++i) cells.push_back(Tagged(kPrimPoint, i));
    Append(*doc, cells);
    auto before = Image(*doc);
    int end = 6, counter = 10;
    Cgyz endCell = Cell(kPrimEnd);
    // The scratch request starts at the range's 4 cells and is retried one cell smaller until
    // nothing is left. With each try refused the call must give up before it has moved a cell.
    engine_test::FailingAllocation failing(1, true);
    EXPECT_EQ(doc->MoveRangeToEnd(2, end, counter, &endCell), 0);
    EXPECT_EQ(Image(*doc), before);
    EXPECT_EQ(end, 6);
    EXPECT_EQ(counter, 10);
}

TEST(ArrayUpkeep, FlagChangesReachHeadsOnlyAndSkipHiddenSelections)
{
    auto doc = NewDoc();
    Cgyz selected = Cell(kPrimLine);
    SetCellU8(&selected, kCellFlag, kFlagSelected);
    Cgyz hiddenSelected = selected;
    SetCellU16(&hiddenSelected, kCellHidden, 1);
    Append(*doc, {Cell(kPrimPoint), Cell(kPrimText, 2), Cell(kKindContinue), selected, hiddenSelected});
    // The four heads are the point, the text, the line and the hidden line. This call does not
    // look at hidden marks, unlike the one for selected records.
    EXPECT_EQ(doc->ChangeFlagsFrom(0, 0x40, 1), 4);
    EXPECT_EQ(CellU8(doc->Records() + 2, kCellFlag), 0);  // the continuation cell is not a head
    // Two records are selected, but the hidden one is passed over and keeps the 0x40 bit.
    EXPECT_EQ(doc->ChangeFlagsOfSelected(0x40, 0, 0), 1);
    EXPECT_EQ(CellU8(doc->Records() + 3, kCellFlag), kFlagSelected);
    EXPECT_EQ(CellU8(doc->Records() + 4, kCellFlag), kFlagSelected | 0x40);
    // The walk starts at 3, so the bit is cleared on the last two records, and the one at 0 is
    // left for the single-record call below.
    EXPECT_EQ(doc->ChangeFlagsFrom(3, 0x40, 0), 2);
    doc->ChangeRecordFlagsAt(0, 0x40, 0);
    for (int i : {0, 3, 4}) EXPECT_EQ(CellU8(doc->Records() + i, kCellFlag) & 0x40, 0) << i;
    // The text at 1 was reached by neither of the clearing calls, so it still has the bit.
    EXPECT_EQ(CellU8(doc->Records() + 1, kCellFlag), 0x40);
}

TEST(ArrayUpkeep, DeletingHiddenRecordsByTheirMarks)
{
    struct Case {
        uint16_t mark;
        bool deleted;
    };
    // The marks 1 and 127 delete a record, as do the two with the top bit 0x8000 set. Without that
    // bit, 0x0080, 0x00FF and 0x0100 do not, so a nonzero mark alone is not enough.
    const Case cases[] = {{1, true}, {127, true}, {0x8000, true}, {0x8080, true}, {0x0080, false},
                          {0x00FF, false}, {0x0100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        auto doc = NewDoc();
        Cgyz marked = Tagged(kPrimLine, 5);
        SetCellU16(&marked, kCellHidden, c.mark);
        Append(*doc, {Tagged(kPrimPoint, 1), marked, Tagged(kPrimPoint, 2)});
        EXPECT_EQ(doc->DeleteHiddenRecords(), 0);
        std::vector<int> want = c.deleted ? std::vector<int>{1, 2} : std::vector<int>{1, 5, 2};
        EXPECT_EQ(Tags(doc->Records(), doc->m_nUsedCells), want);
        EXPECT_EQ(doc->m_nRecordCount, static_cast<int>(want.size()));
        // Marks are cleared on the kept records too: the line with mark 0x0080 survives, but its
        // mark does not.
        for (int i = 0; i < doc->m_nUsedCells; ++i) EXPECT_EQ(CellU16(doc->Records() + i, kCellHidden), 0);
    }
}

// Lists each segment as its start point followed by its end point. The head cell at 0 holds no
// segment. Points begin at byte 16, and the end point follows directly: 16 + 2 * 8 = 32 in the
// plane, 16 + 3 * 8 = 40 in space.
std::vector<std::vector<double>> Segments(const Cgyz* poly, int doubles)
{
    std::vector<std::vector<double>> out;
    const int from = 16, to = doubles == 3 ? 40 : 32;
    for (int i = 1; i < PrimCellCount(poly); ++i) {
        std::vector<double> s;
        for (int k = 0; k < doubles; ++k) s.push_back(CellF64(poly + i, from + 8 * k));
        for (int k = 0; k < doubles; ++k) s.push_back(CellF64(poly + i, to + 8 * k));
        out.push_back(s);
    }
    return out;
}

TEST(ArrayUpkeep, ReversingLinePolylinesRunsEverySegmentBackwards)
{
    auto doc = NewDoc();
    // A closed square of four segments and an open path of three.
    for (int n : {4, 3}) {
        SCOPED_TRACE(n);
        const double xs[] = {0, 10, 10, 0, 0};
        const double ys[] = {0, 0, 10, 10, 0};
        // A path of n segments needs n + 1 points. With 4 the fifth point closes the square; with
        // 3 the first four points give the open path, whose middle segment has no partner to
        // change places with.
        std::vector<Cgyz> poly(n + 1);
        ASSERT_GT(doc->MakePolyline(poly.data(), n + 1, xs, ys, 0, 0, 0, 0, 0), 0);
        ASSERT_EQ(PrimCellCount(poly.data()), n + 1);
        auto before = Segments(poly.data(), 2);
        doc->ReverseLinePolyline(poly.data());
        auto after = Segments(poly.data(), 2);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            const auto& b = before[before.size() - 1 - i];
            // Segment i must be the mirrored one with its ends exchanged. In the square the last
            // segment ran from (0,10) to (0,0), so the first now runs from (0,0) to (0,10).
            EXPECT_EQ(after[i], (std::vector<double>{b[2], b[3], b[0], b[1]})) << i;
        }
    }
    // A 3D polyline of one segment keeps its place and turns round.
    const double xs[] = {1, 4}, ys[] = {2, 5}, zs[] = {3, 6};
    Cgyz poly3[2];
    ASSERT_GT(doc->MakePolyline3D(poly3, 2, xs, ys, zs, 0), 0);
    // With one segment there is no pair of cells to exchange, so just the odd middle step runs and
    // swaps the two points inside cell 1.
    doc->ReverseLinePolyline(poly3);
    EXPECT_EQ(Segments(poly3, 3)[0], (std::vector<double>{4, 5, 6, 1, 2, 3}));
}

}  // namespace
