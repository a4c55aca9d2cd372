/*
 * Checks the document's record array and block arrays by building small documents, running one
 * operation on them and comparing cells, counts, capacities or whole byte images. NewDoc gives an
 * initialised document, and FilledDoc one with an exact capacity and used count, which the growth
 * thresholds need. The tests of short memory make chosen allocations fail and expect the document
 * to be as it was before the call. The compaction tests run two documents with the same cells side
 * by side, so that a combined pass can be held against separate ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/records/engine_neighbours.h"
#include "engine/document/record_census.h"
#include "engine/document/record_test_support.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/document/tovwin_doc.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::Image;
using engine_test::NewDoc;
using engine_test::Package;

// A document whose array has the capacity and used count given (points).
std::unique_ptr<CTovwinDoc> FilledDoc(int capacity, int used)
{
    // The cells go in through WriteCells, not AppendRecords, which would grow the array as soon as
    // fewer than 1000 spare cells were left. The used count must be below the capacity, or the
    // write of the end marker is refused.
    auto doc = NewDoc(capacity);
    std::vector<Cgyz> points(static_cast<std::size_t>(used), Cell(kPrimPoint));
    // Each point carries its own index at byte 16, so a test can tell which cell ended up where.
    // The value is 16 bits wide and would repeat from 65536 points on.
    for (int i = 0; i < used; ++i) SetCellU16(&points[static_cast<std::size_t>(i)], 16, static_cast<uint16_t>(i));
    doc->WriteCells(0, used, points.data());
    Cgyz end = Cell(kPrimEnd);
    doc->WriteCells(used, 1, &end);
    // WriteCells copies cells and leaves the counts alone, so both are set by hand.
    doc->m_nUsedCells = used;
    doc->m_nRecordCount = used;
    return doc;
}

TEST(RecordStore, InitialisedArrayHoldsOnlyTheEndMarker)
{
    auto doc = NewDoc(3000);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Capacity(), 3000);
    // The end marker occupies cell 0 but is not part of the used count.
    EXPECT_EQ(doc->m_nUsedCells, 0);
    EXPECT_EQ(PrimType(doc->Records()), kPrimEnd);
    EXPECT_EQ(doc->BlockCapacity(), 100);
    EXPECT_EQ(doc->HatchPatternCapacity(), 100);
    EXPECT_EQ(doc->m_Header.size(), 8192u);
    EXPECT_EQ(doc->m_CurAttr.layer, 1);
    EXPECT_EQ(doc->m_CurAttr.group, 1);
}

// AppendRecords grows when used + n + 1000 reaches the capacity, and then by the larger of half
// the capacity and n + 5000. The first and third cases sit on either side of that limit: 8999 + 1
// + 1000 is 10000 and grows, 8998 + 1 + 1000 is 9999 and does not.
TEST(RecordStore, GrowthRule)
{
    struct Case {
        int capacity, used, n, grown;
    } cases[] = {
        {10000, 8999, 1, 15001},   // 8999 + 1 + 1000 >= 10000: + max(5000, 5001)
        {20000, 18999, 1, 30000},  // + max(10000, 5001)
        {10000, 8998, 1, 10000},   // still room: no growth
        {3000, 0, 20000, 28000},   // a large append: + (n + 5000)
    };
    for (const Case& c : cases) {
        auto doc = FilledDoc(c.capacity, c.used);
        std::vector<Cgyz> lines(static_cast<std::size_t>(c.n), Cell(kPrimLine));
        // The return value is the index of the first appended cell, which is the used count from
        // before the call.
        EXPECT_EQ(doc->AppendRecords(c.n, lines.data()), c.used);
        EXPECT_EQ(doc->Capacity(), c.grown) << c.capacity << " " << c.used;
        EXPECT_EQ(doc->m_nUsedCells, c.used + c.n);
        // The old end marker is overwritten by the first new cell, so it has to reappear behind
        // the last one.
        EXPECT_EQ(PrimType(doc->Records() + doc->m_nUsedCells), kPrimEnd);
    }
}

// The source pointer lies inside the array that is about to be resized. AppendRecords has to
// notice this and copy the cells aside first, or it would read from memory the resize may have
// released.
TEST(RecordStore, SelfAppendWhileGrowing)
{
    auto doc = FilledDoc(10000, 8999);
    // Append cells 100..199 of the array itself while the array must move.
    std::vector<uint8_t> expected(reinterpret_cast<const uint8_t*>(doc->Records() + 100),
                                  reinterpret_cast<const uint8_t*>(doc->Records() + 200));
    // 8999 + 100 + 1000 is 10099, past the capacity of 10000, so this append must grow.
    ASSERT_EQ(doc->AppendRecords(100, doc->Records() + 100), 8999);
    EXPECT_GT(doc->Capacity(), 10000);
    // Compared with bytes taken before the call, since the old address may no longer be valid.
    EXPECT_EQ(std::memcmp(doc->Records() + 8999, expected.data(), expected.size()), 0);
    EXPECT_EQ(PrimType(doc->Records() + 9099), kPrimEnd);
}

TEST(RecordStore, AppendStampsTheActiveLayout)
{
    auto doc = NewDoc();
    // The circle claims two cells, its header and the continuation cell after it, so the stamping
    // walk should meet two headers in these three cells.
    Cgyz cells[3] = {Cell(kPrimLine), Cell(kPrimCircle, 2), Cell(kKindContinue)};
    PrimSetLayer(5, &cells[0]);
    PrimSetLayoutNo(1, &cells[1]);
    doc->AppendRecords(3, cells);  // model space: copied unchanged
    EXPECT_EQ(CellU16(doc->Records(), kCellLayerWord), 5);
    EXPECT_EQ(PrimGetLayoutNo(doc->Records() + 1), 1);

    // With a layout active, each drawable record's header is stamped after the copy; the caller's
    // cells stay as they are.
    doc->m_nActiveLayout = 3;
    doc->AppendRecords(3, cells);
    // The word holds the layout above the layer: 3 * 512 + 5 is 0x0605, so the stamp must leave
    // layer 5 in place.
    EXPECT_EQ(CellU16(doc->Records() + 3, kCellLayerWord), 0x0605);
    // The circle came with layout 1, which the active layout replaces.
    EXPECT_EQ(PrimGetLayoutNo(doc->Records() + 4), 3);
    EXPECT_EQ(PrimType(doc->Records() + 5), kKindContinue);  // continuation cells are not headers
    EXPECT_EQ(CellU16(doc->Records() + 5, kCellLayerWord), 0);
    // The record count goes up by cells, not by records: two appends of three cells give 6.
    EXPECT_EQ(doc->m_nRecordCount, 6);
}

// AppendRecords must do all its allocating before it changes a cell or a count. The source is
// again inside the array, so that the temporary copy is one of the allocations that can fail.
TEST(RecordStore, FailedGrowthLeavesTheArrayByteIdentical)
{
    std::vector<uint8_t> before;
    int failures = engine_test::ForEachFailingAllocation(
        [&] {
            auto doc = FilledDoc(10000, 8999);
            before = Image(*doc);
            return doc;
        },
        [](CTovwinDoc& doc) { return doc.AppendRecords(10, doc.Records() + 5) >= 0; },
        [&](CTovwinDoc& doc, bool ok) {
            if (ok) {
                // 8999 + 10. This also covers the run where the first growth fails and the smaller
                // size of 8999 + 10 + 1000 cells is obtained instead.
                EXPECT_EQ(doc.m_nUsedCells, 9009);
                return;
            }
            EXPECT_EQ(doc.Capacity(), 10000);
            EXPECT_EQ(doc.m_nUsedCells, 8999);
            EXPECT_EQ(doc.m_nRecordCount, 8999);
            // The image is compared as well as the counts, so a stray write into the cells would
            // show.
            EXPECT_EQ(Image(doc), before);
        });
    // The temporary copy, then the growth (the fallback size then serves).
    EXPECT_EQ(failures, 2);

    // The growth and its fallback both failing.
    auto doc = FilledDoc(10000, 8999);
    before = Image(*doc);
    {
        // The temporary copy succeeds; then both the growth to 15010 cells and the fallback to
        // 10009 are refused, which leaves the append no way to go on.
        engine_test::FailingAllocation failing(2, true);
        EXPECT_EQ(doc->AppendRecords(10, doc->Records() + 5), -1);
    }
    EXPECT_EQ(doc->Capacity(), 10000);
    EXPECT_EQ(Image(*doc), before);
    // The same append works once allocations succeed again, so the failed one left the array in a
    // usable state.
    EXPECT_EQ(doc->AppendRecords(10, doc->Records() + 5), 8999);
}

TEST(RecordStore, ReserveKeepsTheArrayWhenItCannot)
{
    auto doc = FilledDoc(100, 50);
    const auto before = Image(*doc);
    {
        engine_test::FailingAllocation failing(1);
        EXPECT_EQ(doc->ReserveCells(5000), 0);
    }
    EXPECT_EQ(doc->Capacity(), 100);
    EXPECT_EQ(Image(*doc), before);
    // 50 used cells and their marker need 51, so 50 is refused before any resize is tried.
    EXPECT_EQ(doc->ReserveCells(50), 0);  // would cut the end marker
    EXPECT_EQ(doc->ReserveCells(5000), 1);
    EXPECT_EQ(doc->Capacity(), 5000);
    // The image is equal although the capacity went from 100 to 5000, which is why the capacity
    // has a check of its own.
    EXPECT_EQ(Image(*doc), before);
}

TEST(RecordStore, MoveCellsWithinCapacity)
{
    auto doc = FilledDoc(20, 10);
    // Equal source and target return 1 at once, before the range checks.
    EXPECT_EQ(doc->MoveCells(3, 3, 3), 1);
    // The move copies raw cells: it overwrites the end marker in cell 10 and leaves the counts
    // alone, so keeping the array well formed is the caller's part.
    EXPECT_EQ(doc->MoveCells(0, 9, 10), 1);  // cells 10..19: the last one is cell 19
    EXPECT_EQ(CellU16(doc->Records() + 19, 16), 9);
    // The last cell would land at 11 + 9 = 20, while 19 is the last one in a capacity of 20.
    EXPECT_EQ(doc->MoveCells(0, 9, 11), 0);  // would reach cell 20
    EXPECT_EQ(doc->MoveCells(2, 5, 0), 1);   // overlapping, downwards
    // Cells 2..5 now lie in 0..3, so cell 0 holds 2 and cell 3 holds 5; a copy that did not allow
    // for overlap could get this wrong.
    EXPECT_EQ(CellU16(doc->Records() + 0, 16), 2);
    EXPECT_EQ(CellU16(doc->Records() + 3, 16), 5);
}

TEST(RecordStore, RecordSnapshotRoundTrip)
{
    auto doc = FilledDoc(100, 20);
    // Values other than zero, so that the restore can be seen to bring them back.
    doc->m_nChangeCount1 = 7;
    doc->m_nSelected = 2;
    const auto before = Image(*doc);
    RecordArea snap;
    int used, visible, c1, c2, selected;
    ASSERT_EQ(doc->SaveRecordSnapshot(snap, used, visible, c1, c2, selected), 1);
    // Changes the cells and the counts after the save, so the restore has something to undo.
    doc->AddLine(0, 0, 1, 1, 0, 0);
    doc->m_nChangeCount1 = 0;
    ASSERT_EQ(doc->RestoreRecordSnapshot(snap, used, visible, c1, c2, selected), 1);
    EXPECT_FALSE(snap);  // the snapshot is consumed
    EXPECT_EQ(Image(*doc), before);
    EXPECT_EQ(doc->m_nChangeCount1, 7);
    EXPECT_EQ(doc->m_nSelected, 2);
    EXPECT_EQ(doc->RestoreRecordSnapshot(snap, 0, 0, 0, 0, 0), 1);  // null buffer: nothing
    // The zeros passed with the empty buffer must not reach the document.
    EXPECT_EQ(doc->m_nUsedCells, 20);

    // The save allocates before it assigns its outputs, so a refused allocation leaves the buffer
    // empty.
    engine_test::FailingAllocation failing(1);
    EXPECT_EQ(doc->SaveRecordSnapshot(snap, used, visible, c1, c2, selected), 0);
    EXPECT_FALSE(snap);
}

// A save swaps the blocks' arrays for working copies one block at a time, so a failure at the
// second or third block has to hand back the arrays already taken.
TEST(RecordStore, BlockSnapshotRoundTripAndFailureMidway)
{
    auto setup = [] {
        auto doc = NewDoc();
        doc->m_nBlocks = 3;
        for (int b = 0; b < 3; ++b) {
            BlockDefinition& block = doc->m_Blocks[b];
            block.cells.Allocate(10);
            Cgyz cells[3] = {Cell(kPrimLine), Cell(kPrimLine), Cell(kPrimEnd)};
            // The first cell carries the block's number, so an array given back to the wrong block
            // would be noticed.
            SetCellU16(&cells[0], 16, static_cast<uint16_t>(b));
            doc->WriteBlockCells(block, 0, 3, cells);
            // WriteBlockCells does not change the used count; the two lines are counted here and
            // the end marker is left out.
            block.SetUsed(2);
            block.SyncCapacity();
        }
        return doc;
    };
    auto doc = setup();
    int count = 0;
    BlockSnapshot snap;
    ASSERT_EQ(doc->SaveBlockSnapshot(count, snap), 1);
    EXPECT_EQ(count, 3);
    // The document now works on a copy of 2 + 100 cells, while the 10-cell array is held by the
    // snapshot.
    EXPECT_EQ(doc->m_Blocks[1].Capacity(), 102);  // used + 100
    SetCellU16(doc->m_Blocks[1].Records(), 16, 99);  // edit the working copy
    // Two blocks drop out of the count, so the restore must bring back the number of blocks as
    // well as their cells.
    doc->m_nBlocks = 1;
    ASSERT_EQ(doc->RestoreBlockSnapshot(count, snap), 1);
    EXPECT_EQ(doc->m_nBlocks, 3);
    EXPECT_EQ(CellU16(doc->m_Blocks[1].Records(), 16), 1);
    // Back from 102 to 10, which shows that the saved array itself was returned and not a copy of
    // the working one.
    EXPECT_EQ(doc->m_Blocks[1].Capacity(), 10);
    EXPECT_EQ(doc->RestoreBlockSnapshot(count, snap), 0);  // consumed

    engine_test::ForEachFailingAllocation(
        setup, [](CTovwinDoc& d) {
            int n;
            BlockSnapshot s;
            return d.SaveBlockSnapshot(n, s) == 1;
        },
        [](CTovwinDoc& d, bool ok) {
            if (ok) return;
            for (int b = 0; b < 3; ++b) {
                // If the rollback had left a working copy in place, the capacity would be 102
                // here.
                EXPECT_EQ(d.m_Blocks[b].Capacity(), 10) << b;
                // The header keeps its own record of the capacity, which must agree with the array
                // after the rollback.
                EXPECT_EQ(LoadI32LE(d.m_Blocks[b].header + block_def::kCapacity), 10) << b;
                EXPECT_EQ(CellU16(d.m_Blocks[b].Records(), 16), b);
            }
        });
}

TEST(RecordStore, ReservedRoomTakesTheAppendsWithoutGrowing)
{
    // Appends into reserved room leave the array where it is and give the
    // same records and counts as appends that grow it step by step.
    auto grown = FilledDoc(3000, 10);
    auto reserved = FilledDoc(3000, 10);
    // The reserve adds 1001 cells to the used and requested ones, because an append grows as soon
    // as used + n + 1000 equals the capacity: 10 + 40000 + 1000 has to stay below 41011.
    ASSERT_EQ(reserved->ReserveRecordRoom(40000), 1);
    EXPECT_EQ(reserved->Capacity(), 10 + 40000 + 1001);
    EXPECT_EQ(reserved->m_nUsedCells, 10);
    EXPECT_EQ(reserved->m_nRecordCount, 10);
    // Kept to show later that the array never moved during the appends.
    const Cgyz* where = reserved->Records();
    Cgyz line[4] = {Cell(kPrimLine), Cell(kPrimLine), Cell(kPrimLine), Cell(kPrimLine)};
    // 10000 appends of four cells use up exactly the 40000 cells reserved.
    for (int i = 0; i < 10000; ++i) {
        SetCellU16(line, 16, static_cast<uint16_t>(i));
        ASSERT_EQ(grown->AppendRecords(4, line), 10 + 4 * i);
        ASSERT_EQ(reserved->AppendRecords(4, line), 10 + 4 * i);
    }
    // The same address and capacity after all the appends mean that none of them grew the array.
    EXPECT_EQ(reserved->Records(), where);
    EXPECT_EQ(reserved->Capacity(), 41011);
    EXPECT_EQ(reserved->m_nUsedCells, grown->m_nUsedCells);
    EXPECT_EQ(reserved->m_nRecordCount, grown->m_nRecordCount);
    // Takes only the used cells and the end marker, since the two documents end with different
    // capacities.
    const auto bytes = [](CTovwinDoc& d) {
        const auto* first = reinterpret_cast<const uint8_t*>(d.Records());
        return std::vector<uint8_t>(first, first + (d.m_nUsedCells + 1) * sizeof(Cgyz));
    };
    EXPECT_EQ(bytes(*reserved), bytes(*grown));
    // Room enough already: nothing changes; the next append past the room
    // grows as before.
    ASSERT_EQ(reserved->ReserveRecordRoom(0), 1);
    // 40010 used cells + 0 + 1001 is exactly the present capacity, which counts as enough.
    EXPECT_EQ(reserved->Capacity(), 41011);
    // 40010 + 1 + 1000 reaches 41011, so this single cell is the first to force a growth.
    ASSERT_EQ(reserved->AppendRecords(1, line), 40010);
    EXPECT_GT(reserved->Capacity(), 41011);
}

TEST(RecordStore, ReserveRoomRefusesWhatItCannotGive)
{
    auto doc = FilledDoc(100, 50);
    const auto before = Image(*doc);
    // The second value passes the check for negative input and is refused only after the used
    // cells and the margin are added; the sum is formed in 64 bits so that it cannot wrap.
    struct Case {
        int n;
        const char* why;
    } refused[] = {{-1, "negative"}, {CellArray::kMaxCells, "past the largest array"}};
    for (const Case& c : refused) {
        EXPECT_EQ(doc->ReserveRecordRoom(c.n), 0) << c.why;
        EXPECT_EQ(doc->Capacity(), 100) << c.why;
    }
    {
        engine_test::FailingAllocation failing(1);
        EXPECT_EQ(doc->ReserveRecordRoom(5000), 0);
    }
    EXPECT_EQ(doc->Capacity(), 100);
    EXPECT_EQ(Image(*doc), before);
    auto empty = FilledDoc(100, 0);
    // With the array freed, ReserveRecordRoom answers 0 instead of making a new one, unlike
    // ReserveCells, which allocates when there is none.
    empty->FreeRecordArray();
    EXPECT_EQ(empty->ReserveRecordRoom(10), 0);
}

TEST(RecordStore, ReservedBlockRoomTakesTheAppendsWithoutGrowing)
{
    auto doc = NewDoc();
    // Takes the next entry of the block table and counts it; the block has no cells yet.
    BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
    // An empty block gets its array, its capacity in the header.
    ASSERT_EQ(doc->ReserveBlockRoom(block, 300), 1);
    // 0 used + 300 asked for + 11: an append to a block grows when fewer than 10 spare cells would
    // be left, and the end marker needs one more.
    EXPECT_EQ(block.Capacity(), 311);
    EXPECT_EQ(LoadI32LE(block.header + block_def::kCapacity), 311);
    // Reserving makes room without counting any of it as used.
    EXPECT_EQ(block.Used(), 0);
    const Cgyz* where = block.Records();
    Cgyz line[3] = {Cell(kPrimLine), Cell(kPrimLine), Cell(kPrimLine)};
    for (int i = 0; i < 100; ++i) ASSERT_EQ(doc->AppendToBlock(block, 3, line), 3 * i);
    // The 100 appends of three cells fill the 300 reserved, and the array has not moved.
    EXPECT_EQ(block.Records(), where);
    EXPECT_EQ(block.Used(), 300);
    EXPECT_EQ(PrimType(block.Records() + 300), kPrimEnd);
    // More room for a block that holds records keeps them.
    ASSERT_EQ(doc->ReserveBlockRoom(block, 1000), 1);
    // 300 used + 1000 + 11. The old capacity plays no part in the sum.
    EXPECT_EQ(block.Capacity(), 1311);
    EXPECT_EQ(LoadI32LE(block.header + block_def::kCapacity), 1311);
    EXPECT_EQ(PrimType(block.Records() + 299), kPrimLine);
    EXPECT_EQ(PrimType(block.Records() + 300), kPrimEnd);
    {
        engine_test::FailingAllocation failing(1);
        // 300 + 5000 + 11 exceeds 1311, so this needs a new array; when that is refused, the old
        // one must stay with its records.
        EXPECT_EQ(doc->ReserveBlockRoom(block, 5000), 0);
    }
    EXPECT_EQ(block.Capacity(), 1311);
    EXPECT_EQ(PrimType(block.Records() + 299), kPrimLine);
    EXPECT_EQ(doc->ReserveBlockRoom(block, -1), 0);
    // 300 + 10 + 11 is 321, which fits in 1311, so nothing is allocated.
    EXPECT_EQ(doc->ReserveBlockRoom(block, 10), 1);
    EXPECT_EQ(block.Capacity(), 1311);
}

// The block versions of growing, writing and moving keep the same bounds as those of the main
// array, but each block also has its capacity written into its header.
TEST(RecordStore, BlockArrayTwins)
{
    auto doc = NewDoc();
    BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
    // n + capacity + the spare room: as much as the block holds, 16 at least.
    ASSERT_EQ(doc->GrowBlockArray(block, 5), 1);
    // 5 + 0 + 16: an empty block gets the minimum of 16 spare cells.
    EXPECT_EQ(block.Capacity(), 21);
    EXPECT_EQ(LoadI32LE(block.header + block_def::kCapacity), 21);
    Cgyz cells[3] = {Cell(kPrimLine), Cell(kPrimPoint), Cell(kPrimEnd)};
    EXPECT_EQ(doc->WriteBlockCells(block, 0, 3, cells), 1);
    EXPECT_EQ(doc->WriteBlockCells(block, 20, 2, cells), 0);  // beyond the capacity
    // Three cells moved to 18 end at 20, the last index in a capacity of 21; from 19 they would
    // end at 21 and are refused.
    EXPECT_EQ(doc->MoveBlockCells(block, 0, 2, 18), 1);
    EXPECT_EQ(PrimType(block.Records() + 20), kPrimEnd);
    EXPECT_EQ(doc->MoveBlockCells(block, 0, 2, 19), 0);
    {
        engine_test::FailingAllocation failing(1);
        EXPECT_EQ(doc->GrowBlockArray(block, 5), 0);
    }
    EXPECT_EQ(block.Capacity(), 21);
    // The move put the point into cell 19, and the refused growth must not have lost it.
    EXPECT_EQ(PrimType(block.Records() + 19), kPrimPoint);
    ASSERT_EQ(doc->GrowBlockArray(block, 0), 1);
    // 0 + 21 + 21: above 16 cells the spare room equals the present capacity, so the block
    // doubles.
    EXPECT_EQ(block.Capacity(), 42);
    EXPECT_EQ(PrimType(block.Records() + 19), kPrimPoint);

    Cgyz read[2];
    doc->AddLine(1, 2, 3, 4, 0, 0);
    EXPECT_EQ(doc->ReadCells(0, 2, read), 1);
    // The line takes cell 0, so the second cell read is the end marker.
    EXPECT_EQ(PrimType(&read[1]), kPrimEnd);
    // Reads are limited by the capacity, not by the used count; the second cell asked for lies
    // just beyond the array.
    EXPECT_EQ(doc->ReadCells(doc->Capacity() - 1, 2, read), 0);
}

TEST(RecordStore, AttributeStack)
{
    auto doc = NewDoc();
    doc->m_CurAttr.color = 5;
    ASSERT_EQ(doc->PushAttribute(), 1);
    doc->m_CurAttr.color = 9;
    doc->m_CurAttr.layer = 200;
    ASSERT_EQ(doc->PushAttribute(), 1);
    doc->m_CurAttr.color = 12;
    {
        engine_test::FailingAllocation failing(1);
        // The stack is enlarged before its depth is raised, so a refused push leaves the depth at
        // 2 and both saved entries intact.
        EXPECT_EQ(doc->PushAttribute(), 0);
    }
    EXPECT_EQ(doc->AttributeStackDepth(), 2);
    EXPECT_EQ(doc->PopAttribute(), 1);
    // The pop brings back the state of the second push; colour 12, set after it, was not saved and
    // is gone.
    EXPECT_EQ(doc->m_CurAttr.color, 9);
    EXPECT_EQ(doc->m_CurAttr.layer, 200);
    EXPECT_EQ(doc->PopAttribute(), 1);
    EXPECT_EQ(doc->m_CurAttr.color, 5);
    // An empty stack answers 0 and leaves the current attribute alone.
    EXPECT_EQ(doc->PopAttribute(), 0);
}

TEST(RecordStore, ApplyCurrentAttributeKeepsFlagHiddenAndDimension)
{
    auto doc = NewDoc();
    // Layer 300 and colour 256 do not fit in one byte, so a store that cut them to 8 bits would
    // fail the checks below.
    doc->m_CurAttr = {300, 4, 256, 3, 2, 77, 0, 0, 0, 0, 9};
    Cgyz c = Cell(kPrimLine);
    SetCellU8(&c, kCellFlag, 0x11);
    // All bits are set beforehand, so any left over from the old layer or layout would spoil the
    // values read back; ApplyCurrentAttribute clears the word before storing both.
    SetCellU16(&c, kCellLayerWord, 0xFFFF);
    SetCellU16(&c, kCellHidden, 0x8000);
    SetCellU16(&c, kCellDimId, 42);
    doc->ApplyCurrentAttribute(&c);
    EXPECT_EQ(PrimGetLayer(&c), 300);
    EXPECT_EQ(PrimGetLayoutNo(&c), 4);
    EXPECT_EQ(PrimGetColor(&c), 256);
    EXPECT_EQ(PrimGetLineType(&c), 3);
    EXPECT_EQ(PrimGetLineWidth(&c), 2);
    EXPECT_EQ(PrimGetGroup(&c), 77);
    EXPECT_EQ(PrimGetMaterial(&c), 9);
    // The flag byte, the hidden mark and the dimension number are not part of the current
    // attribute and must come through unchanged.
    EXPECT_EQ(CellU8(&c, kCellFlag), 0x11);
    EXPECT_EQ(CellU16(&c, kCellHidden), 0x8000);
    EXPECT_EQ(CellU16(&c, kCellDimId), 42);
}

TEST(RecordStore, LayerFlagsAnswerTheirContracts)
{
    auto doc = NewDoc();
    // Visibility answers 1 when nothing changed.
    EXPECT_EQ(doc->SetLayerVisible(4, 1), 1);
    EXPECT_EQ(doc->SetLayerVisible(4, 0), 0);
    EXPECT_EQ(doc->IsLayerVisible(4), 0);
    EXPECT_EQ(doc->SetLayerVisible(4, 0), 1);
    // -1 switches to the opposite state: the hidden layer becomes visible, and the answer is 0
    // because something changed.
    EXPECT_EQ(doc->SetLayerVisible(4, -1), 0);
    EXPECT_EQ(doc->IsLayerVisible(4), 1);
    // Locking answers 1 when something changed, and asks for a redraw.
    ScopedEngineNeighbours hooks;
    // Static so that the lambda can count without a capture; it is set to 0 separately because a
    // static keeps its value if the test runs again in the same process.
    static int redraws;
    redraws = 0;
    engine_neighbours().update_views = [](CTovwinDoc&) { ++redraws; };
    EXPECT_EQ(doc->SetLayerLocked(4, 1, 1), 1);
    EXPECT_EQ(doc->IsLayerDimmed(4), 1);
    // The layer is already locked, so nothing changes and the answer is 0.
    EXPECT_EQ(doc->SetLayerLocked(4, 1, 0), 0);
    EXPECT_EQ(doc->SetLayerLocked(4, -1, 0), 1);
    EXPECT_EQ(doc->IsLayerDimmed(4), 0);
    // Only the first call passed 1 as its last argument; the later unlocking changed the layer
    // too, but with 0 there.
    EXPECT_EQ(redraws, 1);
}

// Each record has a layer of its own, so the layers in use tell exactly which records were
// visited. A package's count takes in its own cell, so each package here holds one line.
TEST(RecordStore, UsedLayersEnterBlockPackagesOnlyWhenAsked)
{
    auto doc = NewDoc();
    Cgyz hidden = Cell(kPrimLine);
    PrimSetLayer(9, &hidden);
    SetCellU16(&hidden, kCellHidden, 1);
    std::vector<Cgyz> cells = {Package(kPackageBlock, 2), Cell(kPrimLine), Package(kPackagePlain, 2), Cell(kPrimLine),
                               hidden};
    PrimSetLayer(10, &cells[0]);
    PrimSetLayer(11, &cells[1]);
    PrimSetLayer(12, &cells[2]);
    PrimSetLayer(13, &cells[3]);
    Append(*doc, cells);
    auto used = [&](int l) { return (doc->LayerEntry(l)[layer_entry::kFlags] & kLayerInUse) != 0; };
    doc->SetUsedLayerBits(0);
    EXPECT_TRUE(used(10));
    EXPECT_FALSE(used(11));
    // Layer 11 is used only by the line inside the block package, which is stepped over when the
    // argument is 0.
    EXPECT_TRUE(used(12));
    // A plain package is entered in either case, so both its own layer and that of its line count.
    EXPECT_TRUE(used(13));
    // A hidden record does not put its layer in use.
    EXPECT_FALSE(used(9));
    doc->SetUsedLayerBits(1);
    EXPECT_TRUE(used(11));

    uint8_t flags[256];
    // Cell 1 is the line inside the block package, so line types are collected from there as well.
    PrimSetLineType(6, doc->Records() + 1);
    // The array is passed without being initialised, so the call has to write the zeros too, as
    // the check of entry 7 expects.
    doc->CollectUsedLineTypes(flags);
    EXPECT_EQ(flags[6], 1);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[7], 0);
}

// The selected bit and the selected count follow different rules: generated polylines and block
// packages get the bit but are not counted by SelectAll.
TEST(RecordStore, SelectAllCountsWhatTheUserSees)
{
    auto doc = NewDoc();
    Cgyz generated = Cell(kPrimPolyline, 2);
    SetCellU8(&generated, 16, kPolyGenerated);
    Cgyz hidden = Cell(kPrimLine);
    SetCellU16(&hidden, kCellHidden, 5);
    Cgyz locked = Cell(kPrimLine);
    PrimSetLayer(7, &locked);
    Append(*doc, {Cell(kPrimLine), generated, Cell(kPrimLine), Package(kPackageBlock, 2), Cell(kPrimLine), hidden,
                  locked});
    doc->SetLayerLocked(7, 1, 0);

    EXPECT_EQ(doc->SelectAll(1, 0, 0), 1);
    // The line inside the package is not reached, because the walk steps over whole records.
    EXPECT_EQ(doc->m_nSelected, 1);  // the line; not the generated polyline or the block package
    EXPECT_TRUE(CellU8(doc->Records() + 1, kCellFlag) & kFlagSelected);
    EXPECT_TRUE(CellU8(doc->Records() + 3, kCellFlag) & kFlagSelected);
    EXPECT_FALSE(CellU8(doc->Records() + 5, kCellFlag) & kFlagSelected);  // hidden
    EXPECT_FALSE(CellU8(doc->Records() + 6, kCellFlag) & kFlagSelected);  // locked layer

    EXPECT_EQ(doc->SelectAll(1, 0, 1), 1);
    // The plain line and the one on the locked layer, which the last argument now lets in.
    EXPECT_EQ(doc->m_nSelected, 2);
    // The line, the polyline, the package and the locked line. CountSelected has no exception for
    // generated records, and it also stores its result in m_nSelected.
    EXPECT_EQ(doc->CountSelected(), 4);  // what carries the bit and is not hidden

    const int visible = doc->m_nRecordCount;
    EXPECT_EQ(doc->DeleteSelected(0), 4);
    EXPECT_EQ(PrimType(doc->Records()), kPrimDeleted);
    // The count falls by cells: 1 for the line, 2 for the polyline, 2 for the package and 1 for
    // the locked line.
    EXPECT_EQ(doc->m_nRecordCount, visible - 6);
    EXPECT_EQ(PrimType(doc->Records() + 5), kPrimLine);  // the hidden line stays

    EXPECT_EQ(doc->SelectAll(0, 0, 1), 0);
    EXPECT_EQ(doc->m_nSelected, 0);
}

// Compaction moves kept records down over the deleted ones, keeps their order and works out the
// counts anew. The visible count is the used cells less those of hidden records, so a kept circle
// of two cells adds 2.
TEST(RecordStore, Compaction)
{
    struct Case {
        const char* name;
        std::vector<Cgyz> cells;
        std::vector<uint8_t> types;  // types left, end marker included
        int visible, selected;
    };
    // Hidden and selected at once: the record stays in the array, but adds to neither the visible
    // nor the selected count.
    Cgyz selectedHidden = Cell(kPrimLine);
    SetCellU8(&selectedHidden, kCellFlag, kFlagSelected);
    SetCellU16(&selectedHidden, kCellHidden, 2);
    Cgyz selected = Cell(kPrimPoint);
    SetCellU8(&selected, kCellFlag, kFlagSelected);
    const Case cases[] = {
        {"deleted circle between",
         {Cell(kPrimPoint), Cell(kPrimDeleted, 2), Cell(kKindContinue), Cell(kPrimLine)},
         {kPrimPoint, kPrimLine, kPrimEnd},
         2,
         0},
        {"deleted tail cut",
         {Cell(kPrimLine), Cell(kPrimDeleted), Cell(kPrimDeleted, 2), Cell(kKindContinue)},
         {kPrimLine, kPrimEnd},
         1,
         0},
        {"hidden selected not counted",
         {selectedHidden, selected, Cell(kPrimDeleted)},
         {kPrimLine, kPrimPoint, kPrimEnd},
         1,
         1},
        {"orphan continuation cell dropped", {Cell(kKindContinue), Cell(kPrimLine)}, {kPrimLine, kPrimEnd}, 1, 0},
        {"every other record deleted",
         {Cell(kPrimLine), Cell(kPrimDeleted), Cell(kPrimCircle, 2), Cell(kKindContinue), Cell(kPrimDeleted, 2),
          Cell(kKindContinue), Cell(kPrimDeleted), Cell(kPrimPoint), Cell(kPrimDeleted)},
         {kPrimLine, kPrimCircle, kKindContinue, kPrimPoint, kPrimEnd},
         4,
         0},
        {"end marker after a deleted run",
         {Cell(kPrimLine), Cell(kPrimDeleted), Cell(kPrimEnd), Cell(kPrimPoint)},
         {kPrimLine, kPrimEnd},
         1,
         0},
        {"record claiming cells past the used ones",
         {Cell(kPrimDeleted), Cell(kPrimLine), Cell(kPrimCircle, 3)},
         {kPrimLine, kPrimCircle, kPrimEnd},
         2,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = NewDoc();
        Append(*doc, c.cells);
        doc->CompactRecords();
        std::vector<uint8_t> types;
        // Runs up to and including m_nUsedCells, so the end marker is compared as well.
        for (int i = 0; i <= doc->m_nUsedCells; ++i) types.push_back(PrimType(doc->Records() + i));
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(doc->m_nRecordCount, c.visible);
        EXPECT_EQ(doc->m_nSelected, c.selected);
    }
}

// The compaction that clears hidden marks and the selection in its own walk
// leaves the records, the used cells and the counts as the separate passes
// in turn (DeleteHiddenRecords, SelectAll(0, 0, 1), CompactRecords).
TEST(RecordStore, CompactionClearingAsThePassesInTurn)
{
    auto marked = [](uint8_t type, int count, uint16_t hidden, uint8_t flag) {
        Cgyz c = Cell(type, count);
        SetCellU16(&c, kCellHidden, hidden);
        SetCellU8(&c, kCellFlag, flag);
        return c;
    };
    // The cells cover what the two clearing options treat differently: marks that hide and marks
    // that do not, selected records, a record inside a package and one with a damaged count.
    const std::vector<Cgyz> cells = {
        marked(kPrimLine, 1, 2, kFlagSelected),        // hidden: dropped
        marked(kPrimPoint, 1, 0x00FF, kFlagSelected),  // a mark that does not hide: cleared, kept
        marked(kPrimLine, 1, 0x8000, 0),               // hidden by bit 15
        Cell(kPrimDeleted),
        marked(kPrimCircle, 2, 0, kFlagSelected),
        Cell(kKindContinue),
        Package(kPackagePlain, 2),
        marked(kPrimLine, 1, 3, kFlagSelected),  // inside the package: the walk steps over it
        marked(kPrimText, 1, 0, kFlagSelected),
        marked(kPrimLine, 3, 5, 0),  // claims cells past the used ones
    };
    // All four combinations are tried, as each option must also work without the other.
    for (int hidden = 0; hidden <= 1; ++hidden) {
        for (int selection = 0; selection <= 1; ++selection) {
            SCOPED_TRACE(testing::Message() << "hidden " << hidden << " selection " << selection);
            auto one = NewDoc(), each = NewDoc();
            Append(*one, cells);
            Append(*each, cells);
            one->CompactRecordsClearing(hidden != 0, selection != 0);
            // The hidden records' pass as it stood alone: every drawable
            // record's mark cleared, a hidden one deleted.
            Cgyz* a = each->m_Records.data();
            for (int i = 0; hidden && i < each->m_nUsedCells && PrimType(a + i) != kPrimEnd;
                 i += PrimCellCount(a + i)) {
                if (!PrimIsDrawable(a + i) || CellU16(a + i, kCellHidden) == 0) continue;
                // The mark is tested before it is cleared on the next line; the other way round,
                // no record would be found hidden and none deleted.
                if (PrimIsHidden(a + i)) SetCellU8(a + i, kCellType, kPrimDeleted);
                SetCellU16(a + i, kCellHidden, 0);
            }
            if (hidden) each->CompactRecords();
            // The last argument includes records on locked layers, as the combined pass clears the
            // bit without looking at layers.
            if (selection) each->SelectAll(0, 0, 1);
            each->CompactRecords();
            // An assertion that ends the test, because the byte comparison below takes its length
            // from one document and reads both.
            ASSERT_EQ(one->m_nUsedCells, each->m_nUsedCells);
            EXPECT_EQ(std::memcmp(one->Records(), each->Records(),
                                  static_cast<std::size_t>(one->m_nUsedCells + 1) * sizeof(Cgyz)),
                      0);
            EXPECT_EQ(one->m_nRecordCount, each->m_nRecordCount);
            EXPECT_EQ(one->m_nSelected, each->m_nSelected);
        }
    }
}

// The compaction that counts what it keeps packs the records as the plain
// one does, and its census is the census of the cells it leaves, whatever
// the array held: runs of deleted records, an end marker among the cells, a
// record claiming cells past the used ones, packages and curve polylines.
TEST(RecordStore, CompactionCountsTheCellsItLeaves)
{
    auto polyline = [](uint8_t kind, int count) {
        Cgyz c = Cell(kPrimPolyline, count);
        SetCellU8(&c, polyline_record::kKind, kind);
        return c;
    };
    Cgyz deletedSymbol = Cell(kPrimDeleted, 2);
    // The fifth case has a circle claiming cells beyond the used ones. There the counts made while
    // packing cannot be relied on, and the compaction takes the census again from the packed
    // cells.
    const std::vector<std::vector<Cgyz>> cases = {
        {Cell(kPrimPoint), Cell(kPrimDeleted, 2), Cell(kKindContinue), Cell(kPrimLine)},
        {Cell(kPrimLine), Cell(kPrimDeleted), Cell(kPrimDeleted, 2), Cell(kKindContinue)},
        {Cell(kKindContinue), Cell(kPrimLine), Package(kPackageBlock, 3), Cell(kPrimLine), Cell(kPrimCircle)},
        {Cell(kPrimLine), Cell(kPrimDeleted), Cell(kPrimEnd), Cell(kPrimPoint)},
        {Cell(kPrimDeleted), Cell(kPrimLine), Cell(kPrimCircle, 3)},
        {polyline(kPolyGenerated, 3), Cell(kPrimLine), Cell(kPrimLine), deletedSymbol, Cell(kPrimSymbol),
         polyline(kPolyQuadSpline, 2), Cell(kPrimLine), Package(kPackageDimension, 2), Cell(kPrimDimension)},
        {Package(kPackagePlain, 2), Cell(kPrimDeleted), Cell(kPrimLeader), Cell(kPrimDeleted, 3), Cell(kPrimLine),
         polyline(kPolyGenerated, 5)},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "case " << k);
        auto counted = NewDoc(), plain = NewDoc();
        Append(*counted, cases[k]);
        Append(*plain, cases[k]);
        RecordCensus census;
        census.types[kPrimArc] = 7;  // overwritten
        counted->CompactRecordsCounting(census);
        plain->CompactRecords();
        ASSERT_EQ(counted->m_nUsedCells, plain->m_nUsedCells);
        EXPECT_EQ(std::memcmp(counted->Records(), plain->Records(),
                              static_cast<std::size_t>(plain->m_nUsedCells + 1) * sizeof(Cgyz)),
                  0);
        // The expected census comes from a separate walk over the plainly compacted cells, not
        // from the counting under test.
        const RecordCensus after = TakeRecordCensus(plain->Records(), plain->m_nUsedCells);
        EXPECT_EQ(census.types, after.types);
        EXPECT_EQ(census.packageKinds, after.packageKinds);
        EXPECT_EQ(census.curvePolylines, after.curvePolylines);
    }
}

// What the counting compaction says a compaction clearing the hidden marks
// would still change: the drawable records kept with a mark (a property
// record is drawable, a deleted one is not), none once the marks are
// cleared, and -1 after a record that claims more cells than are used.
TEST(RecordStore, CountingCompactionTellsTheHiddenMarksLeft)
{
    auto marked = [](uint8_t type, int count, uint16_t hidden) {
        Cgyz c = Cell(type, count);
        SetCellU16(&c, kCellHidden, hidden);
        return c;
    };
    // left is the expected return value of CompactRecordsCounting, and clearing is passed on as
    // its option to clear the hidden marks.
    struct Case {
        const char* name;
        std::vector<Cgyz> cells;
        bool clearing;
        int left;
    };
    const Case cases[] = {
        {"no marks", {Cell(kPrimLine), Cell(kPrimDeleted), Cell(kPrimCircle, 2), Cell(kKindContinue)}, false, 0},
        {"a hidden line and a mark that does not hide",
         {marked(kPrimLine, 1, 2), marked(kPrimPoint, 1, 0x00FF), marked(kPrimDeleted, 1, 2)},
         false,
         2},
        {"a property record's mark", {marked(kPrimObjProperty, 1, 0x8000), Cell(kPrimLine)}, false, 1},
        {"marks cleared in the same walk", {marked(kPrimLine, 1, 2), marked(kPrimPoint, 1, 0x00FF)}, true, 0},
        {"a record past the used cells", {Cell(kPrimLine), Cell(kPrimCircle, 3)}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = NewDoc();
        Append(*doc, c.cells);
        RecordCensus census;
        EXPECT_EQ(doc->CompactRecordsCounting(census, c.clearing, false), c.left);
        // Only an answer of 0 promises that a clearing pass has nothing to do, so the other cases
        // stop here.
        if (c.left != 0) continue;
        // Nothing left to change: clearing the marks again leaves every byte.
        std::vector<Cgyz> before(doc->Records(), doc->Records() + doc->m_nUsedCells + 1);
        const int count = doc->m_nRecordCount, selected = doc->m_nSelected;
        // Run on the same document, so any byte or count it still changed would show that the
        // answer of 0 was wrong.
        doc->CompactRecordsClearing(true, false);
        ASSERT_EQ(doc->m_nUsedCells + 1, static_cast<int>(before.size()));
        EXPECT_EQ(std::memcmp(doc->Records(), before.data(), before.size() * sizeof(Cgyz)), 0);
        EXPECT_EQ(doc->m_nRecordCount, count);
        EXPECT_EQ(doc->m_nSelected, selected);
    }
}

// A census handed over is taken once, by the next pass that asks.
TEST(RecordStore, HandedCensusIsTakenOnce)
{
    auto doc = NewDoc();
    RecordCensus census;
    // Nothing has been handed over yet, so there is nothing to take.
    EXPECT_FALSE(doc->TakeHandedCensus(census));
    RecordCensus handed;
    handed.types[kPrimLine] = 3;
    doc->HandOverCensus(handed);
    ASSERT_TRUE(doc->TakeHandedCensus(census));
    EXPECT_EQ(census.types[kPrimLine], 3);
    // Taking the census clears the mark that one is waiting, so an old census is not used for
    // cells that have changed since.
    EXPECT_FALSE(doc->TakeHandedCensus(census));
}

// A million records of which every other one is deleted are packed in one
// pass, kept cells in their order.
TEST(RecordStore, CompactionOfManyRuns)
{
    constexpr int kRecords = 1000000;
    auto doc = NewDoc(kRecords + 16);
    std::vector<Cgyz> cells;
    cells.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        Cgyz c = Cell(i % 2 ? kPrimDeleted : kPrimLine);
        // Each record keeps its first position at byte 40, so the order can be checked after
        // packing.
        SetCellI32(&c, 40, i);
        cells.push_back(c);
    }
    Append(*doc, cells);
    doc->CompactRecords();
    ASSERT_EQ(doc->m_nUsedCells, kRecords / 2);
    EXPECT_EQ(doc->m_nRecordCount, kRecords / 2);
    // Mismatches are added up and checked once, so a broken order gives one failure and not up to
    // half a million.
    int wrong = 0;
    // The even positions were kept, so packed cell i must carry 2 * i; cell 3, for example, was
    // record 6.
    for (int i = 0; i < kRecords / 2; ++i)
        if (PrimType(doc->Records() + i) != kPrimLine || CellI32(doc->Records() + i, 40) != 2 * i) ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(PrimType(doc->Records() + kRecords / 2), kPrimEnd);
}

TEST(RecordStore, CreateObjectAndInitialisationReportShortMemory)
{
    // The document is what the operation creates, so the set-up supplies only a dummy value and
    // there is no state to check afterwards.
    int failures = engine_test::ForEachFailingAllocation(
        [] { return std::make_unique<int>(0); },
        [](int&) { return NewDoc(500) != nullptr; },
        [](int&, bool) {});
    // The object, the header, the array and the two tables.
    EXPECT_EQ(failures, 5);
}

}  // namespace
