// MENTORI on the corners of a few lines: straight, round and notched
// corners in each input mode, the picks and their refusals, the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/utility/chamfill/chamfill_test_support.h"

namespace {

using chamfill_test::ChamfillTest;
using plugin_test::seen;
using plugin_test::sorted;

class NewChamfer : public ChamfillTest {};

TEST_F(NewChamfer, StraightCornerFromThePanelLengths)
{
    // Straight corners with the panel's lengths: setbacks 10 and 10, 10 and
    // 0, and lines that do not reach each other.
    struct Case {
        const char* settings;
        std::vector<int> second;  // the second line's points before
        std::vector<std::string> expected;
    } cases[] = {
        {"mentori_dist1_kado=10\nmentori_dist2_kado=10\n", {100, 100, 100, 450},
         {row(100, 200, 100, 450, 3), row(100, 200, 200, 100, 3), row(200, 100, 500, 100, 2)}},
        {"mentori_dist1_kado=10\nmentori_dist2_kado=0\n", {100, 100, 100, 450},
         {row(100, 100, 100, 450, 3), row(100, 100, 200, 100, 3), row(200, 100, 500, 100, 2)}},
        {"mentori_dist1_kado=5\nmentori_dist2_kado=5\n", {100, 200, 100, 450},
         {row(100, 150, 100, 450, 3), row(100, 150, 150, 100, 3), row(150, 100, 500, 100, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        z->slot_array[0][0] = 0xFFFF;
        add_line(200, 100, 500, 100, 2);
        if (c.second[1] == 100) {  // the first line reaching the corner
            z->slot_array[0][0] = 0xFFFF;
            add_line(100, 100, 500, 100, 2);
        }
        add_line(c.second[0], c.second[1], c.second[2], c.second[3], 3);
        mentori_settings(std::string("mentori_type=0\nmentori_sw_kado=1\n") + c.settings);
        pick_corner_lines();
        finish();
        run_mentori();
        EXPECT_EQ(lines(), sorted(c.expected));
        EXPECT_EQ(seen().warnings, 0);
    }
}

TEST_F(NewChamfer, TheLinesMoveBehindTheListAndTheOldSlotsAreDeleted)
{
    add_corner();
    const int e = 2;
    mentori_settings("mentori_type=0\nmentori_sw_kado=1\n");
    pick_corner_lines();
    finish();
    const int checkpoints = seen().undo_checkpoints;
    run_mentori();
    EXPECT_EQ(z->slot_array[3][e + 1], 200);  // the first line, trimmed
    EXPECT_EQ(z->slot_array[4][e + 2], 200);  // the second line
    EXPECT_EQ((z->slot_array[0][e + 3] & 0xFFFF), 0xFFFFu);
    // The chamfer line took the first free slot; the others read as deleted.
    EXPECT_EQ(z->slot_array[0][1], 0);
    EXPECT_EQ(z->slot_array[0][e], 0);
    EXPECT_EQ(((z->slot_array[0][0] >> 8) & 0xFF), 2);
    // One undo checkpoint for the run.
    EXPECT_EQ(seen().undo_checkpoints - checkpoints, 1);
    EXPECT_EQ(x->changed_flag, 1);
}

TEST_F(NewChamfer, ASetbackAsLongAsTheLineDeletesItAndItsNegativeDoublesIt)
{
    for (const char* d : {"40", "-40"}) {
        SCOPED_TRACE(d);
        z->slot_array[0][0] = 0xFFFF;
        add_corner();
        mentori_settings(std::string("mentori_sw_kado=1\nmentori_dist2_kado=0\nmentori_dist1_kado=") + d + "\n");
        pick_corner_lines();
        finish();
        run_mentori();
        std::vector<std::string> expected = {row(100, 100, 100, 450, 3)};
        if (d[0] == '-') {
            expected.push_back(row(-300, 100, 500, 100, 2));
            expected.push_back(row(100, 100, -300, 100, 3));
        } else {
            expected.push_back(row(100, 100, 500, 100, 3));
        }
        EXPECT_EQ(lines(), sorted(expected));
    }
}

TEST_F(NewChamfer, CrossingLinesKeepTheClickedSidesAndReversedLinesAreTurned)
{
    // Crossing at (100, 100); the first line given from its far end and
    // picked right of the corner, the second picked below it.
    add_line(500, 100, 0, 100, 2);
    add_line(100, 450, 100, 0, 3);
    mentori_settings("mentori_sw_kado=1\n");
    pick_corner_lines();
    finish();
    run_mentori();
    EXPECT_EQ(lines(), sorted({row(200, 100, 500, 100, 2), row(100, 200, 100, 450, 3), row(100, 200, 200, 100, 3)}));
}

TEST_F(NewChamfer, AVerticalFirstLineIsOrientedByYAlone)
{
    add_line(100, 450, 100, 100, 3);
    add_line(500, 100, 100, 100, 2);
    mentori_settings("mentori_sw_kado=1\n");
    s.click(kOutX, kOutY).click(100, 300).click(300, 100);
    finish();
    run_mentori();
    EXPECT_EQ(lines(), sorted({row(100, 200, 100, 450, 3), row(200, 100, 500, 100, 2), row(200, 100, 100, 200, 2)}));
}

TEST_F(NewChamfer, StraightPositionsClickedOnTheLines)
{
    add_corner();
    mentori_settings("mentori_sw_kado=0\n");
    pick_corner_lines();
    s.click(160, 100).click(100, 230);
    finish();
    run_mentori();
    EXPECT_EQ(lines(), sorted({row(160, 100, 500, 100, 2), row(100, 230, 100, 450, 3), row(100, 230, 160, 100, 3)}));
}

TEST_F(NewChamfer, RefusedPicksSoundAndLeaveTheDrawing)
{
    add_corner();
    add_line(600, 100, 800, 100, 4);  // collinear with the first line
    add_line(300, 300, 500, 300, 5);  // on a locked layer
    z->slot_array[0][3] = (z->slot_array[0][3] & ~0xFF) | 6;
    z->lock_layer[6] = 1;
    // Nearly parallel to the first line: the corner lies far beyond the
    // 32-bit range.
    add_line(0, 500, 2000000000, 501, 6);
    const std::string before = s.dump();
    mentori_settings("mentori_sw_kado=1\n");
    s.click(kOutX, kOutY)
        .click(400, 300)   // the locked line: nothing
        .click(300, 100)   // the first line
        .click(300, 100)   // the same line again
        .click(700, 100)   // collinear
        .click(300, 500)   // corner out of range
        .click(650, 650);  // nothing
    s.right_click();       // back to the first line
    finish();
    run_mentori();
    EXPECT_EQ(seen().warnings, 5);
    EXPECT_EQ(plugin_test::sorted_lines(before), lines());
}

TEST_F(NewChamfer, NotchedCornerTakesEachLinesAttributesOrTheActiveOnes)
{
    for (int active : {0, 1}) {
        SCOPED_TRACE(active);
        z->slot_array[0][0] = 0xFFFF;
        z->active_color = 9;
        add_corner();
        mentori_settings("mentori_type=2\nmentori_sw_heko=1\nmentori_dist1_heko=3\nmentori_dist2_heko=2\nactive_mode=" +
                         std::to_string(active) + "\n");
        pick_corner_lines();
        finish();
        run_mentori();
        // The cut parallel to the second line lies 30 from it, the one
        // parallel to the first 20 from it.
        const int on_second = active ? 9 : 3, on_first = active ? 9 : 2;
        EXPECT_EQ(lines(), sorted({row(130, 100, 500, 100, 2), row(100, 120, 100, 450, 3),
                                   row(130, 120, 100, 120, on_second), row(130, 120, 130, 100, on_first)}));
        EXPECT_EQ(z->active_color, 9);
    }
}

TEST_F(NewChamfer, NotchLengthsAreDistancesSquareToTheLines)
{
    // Lines at 30 degrees: a cut 10 from the second line stands 20 along
    // the first.
    add_line(0, 400, 600, 400, 2);
    add_line(0, 400, 520, 100, 3);  // 300 / 519.6 is about tan 30
    mentori_settings("mentori_type=2\nmentori_sw_heko=1\nmentori_dist1_heko=10\nmentori_dist2_heko=0\n");
    s.click(kOutX, kOutY).click(400, 400).click(260, 250);
    finish();
    run_mentori();
    const std::vector<std::string> l = lines();
    // The first line starts about 200 from the corner (0, 400).
    bool found = false;
    for (const std::string& r : l)
        if (r.find(" color=2 ") != std::string::npos && r.find("-(600,400)") != std::string::npos) {
            found = true;
            const int x1 = std::stoi(r.substr(r.find('(') + 1));
            EXPECT_NEAR(x1, 200, 1) << r;
        }
    EXPECT_TRUE(found);
}

TEST_F(NewChamfer, NotchByPositionsOnTheLinesAndInOneClick)
{
    for (int one_click : {0, 1}) {
        SCOPED_TRACE(one_click);
        z->slot_array[0][0] = 0xFFFF;
        add_corner();
        mentori_settings("mentori_type=2\nmentori_sw_heko=0\nheko_type=" + std::to_string(one_click) + "\n");
        pick_corner_lines();
        if (one_click)
            s.click(160, 140);
        else
            s.click(160, 300).click(400, 140);
        finish();
        run_mentori();
        EXPECT_EQ(lines(), sorted({row(160, 100, 500, 100, 2), row(100, 140, 100, 450, 3),
                                   row(160, 140, 100, 140, 3), row(160, 140, 160, 100, 2)}));
    }
}

TEST_F(NewChamfer, RoundCornerOfARadius)
{
    for (const char* r : {"10", "-10"}) {
        SCOPED_TRACE(r);
        z->slot_array[0][0] = 0xFFFF;
        add_corner();
        mentori_settings(std::string("mentori_type=1\nmentori_sw_maru=1\nmentori_dist1_maru=") + r + "\n");
        pick_corner_lines();
        finish();
        run_mentori();
        EXPECT_EQ(s.dump(), "arc layer=0 group=1 color=3 style=1 link=0 centre=(200,200) r=100 angles=90..180\n" +
                                plugin_test::line_row(200, 100, 500, 100, {.colour = 2}) +
                                plugin_test::line_row(100, 200, 100, 450, {.colour = 3}));
    }
}

TEST_F(NewChamfer, RoundCornerBeyondTheCornerTurnsIntoTheOppositeAngle)
{
    add_corner();
    mentori_settings("mentori_type=1\nmentori_sw_maru=0\n");
    pick_corner_lines();
    s.click(50, 100);
    finish();
    run_mentori();
    // The arc's sweep crosses 0: its start stays above its end.
    EXPECT_EQ(s.dump(), "arc layer=0 group=1 color=3 style=1 link=0 centre=(50,50) r=50 angles=270..0\n" +
                            plugin_test::line_row(50, 100, 500, 100, {.colour = 2}) +
                            plugin_test::line_row(100, 50, 100, 450, {.colour = 3}));
}

TEST_F(NewChamfer, RoundCornerWhoseTangentPointsLeaveTheRangeIsRefused)
{
    add_corner();
    mentori_settings("mentori_type=1\nmentori_sw_maru=1\nmentori_dist1_maru=1e9\n");
    const std::string before = s.dump();
    pick_corner_lines();
    finish();
    run_mentori();
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(lines(), plugin_test::sorted_lines(before));
}

TEST_F(NewChamfer, TypedLengthsStayInTheSettingsEvenWhenTheCornerIsLeft)
{
    add_corner();
    mentori_settings("mentori_sw_kado=2\nmentori_dist1_kado=7\n");
    pick_corner_lines();
    boxes.queue("12");
    boxes.queue("", 2);  // the second length given up: back to the first
    boxes.queue("", 2);  // and back to the second line
    s.right_click();     // back to the first line
    finish();
    run_mentori();
    EXPECT_EQ(mentori_setting("mentori_dist1_kado"), 12);
    EXPECT_EQ(boxes.remaining(), 0u);
    // Each box showed the stored length: 7, then the second's 10, then the
    // first's as edited.
    ASSERT_EQ(boxes.made.size(), 3u);
    EXPECT_EQ(boxes.made[0].initial_text, "7");
    EXPECT_EQ(boxes.made[1].initial_text, "10");
    EXPECT_EQ(boxes.made[2].initial_text, "12");
    // Nothing was built: the two lines stand as they were.
    EXPECT_EQ(lines(), sorted({row(100, 100, 500, 100, 2), row(100, 100, 100, 450, 3)}));
}

TEST_F(NewChamfer, TypedRadius)
{
    add_corner();
    mentori_settings("mentori_type=1\nmentori_sw_maru=2\n");
    pick_corner_lines();
    boxes.queue("5");
    finish();
    run_mentori();
    EXPECT_EQ(s.dump(), "arc layer=0 group=1 color=3 style=1 link=0 centre=(150,150) r=50 angles=90..180\n" +
                            plugin_test::line_row(150, 100, 500, 100, {.colour = 2}) +
                            plugin_test::line_row(100, 150, 100, 450, {.colour = 3}));
    EXPECT_EQ(mentori_setting("mentori_dist1_maru"), 5);
}

TEST_F(NewChamfer, SettingsDefaultsTruncationAndNonsense)
{
    // No section: the defaults, all eleven written back at the end.
    write_settings("chamfill", "");
    s.right_click(kOutX, kOutY);
    run_mentori();
    const char* keys[] = {"mentori_type",       "mentori_sw_kado",    "mentori_sw_maru",    "mentori_sw_heko",
                          "mentori_dist1_kado", "mentori_dist2_kado", "mentori_dist1_maru", "mentori_dist1_heko",
                          "mentori_dist2_heko", "heko_type",          "active_mode"};
    const double defaults[] = {0, 0, 0, 0, 10, 10, 10, 10, 10, 0, 0};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(mentori_setting(keys[i]), defaults[i]) << keys[i];
    // Truncation and values outside the choices.
    struct Case {
        const char* stored;
        double read;
    } cases[] = {{"1.9", 1}, {"7", 2}, {"-3", 0}, {"abc", 0}};
    for (const Case& c : cases) {
        mentori_settings(std::string("mentori_type=") + c.stored + "\nmentori_sw_maru=" + c.stored + "\n");
        s.right_click(kOutX, kOutY);
        run_mentori();
        EXPECT_EQ(mentori_setting("mentori_type"), c.read) << c.stored;
        EXPECT_EQ(mentori_setting("mentori_sw_maru"), c.read) << c.stored;
    }
}

}  // namespace
