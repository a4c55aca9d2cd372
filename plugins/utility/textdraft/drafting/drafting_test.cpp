// UTL_C155 (dimension lines) and TOORISIN (axis grids) in a host, and the
// local frames and grid layout they are built on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/store/zumen_record.h"
#include "platform/text/cp932.h"
#include "plugins/common/text_slots.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "plugins/utility/textdraft/drafting/cylinder_lines.h"
#include "plugins/utility/textdraft/drafting/dimension_geometry.h"
#include "plugins/utility/textdraft/drafting/grid_layout.h"
#include "plugins/utility/utility_test_support.h"

namespace {

using plugin_test::seen;
using utility_test::UtilityTest;

// ---- pure parts ----

TEST(DimensionFrame, LocalPointsLieAlongTheLineAndOnTheChosenSide)
{
    const double pi = 3.141592653589793;
    // Each row gives the angle, the side, the local point (a, b) and the expected drawing point
    // for a start at (100, 200). For pi / 2 the cosine is 0 and the sine 1, so x = 100 + 3 = 103
    // and y = 200 - 10 = 190.
    struct Case {
        double theta;
        int side;
        double a, b, x, y;
    } cases[] = {
        {0, 1, 10, 3, 110, 203},        // along +x, b downwards on the screen
        {0, -1, 10, 3, 110, 197},       // the other side
        {pi / 2, 1, 10, 3, 103, 190},   // up the screen (y decreasing)
        {pi, -1, 10, 3, 90, 203},
    };
    for (const Case& c : cases) {
        const textdraft::DimPoint p = textdraft::c155_local_to_world({{100, 200}, c.theta, c.side}, c.a, c.b);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.theta << " " << c.side;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.theta << " " << c.side;
    }
}

// Covers both limits of the list: which values it refuses, and how many it takes before the place
// kept for L would be lost.
TEST(DimensionPositions, RefusesTheEndsRepeatsAndThe99thAndSorts)
{
    textdraft::DimPositions p(100);
    EXPECT_FALSE(p.add(0));
    EXPECT_FALSE(p.add(100));
    EXPECT_FALSE(p.add(120));
    EXPECT_TRUE(p.add(70));
    EXPECT_FALSE(p.add(70));
    EXPECT_TRUE(p.add(30));
    EXPECT_EQ(p.finished(), (std::vector<double>{0, 30, 70, 100}));
    textdraft::DimPositions many(1000);
    // The list starts with the 0 entry, so 98 accepted positions make 99 entries. A further one is
    // refused because 99 + 1 reaches kMostPositions, and finished() then fills the last place with
    // L.
    for (int k = 1; k <= 98; ++k) ASSERT_TRUE(many.add(k)) << k;
    EXPECT_FALSE(many.add(99));
    EXPECT_EQ(many.finished().size(), 100u);
}

// The index passed to grid_caption and grid_letters counts from 0. The first argument of
// grid_caption is the style: 0 prefixes X or Y, 1 puts letters on X and numbers on Y, and 2 does
// the reverse.
TEST(GridLayout, CaptionsRunOnPastZAndSwapDigitsAndLetters)
{
    EXPECT_EQ(textdraft::grid_caption(0, true, 0), "X1");
    EXPECT_EQ(textdraft::grid_caption(0, false, 1), "Y2");
    EXPECT_EQ(textdraft::grid_caption(1, true, 2), "C");
    EXPECT_EQ(textdraft::grid_caption(1, false, 2), "3");
    EXPECT_EQ(textdraft::grid_caption(2, true, 2), "3");
    EXPECT_EQ(textdraft::grid_caption(2, false, 0), "A");
    EXPECT_EQ(textdraft::grid_letters(25), "Z");
    EXPECT_EQ(textdraft::grid_letters(26), "AA");
    EXPECT_EQ(textdraft::grid_letters(27), "AB");
    // There is no zero digit in this lettering: 26 one-letter captions are followed by 26 * 26
    // two-letter ones, so index 702 is the first with three letters.
    EXPECT_EQ(textdraft::grid_letters(26 + 26 * 26), "AAA");
}

TEST(GridLayout, SidesPositionsAndTheStoredRange)
{
    // The origin is the lower left corner of the grid, and the height runs up the screen towards
    // smaller y. The top edge is therefore at 5000 - 200 = 4800, and the extension of 10 moves the
    // top side to 4790 and the left side to 990.
    textdraft::GridMeasures m;
    m.ox = 1000;
    m.oy = 5000;
    m.width = 300;
    m.height = 200;
    m.extend = 10;
    const textdraft::GridSide left = textdraft::grid_side(m, textdraft::kGridLeft);
    EXPECT_EQ(left.x0, 990);
    EXPECT_EQ(left.y1, 4800);
    EXPECT_EQ(left.sign, -1);
    EXPECT_FALSE(left.x_pitches);
    const textdraft::GridSide top = textdraft::grid_side(m, textdraft::kGridTop);
    EXPECT_EQ(top.y0, 4790);
    EXPECT_EQ(top.x1, 1300);
    EXPECT_TRUE(top.x_pitches);
    // Two pitches repeated twice are four steps, hence five axes: 3000, 4000, 3000 and 4000 are
    // summed up from 0. A repetition count of 0 gives no axes at all, not even the one at 0.
    EXPECT_EQ(textdraft::grid_axis_positions({3000, 4000}, 2), (std::vector<double>{0, 3000, 7000, 10000, 14000}));
    EXPECT_TRUE(textdraft::grid_axis_positions({3000}, 0).empty());
    // The product of these two numbers does not fit in 32 bits. The count has to stop at one past
    // the limit, a value that grid_fits still recognises as too many.
    EXPECT_EQ(textdraft::grid_axis_count(500, 2147483647), textdraft::kMostGridAxes + 1);
    EXPECT_TRUE(textdraft::grid_fits(m, 3, 3));
    EXPECT_FALSE(textdraft::grid_fits(m, textdraft::kMostGridAxes + 1, 3));
    // A width of 3e9 is beyond the range of a 32-bit integer, so the grid is refused although its
    // number of axes is fine.
    m.width = 3e9;
    EXPECT_FALSE(textdraft::grid_fits(m, 3, 3));
}

// ---- the drawing as the tests read it ----

struct LineRow {
    int x1, y1, x2, y2, colour, layer, group;
    unsigned link;
};
struct ArcRow {
    double cx, cy, radius;
    int colour;
};

// Fixture that runs the commands from scripted clicks and reads the result back from the drawing's
// slots. The helpers return sorted strings, so a test compares the whole set of lines or circles
// without depending on the order in which they were written.
class Drafting : public UtilityTest {
protected:
    std::vector<LineRow> lines() const
    {
        std::vector<LineRow> out;
        // The scan ends at the first slot whose type reads as -1 or after slot mat, whichever
        // comes first. Slots with a type of 0 or less are passed over without ending it.
        for (int i = 0; i <= z->mat && zumen_type16(z, i) != -1; ++i)
            if (zumen_type16(z, i) > 0 && zumen_kind(z, i) == 2)
                out.push_back({z->slot_array[3][i], z->slot_array[4][i], z->slot_array[5][i], z->slot_array[6][i],
                               (z->slot_array[2][i] >> 8) & 0xFF, zumen_layer(z, i), pw::group_of(z, i),
                               pw::link_of(z, i)});
        return out;
    }
    std::vector<ArcRow> arcs() const
    {
        // Same scan as in lines(), but for kind 3. The centre and radius are decoded by arc_words,
        // while the colour comes from bits 8 to 15 of the same word as for a line.
        std::vector<ArcRow> out;
        for (int i = 0; i <= z->mat && zumen_type16(z, i) != -1; ++i)
            if (zumen_type16(z, i) > 0 && zumen_kind(z, i) == 3) {
                const plugkit::ArcWords a = plugkit::arc_words(z, i);
                out.push_back({a.cx, a.cy, a.radius, (z->slot_array[2][i] >> 8) & 0xFF});
            }
        return out;
    }
    // Lines lying across the measured line y = 500 (extension lines) and
    // along it (dimension lines), as "x1,y1-x2,y2".
    static std::string row(const LineRow& l)
    {
        return std::to_string(l.x1) + "," + std::to_string(l.y1) + "-" + std::to_string(l.x2) + "," +
               std::to_string(l.y2);
    }
    // The order is that of strings, not of numbers: "100,1300-..." comes before "100,700-...", and
    // expected lists must be written that way. A line of zero length would show up both here and
    // in along().
    std::vector<std::string> across() const
    {
        std::vector<std::string> v;
        for (const LineRow& l : lines())
            if (l.x1 == l.x2) v.push_back(row(l));
        std::sort(v.begin(), v.end());
        return v;
    }
    std::vector<std::string> along() const
    {
        std::vector<std::string> v;
        for (const LineRow& l : lines())
            if (l.y1 == l.y2) v.push_back(row(l));
        std::sort(v.begin(), v.end());
        return v;
    }
    // Centre and radius are rounded to whole units, so a radius of 51.96 reads "r52". The start
    // and end angles are left out, so a partial arc would look the same as a full circle.
    std::vector<std::string> circles() const
    {
        std::vector<std::string> v;
        for (const ArcRow& a : arcs())
            v.push_back(std::to_string(std::lround(a.cx)) + "," + std::to_string(std::lround(a.cy)) + " r" +
                        std::to_string(std::lround(a.radius)));
        std::sort(v.begin(), v.end());
        return v;
    }
    bool prompted(const char* utf8) const
    {
        // The recorded prompts are compared in CP932, while the literals in this source are UTF-8,
        // so the text is converted before the search.
        const std::string p = platform::utf8_to_cp932(utf8);
        for (const std::string& s : seen().point_prompts)
            if (s == p) return true;
        return false;
    }

    // A dimension from (100, 500) to (400, 500) on the side below it
    // (y 600), the positions given, then the command ended.
    void dimension(const std::string& settings, const std::vector<double>& positions_x, bool positions = true)
    {
        write_settings("textdraft", "[UTL_C155]\r\nhreal=10\r\nwreal=10\r\n" + settings);
        // The click at kOutX leaves the panel; the next three give the start, the end and the
        // side. Since y grows downwards, 600 selects the side below the line.
        s.click(kOutX, 50).click(100, 500).click(400, 500).click(250, 600);
        // With the chain switched off the command asks for no positions. The clicks and the right
        // click that closes the list must then be left out, or they would answer later prompts.
        if (positions) {
            for (double px : positions_x) s.click(px, 520);
            s.right_click(250, 520);
        }
        s.right_click(kOutX, 50).right_click(kOutX, 50);
        run_textdraft("UTL_C155");
    }
    // With these values DimLevels gives level_d = 2 + 10 = 12 and level_c = 2 + 10 - 4 = 8. For a
    // line measured at y 500, the dimension line is thus expected at 512 and the chain row at 508.
    static constexpr const char* kLevels = "C155L1=10\r\nC155L2=4\r\nC155L3=2\r\nC155RR=3\r\n";
};

TEST_F(Drafting, WithoutTheChainADimensionIsTwoExtensionLinesOneLinkedTextAndTwoCircles)
{
    dimension(std::string(kLevels) + "C155L2F=0\r\n", {}, false);
    // gap 2, extension 10: the dimension line 12 below the measured points.
    EXPECT_EQ(across(), (std::vector<std::string>{"100,502-100,512", "400,502-400,512"})) << s.dump();
    EXPECT_EQ(along(), (std::vector<std::string>{"100,512-400,512"}));
    EXPECT_EQ(circles(), (std::vector<std::string>{"100,512 r3", "400,512 r3"}));
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].text, "300");
    EXPECT_FALSE(prompted("第２寸法補助線 記入位置"));
    // The text carries the link code of its line.
    unsigned line_link = 0;
    // Picks the dimension line by its level, 500 + 12. The link is checked for being non-zero
    // first, because two entries without any link would also compare equal.
    for (const LineRow& l : lines())
        if (l.y1 == 512 && l.y2 == 512) line_link = l.link;
    EXPECT_NE(line_link, 0u);
    EXPECT_EQ(pw::link_of(z, texts()[0].index), line_link);
    EXPECT_EQ(seen().undo_generations, 1);
}

TEST_F(Drafting, AChainWithoutPositionsIsTheSameAsNoChain)
{
    // The chain is on here, so the positions are asked for, but the right click comes at once. The
    // only chain interval would be the whole length, and a second line and text of 300 must not
    // appear.
    dimension(kLevels, {});
    EXPECT_TRUE(prompted("第２寸法補助線 記入位置"));
    EXPECT_EQ(across(), (std::vector<std::string>{"100,502-100,512", "400,502-400,512"})) << s.dump();
    EXPECT_EQ(along(), (std::vector<std::string>{"100,512-400,512"}));
    EXPECT_EQ(circles(), (std::vector<std::string>{"100,512 r3", "400,512 r3"}));
    EXPECT_EQ(texts().size(), 1u);
}

TEST_F(Drafting, TwoPositionsWithoutAChainDistanceGiveThreeChainTextsAtTheDimensionLevel)
{
    // With C155L2=0 the chain level equals the dimension level, 2 + 10 - 0 = 12. An overall line
    // would lie on top of the chain, so just the three chain lines are expected.
    dimension("C155L1=10\r\nC155L2=0\r\nC155L3=2\r\nC155RR=3\r\n", {300, 200});
    EXPECT_EQ(along(), (std::vector<std::string>{"100,512-200,512", "200,512-300,512", "300,512-400,512"}))
        << s.dump();
    EXPECT_EQ(circles(), (std::vector<std::string>{"100,512 r3", "200,512 r3", "300,512 r3", "400,512 r3"}));
    // The positions given out of order come out from S to E.
    std::vector<std::string> t;
    // The three texts all read 100, so their content cannot show the order. The x values, taken in
    // the order texts() returns them, do.
    for (const auto& r : texts()) t.push_back(r.text);
    EXPECT_EQ(t, (std::vector<std::string>{"100", "100", "100"}));
    std::vector<int> xs;
    for (const auto& r : texts()) xs.push_back(r.x);
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end())) << s.dump();
}

TEST_F(Drafting, OnePositionWithAChainRowGivesTheOverallLineAndTwoChainLines)
{
    // The position 250 is halfway between 100 and 400, which gives two chain texts of 150 beside
    // the overall 300.
    dimension(kLevels, {250});
    // Chain row at gap + ext - inner = 8; the intermediate extension line
    // runs from the gap to the chain row.
    EXPECT_EQ(across(), (std::vector<std::string>{"100,502-100,512", "250,502-250,508", "400,502-400,512"}))
        << s.dump();
    EXPECT_EQ(along(), (std::vector<std::string>{"100,508-250,508", "100,512-400,512", "250,508-400,508"}));
    std::vector<std::string> t;
    for (const auto& r : texts()) t.push_back(r.text);
    std::sort(t.begin(), t.end());
    EXPECT_EQ(t, (std::vector<std::string>{"150", "150", "300"}));
}

TEST_F(Drafting, WithTheDefaultsTheChainRowLiesAtTheGapAndHasNoIntermediateExtensionLine)
{
    // The expected rows show a gap of 1, a dimension level of 2 and a chain level of 1. The
    // intermediate extension line would run from 501 to 501, and nothing of zero length may be
    // written for it.
    dimension("", {250});
    EXPECT_EQ(across(), (std::vector<std::string>{"100,501-100,502", "400,501-400,502"})) << s.dump();
    EXPECT_EQ(along(), (std::vector<std::string>{"100,501-250,501", "100,502-400,502", "250,501-400,501"}));
}

TEST_F(Drafting, NoCirclesWhenTheyAreOff)
{
    // Only the circles go: the overall text and the two chain texts are still there.
    dimension(std::string(kLevels) + "C155RRF=0\r\n", {250});
    EXPECT_TRUE(arcs().empty()) << s.dump();
    EXPECT_EQ(texts().size(), 3u);
}

TEST_F(Drafting, PaperSizeLengthsAreMultipliedByTheScale)
{
    z->print_scale = 100;
    // The gap is switched off, so the extension lines start on the measured points. An extension
    // of 1 on paper at a scale of 100 becomes 100 units, from 500 to 600.
    dimension("C155L1=1\r\nC155L3F=0\r\nC155L2F=0\r\nC155RRF=0\r\nprint_size_sw=1\r\n", {}, false);
    EXPECT_EQ(across(), (std::vector<std::string>{"100,500-100,600", "400,500-400,600"})) << s.dump();
}

// At 1/100 with 印刷ｻｲｽﾞ on, the panel's millimetres are on paper: the
// gap and extension of 1 mm each put the dimension line 200 mm off the
// measured points, circles of 1 mm are 100 mm, texts of 2.5 mm are 250 mm;
// and the side clicked is where the line goes, below and above alike.
// (Without 印刷ｻｲｽﾞ, the settings' default, the same numbers are drawing
// millimetres.)
TEST_F(Drafting, AtOneToAHundredPaperSizesScaleAndTheClickedSidePlacesTheLine)
{
    z->print_scale = 100;
    write_settings("textdraft", "[UTL_C155]\r\nhreal=2.5\r\nwreal=2.5\r\nprint_size_sw=1\r\nC155L2F=0\r\n");
    s.click(kOutX, 50).click(100, 500).click(400, 500).click(250, 600);
    // The next one at once (well away from the first, whose circles the
    // clicks would snap to); the right button goes back to the panel.
    s.click(100, 1500).click(400, 1500).click(250, 1420);
    s.right_click(kOutX, 50).right_click(kOutX, 50);
    run_textdraft("UTL_C155");
    // The first line is at 500 + 200 = 700. The second was clicked above its points, at 1420, and
    // so lies at 1500 - 200 = 1300.
    EXPECT_EQ(along(), (std::vector<std::string>{"100,1300-400,1300", "100,700-400,700"})) << s.dump();
    EXPECT_EQ(across(), (std::vector<std::string>{"100,1400-100,1300", "100,600-100,700", "400,1400-400,1300",
                                                  "400,600-400,700"}));
    EXPECT_EQ(circles(),
              (std::vector<std::string>{"100,1300 r100", "100,700 r100", "400,1300 r100", "400,700 r100"}));
    ASSERT_EQ(texts().size(), 2u);
    // The text size is read from the slot after the text's own: 2.5 times the scale of 100 is 250.
    for (const auto& t : texts()) EXPECT_EQ(z->slot_array[2][t.index + 1], 250) << t.text;
}

TEST_F(Drafting, The99thPositionIsRefusedWithTheNoticeSound)
{
    std::vector<double> xs;
    // The positions run from 101 to 297 in steps of 2. They are distinct and inside the measured
    // length, so the last one can be refused for nothing but the full list.
    for (int k = 0; k < 99; ++k) xs.push_back(101 + 2 * k);
    seen().check_hooks = false;
    dimension(std::string(kLevels) + "C155RRF=0\r\n", xs);
    EXPECT_EQ(seen().notices, 1);
    // 98 positions: the overall line and 99 chain lines.
    EXPECT_EQ(along().size(), 100u);
}

TEST_F(Drafting, ZeroTextHeightWarnsAndShowsThePanelAgain)
{
    write_settings("textdraft", "[UTL_C155]\r\nhreal=0\r\n");
    // The click at kOutX tries to leave the panel with a height of 0. The panel comes back, and
    // the right click on its second showing ends the command before a point is asked for.
    s.click(kOutX, 50).right_click(kOutX, 50);
    run_textdraft("UTL_C155");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(seen().panel_polls.size(), 2u);
    EXPECT_TRUE(seen().point_prompts.empty());
    EXPECT_EQ(s.dump(), "");
}

TEST_F(Drafting, TheSideAndPositionsPreviewIsUndoneByItsErase)
{
    write_settings("textdraft", std::string("[UTL_C155]\r\nhreal=10\r\nwreal=10\r\n") + kLevels);
    // The pointer goes to one side and then to the other before the click, so the preview has to
    // be erased and redrawn with the side changed. The next row of the script does the same for
    // the positions.
    s.click(kOutX, 50).click(100, 500).click(400, 500).move(250, 600).move(260, 400).click(250, 600);
    s.move(200, 520).move(300, 530).click(250, 520).move(320, 520).right_click(320, 520);
    s.right_click(kOutX, 50).right_click(kOutX, 50);
    run_textdraft("UTL_C155");
    EXPECT_GT(seen().hook_draws, 4);
    // Each preview drawing must be matched by its erase. The final line count below shows that no
    // preview line ended up in the drawing: one overall line and two chain lines for a single
    // position.
    EXPECT_EQ(seen().unbalanced, 0);
    EXPECT_EQ(along().size(), 3u) << s.dump();
}

TEST_F(Drafting, AMovedTextWithShiftStaysOnTheLinesDirection)
{
    dimension("", {}, false);
    write_settings("textdraft", std::string("[UTL_C155]\r\nhreal=10\r\nwreal=10\r\nC155L2F=0\r\nm155_move_sw=1\r\n") +
                                    kLevels);
    // A type of -1 in the first slot is the end mark that lines() stops at, so what the first run
    // drew no longer counts.
    z->slot_array[0][0] = 0xFFFF;  // start again on an empty drawing
    s.click(kOutX, 50).click(100, 500).click(400, 500).click(250, 600);
    // The text is dropped at (330, 530) with shift held. Only the part along the horizontal line
    // is kept, so x becomes 330 while y stays on the dimension line at 500 + 12 = 512.
    s.move(330, 530).click(330, 530, true);  // along the line: across part dropped
    s.click(100, 300).click(100, 100).click(150, 200);
    // This line runs up the screen, so y is the direction along it. The text takes the clicked y
    // of 150.
    s.move(130, 250).click(95, 150, true);   // across a vertical line's direction
    s.right_click(kOutX, 50).right_click(kOutX, 50);
    run_textdraft("UTL_C155");
    std::vector<utility_test::TextRow> t = texts();
    ASSERT_EQ(t.size(), 2u) << s.dump();
    EXPECT_EQ(t[0].x, 330);
    EXPECT_EQ(t[0].y, 512);
    EXPECT_EQ(t[1].y, 150);
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(Drafting, MemoSetsGoToTheirSectionsAndMStoresSet8)
{
    // Different values in the two sections show where each one is read from and written to: 7
    // belongs to the command's own section and 33 to set 3.
    write_settings("textdraft", "[UTL_C155]\r\nC155L1=7\r\n[C155-3]\r\nC155L1=33\r\n");
    // Set 3, then "Ｍ" (stores set 8, keeps set 3 selected).
    s.click(plugin_test::panel_cell(18, 8, 17).x, plugin_test::panel_cell(18, 8, 17).y);
    s.click(plugin_test::panel_cell(18, 18, 17).x, plugin_test::panel_cell(18, 18, 17).y);
    s.right_click(kOutX, 50);
    run_textdraft("UTL_C155");
    EXPECT_EQ(setting("textdraft", "UTL_C155", "m_quick_mem_number", -1), 3);
    // Working with set 3 leaves the command's own section at 7. The value 33 is found in set 8
    // because storing copies what is on the panel at that moment.
    EXPECT_EQ(setting("textdraft", "UTL_C155", "C155L1", -1), 7);
    EXPECT_EQ(setting("textdraft", "C155-3", "C155L1", -1), 33);
    EXPECT_EQ(setting("textdraft", "C155-8", "C155L1", -1), 33);
    EXPECT_NE(settings("textdraft").find("[UTL_C155-real-3]"), std::string::npos) << settings("textdraft");
}

TEST_F(Drafting, RecallAnsweredWithTheLeftButtonLoadsSet8)
{
    write_settings("textdraft", "[UTL_C155]\r\nC155L1=7\r\n[C155-8]\r\nC155L1=88\r\n");
    s.click(plugin_test::panel_cell(18, 20, 17).x, plugin_test::panel_cell(18, 20, 17).y);
    s.click(kOutX, 50);  // the question answered with the left button
    s.right_click(kOutX, 50);
    run_textdraft("UTL_C155");
    EXPECT_EQ(setting("textdraft", "UTL_C155", "m_quick_mem_number", -1), 0);
    // Recalling set 8 overwrites the current values, so 88 replaces the 7 in the command's own
    // section. The selected set remains 0, unlike choosing a set by its cell.
    EXPECT_EQ(setting("textdraft", "UTL_C155", "C155L1", -1), 88);
}

// The number fields between the sketch of rows 1 to 5 are there: text
// height and width, circle radius, chain distance, extension and gap.
TEST_F(Drafting, ThePanelShowsTheFieldsAroundTheSketch)
{
    s.right_click(kOutX, 50);
    run_textdraft("UTL_C155");
    // The panel must have been shown at least once, or reading element 0 below would be out of
    // range.
    ASSERT_FALSE(seen().panel_polls.empty());
    const std::string& c = seen().panel_polls[0].controls;
    // The leading space is part of the pattern, so a row number is matched from its beginning and
    // not as the tail of a longer word.
    for (const char* field : {" r1 12-15 t11", " r1 18-21 t11", " r2 4-7 t11", " r2 19-22 t11", " r3 19-23 t11",
                              " r4 2-6 t11", " r5 2-6 t11", " r5 19-22 t11"})
        EXPECT_NE(c.find(field), std::string::npos) << field << "\n" << c;
}

// ---- TOORISIN ----

class AxisGrid : public Drafting {
protected:
    // Places one grid with its lower left corner at (x, y). The scale is set to 1 so that paper
    // millimetres and drawing units have the same numbers in the expectations.
    void place(const std::string& settings, double x = 1000, double y = 5000)
    {
        write_settings("textdraft", "[TOORISIN]\r\nhreal=2\r\nwreal=2\r\n" + settings);
        z->print_scale = 1;
        s.click(kOutX, 50).click(x, y).right_click(kOutX, 50);
        run_textdraft("TOORISIN");
    }
    std::vector<std::string> strings_sorted() const
    {
        std::vector<std::string> v;
        for (const auto& t : texts()) v.push_back(t.text);
        std::sort(v.begin(), v.end());
        return v;
    }
    std::vector<int> axis_xs() const
    {
        std::vector<int> v;
        // Vertical lines alone would include parts of the dimensions; colour 2 restricts the list
        // to the axes.
        for (const LineRow& l : lines())
            if (l.x1 == l.x2 && l.colour == 2) v.push_back(l.x1);
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(AxisGrid, TheDefaultsGiveTwoAxesEachWayWithOneDimensionLeftAndBottom)
{
    place("x_dist_char=80\r\ny_dist_char=80\r\n");
    // A single pitch in each direction gives one dimension text of 80 each. No overall text is
    // added, as it would only repeat the same length.
    EXPECT_EQ(strings_sorted(), (std::vector<std::string>{"80", "80", "X1", "X2", "Y1", "Y2"})) << s.dump();
    EXPECT_EQ(axis_xs(), (std::vector<int>{1000, 1080}));
    // The axes run 30 paper millimetres beyond the outer axes.
    for (const LineRow& l : lines())
        if (l.colour == 2 && l.x1 == l.x2) {
            EXPECT_EQ(std::min(l.y1, l.y2), 5000 - 80 - 30);
            EXPECT_EQ(std::max(l.y1, l.y2), 5030);
        }
    // X captions below the grid, Y captions to its left.
    for (const auto& t : texts()) {
        // The captions must lie outside the ends of the axes: below 5000 + 30 for X, and left of
        // 1000 - 30 for Y.
        if (t.text[0] == 'X') {
            EXPECT_GT(t.y, 5030);
        }
        if (t.text[0] == 'Y') {
            EXPECT_LT(t.x, 970);
        }
    }
    EXPECT_EQ(seen().undo_generations, 1);
}

TEST_F(AxisGrid, RepeatedPitchesGiveAChainOfFourAndTheOverall)
{
    place("x_dist_char=30 40\r\nx_dist_dup=2\r\ny_dist_char=50\r\ntoori_cap_pos_left=0\r\n");
    // The pitches 30 and 40 taken twice put the axes at offsets 0, 30, 70, 100 and 140. The
    // overall text is the last of these.
    EXPECT_EQ(axis_xs(), (std::vector<int>{1000, 1030, 1070, 1100, 1140})) << s.dump();
    // With the left captions off, the Y captions and the text 50 of the Y pitch are both absent,
    // which leaves the X side alone in the list.
    EXPECT_EQ(strings_sorted(),
              (std::vector<std::string>{"140", "30", "30", "40", "40", "X1", "X2", "X3", "X4", "X5"}));
}

TEST_F(AxisGrid, NoBellyLeavesOutTheOverallLine)
{
    place("x_dist_char=30 40\r\ny_dist_char=50\r\ntoori_cap_pos_left=0\r\ndim_dasi_pdist2=0\r\n");
    // The overall text would be 70; its absence is what the setting dim_dasi_pdist2=0 brings
    // about.
    EXPECT_EQ(strings_sorted(), (std::vector<std::string>{"30", "40", "X1", "X2", "X3"})) << s.dump();
}

TEST_F(AxisGrid, LetterCaptionsOnXAndNumbersOnYAndPastZ)
{
    place("x_dist_char=10 10\r\ny_dist_char=10\r\ntoori_cap_style=1\r\ntoori_cap_pos_bottom=0\r\n"
          "toori_cap_pos_top=1\r\n");
    std::vector<std::string> t = strings_sorted();
    EXPECT_NE(std::find(t.begin(), t.end(), "C"), t.end()) << s.dump();
    EXPECT_NE(std::find(t.begin(), t.end(), "2"), t.end());
    z->slot_array[0][0] = 0xFFFF;
    // One pitch repeated 26 times makes 27 axes, so the last caption has index 26 and must be
    // "AA". Simply counting on from the character Z would give "[", which is ruled out below.
    place("x_dist_char=10\r\nx_dist_dup=26\r\ny_dist_char=10\r\ntoori_cap_style=1\r\ntoori_cap_pos_left=0\r\n"
          "toori_cap_pos_bottom=1\r\n");
    t = strings_sorted();
    EXPECT_NE(std::find(t.begin(), t.end(), "AA"), t.end()) << s.dump();
    EXPECT_EQ(std::find(t.begin(), t.end(), "["), t.end());
}

TEST_F(AxisGrid, EnormousRepetitionsWarnAndWriteNothing)
{
    place("x_dist_char=10\r\nx_dist_dup=2147483647\r\n");
    // The number of axes is refused before anything is written, so the drawing stays empty instead
    // of holding part of a grid.
    EXPECT_GE(seen().warnings, 1);
    EXPECT_EQ(s.dump(), "");
}

TEST_F(AxisGrid, TheScaleChangedInThePanelChangesTheDrawingsScaleAndTheGrid)
{
    write_settings("textdraft", "[TOORISIN]\r\nhreal=2\r\nwreal=2\r\nx_dist_char=80\r\ny_dist_char=80\r\n");
    z->print_scale = 1;
    const plugin_test::PanelPoint scale = plugin_test::panel_cell(17, 20, 8);
    // The answer is queued before the click on the scale cell, because that click opens the box
    // that takes it.
    boxes.queue("2");
    s.click(scale.x, scale.y).click(kOutX, 50).click(1000, 5000).right_click(kOutX, 50);
    run_textdraft("TOORISIN");
    EXPECT_EQ(z->print_scale, 2);
    for (const LineRow& l : lines())
        if (l.colour == 2 && l.x1 == l.x2) {
            // The axes reach 30 paper millimetres beyond the grid, which at the new scale of 2 is
            // 60 units: 5000 + 60.
            EXPECT_EQ(std::max(l.y1, l.y2), 5060) << s.dump();
        }
}

// ---- JIBAN ----

TEST(CylinderLines, FullAndHalfCylindersFollowTheCosine)
{
    const double pi = 3.141592653589793;
    // Percentages of the width for 12 divisions. The full cylinder follows (1 - cos(pi i / 12)) /
    // 2, so i = 1 gives 1.70 and the values are symmetric about 50. The half cylinder follows 1 -
    // cos(pi i / 24), so i = 8 gives 50.
    const double full[] = {1.70, 6.70, 14.64, 25, 37.06, 50, 62.94, 75, 85.36, 93.30, 98.30};
    const double half[] = {0.86, 3.41, 7.61, 13.40, 20.66, 29.29, 39.12, 50, 61.73, 74.12, 86.95};
    const std::vector<double> f = textdraft::cylinder_fractions(textdraft::kFullCylinder, 12, pi);
    const std::vector<double> h = textdraft::cylinder_fractions(textdraft::kHalfCylinder, 12, pi);
    ASSERT_EQ(f.size(), 11u);
    ASSERT_EQ(h.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        EXPECT_NEAR(100 * f[i], full[i], 0.006) << i;
        EXPECT_NEAR(100 * h[i], half[i], 0.006) << i;
    }
    // The fractions exclude both edges, so n divisions give n - 1 values and a single division
    // gives none.
    EXPECT_TRUE(textdraft::cylinder_fractions(textdraft::kFullCylinder, 1, pi).empty());
    const std::vector<double> r = textdraft::cylinder_arc_radii(3, pi);
    ASSERT_EQ(r.size(), 2u);
    // For three divisions the radii are the cosines of 30 and 60 degrees, here scaled to a circle
    // of radius 60.
    EXPECT_NEAR(60 * r[0], 51.96, 0.005);
    EXPECT_NEAR(60 * r[1], 30, 1e-9);
}

class Cylinder : public Drafting {
protected:
    // Shades from a reference entity to an end line. A negative end_x leaves out the second click,
    // for a circle as reference or when the reference is not found.
    void shade(const std::string& settings, double ref_x, double ref_y, double end_x, double end_y)
    {
        write_settings("textdraft", "[JIBAN]\r\n" + settings);
        s.click(kOutX, 50).click(ref_x, ref_y);
        if (end_x >= 0) s.click(end_x, end_y);
        s.right_click(kOutX, 50).right_click(kOutX, 50);
        run_textdraft("JIBAN");
    }
    std::vector<int> line_ys() const
    {
        std::vector<int> v;
        for (const LineRow& l : lines()) v.push_back(l.y1);
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(Cylinder, TwelveDivisionsOfAFullCylinderBetweenTwoLines)
{
    // The second pass draws the end line from right to left. The shading lines must still join
    // matching ends; paired by stored order they would cross, which the check of y1 against y2
    // would catch.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        z->slot_array[0][0] = 0xFFFF;
        xtov_set_line(z, nullptr, 0, 0, 100, 100, 1100, 100, 0, 1, 1, 1);
        if (reversed)
            xtov_set_line(z, nullptr, 0, 0, 1100, 200, 100, 200, 0, 1, 1, 1);
        else
            xtov_set_line(z, nullptr, 0, 0, 100, 200, 1100, 200, 0, 1, 1, 1);
        shade("honsuu=12\r\n", 500, 100, 500, 200);
        // The list holds the two given lines at 100 and 200 as well as the 11 new ones. Those are
        // rounded to whole units, for example 101.70 to 102 and 114.64 to 115.
        EXPECT_EQ(line_ys(), (std::vector<int>{100, 102, 107, 115, 125, 137, 150, 163, 175, 185, 193, 198, 200}))
            << s.dump();
        for (const LineRow& l : lines()) EXPECT_EQ(l.y1, l.y2);
    }
}

TEST_F(Cylinder, AHalfCylinderCrowdsAtTheReference)
{
    xtov_set_line(z, nullptr, 0, 0, 100, 100, 1100, 100, 0, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 100, 200, 1100, 200, 0, 1, 1, 1);
    shade("honsuu=12\r\nfig_type=1\r\n", 500, 100, 500, 200);
    // The steps grow from 1 at the reference line to 13 at the end line, so swapping the two
    // clicked lines would mirror the result.
    EXPECT_EQ(line_ys(), (std::vector<int>{100, 101, 103, 108, 113, 121, 129, 139, 150, 162, 174, 187, 200}))
        << s.dump();
}

TEST_F(Cylinder, ACircleGetsConcentricArcsAndTheReferencesAttributes)
{
    xtov_set_arc(z, nullptr, 0, 0, 500, 500, 60, 0, 360, 3, 7, 5, 1);
    // The click is on the circle itself, 60 to the right of its centre. No end line is needed, as
    // the inner arcs follow from the radius: 51.96 rounds to 52, then 30.
    shade("honsuu=3\r\n", 560, 500, -1, -1);
    EXPECT_EQ(circles(), (std::vector<std::string>{"500,500 r30", "500,500 r52", "500,500 r60"})) << s.dump();
    // The layer, group and colour of the picked circle remain the active ones after the command
    // has ended.
    EXPECT_EQ(z->active_layer, 3);
    EXPECT_EQ(z->active_group, 7);
    EXPECT_EQ(z->active_color, 5);
}

TEST_F(Cylinder, NothingPickedOrLinesTouchingAtBothEndsWarn)
{
    xtov_set_line(z, nullptr, 0, 0, 100, 100, 1100, 100, 0, 1, 1, 1);
    // Nothing at the click; then the line itself as its own end line.
    shade("", 500, 400, -1, -1);
    // The warnings add up over both runs of the command, so the second run is expected to bring
    // the count to 2.
    EXPECT_EQ(seen().warnings, 1);
    shade("", 500, 100, 500, 100);
    EXPECT_EQ(seen().warnings, 2);
    // The reference line is still the only line, so neither refusal left any shading behind.
    EXPECT_EQ(lines().size(), 1u);
}

}  // namespace
