/*
 * Checks the buffer's growth arithmetic, its edge results and its state after failed allocations.
 * Cells carry a small number, so a test can tell which of them survived a move and where they
 * went.
 */
#include "engine/geometry/gyz_buf.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/document/record_test_support.h"

namespace {

using engine_test::Cell;

// Puts n into the 16 bits at byte 16 of a cell, where the tests read it back with CellU16.
Cgyz Numbered(uint8_t type, int n, int count = 1)
{
    Cgyz c = Cell(type, count);
    SetCellU16(&c, 16, static_cast<uint16_t>(n));
    return c;
}

bool AllZero(const Cgyz* cells, int n)
{
    for (int i = 0; i < n; ++i)
        for (uint8_t b : cells[i].bytes)
            if (b) return false;
    return true;
}

TEST(GyzBuf, GrowsByStepPlusRequest)
{
    CGyzBuf empty;
    EXPECT_EQ(empty.m_pRec, nullptr);
    EXPECT_EQ(empty.m_nGrowBy, 1000);
    EXPECT_EQ(empty.AppendCell(Cell(kPrimLine)), 0);
    // Capacity 0 plus the step 1000 plus the one requested cell.
    EXPECT_EQ(empty.m_nMax, 1001);

    CGyzBuf sized(10);
    EXPECT_EQ(sized.m_nMax, 10);
    std::vector<Cgyz> cells(10, Cell(kPrimPoint));
    EXPECT_EQ(sized.Append(10, cells.data()), 0);  // count + n >= capacity: grows
    EXPECT_EQ(sized.m_nMax, 30);
    // 10 + 7 is below 30, so this append reuses the array and leaves 13 zero cells behind the
    // count.
    EXPECT_EQ(sized.Append(7, cells.data()), 10);
    EXPECT_EQ(sized.m_nMax, 30);
    EXPECT_TRUE(AllZero(sized.m_pRec + 17, 13));
}

TEST(GyzBuf, AppendFromItselfWhileGrowing)
{
    CGyzBuf buf(4);
    // The third append reaches 2 + 1 = 3, still below the capacity 4, so the array has not grown
    // yet.
    for (int i = 0; i < 3; ++i) buf.AppendCell(Numbered(kPrimLine, i));
    ASSERT_EQ(buf.m_nMax, 4);
    // The source lies in the buffer, which must move to make room.
    EXPECT_EQ(buf.Append(3, buf.m_pRec), 3);
    // Growth to 4 + 4 + 3 = 11 freed the array the source pointed into; the sequence 0 1 2 0 1 2
    // shows that the copy read the new one.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(CellU16(buf.m_pRec + i, 16), i % 3) << i;
}

TEST(GyzBuf, RemoveEdges)
{
    struct Case {
        // An index equal to the count is accepted and removes nothing, while -1 and 6 are refused
        // with the count unchanged. Asking for 100 cells from index 2 cuts the buffer to 2.
        int index, n, result, count;
    } cases[] = {{5, 0, 5, 5}, {2, 100, 2, 2}, {-1, 1, 5, 5}, {6, 1, 5, 5}, {1, 2, 3, 3}, {0, 5, 0, 0}};
    for (const Case& c : cases) {
        CGyzBuf buf;
        for (int i = 0; i < 5; ++i) buf.AppendCell(Numbered(kPrimPoint, i));
        EXPECT_EQ(buf.Remove(c.index, c.n), c.result) << c.index << " " << c.n;
        EXPECT_EQ(buf.m_nCount, c.count);
    }
    CGyzBuf buf;
    for (int i = 0; i < 5; ++i) buf.AppendCell(Numbered(kPrimPoint, i));
    buf.Remove(1, 2);
    // Cells 1 and 2 are gone, so number 3 has slid down to index 1.
    EXPECT_EQ(CellU16(buf.m_pRec + 1, 16), 3);
}

TEST(GyzBuf, CompactDropsDeletedRecords)
{
    CGyzBuf buf;
    // A deleted record of three cells lies between two live lines and a deleted one ends the run,
    // so both the gap removal and the final cut are exercised.
    const std::vector<Cgyz> cells = {Numbered(kPrimLine, 1), Cell(kPrimDeleted, 3), Cell(kKindContinue),
                                     Cell(kKindContinue), Numbered(kPrimLine, 2), Cell(kPrimDeleted)};
    buf.Append(static_cast<int>(cells.size()), cells.data());
    EXPECT_EQ(buf.Compact(), 2);
    EXPECT_EQ(CellU16(buf.m_pRec + 1, 16), 2);
    EXPECT_TRUE(AllZero(buf.m_pRec + 2, buf.m_nMax - 2));

    CGyzBuf all;
    // With no live record at all the stretch starts at 0 and the count drops to 0.
    all.AppendCell(Cell(kPrimDeleted, 2));
    all.AppendCell(Cell(kKindContinue));
    all.AppendCell(Cell(kPrimDeleted));
    EXPECT_EQ(all.Compact(), 0);
}

TEST(GyzBuf, CapacityAndShortMemory)
{
    CGyzBuf buf;
    for (int i = 0; i < 5; ++i) buf.AppendCell(Numbered(kPrimPoint, i));
    EXPECT_EQ(buf.SetCapacity(3), 1);
    EXPECT_EQ(buf.m_nCount, 3);
    EXPECT_EQ(buf.SetCapacity(CGyzBuf::kMaxCells), 0);  // 2^26 cells and more fail
    EXPECT_EQ(buf.m_nMax, 3);
    {
        engine_test::FailingAllocation failing(1);
        // 3 + 5 exceeds the capacity 3, so the append has to grow; when that fails, count and
        // contents stay.
        EXPECT_EQ(buf.Append(5, buf.m_pRec), -1);
    }
    EXPECT_EQ(buf.m_nCount, 3);
    EXPECT_EQ(CellU16(buf.m_pRec + 2, 16), 2);
    {
        engine_test::FailingAllocation failing(1);
        // Alloc frees before it allocates, so this failure loses the old cells.
        EXPECT_EQ(buf.Alloc(10), 0);
    }
    EXPECT_EQ(buf.m_pRec, nullptr);
    EXPECT_EQ(buf.m_nMax, 0);
    EXPECT_EQ(buf.Alloc(10), 1);
    buf.AppendCell(Cell(kPrimLine));
    EXPECT_EQ(buf.Clear(), 1);
    EXPECT_EQ(buf.m_nCount, 0);
    EXPECT_TRUE(AllZero(buf.m_pRec, buf.m_nMax));
    EXPECT_EQ(buf.Free(), 1);
    EXPECT_EQ(buf.m_pRec, nullptr);
}

}  // namespace
