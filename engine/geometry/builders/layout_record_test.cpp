/*
 * Checks layout records and layout entries against fixed byte offsets, since those offsets are
 * what files and callers depend on. Records are built with LayoutToRecord and inspected cell by
 * cell, then read back with ReadLayoutNameCells or LayoutFromRecord. One test runs record to entry
 * to record and compares the bytes, which ties the two directions together. The rest cover the
 * paper table fallback, name lengths around the 48-character cell, the short form, and the
 * defaults put in place of unusable scales.
 */
#include "engine/geometry/builders/layout_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Gives each field a different value, none of them a default, so that two swapped or forgotten
// fields show up in the offset checks.
LayoutValues SomeValues()
{
    LayoutValues v;
    v.paperX = -10;
    v.paperY = 29700;
    v.plotScale = 0.01;
    v.sizeFactor = 2;
    v.drawing[0] = 3;
    v.drawing[1] = 4;
    v.gridX = 5;
    v.gridY = 6;
    v.originX = 7;
    v.originY = 8;
    v.window[0] = 100;
    v.window[1] = 200;
    v.window[2] = 300;
    v.window[3] = 400;
    return v;
}

TEST(LayoutRecord, RecordFieldsAndPaperFromTheTable)
{
    Cgyz cells[9];
    struct Case {
        int type, direction;
        double width, height, wantWidth, wantHeight;
    } cases[] = {
        {4, 1, 0, 0, 297, 420},       // A3 upright from the table
        {4, 0, 0, 100, 420, 297},     // one side 0: both from the table
        {3, 0, 500, 400, 500, 400},   // given sizes kept
        {0, 0, 0, 0, 0, 0},           // type 0 has no size
    };
    for (const Case& c : cases) {
        // Labels a failure with type and direction as one number: type 4 with direction 1 shows as
        // 41.
        SCOPED_TRACE(c.type * 10 + c.direction);
        const int n = LayoutToRecord(cells, 7, "Plan", 3, c.type, c.direction, c.width, c.height, SomeValues());
        EXPECT_EQ(n, 4);
        EXPECT_EQ(PrimType(cells), kPrimLayout);
        EXPECT_EQ(PrimCellCount(cells), 4);
        EXPECT_EQ(CellU8(cells, 16), 7);
        EXPECT_EQ(CellU8(cells, 17), 3);
        EXPECT_EQ(CellU8(cells, 18), c.type);
        EXPECT_EQ(CellU8(cells, 19), c.direction);
        // Paper sizes are stored as 32-bit floats; the whole millimetres used here are exact in
        // that form, so plain equality holds.
        EXPECT_EQ(CellF32(cells, 24), c.wantWidth);
        EXPECT_EQ(CellF32(cells, 28), c.wantHeight);
    }
    // From here on the cells of the last case are read; the values checked are the same in each
    // case, so one look is enough.
    EXPECT_EQ(CellF64(cells, 32), -10);
    EXPECT_EQ(CellF64(cells, 40), 29700);
    EXPECT_EQ(CellF64(cells, 48), 0.01);
    EXPECT_EQ(CellF64(cells, 56), 2);
    // Cells are 64 bytes with their payload from byte 16: cell 1 starts at 64 and its values at
    // 80, cell 2 at 128 and 144, the name cell at 192 and 208.
    EXPECT_EQ(CellU8(cells, 64), kKindContinue);
    EXPECT_EQ(CellF64(cells, 80), 3);
    EXPECT_EQ(CellF64(cells, 88), 4);
    // The grid spacing takes two 4-byte floats, at 96 and 100, unlike the 8-byte values around it.
    EXPECT_EQ(CellF32(cells, 96), 5.0f);
    EXPECT_EQ(CellF32(cells, 100), 6.0f);
    EXPECT_EQ(CellF64(cells, 104), 7);
    EXPECT_EQ(CellF64(cells, 112), 8);
    EXPECT_EQ(CellU8(cells, 128), kKindContinue);
    EXPECT_EQ(CellF64(cells, 144), 100);
    EXPECT_EQ(CellF64(cells, 168), 400);
    EXPECT_EQ(CellU8(cells, 192), kKindLayoutName);
    EXPECT_STREQ(reinterpret_cast<const char*>(CellBytes(cells) + 208), "Plan");
}

TEST(LayoutRecord, NameCellsFortyEightCharactersEach)
{
    struct Case {
        // A full cell opens another one, so 48 characters need two name cells and 3 + 2 = 5 in
        // all. 256 characters fill five and put 16 in a sixth, giving 9; 300 are cut to 256 and
        // give 9 as well.
        int length, cells;
    } cases[] = {{0, 4}, {1, 4}, {47, 4}, {48, 5}, {49, 5}, {96, 6}, {256, 9}, {300, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // One cell more than the longest record, filled with a pattern, so that cell 9 acts as a
        // guard.
        Cgyz cells[10];
        std::memset(cells, 0xEE, sizeof cells);
        std::string name;
        // 48 is not a multiple of 26, so neighbouring name cells begin with different letters (A,
        // then W) and a repeated or misplaced cell is noticed.
        for (int i = 0; i < c.length; ++i) name += static_cast<char>('A' + i % 26);
        EXPECT_EQ(LayoutToRecord(cells, 1, name.c_str(), 0, 4, 0, 0, 0, LayoutValues{}), c.cells);
        EXPECT_EQ(PrimCellCount(cells), c.cells);
        for (int i = 3; i < c.cells; ++i) EXPECT_EQ(CellU8(cells + i, kCellType), kKindLayoutName);
        EXPECT_EQ(CellU8(cells + 9, kCellType), 0xEE);  // nothing written past the record
        char back[300];
        EXPECT_EQ(ReadLayoutNameCells(cells, back, sizeof back), 1);
        EXPECT_EQ(std::string(back), name.substr(0, 256));
    }
    // A 48-character name fills its cell and leaves a zeroed one behind it.
    Cgyz cells[5];
    LayoutToRecord(cells, 1, std::string(48, 'x').c_str(), 0, 4, 0, 0, 0, LayoutValues{});
    for (int b = 16; b < 64; ++b) EXPECT_EQ(CellBytes(cells + 4)[b], 0);
}

TEST(LayoutRecord, ReadingNamesOfShortFormsAndRecordsWithout)
{
    // Room for seven characters and the terminator, exactly the word expected from the longer name
    // below.
    char out[8];
    Cgyz cells[3] = {};
    SetCellU8(cells, kCellType, kPrimLayout);
    PrimSetCellCount(cells, 3);
    SetCellU8(cells + 1, kCellType, kKindContinue);
    SetCellU8(cells + 2, kCellType, kKindContinue);
    EXPECT_EQ(ReadLayoutNameCells(cells, out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    // The short form: the name right after cell 0; the output is cut to fit.
    PrimSetCellCount(cells, 2);
    SetCellU8(cells + 1, kCellType, kKindLayoutName);
    std::memcpy(CellBytes(cells + 1) + 16, "Section A-A", 12);
    EXPECT_EQ(ReadLayoutNameCells(cells, out, sizeof out), 1);
    EXPECT_STREQ(out, "Section");
    LayoutEntry e;
    // Cell 0 is zero apart from its head, so the plot scale of 0 reads back as 1; the grid, which
    // the short form has no cell for, takes its default of 10.
    ASSERT_EQ(LayoutFromRecord(&e, cells), 1);
    EXPECT_STREQ(e.name, "Section A-A");
    EXPECT_EQ(e.plotScale, 1.0);
    EXPECT_EQ(e.grid[0], 10.0);
    EXPECT_EQ(e.grid[2], 10.0);
}

TEST(LayoutRecord, EntryFilledWithDefaultsAndFlagWords)
{
    LayoutEntry e;
    // A nonzero pattern in advance shows whether the entry is cleared, including its reserved and
    // padding bytes.
    std::memset(&e, 0x5A, sizeof e);
    FillLayoutEntry(&e, 12, "Elevation", 2, 5, 1, 0, 0, SomeValues());
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&e);
    EXPECT_EQ(raw[0], 0);
    EXPECT_EQ(raw[2], 12);
    EXPECT_EQ(raw[3], 2);
    EXPECT_EQ(raw[4], 5);
    EXPECT_EQ(raw[5], 1);
    EXPECT_EQ(LoadF64LE(raw + 8), 210);   // A4 upright
    EXPECT_EQ(LoadF64LE(raw + 16), 297);
    EXPECT_EQ(LoadF64LE(raw + 56), 2);    // text factor = size factor
    // The drawing values passed in are 3 and 4, yet an entry filled this way ignores them; the
    // record path does store them.
    EXPECT_EQ(LoadF64LE(raw + 64), 0);    // drawing values stay 0
    // Flags of 2 have bit 0 clear and bit 1 set, hence 0 in the first flag word and 1 in the
    // second.
    EXPECT_EQ(LoadI32LE(raw + 88), 0);
    EXPECT_EQ(LoadI32LE(raw + 144), 1);
    EXPECT_EQ(LoadF64LE(raw + 112), 10.0);
    EXPECT_EQ(LoadF64LE(raw + 136), 0);
    EXPECT_EQ(LoadF64LE(raw + 176), 400);
    EXPECT_STREQ(reinterpret_cast<const char*>(raw + 184), "Elevation");
    // The name ends at byte 440, so this last byte is tail padding.
    EXPECT_EQ(raw[447], 0);
}

TEST(LayoutRecord, RecordEntryRecordRoundTrip)
{
    Cgyz first[9], second[9];
    // Both arrays start out zeroed, so a byte that neither call writes cannot make the final
    // comparison differ.
    std::memset(first, 0, sizeof first);
    std::memset(second, 0, sizeof second);
    const std::string name(60, 'L');
    const int n = LayoutToRecord(first, 33, name.c_str(), 1, 3, 0, 594, 420, SomeValues());
    LayoutEntry e;
    ASSERT_EQ(LayoutFromRecord(&e, first), 1);
    EXPECT_EQ(e.number, 33);
    EXPECT_EQ(e.flagWord0, 1);
    EXPECT_EQ(e.flagWord1, 0);
    EXPECT_EQ(e.paperWidth, 594);
    EXPECT_EQ(e.plotScale, 0.01);
    EXPECT_EQ(e.drawing[1], 4);
    EXPECT_EQ(e.window[3], 400);
    EXPECT_EQ(std::string(e.name), name);
    // 60 characters take two name cells, so both records have five cells, and that many are
    // compared.
    EXPECT_EQ(LayoutToRecord(second, e), n);
    EXPECT_EQ(std::memcmp(first, second, static_cast<std::size_t>(n) * sizeof(Cgyz)), 0);
}

TEST(LayoutRecord, ZeroScalesReadBackAsOneAndOtherRecordsAreRefused)
{
    Cgyz cells[9];
    LayoutValues v = SomeValues();
    v.plotScale = 0;
    // Nonzero but below the length tolerance, so it is treated like the plain 0 above; the text
    // factor then follows the corrected size factor.
    v.sizeFactor = 1e-12;
    LayoutToRecord(cells, 2, "", 0, 4, 0, 0, 0, v);
    LayoutEntry e;
    ASSERT_EQ(LayoutFromRecord(&e, cells), 1);
    EXPECT_EQ(e.plotScale, 1.0);
    EXPECT_EQ(e.sizeFactor, 1.0);
    EXPECT_EQ(e.textFactor, 1.0);
    // Changing the type byte alone is enough to have the record refused.
    SetCellU8(cells, kCellType, kPrimViewport);
    EXPECT_EQ(LayoutFromRecord(&e, cells), 0);
}

}  // namespace
