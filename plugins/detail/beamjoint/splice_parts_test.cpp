// The splice command's parts that need no host: the calculation tables,
// the splice list lines and the list operations, and the two figures as
// line lists.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "main/host/services/host_services.h"
#include "main/host/services/small_services.h"
#include "plugins/detail/beamjoint/splice_figure.h"
#include "plugins/detail/beamjoint/splice_list.h"
#include "plugins/detail/beamjoint/splice_rules.h"

namespace {

using namespace beamjoint;

SpliceTextKit splice_test_kit()
{
    SpliceTextKit kit;
    kit.format_number = host_format_number;
    kit.take_token = host_take_token;
    return kit;
}

// The record "R-1" of the list file example.
SpliceRecord splice_r1()
{
    // These values must agree with kR1Line field by field. The lock and the spare distance are not
    // set here, and the line expects 0 for both.
    SpliceRecord r;
    r.name = "R-1";
    r.depth = 400, r.width = 200, r.web_thickness = 9, r.flange_thickness = 16, r.fillet = 13;
    r.bolt_diameter = 20, r.web_bolts_per_column = 2, r.web_columns = 2, r.flange_bolts = 8;
    r.flange_row_kind = 0, r.gauge_g1 = 120, r.gauge_g2 = 0;
    r.web_plate_on = 1, r.web_plate_thickness = 0, r.outer_plate_on = 1, r.outer_plate_thickness = 12;
    r.inner_plate_on = 1, r.inner_plate_thickness = 9;
    r.web_end_distance = r.web_edge_distance = r.flange_end_distance = 40;
    r.web_pitch_across = r.web_pitch_along = r.flange_pitch = 70;
    return r;
}

// Two quoted texts and 26 numbers make 28 fields. The blank before each number comes from the
// host's formatter, since splice_record_line adds just the comma, and the last field ends in a
// comma too.
const char kR1Line[] =
    "\"R-1\",\"\", 0, 400, 200, 9, 16, 13, 20, 2, 2, 8, 0, 120, 0, 1, 0, 1, 12, 1, 9, 40, 40, 40, 0, 70, 70, 70,";

// Width and bolt diameter are the two inputs and the rest is derived. The diameter sets the pitch
// (20 gives 70, 22 gives 80, 24 gives 90), while the width sets the row kind and the gauges. The
// case with 27 shows a diameter outside the table falling back to 20 and taking its pitch of 70.
TEST(SpliceRules, CalculationFromDiameterAndWidth)
{
    struct Case {
        double width;
        int bolt;
        double pitch, g1, g2;
        int kind, bolt_after;
    };
    const Case cases[] = {
        {200, 20, 70, 120, 0, kOneRow, 20},
        {300, 22, 80, 150, 40, kStaggered, 22},
        {400, 24, 90, 140, 90, kTwoRows, 24},
        {200, 27, 70, 120, 0, kOneRow, 20},
        {125, 16, 60, 75, 0, kOneRow, 16},
        {325, 20, 70, 140, 55, kTwoRows, 20},
        {1000, 20, 70, 140, 90, kTwoRows, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SpliceRecord r;
        // A fresh record is used for each case, so no value from the case before can hide a field
        // that the calculation leaves unset.
        r.width = c.width;
        r.bolt_diameter = c.bolt;
        splice_auto_calculate(r);
        EXPECT_EQ(r.bolt_diameter, c.bolt_after);
        EXPECT_EQ(r.web_pitch_along, c.pitch);
        EXPECT_EQ(r.web_pitch_across, c.pitch);
        EXPECT_EQ(r.flange_pitch, c.pitch);
        EXPECT_EQ(r.web_end_distance, 40);
        EXPECT_EQ(r.web_edge_distance, 40);
        EXPECT_EQ(r.flange_end_distance, 40);
        EXPECT_DOUBLE_EQ(r.gauge_g1, c.g1);
        EXPECT_DOUBLE_EQ(r.gauge_g2, c.g2);
        EXPECT_EQ(r.flange_row_kind, c.kind);
    }
    // Each limit belongs to the upper kind: 275 is already staggered and 325 already has two rows.
    EXPECT_EQ(row_kind_of_width(274.9), kOneRow);
    EXPECT_EQ(row_kind_of_width(275), kStaggered);
    EXPECT_EQ(row_kind_of_width(324.9), kStaggered);
    EXPECT_EQ(row_kind_of_width(325), kTwoRows);
}

TEST(SpliceRules, FlangeBoltPositionsByRowKind)
{
    SpliceRecord r;
    // Eight bolts give four positions along the beam with one row or staggered rows, and two
    // positions with two rows, where each position takes four bolts.
    r.flange_bolts = 8, r.flange_pitch = 80, r.gauge_g2 = 40, r.flange_end_distance = 40;
    r.flange_row_kind = kStaggered;
    FlangeBolts f = flange_bolts_of(r, 10);
    // sqrt(6400 - 1600) is 69.28, which rounds to 69: the step along the beam shrinks so that the
    // slanted distance between staggered bolts stays at the pitch of 80.
    EXPECT_EQ(f.pitch, 69);  // round(sqrt(80^2 - 40^2))
    EXPECT_EQ(f.count, 4);
    r.flange_row_kind = kTwoRows;
    f = flange_bolts_of(r, 10);
    EXPECT_EQ(f.count, 2);
    // Half the gap of 10, the end distance, one pitch between the two positions and the end
    // distance again: 165.
    EXPECT_EQ(f.plate_half_length, 5 + 40 + 80 + 40);
    r.flange_row_kind = kOneRow;
    EXPECT_EQ(flange_bolts_of(r, 10).count, 4);
}

TEST(SpliceRecordLine, WritesTheListLineByteForByteAndReadsItBack)
{
    const SpliceTextKit kit = splice_test_kit();
    EXPECT_EQ(splice_record_line(splice_r1(), kit), kR1Line);
    const SpliceRecord back = parse_splice_line(kR1Line, kit);
    // Writing the parsed record again compares all fields at once, so a field that is read into
    // the wrong member or lost shows up as a changed line.
    EXPECT_EQ(splice_record_line(back, kit), kR1Line);
    EXPECT_EQ(back.name, "R-1");
    EXPECT_EQ(back.outer_plate_thickness, 12);
    EXPECT_EQ(back.flange_bolts, 8);
}

// A list file can be edited by hand, so parsing has to give a usable record for any text. Values
// are limited, not rejected: 1000000000 bolts per column become 100, row kind 7 becomes 2 and a
// depth of 1e300 becomes 9900. A diameter of 27 is kept, as it is the calculation that replaces
// it.
TEST(SpliceRecordLine, OddFieldsReadAsTheirRangesAllow)
{
    const SpliceTextKit kit = splice_test_kit();
    struct Case {
        const char* line;
        int locked, per_column, kind, bolt;
        double depth;
    };
    const Case cases[] = {
        {"\"A\",\"\", 2, 400", 0, 0, 0, 0, 400},                          // a lock of 2 reads 0
        {"\"A\",\"\", 1, 400, 200, 9, 16, 13, 27, 1000000000, 2, 8, 7", 1, 100, 2, 27, 400},
        {"\"A\",\"\", 1, nan, 200, 9, 16, 13, -5", 1, 0, 0, 0, 0},        // no number, negative
        {"\"A\",\"\", 1, 1e300", 1, 0, 0, 0, 9900},
        {"\"A\"", 0, 0, 0, 0, 0},                                         // missing fields read 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SpliceRecord r = parse_splice_line(c.line, kit);
        EXPECT_EQ(r.name, "A");
        EXPECT_EQ(r.locked, c.locked);
        EXPECT_EQ(r.web_bolts_per_column, c.per_column);
        EXPECT_EQ(r.flange_row_kind, c.kind);
        EXPECT_EQ(r.bolt_diameter, c.bolt);
        EXPECT_EQ(r.depth, c.depth);
    }
    EXPECT_FALSE(splice_name_storable("a\"b"));
    EXPECT_TRUE(splice_name_storable("R-1"));
}

// Fills the slots in the order given, without sorting, so that a test can set up an unsorted list.
// The notes stay empty, and there must be no more names than slots.
SpliceList splice_named(std::initializer_list<const char*> names)
{
    const SpliceTextKit kit = splice_test_kit();
    SpliceList list;
    int i = 0;
    for (const char* n : names) {
        SpliceRecord r = splice_r1();
        // An empty name still gets a line with numbers here, unlike in store_splice_record, so a
        // test with "" also shows that sorting goes by the name and not by the line.
        r.name = n;
        list.slots[i].name = n;
        list.slots[i++].line = splice_record_line(r, kit);
    }
    return list;
}

TEST(SpliceList, ThreeRecordsWriteThreeLinesAndNinetySevenEmptyOnes)
{
    const SpliceTextKit kit = splice_test_kit();
    SpliceList list = splice_named({"A-1", "B-2", "C-3"});
    const std::vector<std::string> lines = splice_file_lines(list);
    ASSERT_EQ(lines.size(), 100u);
    // Empty slots are written as empty lines, which keeps the file at 100 lines whatever the
    // number of records.
    for (size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(lines[i], "");
    SpliceList back;
    fill_splice_slots(back, lines, kit);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.slots[i].name, list.slots[i].name);
        EXPECT_EQ(back.slots[i].line, list.slots[i].line);
    }
    EXPECT_EQ(back.slots[3].name, "");
    // A line with an empty first field is an empty slot; 130 lines keep 100.
    std::vector<std::string> many(130, "\"X\",\"\", 0, 1,");
    // The numbers behind the empty name are dropped with it. Slot 1 held "B-2" from the first
    // fill, so this also shows that filling again clears the old contents.
    many[1] = "\"\",\"\", 0, 400, 200,";
    fill_splice_slots(back, many, kit);
    EXPECT_EQ(back.slots[1].name, "");
    EXPECT_EQ(back.slots[1].line, "");
    EXPECT_EQ(back.slots[99].name, "X");
}

TEST(SpliceList, SortsAsciiBeforeShiftJisAndEmptySlotsLast)
{
    // The empty slot stands first to prove that names move ahead of it. Byte 0x82 is 130 unsigned
    // and sorts after "b" (98); as a signed char it would be negative and come before "A".
    SpliceList list = splice_named({"", "\x82\x60" /* Ａ */, "b", "A"});
    SpliceRecord current;
    current.name = "b";
    sort_and_select(list, current);
    EXPECT_EQ(list.slots[0].name, "A");
    EXPECT_EQ(list.slots[1].name, "b");
    EXPECT_EQ(list.slots[2].name, "\x82\x60");
    EXPECT_EQ(list.slots[3].name, "");
    // The selection follows the name "b" from slot 2 to slot 1.
    EXPECT_EQ(list.selected, 1);
}

TEST(SpliceList, SearchSelectsTheFirstNameNotBeforeTheText)
{
    const SpliceList list = splice_named({"A-1", "B-2", "C-3"});
    // Just the first byte is compared: "A-1" is less than "B", and "B-2" agrees over the whole
    // length of the text, so slot 1 is selected.
    EXPECT_EQ(search_splice_slot(list, "B"), 1);
    // Every name is less than "Z", so the search falls back to slot 0.
    EXPECT_EQ(search_splice_slot(list, "Z"), 0);
    // "A-1" is less at its third byte, and "B-2" is already greater at its first, which ends the
    // search without an exact match.
    EXPECT_EQ(search_splice_slot(list, "A-2"), 1);
}

TEST(SpliceList, RegisteringSortsTheNewNameInAndSelectsIt)
{
    const SpliceTextKit kit = splice_test_kit();
    SpliceList list = splice_named({"B-2", "C-3"});
    SpliceRecord current = splice_r1();
    ASSERT_EQ(find_splice_name(list, "A-0"), -1);
    // The record goes into slot 2, the first free one, and sorting moves it to slot 0. The current
    // record takes over the new name in place of "R-1" but keeps its dimensions, as the depth of
    // 400 read back from the line shows.
    register_splice_record(list, current, free_splice_slot(list), "A-0", kit);
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(list.slots[0].name, "A-0");
    EXPECT_EQ(current.name, "A-0");
    EXPECT_EQ(parse_splice_line(list.slots[0].line, kit).depth, 400);
    // A full list has no free slot: registering must not overwrite slot 99.
    SpliceList full;
    for (int i = 0; i < kSpliceSlots; ++i) full.slots[i].name = "N" + std::to_string(100 + i);
    // register_splice_record returns without a change for a negative slot, so -1 can be handed on
    // to it.
    EXPECT_EQ(free_splice_slot(full), -1);
}

// One figure to build: its kind, the plate switches, the row kind and the number of lines
// expected.
struct SpliceFigureCase {
    int kind;
    int outer, inner, web_plate, row_kind;
    size_t lines;
};

// The counts guard the drawing rules as a whole: a plate, bolt or cross that is added or dropped
// changes the total. With two rows and the outer plate alone, 14 fixed lines and 16 for each of
// the two positions make 46.
TEST(SpliceFigure, LineCountsOfTheWebAndFlangeFigures)
{
    const SpliceFigureCase cases[] = {
        {kWebFigure, 1, 1, 1, kOneRow, 82},
        {kFlangeFigure, 1, 1, 1, kOneRow, 46},
        // Without flange plates: no flange bolts; the web plate and its
        // bolts stay with "w添板" off (12 + 2 + 4 + 24).
        {kWebFigure, 0, 0, 0, kOneRow, 42},
        {kFlangeFigure, 0, 0, 0, kOneRow, 10},
        // Two rows: two positions, two crosses each.
        {kFlangeFigure, 1, 0, 1, kTwoRows, 14 + 2 * 16},
    };
    for (const SpliceFigureCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << c.outer << c.inner << c.web_plate << c.row_kind);
        SpliceRecord r = splice_r1();
        // Three bolts per column instead of the example's two; the expected web counts depend on
        // this value.
        r.web_bolts_per_column = 3;
        r.outer_plate_on = c.outer, r.inner_plate_on = c.inner, r.web_plate_on = c.web_plate;
        r.flange_row_kind = c.row_kind;
        EXPECT_EQ(splice_figure(c.kind, r, SpliceLayout{}).size(), c.lines);
    }
}

TEST(SpliceFigure, WebFigureGeometry)
{
    SpliceRecord r = splice_r1();
    r.web_bolts_per_column = 3;
    const SpliceLayout l;
    const std::vector<FigureLine> lines = web_figure(r, l);
    // The first flange face from the gap to the beam's end, and its images.
    EXPECT_EQ(lines[0].x1, 5);
    // Half the depth of 400, as the figure is centred on (0, 0). The fourth line is the same face
    // mirrored in both axes, hence -5 and -200.
    EXPECT_EQ(lines[0].y1, 200);
    EXPECT_EQ(lines[0].x2, 500);
    EXPECT_EQ(lines[3].x1, -5);
    EXPECT_EQ(lines[3].y1, -200);
    int dotted = 0;
    // The start values lie far below any coordinate of the figure, so the first line replaces
    // them.
    double top = -1e9, right = -1e9;
    for (const FigureLine& f : lines) {
        dotted += f.style == kDottedStyle;
        top = std::max({top, f.y1, f.y2});
        right = std::max({right, f.x1, f.x2});
    }
    EXPECT_EQ(dotted, 6);
    EXPECT_EQ(top, 200 + 12 + 15);  // the bolt strokes over the outer plate
    EXPECT_EQ(right, 500);
}

// The shift is what is added to the figure to bring the chosen dot to (0, 0), so it has the
// opposite sign of the dot's place: (500, 200) belongs to the dot at (-500, -200). Dot 4 is the
// centre and needs no shift. In the flange figure y is half the width of 200, not half the depth.
TEST(SpliceFigure, ReferencePointsOfTheNineDots)
{
    const SpliceRecord r = splice_r1();
    const SpliceLayout l;
    struct Case {
        int kind, origin;
        double x, y;
    };
    const Case cases[] = {
        {kWebFigure, 0, 500, 200},   {kWebFigure, 2, -500, 200}, {kWebFigure, 4, 0, 0},
        {kWebFigure, 6, 500, -200},  {kWebFigure, 8, -500, -200}, {kFlangeFigure, 2, -500, 100},
    };
    for (const Case& c : cases) {
        SpliceLayout at = l;
        at.origin = c.origin;
        const FigureShift s = reference_shift(c.kind, r, at);
        EXPECT_EQ(s.x, c.x) << c.origin;
        EXPECT_EQ(s.y, c.y) << c.origin;
    }
}

}  // namespace
