#include "main/commands/erase_by_target.h"

#include <algorithm>
#include <vector>

#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/table/xval_fields.h"
#include "platform/text/cp932.h"

namespace {

using commands_test::CommandTest;
using commands_test::panel_cell;
using commands_test::slot_problems;
using commands_test::sorted;
using commands_test::sounds;

class EraseTarget : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        x->TAGCH = 0;  // no confirmation of the selection
        xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, 0, 200, 200, 200, 1, 2, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, 0, 150, 200, 150, 1, 2, 1, 1);
        before = s.dump();
    }
    std::string before;
};

TEST_F(EraseTarget, ALineErasedAndTakenBack)
{
    write_main_setting("C61", "C61_target_mode", "0");
    x->TAGMD = 5;
    // Leave the panel, erase the first line, take it back, back to the
    // panel, end there.
    s.click(600, 400).click(100, 100).right_click(600, 400).right_click(600, 400).right_click(20, 20);
    run(61);
    EXPECT_EQ(sorted(s.dump()), sorted(before));
    EXPECT_EQ(slot_problems(z), "");
    EXPECT_EQ(x->TAGMD, 5);  // the host's selection type comes back
    EXPECT_EQ(main_setting("C61", "C61_target_mode", -1), 0);
}

// Escape after an erase ends the command and keeps the erase (the right
// button would take it back); the word before the selection prompts says
// what the right button does.
TEST_F(EraseTarget, EscapeAfterAnEraseEndsAndKeepsIt)
{
    write_main_setting("C61", "C61_target_mode", "0");
    s.click(600, 400).click(100, 100).escape().click(100, 150);
    run(61);
    const std::string d = s.dump();
    EXPECT_EQ(d.find("(0,100)-(200,100)"), std::string::npos);  // erased
    EXPECT_NE(d.find("(0,150)-(200,150)"), std::string::npos);   // the click after Escape erased nothing
    EXPECT_NE(d.find("(0,200)-(200,200)"), std::string::npos);
    EXPECT_EQ(slot_problems(z), "");
    EXPECT_EQ(x->command_depth, 0);
    EXPECT_EQ(x->changed_flag, 1);
    EXPECT_NE(std::string(x->command_title).find(platform::utf8_to_cp932("右クリック：元に戻す")), std::string::npos);
}

TEST_F(EraseTarget, ErasesAreCompactedAtTheEnd)
{
    write_main_setting("C61", "C61_target_mode", "0");
    // The session ends after the second erase (a right click would take it
    // back).
    s.click(600, 400).click(100, 100).click(100, 150);
    run(61);
    EXPECT_EQ(s.dump(), "line layer=1 group=2 color=1 style=1 link=0 (0,200)-(200,200)\n");
    EXPECT_EQ(zumen_type16(z, 1), -1);
    EXPECT_EQ(slot_problems(z), "");
    EXPECT_EQ(x->changed_flag, 1);
}

TEST_F(EraseTarget, AnEmptySelectionOnlyGivesTheNotice)
{
    write_main_setting("C61", "C61_target_mode", "0");
    s.click(600, 400).click(600, 20).right_click(20, 20).right_click(20, 20);
    run(61);
    EXPECT_EQ(s.dump(), before);
    EXPECT_GE(sounds().notices, 1);
}

TEST_F(EraseTarget, AStoredEightOpensAsTheCutOut)
{
    write_main_setting("C61", "C61_target_mode", "8");
    s.right_click(20, 20);
    run(61);
    EXPECT_EQ(main_setting("C61", "C61_target_mode", -1), 9);
    EXPECT_EQ(s.dump(), before);
}

TEST_F(EraseTarget, ABoxCutOutErasesOnlyTheInsidePieces)
{
    for (bool take_back : {false, true}) {
        SCOPED_TRACE(take_back);
        write_main_setting("C61", "C61_target_mode", "9");
        x->TAG_KIRITORI_METHOD = 0;
        x->TAG_SELECT_AREA = 0;
        z->slot_array[0][0] = 0xFFFF;
        xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, 0, 200, 200, 200, 1, 2, 1, 1);
        const std::string whole = s.dump();
        s.click(600, 400).click(50, 50).click(150, 150);
        if (take_back) s.right_click(600, 400);
        run(61);
        if (take_back)
            EXPECT_EQ(sorted(s.dump()), sorted(whole));
        else
            EXPECT_EQ(sorted(s.dump()), sorted("line layer=1 group=1 color=1 style=1 link=0 (0,100)-(50,100)\n"
                                               "line layer=1 group=1 color=1 style=1 link=0 (150,100)-(200,100)\n"
                                               "line layer=1 group=2 color=1 style=1 link=0 (0,200)-(200,200)\n"));
        EXPECT_EQ(slot_problems(z), "");
    }
}

}  // namespace
