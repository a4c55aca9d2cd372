#include "main/commands/erase_by_pick.h"

#include <string>
#include <vector>

#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "platform/text/cp932.h"

namespace {

using commands_test::CommandTest;
using commands_test::slot_problems;
using commands_test::sounds;

// The dump line of a line on layer 1, group 1, colour 1, style 1.
std::string line_dump(int x1, int y1, int x2, int y2)
{
    return "line layer=1 group=1 color=1 style=1 link=0 (" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" +
           std::to_string(x2) + "," + std::to_string(y2) + ")\n";
}

class ErasePick : public CommandTest {};

TEST_F(ErasePick, SlotsOfEachKindAreErasedAndComeBackWhole)
{
    struct Case {
        const char* what;
        int slots;
    };
    // A line at y 100 (picked at its middle) and the primitive under test
    // at (300, 300).
    for (const Case& c : {Case{"arc", 2}, Case{"text7", 4}, Case{"text6", 3}, Case{"line", 1}}) {
        SCOPED_TRACE(c.what);
        z->slot_array[0][0] = 0xFFFF;
        xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
        int at = -1;
        const std::string what = c.what;
        if (what == "arc") at = xtov_set_arc(z, nullptr, 0, 0, 300, 300, 40, 0, 90, 1, 1, 1, 1);
        if (what == "text7") at = xtov_set_text(z, nullptr, 0, 0, "ABCDEFG", 5, 300, 300, 20, 20, 0, 0, 0, 0, 1, 1, 1, 1);
        if (what == "text6") at = xtov_set_text(z, nullptr, 0, 0, "ABCDEF", 5, 300, 300, 20, 20, 0, 0, 0, 0, 1, 1, 1, 1);
        if (what == "line") at = xtov_set_line(z, nullptr, 0, 0, 300, 300, 400, 300, 1, 1, 1, 1);
        ASSERT_GE(at, 0);
        ASSERT_EQ(erase_slot_count(z, at), c.slots);
        const std::string before = s.dump();
        const double px = what == "arc" ? 340 : 300, py = 300;
        sounds() = {};
        s.click(px, py).right_click().right_click();
        run(11);
        EXPECT_EQ(s.dump(), before);
        for (int i = 1; i < c.slots; ++i) EXPECT_EQ(z->slot_array[0][at + i] & 0xFFFF, 0xFE00) << i;
        EXPECT_EQ(sounds().warnings, 1);  // the second right click ends the command
        EXPECT_EQ(slot_problems(z), "");
        EXPECT_EQ(x->changed_flag, 1);
    }
}

// Escape after an erase ends the command and keeps the erase; the prompt
// says what the right button does (take it back, or end).
TEST_F(ErasePick, EscapeAfterAnEraseEndsAndKeepsIt)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 0, 300, 200, 300, 1, 1, 1, 1);
    sounds() = {};
    // The prompt of every pick, as the pick service finds it.
    static std::vector<std::string> prompts;
    static void (*pick)() = nullptr;
    prompts.clear();
    pick = host_xproc()->host_pick_primitive;
    host_xproc()->host_pick_primitive = [] {
        prompts.emplace_back(host_xval()->prompt_text);
        pick();
    };
    s.click(100, 100).escape().click(100, 300);
    run(11);
    host_xproc()->host_pick_primitive = pick;
    EXPECT_EQ(s.dump(), line_dump(0, 300, 200, 300));
    EXPECT_EQ(sounds().warnings, 0);
    EXPECT_EQ(x->command_depth, 0);
    EXPECT_EQ(slot_problems(z), "");
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0], platform::utf8_to_cp932("線消去［右クリック：終了］"));
    EXPECT_EQ(prompts[1], platform::utf8_to_cp932("線消去［右クリック：元に戻す］"));
}

TEST_F(ErasePick, ErasingFreesEverySlotOfThePrimitive)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
    const int text = xtov_set_text(z, nullptr, 0, 0, "ABCDEFG", 5, 300, 300, 20, 20, 0, 0, 0, 0, 1, 1, 1, 1);
    // A click that finds nothing ends the command after the erase.
    s.click(300, 300).click(600, 20);
    run(11);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(z->slot_array[0][text + i] & 0xFFFF, 0) << i;
    EXPECT_EQ(s.dump(), line_dump(0, 100, 200, 100));
    EXPECT_EQ(sounds().warnings, 1);
    EXPECT_EQ(slot_problems(z), "");
}

TEST_F(ErasePick, OnlyTheLastEraseIsTakenBack)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 0, 200, 200, 200, 1, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 0, 300, 200, 300, 1, 1, 1, 1);
    s.click(100, 100).click(100, 200).right_click().right_click();
    run(11);
    EXPECT_EQ(s.dump(), line_dump(0, 200, 200, 200) + line_dump(0, 300, 200, 300));
    EXPECT_EQ(sounds().warnings, 1);
}

TEST_F(ErasePick, PrimitivesOnLockedLayersAreNotFound)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 3, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 0, 300, 200, 300, 1, 1, 1, 1);
    z->lock_layer[3] = 1;
    const std::string before = s.dump();
    // The first click finds nothing and ends the command: the second one,
    // on a line of an open layer, is not taken.
    s.click(100, 100).click(100, 300);
    run(11);
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(sounds().warnings, 1);
}

class EraseLast : public CommandTest {
protected:
    // The line or arc the temporary drawing services wrote last.
    void record(int index)
    {
        x->temp_copy_index = index;
        for (int w = 0; w < 7; ++w) x->temp_copy_words[w] = z->slot_array[w][index];
    }
};

TEST_F(EraseLast, ErasesOnceAndThenOnlyWarns)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
    record(xtov_set_line(z, nullptr, 0, 0, 10, 20, 30, 40, 1, 1, 1, 1));
    run(16);
    EXPECT_EQ(s.dump(), line_dump(0, 100, 200, 100));
    EXPECT_EQ(x->base_x, 10);
    EXPECT_EQ(x->base_y, 20);
    EXPECT_EQ(x->temp_copy_index, -1);
    EXPECT_EQ(sounds().warnings, 0);
    run(16);
    EXPECT_EQ(s.dump(), line_dump(0, 100, 200, 100));
    EXPECT_EQ(sounds().warnings, 1);
}

TEST_F(EraseLast, AChangedLineIsLeftAlone)
{
    for (int change : {3, 2}) {  // moved (x of the start), recoloured
        SCOPED_TRACE(change);
        z->slot_array[0][0] = 0xFFFF;
        const int i = xtov_set_line(z, nullptr, 0, 0, 10, 20, 30, 40, 1, 1, 1, 1);
        record(i);
        z->slot_array[change][i] += change == 2 ? 0x100 : 5;
        const std::string before = s.dump();
        sounds() = {};
        run(16);
        EXPECT_EQ(s.dump(), before);
        EXPECT_EQ(sounds().warnings, 1);
    }
}

TEST_F(EraseLast, AnArcLeavesTheBasePointAtItsCentre)
{
    const int arc = xtov_set_arc(z, nullptr, 0, 0, 250, 150, 40, 0, 90, 1, 1, 1, 1);
    record(arc);
    run(16);
    EXPECT_EQ(s.dump(), "");
    EXPECT_EQ(z->slot_array[0][arc + 1] & 0xFFFF, 0);
    EXPECT_EQ(x->base_x, 250);
    EXPECT_EQ(x->base_y, 150);
    EXPECT_EQ(slot_problems(z), "");
}

TEST_F(EraseLast, LockedDrawingRunsNothing)
{
    record(xtov_set_line(z, nullptr, 0, 0, 10, 20, 30, 40, 1, 1, 1, 1));
    x->drawing_locked = 1;
    const std::string before = s.dump();
    run(16);
    x->drawing_locked = 0;
    EXPECT_EQ(s.dump(), before);
}

}  // namespace
