/*
 * Builds small tables through MakeTableSheet and checks the records in the returned block: text
 * positions, alignment codes, group numbers and border lines. Make runs the builder at the origin
 * with text height 5 and fills a Sheet, and TableSheetsTexts and VerticalLinesAt then read the raw
 * cells back. With that height rows are 10 high and y runs downward, so expected y values are
 * negative.
 */
#include "engine/document/table_sheets.h"

#include "engine/api/app/engine_app.h"
#include "engine/document/record_test_support.h"
#include "engine/records/text_record_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Owns the block and frees it at the end of the test, so it must be passed by reference: a copy
// would free the same block twice. An empty name asks the form mode to generate one.
struct Sheet {
    Cgyz* block = nullptr;
    int cells = 0;
    double right = 0, bottom = 0;
    std::string name;
    ~Sheet() { engine::FreeBlock(block); }
};

// The other fields stay zero, which matters: with width 0 the margin falls back to the height, and
// with the scale flag 0 sizes go through the text factor.
TEXT_STYLE Style(double height)
{
    TEXT_STYLE s = {};
    SetTextStyleF64(s, text_style::kHeight, height);
    return s;
}

void Make(CTovwinDoc& doc, Sheet& sheet, int count, int n, const std::string& grid, int mode = kTableTexts,
          int package = 0)
{
    // Starts at -1 so that the check below proves that the builder wrote the status. The block is
    // not checked here; each test asserts it before reading.
    int status = -1;
    sheet.block = MakeTableSheet(doc, count, n, grid.c_str(), Style(5), mode, package, sheet.name, 0, 0, &sheet.cells,
                                 &sheet.right, &sheet.bottom, &status);
    EXPECT_EQ(status, 0);
}

struct TableSheetsText {
    std::string chars;
    double x, y;
    int genten, group;
};

std::vector<TableSheetsText> TableSheetsTexts(const Sheet& sheet)
{
    std::vector<TableSheetsText> out;
    // Moves from record to record by the cell count, taking at least 1 so that a zero count cannot
    // stall the loop. A package head counts the whole sheet, so it is stepped over as one cell to
    // reach the records inside.
    for (int i = 0; i < sheet.cells;) {
        const Cgyz* rec = sheet.block + i;
        const int n = std::max<int>(1, CellU16(rec, kCellCount));
        if (rec->bytes[0] == kPrimText) {
            std::string chars;
            for (int k = 0; k < CellU16(rec, text_record::kLength); ++k)
                chars += static_cast<char>(CellU8(rec, text_record::kChars + k));
            out.push_back({chars, CellF64(rec, text_record::kBaseX), CellF64(rec, text_record::kBaseY),
                           CellU16(rec, text_record::kGenten), CellU16(rec, kCellGroup)});
        }
        i += rec->bytes[0] == kPrimPackage ? 1 : n;
    }
    return out;
}

// Vertical line records at x (inner and outer borders).
int VerticalLinesAt(const Sheet& sheet, double x)
{
    // Offsets 16 and 32 hold the x of a line's two ends, and 24 and 40 the y. A line is vertical
    // at x when both ends have that x.
    int found = 0;
    for (int i = 0; i < sheet.cells; ++i) {
        const Cgyz* rec = sheet.block + i;
        if (rec->bytes[0] == kPrimLine && std::fabs(CellF64(rec, 16) - x) < 1e-9 && std::fabs(CellF64(rec, 32) - x) < 1e-9)
            ++found;
    }
    return found;
}

TEST(TableSheets, PlacementOfEachAlignmentDigit)
{
    // The builder writes to the global engine settings, so each test that draws a table holds one
    // of these.
    ScopedEngineSettings settings;
    auto doc = engine_test::NewDoc();
    // Height 5 at text factor 1: rows of 10, texts 5 high, margin 5; one
    // column 100 wide, top-left at the origin.
    struct Case {
        char digit;
        int code;
        double x, y;
    } cases[] = {{'1', 0, 5, -7.5}, {'2', 1, 50, -7.5}, {'3', 2, 95, -7.5}, {'4', 4, 5, -5},  {'5', 5, 50, -5},
                 {'6', 6, 95, -5},  {'7', 8, 5, -2.5},  {'8', 9, 50, -2.5}, {'9', 10, 95, -2.5}};
    for (const Case& c : cases) {
        Sheet sheet;
        // For digit 7 the grid is "100",7"X", which is a header cell of width 100 and one cell
        // with its own placement.
        Make(*doc, sheet, 1, 1, std::string("\"100\",") + c.digit + "\"X\",");
        ASSERT_NE(sheet.block, nullptr);
        const std::vector<TableSheetsText> texts = TableSheetsTexts(sheet);
        ASSERT_EQ(texts.size(), 1u) << c.digit;
        EXPECT_EQ(texts[0].chars, "X");
        EXPECT_DOUBLE_EQ(texts[0].x, c.x) << c.digit;
        EXPECT_DOUBLE_EQ(texts[0].y, c.y) << c.digit;
        EXPECT_EQ(texts[0].genten, c.code) << c.digit;
        EXPECT_DOUBLE_EQ(sheet.right, 100);
        EXPECT_DOUBLE_EQ(sheet.bottom, -10);
        // The cell after the last counted one must be the end cell.
        EXPECT_EQ(sheet.block[sheet.cells].bytes[0], 255);
    }
    EXPECT_EQ(TableAlignmentOfDigit('0'), -1);
}

TEST(TableSheets, HeaderWidthsRowHeightsAndGroups)
{
    ScopedEngineSettings settings;
    auto doc = engine_test::NewDoc();
    Sheet sheet;
    // Column 1: digit 7, width 30 (top left); column 2: width 20, centred.
    // Row 1: height 12.5 written "12.5m"; row 2: an empty field keeps 10.
    Make(*doc, sheet, 2, 2, "7\"30\",\"20\",--12.5m-\"a\",\"b\",---\"c\",3\"d\",");
    ASSERT_NE(sheet.block, nullptr);
    EXPECT_DOUBLE_EQ(sheet.right, 50);
    // The row heights add up: 12.5 + 10 below the origin.
    EXPECT_DOUBLE_EQ(sheet.bottom, -22.5);
    const std::vector<TableSheetsText> t = TableSheetsTexts(sheet);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].chars, "a");
    EXPECT_EQ(t[0].genten, 8);
    EXPECT_DOUBLE_EQ(t[0].x, 5);
    EXPECT_DOUBLE_EQ(t[0].y, -2.5);  // top of the 12.5 row less half a text
    EXPECT_EQ(t[1].genten, 5);
    EXPECT_DOUBLE_EQ(t[1].x, 40);
    // Half of the 12.5 row, as the second column has no digit and is centred.
    EXPECT_DOUBLE_EQ(t[1].y, -6.25);
    EXPECT_EQ(t[2].chars, "c");
    EXPECT_DOUBLE_EQ(t[2].y, -12.5 - 2.5);
    EXPECT_EQ(t[3].genten, 2);
    // Digit 3 places the text at the right: the edge at 50 less the margin of 5.
    EXPECT_DOUBLE_EQ(t[3].x, 45);
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].group, static_cast<int>(i) + 1);
    // The document's attribute and the text angle come back as they were.
    EXPECT_EQ(doc->m_CurAttr.group, 1);
    // A depth of 0 shows that the builder popped the attribute it had pushed.
    EXPECT_EQ(doc->AttributeStackDepth(), 0);
}

TEST(TableSheets, MergedCellsShareOneTextAndLoseTheirBorders)
{
    ScopedEngineSettings settings;
    auto doc = engine_test::NewDoc();
    Sheet sheet;
    // Row 1: three cells; row 2: two merge markers, then a text over all three.
    Make(*doc, sheet, 2, 3, "\"10\",\"10\",\"10\",\"a\",\"b\",\"c\",\",\",\"wide\",");
    ASSERT_NE(sheet.block, nullptr);
    const std::vector<TableSheetsText> t = TableSheetsTexts(sheet);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[3].chars, "wide");
    EXPECT_DOUBLE_EQ(t[3].x, 15);  // centred over 0..30
    EXPECT_DOUBLE_EQ(t[3].y, -15);
    // The inner borders at 10 and 20 run through row 1 only.
    for (double x : {10.0, 20.0}) {
        int found = 0;
        for (int i = 0; i < sheet.cells; ++i) {
            const Cgyz* rec = sheet.block + i;
            if (rec->bytes[0] != kPrimLine || CellF64(rec, 16) != x || CellF64(rec, 32) != x) continue;
            ++found;
            // The lower end must be at -10, the bottom of row 1. A border running on through the
            // joined row would end at -20.
            EXPECT_DOUBLE_EQ(std::min(CellF64(rec, 24), CellF64(rec, 40)), -10) << x;
        }
        EXPECT_EQ(found, 1) << x;
    }
    // The joined cells must not disturb the frame: its left and right sides are drawn once each.
    EXPECT_EQ(VerticalLinesAt(sheet, 0), 1);
    EXPECT_EQ(VerticalLinesAt(sheet, 30), 1);
}

TEST(TableSheets, VerticalMergeCentresOverBothRows)
{
    ScopedEngineSettings settings;
    auto doc = engine_test::NewDoc();
    Sheet sheet;
    Make(*doc, sheet, 2, 2, "\"10\",\"10\",V\",\"a\",\"tall\",\"b\",");
    ASSERT_NE(sheet.block, nullptr);
    const std::vector<TableSheetsText> t = TableSheetsTexts(sheet);
    ASSERT_EQ(t.size(), 3u);
    // The joined text comes second, after "a", because it is drawn only when its last row is
    // reached. The V cell itself gives no text in this mode, which leaves three texts.
    EXPECT_EQ(t[1].chars, "tall");
    EXPECT_DOUBLE_EQ(t[1].x, 5);
    EXPECT_DOUBLE_EQ(t[1].y, -10);  // the middle of rows 1 and 2
    // No border under the V cell of row 1.
    for (int i = 0; i < sheet.cells; ++i) {
        const Cgyz* rec = sheet.block + i;
        if (rec->bytes[0] == kPrimLine && CellF64(rec, 24) == -10 && CellF64(rec, 40) == -10) {
            EXPECT_GE(std::min(CellF64(rec, 16), CellF64(rec, 32)), 10);
        }
    }
}

TEST(TableSheets, FormModeWrapsAndNamesTheTable)
{
    ScopedEngineSettings settings;
    auto doc = engine_test::NewDoc();
    Sheet sheet;
    Make(*doc, sheet, 1, 2, "\"10\",\"10\",\"a\",\"\",", kTableForm);
    ASSERT_NE(sheet.block, nullptr);
    EXPECT_EQ(sheet.block[0].bytes[0], kPrimPackage);
    EXPECT_EQ(CellU8(sheet.block, 17), 4);
    // The head's count covers the block up to the end cell, with the property record included.
    EXPECT_EQ(CellU16(sheet.block, kCellCount), sheet.cells);
    ASSERT_EQ(sheet.name.rfind("TABLE//", 0), 0u);
    EXPECT_GT(sheet.name.size(), 8u);
    const std::vector<TableSheetsText> t = TableSheetsTexts(sheet);
    // One text for each grid cell: the "a" and the TAB.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].chars, "\t");  // placeholder of the empty cell
    EXPECT_DOUBLE_EQ(t[1].x, 15);
    bool property = false;
    // Starts behind the head, whose count would otherwise carry the loop straight to the end.
    for (int i = 1; i < sheet.cells;) {
        const Cgyz* rec = sheet.block + i;
        if (rec->bytes[0] == kPrimObjProperty) property = true;
        i += std::max<int>(1, CellU16(rec, kCellCount));
    }
    EXPECT_TRUE(property);

    // Other modes: borders only.
    Sheet bare;
    // Neither the mode nor the package argument asks for a head here, so the block holds nothing
    // but lines.
    Make(*doc, bare, 1, 2, "\"10\",\"10\",\"a\",\"\",", 3);
    ASSERT_NE(bare.block, nullptr);
    EXPECT_TRUE(TableSheetsTexts(bare).empty());
    EXPECT_EQ(bare.cells, 5);  // four outer lines and the border between the columns
}

TEST(TableSheets, SplitToken)
{
    // Three pieces with two separators. The second has no opening quote and still keeps its
    // closing one; the third has no separator, so the call returns 0, hands over the whole rest
    // and leaves it empty.
    std::string rest = "\"a\",b\",c", token;
    EXPECT_EQ(SplitToken(rest, token, "\","), 1);
    EXPECT_EQ(token, "\"a\"");
    EXPECT_EQ(SplitToken(rest, token, "\","), 1);
    EXPECT_EQ(token, "b\"");
    EXPECT_EQ(SplitToken(rest, token, "\","), 0);
    EXPECT_EQ(token, "c");
    EXPECT_TRUE(rest.empty());
}

}  // namespace
