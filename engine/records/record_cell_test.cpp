/*
 * Pins down the byte layout of record cells in three ways. Single cells are set and read through
 * the inline accessors, small hand-built arrays are walked with PrimWalk to see which heads it
 * visits, and records made by a document are compared with fixed hex dumps. The dumps guard the
 * stored format: a change in a maker or an accessor that moves a byte fails here even if its
 * reader was changed to match.
 */
#include "engine/records/record_cell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/records/record_walk.h"
#include "engine/records/text_record_fields.h"

namespace {

using engine_test::Cell;
using engine_test::Hex;

TEST(RecordCell, LayerAndLayoutShareOneWord)
{
    Cgyz c = Cell(kPrimLine);
    PrimSetLayoutNo(3, &c);
    // 600 & 0x1FF is 600 - 512 = 88. The layout number is stored first, so this also shows that
    // writing a layer keeps bits 9-15.
    PrimSetLayer(600, &c);  // only the low 9 bits are kept
    EXPECT_EQ(PrimGetLayer(&c), 88);
    EXPECT_EQ(PrimGetLayoutNo(&c), 3);

    Cgyz d = Cell(kPrimLine);
    PrimSetLayer(5, &d);
    PrimSetLayoutNo(3, &d);
    // Layout 3 shifted left by 9 is 0x0600, and layer 5 fills the low bits.
    EXPECT_EQ(CellU16(&d, kCellLayerWord), 0x0605);
    EXPECT_EQ(CellU8(&d, 2), 0x05);  // little-endian in the cell
    EXPECT_EQ(CellU8(&d, 3), 0x06);
}

TEST(RecordCell, ColourZeroStandsFor256)
{
    Cgyz c = Cell(kPrimLine);
    // The setter returns the byte it stored, not the colour passed, hence 0 for 256.
    EXPECT_EQ(PrimSetColor(256, &c), 0);
    EXPECT_EQ(CellU8(&c, kCellColor), 0);
    EXPECT_EQ(PrimGetColor(&c), 256);
    PrimSetColor(7, &c);
    EXPECT_EQ(PrimGetColor(&c), 7);
}

TEST(RecordCell, FillCodesOnEveryTypeWithFill)
{
    struct Case {
        uint8_t type;
        int index, flags, rgb;  // offsets of the fill fields
    };
    // Circles and ellipses have their fields in the second cell (112 = 64 + 48), the other three
    // in the head. The offsets are written out as numbers so that a changed constant in the header
    // is noticed.
    const Case types[] = {
        {kPrimCircle, 112, 115, 116},
        {kPrimEllipse, 112, 115, 116},
        {kPrimPolyline, 18, 17, 24},
        {kPrimExtPoly, 18, 17, 24},
        {kPrimViewport, 18, 17, 24},
    };
    for (const Case& t : types) {
        SCOPED_TRACE(static_cast<int>(t.type));
        // Two cells for every type, because the second-cell fields reach up to byte 119.
        Cgyz cells[2] = {Cell(t.type, 2), Cell(kKindContinue)};
        SetCellU8(cells, t.flags, kPolyClosed | 0x80);  // other bits of the byte stay

        EXPECT_EQ(PrimSetFillColor(cells, 5, 0), 5);
        EXPECT_EQ(PrimGetFillColor(cells), 5);
        EXPECT_EQ(CellU8(cells, t.index), 5);

        EXPECT_EQ(PrimSetFillColor(cells, 256, 0), 256);
        // The index byte is 0 here just as it is without a fill; only the kFillOn bit tells colour
        // 256 from none.
        EXPECT_EQ(CellU8(cells, t.index), 0);
        EXPECT_EQ(PrimGetFillColor(cells), 256);

        EXPECT_EQ(PrimSetFillColor(cells, 257, 0x123456), 257);
        EXPECT_EQ(PrimGetFillColor(cells), 257);
        EXPECT_EQ(PrimGetFillRGB(cells), 0x123456);
        // An RGB fill also overwrites the index byte, so the earlier colour index is lost.
        EXPECT_EQ(CellU8(cells, t.index), 253);

        EXPECT_EQ(PrimSetFillColor(cells, 258, 0x123456), 258);  // the RGB passed is ignored
        EXPECT_EQ(PrimGetFillColor(cells), 258);
        EXPECT_EQ(PrimGetFillRGB(cells), 0xFFFFFF);

        EXPECT_EQ(PrimSetFillColor(cells, 0, 0), 0);
        EXPECT_EQ(PrimGetFillColor(cells), 0);
        // The flags began as 0x81 and became 0xAD with the special fill (0x04, 0x08 and 0x20
        // added). Masking with 0xD3 takes out just those three bits and gives 0x81 again.
        EXPECT_EQ(CellU8(cells, t.flags), kPolyClosed | 0x80);

        EXPECT_EQ(PrimSetFillColor(cells, 300, 0), 300);  // unknown code: unchanged
        EXPECT_EQ(PrimGetFillColor(cells), 0);
    }
}

TEST(RecordCell, TypesWithoutFillAnswerNone)
{
    // Two separate heads, not one record. The arc's count of 2 has no second cell behind it, which
    // is fine because the fill accessors look at the type byte first and stop there.
    Cgyz cells[2] = {Cell(kPrimLine), Cell(kPrimArc, 2)};
    const Cgyz before = cells[0];
    EXPECT_EQ(PrimSetFillColor(&cells[0], 5, 0), 0);
    EXPECT_EQ(std::memcmp(&before, &cells[0], sizeof before), 0);
    EXPECT_EQ(PrimGetFillColor(&cells[0]), 0);
    EXPECT_EQ(PrimGetFillRGB(&cells[0]), -1);
    EXPECT_EQ(PrimGetFillTp(&cells[0]), 0);
    EXPECT_EQ(PrimGetFillRGB(&cells[1]), -1);  // arcs have no fill
}

TEST(RecordCell, HiddenMark)
{
    struct Case {
        uint16_t mark;
        // The low byte counts as signed: 0x80 is -128 and 0xFF is -1, so neither hides, while 127
        // does. In the high byte only the top bit matters, so 0x8000 hides and 0x0100 does not.
        bool hidden;
    } cases[] = {{0, false}, {1, true}, {127, true}, {0x80, false}, {0xFF, false}, {0x8000, true}, {0x0100, false}};
    for (const Case& c : cases) {
        Cgyz cell = Cell(kPrimLine);
        SetCellU16(&cell, kCellHidden, c.mark);
        EXPECT_EQ(PrimIsHidden(&cell), c.hidden) << c.mark;
    }
}

TEST(RecordCell, CellCountRule)
{
    Cgyz c = Cell(kPrimCircle, 0);
    EXPECT_EQ(PrimCellCount(&c), 1);  // 0 is read as 1
    c = Cell(kPrimDeleted, 3);
    EXPECT_EQ(PrimCellCount(&c), 3);  // a deleted head keeps its count
    c = Cell(kKindContinue);
    SetCellU16(&c, kCellCount, 500);
    EXPECT_EQ(PrimCellCount(&c), 1);  // a continuation cell is one cell whatever byte 8 holds
    // 64 is the lowest continuation kind, the boundary of the rule.
    c = Cell(64);
    EXPECT_EQ(PrimCellCount(&c), 1);
}

TEST(RecordCell, WalkTable)
{
    Cgyz garbage = Cell(kKindContinue);
    SetCellU16(&garbage, kCellCount, 500);
    // A walk moves on by PrimCellCount, so these cases cover the counts that could lead it astray:
    // 0 must still advance by one cell, a continuation's count must be ignored, and a count of 40
    // in a one-cell array must end the walk after that head.
    struct Case {
        const char* name;
        std::vector<Cgyz> cells;  // the last one is the end marker
        std::vector<int> visited;
    } cases[] = {
        {"count 0 head", {Cell(kPrimPoint, 0), Cell(kPrimLine), Cell(kPrimEnd)}, {0, 1}},
        {"continuation with a garbage count", {garbage, Cell(kPrimLine), Cell(kPrimEnd)}, {0, 1}},
        {"deleted 3-cell record",
         {Cell(kPrimDeleted, 3), Cell(kKindContinue), Cell(kKindContinue), Cell(kPrimLine), Cell(kPrimEnd)},
         {0, 3}},
        {"lone end marker", {Cell(kPrimEnd)}, {}},
        {"count running past the end", {Cell(kPrimPolyline, 40), Cell(kPrimEnd)}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> seen;
        // The end marker is not counted, so the lone marker gives an empty range.
        const int used = static_cast<int>(c.cells.size()) - 1;
        PrimWalk(c.cells.data(), 0, used, PrimStep::Over, [&](int i) {
            seen.push_back(i);
            return true;
        });
        EXPECT_EQ(seen, c.visited);
    }
}

TEST(RecordCell, WalksStepIntoPackagesAsAsked)
{
    // Each package counts 2 cells, itself and the line after it: the plain one is at 0 with its
    // line at 1, the block at 2 with its line at 3.
    const std::vector<Cgyz> cells = {
        engine_test::Package(kPackagePlain, 2), Cell(kPrimLine),
        engine_test::Package(kPackageBlock, 2), Cell(kPrimLine),
        Cell(kPrimEnd),
    };
    auto walk = [&](PrimStep step) {
        std::vector<int> seen;
        PrimWalk(cells.data(), 0, 4, step, [&](int i) {
            seen.push_back(i);
            return true;
        });
        return seen;
    };
    EXPECT_EQ(walk(PrimStep::Over), (std::vector<int>{0, 2}));
    EXPECT_EQ(walk(PrimStep::IntoPlain), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(walk(PrimStep::IntoAll), (std::vector<int>{0, 1, 2, 3}));
}

TEST(RecordCell, CopyAttributesLeavesTheRest)
{
    Cgyz source = Cell(kPrimCircle, 2);
    // Starts at 1 to keep the type. Every other header byte gets its own value (byte 2 is 0x12),
    // so the dump shows where each copied byte came from.
    for (int i = 1; i < 16; ++i) source.bytes[i] = static_cast<uint8_t>(0x10 + i);
    Cgyz target = Cell(kPrimLine);
    PrimCopyAttributes(&target, &source);
    // Bytes 2-7 and 10-11 come from the source. The type, flag, cell count (0100) and everything
    // from byte 12 on stay the target's; a copied count would make the one-cell line claim cells
    // it does not have.
    EXPECT_EQ(Hex(&target, 16), "020012131415161701001A1B00000000");
}

// ---- Golden bytes of records as the makers write them ----

TEST(RecordCell, GoldenLine)
{
    auto doc = engine_test::NewDoc();
    Cgyz c;
    doc->MakeLine(&c, 1.0, 2.0, 0.5, -2.0, 3.0, 0.0);
    // After the 16 header bytes come the six coordinates as little-endian doubles in argument
    // order, 6 * 8 = 48 bytes, which fill the cell exactly.
    EXPECT_EQ(Hex(&c, 64),
              "02000100010101000100010000000000"
              "000000000000F03F0000000000000040"
              "000000000000E03F00000000000000C0"
              "00000000000008400000000000000000");
}

TEST(RecordCell, GoldenCircleWithSpecialFill)
{
    auto doc = engine_test::NewDoc();
    Cgyz c[2];
    doc->MakeCircle(c, 1.0, 2.0, 3.0, 0.0, 0.0);
    // Shows up in the last row as index byte FD (253), flags 2C (0x04 + 0x08 + 0x20) and the fixed
    // colour FFFFFF in place of the one passed.
    PrimSetFillColor(c, 258, 0x123456);
    EXPECT_EQ(Hex(c, 128),
              "03000100010101000200010000000000"
              "000000000000F03F0000000000000040"
              "00000000000000000000000000000000"
              "00000000000000000000000000000000"
              "FE000000000000000000000000000000"
              "00000000000008400000000000000000"
              "00000000008076400000000000000000"
              "FD00002CFFFFFF000000000000000000");
}

TEST(RecordCell, GoldenTextOf48Characters)
{
    auto doc = engine_test::NewDoc();
    SetTextStyleF64(doc->m_TextStyles[1], text_style::kHeight, 2.5);
    SetTextStyleF64(doc->m_TextStyles[1], text_style::kWidth, 2.0);
    // 48 characters fill the fourth cell's data (bytes 208-255) to the end, so the closing zero
    // needs a fifth cell.
    const std::string text(48, 'A');
    Cgyz c[6];
    // The array has one cell more than the record needs, and the 0xAA fill reveals a write past
    // the fifth.
    std::memset(c, 0xAA, sizeof c);
    ASSERT_EQ(doc->MakeText(c, text.c_str(), 10.0, 20.0, 0.0, 0.0, 0, nullptr, 1, 0), 5);
    const uint8_t* b = CellBytes(c);
    EXPECT_EQ(Hex(b, 16), "05000100010101000500010000000000");
    EXPECT_EQ(Hex(b + 48, 8), "0000000000000440");  // height 2.5
    for (int cell = 1; cell < 5; ++cell) EXPECT_EQ(b[64 * cell], 0xFE) << cell;
    EXPECT_EQ(Hex(b + 80, 2), "3000");  // 48 characters
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 208), 48), text);
    EXPECT_EQ(b[272], 0);      // the zero that ends the text begins the fifth cell's data
    EXPECT_EQ(b[64 * 5], 0xAA);  // nothing beyond the record
}

}  // namespace
