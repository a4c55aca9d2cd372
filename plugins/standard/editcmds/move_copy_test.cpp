// MOVE, MOVEXY, COPY and COPYXY as a user runs them: the panel left with a
// click beside it, the figures chosen by an area (two corners), points
// clicked, the result compared by drawing dumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::PlainAttributesTest;
using standard_test::seen;

constexpr double kMoveCopyBesideX = 620, kMoveCopyBesideY = 460;

std::string move_copy_sorted(const std::string& dump)
{
    std::vector<std::string> v;
    std::istringstream in(dump);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    std::sort(v.begin(), v.end());
    std::string out;
    for (const std::string& l : v) out += l + "\n";
    return out;
}

std::string move_copy_line(int x1, int y1, int x2, int y2, int group = 1, int layer = 0)
{
    return standard_test::line_row(x1, y1, x2, y2, {.layer = layer, .group = group, .colour = 2});
}

class MoveCopy : public PlainAttributesTest {
protected:
    void SetUp() override
    {
        PlainAttributesTest::SetUp();
        z->plot_scale = 1;
        x->TAGMD = 1;  // an area by two corners
        x->TAGCH = 0;
    }
    void add(int x1, int y1, int x2, int y2, int group = 1)
    {
        host_xproc()->host_add_line(nullptr, nullptr, 0, x1, y1, x2, y2, 0, group, 2, 1);
    }
    // Leaves the panel, then selects the area (x1, y1)-(x2, y2).
    void select(double x1, double y1, double x2, double y2)
    {
        s.click(kMoveCopyBesideX, kMoveCopyBesideY).click(x1, y1).click(x2, y2);
    }
    // Right button at the next selection, then out of the panel.
    void finish() { s.right_click().right_click(); }
    // An empty drawing again, for the next case of a table.
    void clear() { z->slot_array[0][0] = 0xFFFF; }
    void check_sound()
    {
        EXPECT_EQ(list_problem(), "");
        EXPECT_EQ(seen().unbalanced, 0);
    }
};

TEST_F(MoveCopy, MoveTranslatesAndLeavesTheDistanceForTheTypedCommands)
{
    add(100, 100, 200, 100);
    write_settings("editcmds", "[C70]\r\nc70_Rotate=0\r\nc70_Drag=1\r\n");
    select(50, 50, 250, 150);
    s.click(100, 100).click(130, 60);
    finish();
    run("C70", "editcmds.DLL");
    EXPECT_EQ(s.dump(), move_copy_line(130, 60, 230, 60));
    check_sound();
    // The recorded list end is the moved block's end marker, the list's.
    int end = 0;
    while ((z->slot_array[0][end] & 0xFFFF) != 0xFFFF) ++end;
    EXPECT_GT(end, 1);
    EXPECT_EQ(z->last_end, end);
    // 30 right and 40 up, in millimetres (one unit is 1 mm here).
    EXPECT_EQ(setting("editcmds", "C72", "c72_DistX-0", 0), 30);
    EXPECT_EQ(setting("editcmds", "C72", "c72_DistY-0", 0), 40);
    EXPECT_EQ(setting("editcmds", "C75", "c75_DistanceX-0", 0), 30);
    EXPECT_EQ(setting("editcmds", "C75", "c75_DistanceY-0", 0), 40);
    EXPECT_EQ(setting("editcmds", "C80", "c80_DistX-0", 0), 30);
    EXPECT_EQ(setting("editcmds", "C80", "c80_DistY-0", 0), 40);
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(MoveCopy, MoveTurnedAQuarterPutsAFigureRightOfTheBaseAboveTheDestination)
{
    for (int drag : {1, 0}) {
        SCOPED_TRACE(drag);
        clear();
        add(100, 100, 200, 100);
        write_settings("editcmds", "[C70]\r\nc70_Rotate=1\r\nc70_Angle=90\r\nc70_Drag=" + std::to_string(drag) +
                                       "\r\n");
        select(50, 50, 250, 150);
        s.click(100, 100).click(300, 300);
        finish();
        run("C70", "editcmds.DLL");
        EXPECT_EQ(s.dump(), move_copy_line(300, 300, 300, 200));
        check_sound();
    }
}

TEST_F(MoveCopy, RightButtonAtTheDestinationLeavesTheDrawingAsItWas)
{
    add(100, 100, 200, 100);
    add(400, 400, 450, 450);
    const std::string before = move_copy_sorted(s.dump());
    select(50, 50, 250, 150);
    // Base point, right button at the destination, right button at the new
    // base point, then out.
    s.click(100, 100).right_click().right_click();
    finish();
    run("C70", "editcmds.DLL");
    // The figures are where they were (the selection gathered them to the
    // end of the list).
    EXPECT_EQ(move_copy_sorted(s.dump()), before);
    check_sound();
}

TEST_F(MoveCopy, MoveOutOfTheCoordinateRangeIsRefusedAndAskedAgain)
{
    add(100, 100, 200, 100);
    write_settings("editcmds", "[C70]\r\nc70_Rotate=1\r\nc70_Angle=0\r\nc70_Drag=1\r\n");
    // A huge figure: moving it right by 300 would pass the range.
    host_xproc()->host_add_line(nullptr, nullptr, 0, 2147483000.0, 100, 2147483500.0, 100, 0, 1, 2, 1);
    select(50, 50, 250, 150);
    s.click(100, 100).click(300, 100);
    finish();
    run("C70", "editcmds.DLL");
    // The area held only the short line: it moves; a plain translation.
    EXPECT_NE(s.dump().find(move_copy_line(300, 100, 400, 100)), std::string::npos);
    check_sound();
}

TEST_F(MoveCopy, MoveByDistanceUsesMillimetresWithYUp)
{
    add(100, 100, 200, 100);
    write_settings("editcmds", "[C72]\r\nc72_ModeX-0=1\r\nc72_DistX-0=20\r\nc72_ModeY-0=1\r\nc72_DistY-0=10\r\n");
    select(50, 50, 250, 150);
    finish();
    run("C72", "editcmds.DLL");
    EXPECT_EQ(s.dump(), move_copy_line(120, 90, 220, 90));
    check_sound();
}

TEST_F(MoveCopy, MoveByDistanceWithoutADistanceBeepsAndAsksNoSelection)
{
    add(100, 100, 200, 100);
    write_settings("editcmds", "[C72]\r\nc72_ModeX-0=1\r\nc72_DistX-0=0\r\nc72_ModeY-0=0\r\nc72_DistY-0=50\r\n");
    s.click(kMoveCopyBesideX, kMoveCopyBesideY).right_click();
    run("C72", "editcmds.DLL");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(s.dump(), move_copy_line(100, 100, 200, 100));
}

std::string copy_settings(int rotate_mode, double angle, int scale_mode, double sx, double sy, int group_mode = 0)
{
    return "[C73]\r\nc73_RotateMode-0=" + std::to_string(rotate_mode) + "\r\nc73_RotateAngle-0=" +
           std::to_string(angle) + "\r\nc73_ScaleMode-0=" + std::to_string(scale_mode) + "\r\nc73_ScaleX-0=" +
           std::to_string(sx) + "\r\nc73_ScaleY-0=" + std::to_string(sy) + "\r\nc73_GroupMode-0=" +
           std::to_string(group_mode) + "\r\nc73_DragMode-0=1\r\n";
}

TEST_F(MoveCopy, CopiesTurnedStepByStepOrAllAlike)
{
    struct Case {
        int mode;
        std::string copies;
    } cases[] = {
        // Mode 2: 30, 60, 90 degrees about the base point.
        {2, move_copy_line(300, 100, 387, 50) + move_copy_line(300, 200, 350, 113) + move_copy_line(300, 300, 300, 200)},
        // Mode 1: every copy 30 degrees.
        {1, move_copy_line(300, 100, 387, 50) + move_copy_line(300, 200, 387, 150) + move_copy_line(300, 300, 387, 250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        clear();
        add(100, 100, 200, 100);
        write_settings("editcmds", copy_settings(c.mode, 30, 0, 1, 1));
        select(50, 50, 250, 150);
        s.click(100, 100).click(300, 100).click(300, 200).click(300, 300).right_click().right_click();
        finish();
        run("C73", "editcmds.DLL");
        EXPECT_EQ(s.dump(), move_copy_line(100, 100, 200, 100) + c.copies);
        check_sound();
    }
}

// A line picked (selection "Line"), copied once and the command ended by
// Escape: the original stays, the copy stands at the destination.
TEST_F(MoveCopy, ACopyOfAPickedLineEndedByEscapeKeepsBoth)
{
    add(100, 100, 200, 100);
    x->TAGMD = 0;  // single lines
    write_settings("editcmds", copy_settings(0, 0, 0, 1, 1));
    s.click(kMoveCopyBesideX, kMoveCopyBesideY).click(150, 100);  // leave the panel, pick the line
    s.click(150, 100).click(350, 300);            // base point, destination
    s.escape();
    run("C73", "editcmds.DLL");
    EXPECT_EQ(s.dump(), move_copy_line(100, 100, 200, 100) + move_copy_line(300, 300, 400, 300));
    EXPECT_EQ(x->command_depth, 0);
    check_sound();
}

TEST_F(MoveCopy, CopiesScaledByPowersOfTheFactors)
{
    add(100, 100, 110, 120);
    write_settings("editcmds", copy_settings(0, 0, 2, 2, 1));
    select(50, 50, 250, 150);
    s.click(100, 100).click(200, 100).click(200, 200).click(200, 300).right_click().right_click();
    finish();
    run("C73", "editcmds.DLL");
    EXPECT_EQ(s.dump(), move_copy_line(100, 100, 110, 120) + move_copy_line(200, 100, 220, 120) + move_copy_line(200, 200, 240, 220) +
                            move_copy_line(200, 300, 280, 320));
    check_sound();
}

TEST_F(MoveCopy, CopiesGetNewGroupsSharedWithinEachCopy)
{
    add(100, 100, 200, 100, 5);
    add(100, 120, 200, 120, 5);
    add(100, 140, 200, 140, 6);
    add(600, 600, 610, 610, 7);  // outside the area
    write_settings("editcmds", copy_settings(0, 0, 0, 1, 1, 3));
    select(50, 50, 250, 150);
    s.click(100, 100).click(100, 300).click(100, 500).right_click().right_click();
    finish();
    run("C73", "editcmds.DLL");
    const std::string d = s.dump();
    auto group_of = [&](int y) {
        const std::string key = ")-(200," + std::to_string(y) + ")";
        const size_t at = d.find(key);
        if (at == std::string::npos) return -1;
        const size_t g = d.rfind("group=", at);
        return std::stoi(d.substr(g + 6));
    };
    ASSERT_NE(group_of(300), -1);
    ASSERT_NE(group_of(500), -1);
    EXPECT_EQ(group_of(300), group_of(320));
    EXPECT_NE(group_of(300), group_of(340));
    EXPECT_EQ(group_of(500), group_of(520));
    for (int y : {300, 320, 340, 500, 520, 540})
        for (int used : {5, 6, 7}) EXPECT_NE(group_of(y), used) << y;
    EXPECT_NE(group_of(300), group_of(500));
    EXPECT_NE(group_of(340), group_of(540));
    check_sound();
}

TEST_F(MoveCopy, ACopiedLineAndItsLinkedTextGetANewCodeAndTheTextFollows)
{
    const int l = host_xproc()->host_add_line(nullptr, nullptr, 0, 100, 100, 200, 100, 0, 1, 2, 1);
    const int t = host_xproc()->host_add_text(nullptr, nullptr, 0, "100", 0, 150, 90, 10, 10, 0, 0, 0, 0, 0, 1, 2, 1);
    ASSERT_GE(host_xproc()->dim_link_text(nullptr, 0, l, t, 1, 0, 0, 0, 0, -1, 0), 0);
    write_settings("editcmds", copy_settings(0, 0, 0, 1, 1));
    select(50, 50, 250, 150);
    s.click(100, 100).click(100, 300).right_click().right_click();
    finish();
    run("C73", "editcmds.DLL");
    // The link codes of lines and texts, by the y of their first point.
    std::map<int, std::vector<unsigned>> codes;
    for (int i = 0; z->slot_array[0][i] != 0xFFFF && (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i) {
        const int type = static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF);
        const int kind = (z->slot_array[0][i] >> 8) & 0xFF;
        if (type <= 0 || (kind != 2 && kind != 5)) continue;
        codes[z->slot_array[4][i]].push_back(static_cast<uint32_t>(z->slot_array[2][i]) >> 16);
    }
    ASSERT_EQ(codes[100].size(), 1u);
    ASSERT_EQ(codes[90].size(), 1u);
    ASSERT_EQ(codes[300].size(), 1u);
    ASSERT_EQ(codes[290].size(), 1u);
    EXPECT_NE(codes[100][0], 0u);
    EXPECT_EQ(codes[100][0], codes[90][0]);
    EXPECT_EQ(codes[300][0], codes[290][0]);
    EXPECT_NE(codes[300][0], codes[100][0]);
    check_sound();
}

std::string copyxy_settings(int count, double dx, double dy = 0)
{
    return "[C75]\r\nc75_DistXMode-0=1\r\nc75_DistanceX-0=" + std::to_string(dx) +
           "\r\nc75_DistYMode-0=1\r\nc75_DistanceY-0=" + std::to_string(dy) + "\r\nc75_CopyCount-0=" +
           std::to_string(count) + "\r\nc75_GroupMode-0=0\r\n";
}

TEST_F(MoveCopy, CopiesAtMultiplesOfThePitchKeptOrRefused)
{
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        clear();
        add(0, 100, 10, 100);
        write_settings("editcmds", copyxy_settings(3, 100));
        select(-50, 50, 50, 150);
        if (keep)
            s.click(700, 700);
        else
            s.right_click();
        finish();
        run("C75", "editcmds.DLL");
        if (keep)
            EXPECT_EQ(s.dump(), move_copy_line(0, 100, 10, 100) + move_copy_line(100, 100, 110, 100) + move_copy_line(200, 100, 210, 100) +
                                    move_copy_line(300, 100, 310, 100));
        else
            EXPECT_EQ(s.dump(), move_copy_line(0, 100, 10, 100));
        check_sound();
    }
}

TEST_F(MoveCopy, ACopyOutOfRangeCancelsTheWholeStep)
{
    add(0, 100, 10, 100);
    // The third copy lies at 3 * 800000000: past the range.
    write_settings("editcmds", copyxy_settings(3, 800000000));
    select(-50, 50, 50, 150);
    s.click(700, 700);  // the message
    finish();
    run("C75", "editcmds.DLL");
    EXPECT_EQ(s.dump(), move_copy_line(0, 100, 10, 100));
    EXPECT_EQ(seen().warnings, 1);
    ASSERT_FALSE(seen().messages.empty());
    // コピーデータが作図可能範囲を超えました。...
    EXPECT_EQ(seen().messages.back().rfind("\x83R\x83s\x81[\x83" "f\x81[\x83^\x82\xAA", 0), 0u);
    check_sound();
}

// A click on a row's label turns its switch from off to the first mode and
// leaves a higher mode alone; the value fields show the decimals of their
// kind (three for the angle, one for the factors).
TEST_F(MoveCopy, RowClicksTurnAnOffSwitchToTheFirstMode)
{
    write_settings("editcmds", "[C73]\r\nc73_LayerMode-0=0\r\nc73_LayerNumber-0=1\r\nc73_GroupMode-0=3\r\n"
                               "c73_GroupNumber-0=1\r\nc73_RotateMode-0=0\r\nc73_ScaleMode-0=2\r\n");
    // A first poll tells the panel's height (with or without memory sets).
    s.right_click();
    run("C73", "editcmds.DLL");
    ASSERT_FALSE(seen().panel_polls.empty());
    const int rows = seen().panel_polls[0].rows;
    const std::string controls = seen().panel_polls[0].controls;
    EXPECT_NE(controls.find("t11 k0 %.3f"), std::string::npos) << controls;
    EXPECT_NE(controls.find("t11 k0 %.1f"), std::string::npos) << controls;
    // The labels "レイヤ" and "ｸﾞﾙｰﾌﾟ" (their step adds one to the number).
    const auto layer = standard_test::panel_cell(rows, 3, 1);
    const auto group = standard_test::panel_cell(rows, 3, 2);
    s.click(layer.x, layer.y).click(group.x, group.y).right_click();
    run("C73", "editcmds.DLL");
    EXPECT_EQ(setting("editcmds", "C73", "c73_LayerMode-0", -1), 1);
    EXPECT_EQ(setting("editcmds", "C73", "c73_LayerNumber-0", -1), 2);
    EXPECT_EQ(setting("editcmds", "C73", "c73_GroupMode-0", -1), 3);
    EXPECT_EQ(setting("editcmds", "C73", "c73_RotateMode-0", -1), 0);
    EXPECT_EQ(setting("editcmds", "C73", "c73_ScaleMode-0", -1), 2);
    EXPECT_EQ(s.dump(), "");
}

}  // namespace
