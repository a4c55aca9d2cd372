// SIAGE: the distances it adds up, and finish lines and arcs drawn in a host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "main/drawlib/primitives/library_strings.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/textdraft/drafting/finish_distances.h"
#include "plugins/utility/utility_test_support.h"

namespace {

using plugin_test::seen;
using utility_test::UtilityTest;

TEST(FinishDistances, TableRowsRepeatAndAddUp)
{
    double dist[textdraft::kFinishRows];
    int dup[textdraft::kFinishRows];
    std::fill(dist, dist + textdraft::kFinishRows, 10.0);
    std::fill(dup, dup + textdraft::kFinishRows, 1);
    dist[1] = 15;
    dup[0] = 3;
    // Row 0 gives 10 three times and row 1 gives 15 once, so the last offset is 30 + 15 = 45.
    EXPECT_EQ(textdraft::finish_offsets(textdraft::finish_table_distances(dist, dup, 0, 1)),
              (std::vector<double>{10, 20, 30, 45}));
    EXPECT_TRUE(textdraft::finish_table_distances(dist, dup, 2, 1).empty());
    EXPECT_EQ(textdraft::finish_table_distances(dist, dup, 11, 14).size(), 1u);  // rows past the table left out
}

TEST(FinishDistances, TypedListsSplitAtCommasBlanksAndTabs)
{
    struct Case {
        const char* typed;
        std::vector<double> offsets;
    } cases[] = {
        {"100,30", {100, 130}},
        {"5 5\t5", {5, 10, 15}},
        {"abc,7", {0, 7}},  // no number: 0, on the line before
        {"", {}},
    };
    // The splitter is passed in directly, so these cases need no running host.
    for (const Case& c : cases)
        EXPECT_EQ(textdraft::finish_offsets(textdraft::finish_typed_distances(c.typed, xtov_split_token)), c.offsets)
            << c.typed;
}

// Runs the whole command against scripted clicks and reads the result back from the drawing's
// records.
class Finish : public UtilityTest {
protected:
    // The lines' "x1,y1-x2,y2" and the arcs' "r<radius> <start>..<end>" in list order, the reference left out.
    std::vector<std::string> written(int from) const
    {
        std::vector<std::string> v;
        // Stops at the last record or at a type of -1, whichever comes first, and passes over
        // records whose type is zero or less. Arc values are rounded so that they can be compared
        // as text.
        for (int i = from; i <= z->mat && zumen_type16(z, i) != -1; ++i) {
            if (zumen_type16(z, i) <= 0) continue;
            if (zumen_kind(z, i) == 2)
                v.push_back(std::to_string(z->slot_array[3][i]) + "," + std::to_string(z->slot_array[4][i]) + "-" +
                            std::to_string(z->slot_array[5][i]) + "," + std::to_string(z->slot_array[6][i]));
            if (zumen_kind(z, i) == 3) {
                const plugkit::ArcWords a = plugkit::arc_words(z, i);
                v.push_back("r" + std::to_string(std::lround(a.radius)) + " " + std::to_string(std::lround(a.start)) +
                            ".." + std::to_string(std::lround(a.end)));
            }
        }
        return v;
    }
    void finish(const std::string& settings)
    {
        // The settings go in as the command's own section, so a test names only the values it
        // changes and the rest take the command's defaults.
        write_settings("textdraft", "[SIAGE]\r\n" + settings);
        run_textdraft("SIAGE");
    }
};

TEST_F(Finish, TypedDistancesOnOneSideOfALineAddUpOnTheClickedSide)
{
    xtov_set_line(z, nullptr, 0, 0, 100, 500, 1100, 500, 0, 1, 1, 1);
    for (double side : {600.0, 400.0}) {
        SCOPED_TRACE(side);
        boxes.queue("100,30");
        // The script runs in the order of the prompts: leave the panel, pick the reference, click
        // the side, cancel the next reference, cancel the panel. The typed list comes from the
        // queued box.
        s.click(kOutX, 50).click(500, 500).click(500, side).right_click(kOutX, 50).right_click(kOutX, 50);
        finish("");
    }
    // From y = 500 the sums 100 and 130 give 600 and 630 on one side, and 400 and 370 on the
    // other.
    EXPECT_EQ(written(1), (std::vector<std::string>{"100,600-1100,600", "100,630-1100,630", "100,400-1100,400",
                                                     "100,370-1100,370"}))
        << s.dump();
}

TEST_F(Finish, TheTableGivesItsRowsRepeatedAndNothingWhenTheLastRowIsBeforeTheFirst)
{
    xtov_set_line(z, nullptr, 0, 0, 100, 500, 1100, 500, 0, 1, 1, 1);
    s.click(kOutX, 50).click(500, 500).click(500, 600).right_click(kOutX, 50).right_click(kOutX, 50);
    // Row 0 keeps its default distance of 10 and row 1 its default count of 1, so the offsets are
    // 10, 20, 30 and 45.
    finish("direct_in=1\r\ni_start=0\r\ni_end=1\r\ndup[0]=3\r\ndist[1]=15\r\n");
    EXPECT_EQ(written(1), (std::vector<std::string>{"100,510-1100,510", "100,520-1100,520", "100,530-1100,530",
                                                     "100,545-1100,545"}));
    s.click(kOutX, 50).click(500, 500).click(500, 600).right_click(kOutX, 50).right_click(kOutX, 50);
    finish("direct_in=1\r\ni_start=3\r\ni_end=1\r\n");
    // The count stays at the four lines of the first run, since an empty table draws nothing.
    EXPECT_EQ(written(1).size(), 4u);
    // The command went on to the next reference prompt and the panel.
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(Finish, BothSidesOfACircleGiveArcsOutsideAndInsideInTurn)
{
    xtov_set_arc(z, nullptr, 0, 0, 500, 500, 50, 0, 360, 0, 1, 1, 1);
    boxes.queue("10,10");
    // No side click is scripted, because with both sides the command goes straight from the
    // reference to the distances.
    s.click(kOutX, 50).click(550, 500).right_click(kOutX, 50).right_click(kOutX, 50);
    finish("fig_type=1\r\n");
    EXPECT_EQ(written(2), (std::vector<std::string>{"r60 0..360", "r40 0..360", "r70 0..360", "r30 0..360"}))
        << s.dump();
}

TEST_F(Finish, CentreModeWithTheSameAnglesDrawsFullCircles)
{
    boxes.queue("20,5");
    // The start and end clicks lie in the same direction from the centre, at different distances.
    // Only the angle counts, so both give 0 and the stored arc runs 0..360.
    s.click(kOutX, 50).click(500, 500).click(600, 500).click(700, 500).right_click(kOutX, 50).right_click(kOutX, 50);
    finish("fig_type=2\r\n");
    EXPECT_EQ(written(0), (std::vector<std::string>{"r20 0..360", "r25 0..360"})) << s.dump();
}

TEST_F(Finish, ASideClickOnTheLineOrAPickOfNothingWarns)
{
    xtov_set_line(z, nullptr, 0, 0, 100, 500, 1100, 500, 0, 1, 1, 1);
    boxes.queue("10");
    // The click at y = 900 hits nothing and gives the first warning. After the line is picked, the
    // side click at y = 500 lies on it and gives the second. The click at y = 520 then names the
    // side, and the line lands at 510.
    s.click(kOutX, 50).click(500, 900).click(500, 500).click(700, 500).click(700, 520);
    s.right_click(kOutX, 50).right_click(kOutX, 50);
    finish("");
    EXPECT_EQ(seen().warnings, 2);
    EXPECT_EQ(written(1), (std::vector<std::string>{"100,510-1100,510"}));
}

TEST_F(Finish, TheSameAsTheFigureMakesTheReferencesAttributesActive)
{
    // Layer, group, colour and style all differ from one another, so a mix-up between them would
    // show in the checks below.
    xtov_set_line(z, nullptr, 0, 0, 100, 500, 1100, 500, 7, 33, 4, 2);
    boxes.queue("10");
    s.click(kOutX, 50).click(500, 500).click(500, 600).right_click(kOutX, 50).right_click(kOutX, 50);
    finish("group_type=1\r\n");
    EXPECT_EQ(z->active_layer, 7);
    EXPECT_EQ(z->active_group, 33);
    EXPECT_EQ(z->active_color, 4);
    EXPECT_EQ(z->active_style, 2);
    // Reads the setting back from the file, which also shows that the command saves on leaving.
    EXPECT_EQ(setting("textdraft", "SIAGE", "group_type", -1), 1);
}

}  // namespace
