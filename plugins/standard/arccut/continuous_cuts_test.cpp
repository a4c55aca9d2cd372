// C113 and C181 against base lines: the automatic batch, the step
// confirmation that gives the step back word for word, and the kept
// cut-off pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::sorted;
using standard_test::sorted_lines;
using standard_test::PlainAttributesTest;

constexpr double kContinuousCutsBesideX = 620, kContinuousCutsBesideY = 460;

// A line's dump row without its line end, as the dump's split lines are.
std::string line(int x1, int y1, int x2, int y2, int colour = 2)
{
    std::string row = standard_test::line_row(x1, y1, x2, y2, {.colour = colour});
    row.pop_back();
    return row;
}

class Continuous : public PlainAttributesTest {
protected:
    void add(int x1, int y1, int x2, int y2, int colour = 2)
    {
        host_xproc()->host_add_line(nullptr, nullptr, 0, x1, y1, x2, y2, 0, 1, colour, 1);
    }
    // Five horizontal lines from x 100 to 500 at y 100, 120, ... 180.
    void rows()
    {
        for (int k = 0; k < 5; ++k) add(100, 100 + 20 * k, 500, 100 + 20 * k);
    }
};

TEST_F(Continuous, AutoBreakBetweenTwoBaseLinesTouchesEveryCrossedLineOnce)
{
    rows();
    add(200, 90, 200, 190);  // base lines
    add(300, 90, 300, 190);
    add(350, 300, 500, 300);  // meets neither base line
    write_settings("arccut", "[C181]\r\nTarget=2\r\nBase=1\r\nCheck=0\r\nCutline=0\r\n");
    s.click(kContinuousCutsBesideX, kContinuousCutsBesideY).click(200, 150).click(300, 150).right_click().right_click();
    run("C181", "arccut.DLL");
    std::vector<std::string> expected = {line(200, 90, 200, 190), line(300, 90, 300, 190), line(350, 300, 500, 300)};
    for (int k = 0; k < 5; ++k) {
        const int y = 100 + 20 * k;
        expected.push_back(line(100, y, 200, y));
        expected.push_back(line(500, y, 300, y));
    }
    EXPECT_EQ(sorted_lines(s.dump()), sorted(expected));
    EXPECT_EQ(list_problem(), "");
}

TEST_F(Continuous, AutoCutOnTheDirectionSideKeepsTheCutOffPieces)
{
    rows();
    add(300, 90, 300, 190);   // the base line
    add(450, 90, 450, 190);   // parallel to it: unchanged
    add(350, 300, 500, 300);  // reaches only the base line's extension
    write_settings("arccut", "[C113]\r\nTarget=2\r\nBase=1\r\nCheck=0\r\nCutline=1\r\n");
    s.click(kContinuousCutsBesideX, kContinuousCutsBesideY).click(300, 150).click(400, 150).right_click().right_click();
    run("C113", "arccut.DLL");
    std::vector<std::string> expected = {line(300, 90, 300, 190), line(450, 90, 450, 190), line(350, 300, 500, 300)};
    for (int k = 0; k < 5; ++k) {
        const int y = 100 + 20 * k;
        expected.push_back(line(300, y, 100, y));
        expected.push_back(line(300, y, 500, y, 1));  // the cut-off part, active attributes
    }
    EXPECT_EQ(sorted_lines(s.dump()), sorted(expected));
    EXPECT_EQ(setting("arccut", "C113", "Cutline", -1), 1);
}

TEST_F(Continuous, TheRightButtonAtTheConfirmationGivesTheStepBackWordForWord)
{
    add(100, 100, 500, 100);
    add(100, 200, 500, 200);
    add(200, 50, 200, 300);  // base lines
    add(300, 50, 300, 300);
    ZumenRecord* zr = z;
    const std::array<int32_t, 7> first_line = {zr->slot_array[0][0], zr->slot_array[1][0], zr->slot_array[2][0],
                                               zr->slot_array[3][0], zr->slot_array[4][0], zr->slot_array[5][0],
                                               zr->slot_array[6][0]};
    write_settings("arccut", "[C181]\r\nTarget=0\r\nBase=1\r\nCheck=1\r\nCutline=0\r\n");
    // Base lines, the first line picked, taken back at the confirmation;
    // the second line picked and confirmed.
    s.click(kContinuousCutsBesideX, kContinuousCutsBesideY).click(200, 250).click(300, 250);
    s.click(400, 100).right_click(400, 100);
    s.click(400, 200).click(400, 200);
    s.right_click().right_click().right_click();
    run("C181", "arccut.DLL");
    // The first line now stands at the end of the list as it was, its old
    // slot deleted; the second line is broken.
    const int e = 4;
    for (int w = 0; w < 7; ++w) EXPECT_EQ(zr->slot_array[w][e], first_line[w]) << w;
    EXPECT_EQ(zr->slot_array[0][0] & 0xFFFF, 0);
    EXPECT_EQ(sorted_lines(s.dump()), sorted({line(100, 100, 500, 100), line(200, 50, 200, 300),
                                              line(300, 50, 300, 300), line(100, 200, 200, 200),
                                              line(500, 200, 300, 200)}));
    EXPECT_EQ(list_problem(), "");
}

TEST_F(Continuous, SettingsOutOfRangeAreBroughtIntoRange)
{
    write_settings("arccut", "[C113]\r\nTarget=5\r\nCheck=-1\r\nBase=3\r\nCutline=2\r\n");
    s.right_click(kContinuousCutsBesideX, kContinuousCutsBesideY);
    run("C113", "arccut.DLL");
    EXPECT_EQ(setting("arccut", "C113", "Target", -1), 2);
    EXPECT_EQ(setting("arccut", "C113", "Check", -1), 1);
    EXPECT_EQ(setting("arccut", "C113", "Base", -1), 1);
    EXPECT_EQ(setting("arccut", "C113", "Cutline", -1), 0);
}

}  // namespace
