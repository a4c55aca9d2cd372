/*
 * Checks the repair command on a small drawing that holds one free slot and one line without
 * length. The tests look at the slots left, the report text, the changed flag and the stored
 * option. Both builds go through make_drawing, and the panel is answered by clicks queued before
 * command 101 runs.
 */
#include "main/commands/data_repair.h"

#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "platform/text/cp932.h"

namespace {

using commands_test::CommandTest;
using commands_test::panel_cell;
using commands_test::slot_problems;

class DataRepair : public CommandTest {
protected:
    // A drawing with a deleted slot between two lines and a line of length
    // zero at the end.
    void make_drawing()
    {
        // In an empty drawing the four lines take slots 0 to 3, one slot each; slot 1 is then
        // freed and slot 3 loses its length.
        xtov_set_line(z, nullptr, 0, 0, 0, 100, 200, 100, 1, 1, 1, 1);
        const int gone = xtov_set_line(z, nullptr, 0, 0, 0, 150, 200, 150, 1, 1, 1, 1);
        xtov_set_line(z, nullptr, 0, 0, 0, 200, 200, 200, 1, 1, 1, 1);
        zero_line = xtov_set_line(z, nullptr, 0, 0, 50, 50, 60, 50, 1, 1, 1, 1);
        // The line is written 10 units long and shortened afterwards: its end x (word 5) becomes
        // its start x (word 3), and both y values are already 50.
        z->slot_array[5][zero_line] = z->slot_array[3][zero_line];
        // A zero in word 0 is what marks a slot as free.
        z->slot_array[0][gone] = 0;
    }
    // The last message shown, turned back into UTF-8 so that it compares with the literals here;
    // empty when no message appeared.
    static std::string report()
    {
        const auto& m = commands_test::shown_messages();
        return m.empty() ? "" : platform::cp932_to_utf8(m.back());
    }
    int zero_line = -1;
};

TEST_F(DataRepair, ZeroLengthLinesGoOnlyWithTheOption)
{
    struct Case {
        bool tick;  // click the check box
        int lines_left;
        const char* report;
    };
    for (const Case& c : {Case{false, 3, "修復すべきデータはありませんでした。"},
                          Case{true, 2, "1 個のデータを修復または破棄しました。"}}) {
        SCOPED_TRACE(c.tick);
        // An end marker in slot 0 empties the list, so the second case does not build on the
        // remains of the first.
        z->slot_array[0][0] = 0xFFFF;
        write_main_setting("C101", "a_baketu_del_zero", "0");
        x->changed_flag = 0;
        make_drawing();
        if (c.tick) {
            const auto p = panel_cell(3, 1, 2);
            s.click(p.x, p.y);
        }
        s.click(600, 400).click(600, 400);  // leave the panel, then take the report
        run(101);
        EXPECT_EQ(report(), c.report);
        // Compacted: the deleted slot is gone, the list is sound.
        int lines = 0, end = -1;
        for (int i = 0; i <= z->max && end < 0; ++i) {
            if (zumen_type16(z, i) == -1) end = i;
            else if (zumen_type16(z, i) > 0) ++lines;
            else ADD_FAILURE() << "free slot at " << i;
        }
        // Without the tick three lines move up to slots 0 to 2 and the end marker stands at 3;
        // with it two lines remain and the marker stands at 2.
        EXPECT_EQ(lines, c.lines_left);
        EXPECT_EQ(end, c.lines_left);
        EXPECT_EQ(slot_problems(z), "");
        EXPECT_GE(z->max, end + 5000);
        EXPECT_EQ(x->changed_flag, c.tick ? 1 : 0);
        EXPECT_EQ(main_setting("C101", "a_baketu_del_zero", -1), c.tick ? 1 : 0);
        EXPECT_EQ(z->baketu_mode & 1, 0);
    }
}

TEST_F(DataRepair, TheStoredOptionIsOfferedAgainAndARightClickChangesNothing)
{
    write_main_setting("C101", "a_baketu_del_zero", "1");
    make_drawing();
    const std::string before = s.dump();
    // One click is enough here, since a right click returns before any report is shown.
    s.right_click(600, 400);
    run(101);
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(main_setting("C101", "a_baketu_del_zero", -1), 1);
    // The box is not clicked: the stored 1 already ticks it, so the line without length goes.
    s.click(600, 400).click(600, 400);
    run(101);
    EXPECT_EQ(zumen_type16(z, 2), -1);  // two lines left
    EXPECT_EQ(report(), "1 個のデータを修復または破棄しました。");
}

}  // namespace
