// MOJIEDI and MOJIHEN in a host: scripted picks and typing in the message
// line, compared by the drawing's texts and its dump.  The texts are 10
// units a character wide and 20 high with no spacing, so the character
// boundaries of a text at x = 100 lie at 100, 110, 120 ...
#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "platform/text/cp932.h"
#include "plugins/utility/utility_test_support.h"

namespace {

using plugin_test::seen;
using utility_test::UtilityTest;

constexpr double kRow = 190;  // halfway up a text on y = 200

class EditTexts : public UtilityTest {
protected:
    void mode(int m, const std::string& more = "")
    {
        write_settings("textdraft", "[MOJIEDI]\r\nmode=" + std::to_string(m) + "\r\n" + more);
    }
    // The panel left for the drawing (away from it wherever it opened).
    void leave_panel() { s.click(kOutX, 50); }
    // The right button at the mode's first prompt and at the panel.
    void finish()
    {
        s.right_click(kOutX, kOutY).right_click(kOutX, kOutY);
        run_textdraft("MOJIEDI");
    }
    // Mode 0 with the two clicks and the text the box is left with
    // (end key 2: Esc).
    void edit(double x1, double x2, const std::string& typed, int end_key = 1)
    {
        mode(0);
        boxes.queue(typed, end_key);
        leave_panel();
        s.click(x1, kRow).click(x2, kRow);
        finish();
    }
};

struct StretchCase {
    double first, second;
    const char* typed;
    int end_key;
    const char* result;
};

TEST_F(EditTexts, TheTwoClicksChooseTheStretchTheMessageLineRewrites)
{
    const StretchCase cases[] = {
        {121, 141, "XY", 1, "abXYef"},   // replace "cd"
        {141, 121, "XY", 1, "abXYef"},   // the clicks in either order
        {131, 131, "ab", 1, "abcabdef"},  // both on one boundary: inserted there
        {131, 131, "", 1, "abcdef"},      // nothing typed: unchanged
        {121, 141, "XY", 2, "abcdef"},    // Esc: unchanged
        {121, 400, "", 1, "ab"},          // past the end: to the end, deleted
        {131, 20, "Q", 1, "Qdef"},        // before the start: from the start
        {115, 115, "Z", 1, "aZbcdef"},    // exactly the middle of "b": the boundary before it
        {115.5, 115.5, "Z", 1, "abZcdef"},  // beyond it: the boundary after it
        {101, 400, "", 1, ""},            // everything deleted: the text goes
    };
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second) + " " + c.typed);
        z->slot_array[0][0] = 0xFFFF;
        add_text("abcdef", 100, 200);
        edit(c.first, c.second, c.typed, c.end_key);
        EXPECT_EQ(strings(), c.result);
        EXPECT_EQ(boxes.remaining(), 0u);
    }
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(EditTexts, ATextOfOneByteHasTheBoundariesBeforeAndAfterIt)
{
    for (const auto& [click, result] : {std::pair<double, const char*>{104, "Za"}, {106, "aZ"}}) {
        SCOPED_TRACE(click);
        z->slot_array[0][0] = 0xFFFF;
        add_text("a", 100, 200);
        edit(click, click, "Z");
        EXPECT_EQ(strings(), result);
    }
}

TEST_F(EditTexts, AFirstClickOffTheTextSoundsAndAsksAgain)
{
    add_text("abcdef", 100, 200);
    const std::string before = s.dump();
    mode(0);
    leave_panel();
    s.click(96, kRow);   // before the start of the text
    s.click(500, kRow);  // no text there
    finish();
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(seen().warnings, 2);
    EXPECT_EQ(seen().undo_generations, 0);
}

TEST_F(EditTexts, AResultOf1024BytesIsRefusedAndTheStretchAskedAgain)
{
    const std::string long_text(1000, 'a');
    add_text(long_text, 0, 200, 1);
    mode(0);
    boxes.queue(std::string(30, 'b'));
    boxes.queue("", 2);  // then given up
    leave_panel();
    s.click(10, kRow).click(10, kRow);
    finish();
    EXPECT_EQ(strings(), long_text);
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(boxes.remaining(), 0u);
}

TEST_F(EditTexts, OnADoubleByteTextTheBoundariesFallOnWholeCharacters)
{
    const std::string kanji = platform::utf8_to_cp932("日本語");
    xtov_set_text(z, nullptr, 0, 0, kanji.c_str(), 6, 100, 200, 10, 20, 0, 0, 0, 0, 0, 1, 1, 1);
    ASSERT_EQ(texts().at(0).kind, 6);
    mode(0);
    boxes.queue("X");
    leave_panel();
    // 12 units in: the nearest boundary after the first character.
    const double w = 20.0;
    s.click(100 + w * 0.6, kRow).click(100 + w * 0.6, kRow);
    finish();
    const std::string got = strings();
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got, platform::utf8_to_cp932("日Ｘ本語"));  // a double-byte text stays one
}

TEST_F(EditTexts, SplittingAtTheStartMovesTheWholeTextAndTheRightButtonBringsItBack)
{
    add_text("left", 0, 500);
    add_text("abcdef", 100, 200);
    add_text("right", 0, 600);
    const std::string before = s.dump();
    mode(1);
    leave_panel();
    s.click(101, kRow).click(150, kRow);  // at offset 0, the back part moves
    s.right_click(300, 300);               // placing given up
    finish();
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(EditTexts, ASplitPartIsPlacedAtTheClickOrJoinedToTheTextUnderACtrlClick)
{
    add_text("abcdef", 100, 200);
    add_text("XYZ", 100, 400);
    mode(1);
    leave_panel();
    s.click(131, kRow).click(160, kRow);  // "abc" | "def", the back part moves
    s.click(300, 300);                      // placed
    s.click(121, kRow).click(101, kRow);  // "ab" | "c", the front part moves
    s.click(126, 390, false, true);        // Ctrl at the back half of "XYZ": behind it
    finish();
    const auto all = texts();
    ASSERT_EQ(all.size(), 3u) << s.dump();
    EXPECT_EQ(all[0].text, "c");
    EXPECT_EQ(all[1].text, "XYZab");
    EXPECT_EQ(all[2].text, "def");
    EXPECT_EQ(all[2].x, 300);
    EXPECT_EQ(all[2].y, 300);
}

TEST_F(EditTexts, JoiningPutsTheLiftedTextInFrontOrBehindByTheHalfOfTheOther)
{
    add_text("AB", 100, 200);
    add_text("1234", 300, 200);
    add_text("CD", 100, 400);
    mode(2);
    leave_panel();
    s.click(105, kRow).click(320, kRow);  // on the exact middle byte of "1234": behind it
    s.click(105, 390).click(311, kRow);   // in its first half: in front
    finish();
    EXPECT_EQ(strings(), "CD1234AB");
}

TEST_F(EditTexts, ARightClickWhileJoiningPutsTheTextBackAtItsPlace)
{
    add_text("AB", 100, 200);
    add_text("1234", 300, 200);
    const std::string before = s.dump();
    mode(2);
    leave_panel();
    s.click(105, kRow).right_click(320, kRow);
    finish();
    EXPECT_EQ(s.dump(), before);
}

TEST_F(EditTexts, AJoinOf1024BytesIsRefusedWithTheWarning)
{
    add_text(std::string(600, 'a'), 0, 200, 1);
    add_text(std::string(424, 'b'), 0, 400, 1);
    const std::string before = s.dump();
    mode(2);
    leave_panel();
    s.click(10, kRow).click(10, 390).right_click(10, 390);
    finish();
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(seen().warnings, 1);
}

TEST_F(EditTexts, PartColourFromTheStartToPastTheEndRecoloursTheWholeText)
{
    add_text("abcdef", 100, 200);
    z->active_color = 5;
    mode(4);
    leave_panel();
    s.click(101, kRow).click(400, kRow);
    finish();
    const auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text, "abcdef");
    EXPECT_EQ(all[0].colour, 5);
    EXPECT_EQ(all[0].x, 100);
}

TEST_F(EditTexts, PartColourSplitsTheTextWhereItsColourChanges)
{
    add_text("abcdef", 100, 200);
    z->active_color = 5;
    mode(4);
    leave_panel();
    s.click(121, kRow).click(20, kRow);  // the second click before the start: from the start
    finish();
    auto all = texts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text, "ab");
    EXPECT_EQ(all[0].colour, 5);
    EXPECT_EQ(all[0].x, 100);
    EXPECT_EQ(all[1].text, "cdef");
    EXPECT_EQ(all[1].colour, 1);
    EXPECT_EQ(all[1].x, 120);

    // Both clicks on one boundary: the text is split in two there.
    z->slot_array[0][0] = 0xFFFF;
    add_text("abcdef", 100, 200);
    mode(4);
    leave_panel();
    s.click(131, kRow).click(131, kRow);
    finish();
    all = texts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text, "abc");
    EXPECT_EQ(all[0].colour, 1);
    EXPECT_EQ(all[1].text, "def");
    EXPECT_EQ(all[1].colour, 1);
    EXPECT_EQ(all[1].x, 130);
}

TEST_F(EditTexts, WritingDirectionWithTurningGoesFrom0To270AndFrom270To360)
{
    add_text("abc", 100, 200);
    mode(6, "");
    // The check box "回転" is bound to the run state only: click it.
    const plugin_test::PanelPoint turn = plugin_test::panel_cell(8, 17, 6);
    s.click(turn.x, turn.y);
    leave_panel();
    s.click(105, kRow);
    // Ended with the pointer back at the origin, where the next panel opens.
    s.right_click(0, 0).right_click(0, 0);
    run_textdraft("MOJIEDI");
    auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].angle, 270000000);
    EXPECT_EQ(all[0].flags & 0x100, 0x100);

    mode(5);
    s.click(turn.x, turn.y);
    leave_panel();
    // The turned text runs downward from its origin.
    s.click(100, 215);
    finish();
    all = texts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].angle, 360000000);
    EXPECT_EQ(all[0].flags & 0x100, 0);
}

TEST_F(EditTexts, AMoveTakenBackKeepsTheTextAndTheNextPickStepsBehindIt)
{
    add_text("front", 100, 200);
    add_text("back", 100, 200);
    mode(3);
    leave_panel();
    s.click(105, kRow).right_click(500, 500);  // "front" picked, the move given up
    s.click(105, kRow).click(500, 500);        // the same place: "back" is moved
    finish();
    const auto all = texts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text, "front");
    EXPECT_EQ(all[0].x, 100);
    EXPECT_EQ(all[1].text, "back");
    EXPECT_EQ(all[1].x, 500);
    EXPECT_EQ(all[1].y, 500);
}

TEST_F(EditTexts, ADirectMoveKeepsTheOffsetToTheGrabPoint)
{
    add_text("abc", 100, 200);
    mode(7);
    leave_panel();
    s.click(115, kRow).click(415, 490);
    finish();
    const auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].x, 400);
    EXPECT_EQ(all[0].y, 500);
}

TEST_F(EditTexts, TheModeIsKeptInTheSettingsFile)
{
    mode(3);
    const plugin_test::PanelPoint join = plugin_test::panel_cell(8, 5, 3);
    s.click(join.x, join.y).right_click(kOutX, kOutY);
    run_textdraft("MOJIEDI");
    EXPECT_EQ(setting("textdraft", "MOJIEDI", "mode", -1), 2);
}

class RewriteText : public UtilityTest {};

TEST_F(RewriteText, TheWholeTextIsRewrittenAndEachRewriteIsOneUndoStep)
{
    add_text("abc", 100, 200);
    add_text("def", 100, 400);
    boxes.queue("xyz");
    boxes.queue("def");  // unchanged
    boxes.queue("uvw");
    s.click(105, kRow).click(105, 390).click(105, 390).right_click(kOutX, kOutY);
    run_textdraft("MOJIHEN");
    EXPECT_EQ(strings(), "xyz|uvw");
    EXPECT_EQ(seen().undo_generations, 2);
}

TEST_F(RewriteText, CtrlPicksATextOnALockedLayer)
{
    add_text("abc", 100, 200, 10, 20, 0, 0, 3);
    z->lock_layer[3] = 1;
    boxes.queue("xyz");
    s.click(105, kRow).right_click(kOutX, kOutY);
    run_textdraft("MOJIHEN");
    EXPECT_EQ(strings(), "abc");
    EXPECT_EQ(seen().warnings, 1);
    s.click(105, kRow, false, true).right_click(kOutX, kOutY);
    run_textdraft("MOJIHEN");
    EXPECT_EQ(strings(), "xyz");
}

}  // namespace
