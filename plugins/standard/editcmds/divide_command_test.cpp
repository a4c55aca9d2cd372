// C29 as a user runs it: the panel left with a click beside it, then the
// two picks (and the region or direction of the angle division); the
// division lines checked in the drawing dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::PlainAttributesTest;
using standard_test::seen;

constexpr double kDivideCommandBesideX = 620, kDivideCommandBesideY = 460;

std::string divide_command_line(int x1, int y1, int x2, int y2)
{
    return standard_test::line_row(x1, y1, x2, y2);
}

// The lines of a dump with each line's ends in order, sorted: the same
// lines whichever way they run.
std::vector<std::string> undirected(const std::string& dump)
{
    std::vector<std::string> out;
    for (size_t at = 0; (at = dump.find("line ", at)) != std::string::npos; at = dump.find('\n', at)) {
        int a, b, c, d;
        std::sscanf(dump.c_str() + dump.find('(', at), "(%d,%d)-(%d,%d)", &a, &b, &c, &d);
        if (std::make_pair(c, d) < std::make_pair(a, b)) std::swap(a, c), std::swap(b, d);
        out.push_back(divide_command_line(a, b, c, d));
    }
    std::sort(out.begin(), out.end());
    return out;
}

class Divide : public PlainAttributesTest {
protected:
    void add(int x1, int y1, int x2, int y2) { host_xproc()->host_add_line(nullptr, nullptr, 0, x1, y1, x2, y2, 0, 1, 1, 1); }
    void settings(int method, int parts)
    {
        write_settings("editcmds", "[C29]\r\nc29_mode-0=" + std::to_string(method) +
                                       "\r\nc29_divide_number-0=" + std::to_string(parts) + "\r\n");
    }
};

TEST_F(Divide, TwoLinesDividedNormallyReversedAndWithOppositeDirections)
{
    struct Case {
        const char* name;
        int method;
        bool opposite;  // the second line stored the other way round
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"normal", 0, false, {divide_command_line(100, 150, 500, 150), divide_command_line(100, 200, 500, 200), divide_command_line(100, 250, 500, 250)}},
        {"normal, opposite directions", 0, true,
         {divide_command_line(100, 150, 500, 150), divide_command_line(100, 200, 500, 200), divide_command_line(100, 250, 500, 250)}},
        // On the diagonals; the middle line has no length and is written.
        {"reversed", 1, false, {divide_command_line(200, 150, 400, 150), divide_command_line(200, 250, 400, 250), divide_command_line(300, 200, 300, 200)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        add(100, 100, 500, 100);
        if (c.opposite)
            add(500, 300, 100, 300);
        else
            add(100, 300, 500, 300);
        settings(c.method, 4);
        s.click(kDivideCommandBesideX, kDivideCommandBesideY).click(300, 100).click(300, 300).right_click().right_click();
        run("C29", "editcmds.DLL");
        std::vector<std::string> expected = c.lines;
        expected.push_back(divide_command_line(100, 100, 500, 100));
        expected.push_back(divide_command_line(100, 300, 500, 300));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(undirected(s.dump()), expected);
        EXPECT_EQ(list_problem(), "");
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(Divide, ConcentricCirclesInHalvesGiveTheMiddleCircle)
{
    host_xproc()->host_add_arc(nullptr, nullptr, 0, 300, 250, 100, 0, 360, 0, 1, 1, 1);
    host_xproc()->host_add_arc(nullptr, nullptr, 0, 300, 250, 200, 0, 360, 0, 1, 1, 1);
    settings(0, 2);
    s.click(kDivideCommandBesideX, kDivideCommandBesideY).click(400, 250).click(500, 250).right_click().right_click();
    run("C29", "editcmds.DLL");
    EXPECT_NE(s.dump().find("centre=(300,250) r=150 angles=0..360"), std::string::npos) << s.dump();
    EXPECT_EQ(list_problem(), "");
}

TEST_F(Divide, ByAngleAboutOneEndOfALineAndBetweenTwoLines)
{
    // One line picked twice, the direction beyond its middle: a fan about
    // its first end at 90, 180 and 270 degrees, as long as the line.
    add(100, 300, 300, 300);
    settings(2, 4);
    s.click(kDivideCommandBesideX, kDivideCommandBesideY).click(200, 300).click(200, 300).click(250, 250).right_click().right_click();
    run("C29", "editcmds.DLL");
    std::vector<std::string> expected = {divide_command_line(100, 300, 300, 300), divide_command_line(100, 100, 100, 300), divide_command_line(-100, 300, 100, 300),
                                         divide_command_line(100, 300, 100, 500)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(undirected(s.dump()), expected);
    z->slot_array[0][0] = 0xFFFF;

    // Two lines at a right angle, the region inside it, three parts: 30 and
    // 60 degrees from the first line.
    add(100, 400, 400, 400);
    add(100, 400, 100, 100);
    settings(2, 3);
    s.click(kDivideCommandBesideX, kDivideCommandBesideY).click(300, 400).click(100, 200).click(250, 250).right_click().right_click();
    run("C29", "editcmds.DLL");
    expected = {divide_command_line(100, 400, 400, 400), divide_command_line(100, 100, 100, 400), divide_command_line(100, 400, 360, 250), divide_command_line(100, 400, 250, 140)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(undirected(s.dump()), expected);
    EXPECT_EQ(list_problem(), "");
}

TEST_F(Divide, RefusedPicksWarnAndAskAgain)
{
    add(100, 100, 500, 100);
    add(100, 300, 500, 300);
    // Parallel lines by angle; the same line twice normally; nothing under
    // the click.
    settings(2, 3);
    s.click(kDivideCommandBesideX, kDivideCommandBesideY).click(300, 100).click(300, 300).right_click().right_click().right_click();
    run("C29", "editcmds.DLL");
    settings(0, 3);
    s.click(kDivideCommandBesideX, kDivideCommandBesideY).click(300, 100).click(300, 100).click(300, 200).right_click().right_click().right_click();
    run("C29", "editcmds.DLL");
    EXPECT_EQ(seen().warnings, 3);
    EXPECT_EQ(undirected(s.dump()).size(), 2u);
}

TEST_F(Divide, EscStopsALongDivisionAndKeepsWhatWasWritten)
{
    add(100, 100, 500, 100);
    add(100, 300, 500, 300);
    settings(0, 990000);
    s.click(kDivideCommandBesideX, kDivideCommandBesideY).click(300, 100).click(300, 300).escape().right_click().right_click();
    run("C29", "editcmds.DLL");
    // Esc comes at the first look at the keys, after 100 lines.
    const size_t written = undirected(s.dump()).size() - 2;
    EXPECT_GE(written, 1u);
    EXPECT_LE(written, 101u);
    // The drawing counts as changed: the checkpoint after the division keeps
    // it (the first one kept the two lines drawn before).
    EXPECT_EQ(seen().undo_generations, 2);
    EXPECT_EQ(z->pen_flush_sw, 1);
    EXPECT_EQ(list_problem(), "");
}

}  // namespace
