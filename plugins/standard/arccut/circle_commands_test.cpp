// C13 and C84 as a user runs them, and the checks of the circle panels, on
// the shell's parameter panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::panel_cell;
using standard_test::seen;
using standard_test::PlainAttributesTest;

// A click beside the panel leaves it (the panel opens at the pointer, which
// stands at the origin before any click and after a right click).
constexpr double kBesideX = 620, kBesideY = 460;
// C84's panel: radius, two offsets, the reference point and memory sets.
constexpr int kC84Rows = 7;

std::string circle(long long cx, long long cy, long long r, const char* angles = "0..360")
{
    return "arc layer=0 group=1 color=1 style=1 link=0 centre=(" + std::to_string(cx) + "," + std::to_string(cy) +
           ") r=" + std::to_string(r) + " angles=" + angles + "\n";
}

class Circles : public PlainAttributesTest {};

TEST_F(Circles, C13ACircleByItsCentreAndAPointOnIt)
{
    s.click(200, 200).click(260, 280).click(100, 100).right_click().right_click();
    run("C13", "arccut.DLL");
    EXPECT_EQ(s.dump(), circle(200, 200, 100));
    EXPECT_EQ(list_problem(), "");
    // A checkpoint when it starts and one when it ends (the circle kept).
    EXPECT_EQ(seen().undo_checkpoints, 2);
    EXPECT_EQ(seen().undo_generations, 1);
}

// C13's centre and radius point typed (the host's point input takes them):
// absolute, polar from the centre, relative from the centre.
TEST_F(Circles, C13TakesTypedPoints)
{
    z->gentenx = z->genteny = 0;
    s.move(600, 400);
    s.type("*200,-200").enter().type("/100,30").enter();
    s.type("*400,-200").enter().type("60,80").enter().right_click().right_click();
    run("C13", "arccut.DLL");
    EXPECT_EQ(s.dump(), circle(200, 200, 100) + circle(400, 200, 100));
    EXPECT_EQ(std::string(x->typed_text), "");
}

TEST_F(Circles, C84PlacesTheChosenPointOfTheBoundingSquareOnTheClick)
{
    struct Case {
        const char* settings;
        double unit_factor;
        double click_x, click_y;
        std::string dump;
    };
    const Case cases[] = {
        // 500 mm at 0.01 mm per unit: r = 50000; the lower left of the square
        // on the click.
        {"radius-0=500\norigin-0=0", 0.01, 1000, 2000, circle(51000, -48000, 50000)},
        {"radius-0=50\norigin-0=10", 1, 300, 300, circle(250, 350, 50)},
        {"radius-0=50\norigin-0=9", 1, 300, 300, circle(300, 350, 50)},
        {"radius-0=50\norigin-0=6", 1, 300, 300, circle(250, 300, 50)},
        // The offsets move the circle right and up while their switches are on.
        {"radius-0=50\norigin-0=5\ndx_sw-0=1\ndx_val-0=100\ndy_sw-0=1\ndy_val-0=40", 1, 300, 300,
         circle(400, 260, 50)},
        {"radius-0=50\norigin-0=5\ndx_sw-0=0\ndx_val-0=100\ndy_sw-0=0\ndy_val-0=40", 1, 300, 300,
         circle(300, 300, 50)},
        // No button sets codes 3 and 7: no shift.
        {"radius-0=50\norigin-0=3", 1, 300, 300, circle(300, 300, 50)},
        {"radius-0=50\norigin-0=7", 1, 300, 300, circle(300, 300, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        std::string text = "[C84]\r\n";
        for (char ch : std::string(c.settings)) text += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        write_settings("arccut", text + "\r\n");
        z->plot_scale = c.unit_factor;
        s.click(kBesideX, kBesideY).click(c.click_x, c.click_y).right_click().right_click();
        run("C84", "arccut.DLL");
        EXPECT_EQ(s.dump(), c.dump);
        EXPECT_EQ(list_problem(), "");
        z->slot_array[0][0] = 0xFFFF;
    }
}

// The panel's checks of a left click outside it: the warning sound and the
// message, then the panel waits again; the settings shown are written back
// whatever was checked.
TEST_F(Circles, ThePanelKeepsValuesThatCannotMakeACurve)
{
    struct Case {
        const char* command;
        const char* settings;
        const char* message;  // UTF-8; null: accepted
    };
    const Case cases[] = {
        {"C84", "radius-0=0", "半径を入れてください。"},
        {"C14", "mode-0=1\r\nradius-0=0", "半径を入れてください。"},
        {"C14", "mode-0=0\r\nradius-0=0", nullptr},
        {"C128", "tate_bai_sw-0=1\r\ntate_bai_ritu-0=0", "縦倍率を入れてください。"},
        {"C128", "type-0=2\r\nnumber-0=0", "分割数を入れてください。"},
        {"C128", "type-0=0\r\nnumber-0=0", nullptr},
        {"C128", "type-0=0\r\nangle-0=0", "角度を入れてください。"},
        {"C128", "type-0=1\r\nlength-0=-5", "１辺長を入れてください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.settings);
        seen().messages.clear();
        seen().warnings = 0;
        write_settings("arccut", std::string("[") + c.command + "]\r\n" + c.settings + "\r\n");
        // A click outside the panel, then the right button (at the message
        // or at the first point), then the right button in the panel.
        s.click(kBesideX, kBesideY).right_click().right_click();
        run(c.command, "arccut.DLL");
        if (c.message != nullptr) {
            ASSERT_EQ(seen().messages.size(), 1u);
            EXPECT_EQ(seen().messages[0], platform::utf8_to_cp932(c.message));
            EXPECT_EQ(seen().warnings, 1);
        } else {
            EXPECT_TRUE(seen().messages.empty());
            EXPECT_EQ(seen().warnings, 0);
        }
        EXPECT_EQ(s.dump(), "");
        EXPECT_EQ(setting("arccut", c.command, "quick_mem_number", -1), 0);
    }
}

TEST_F(Circles, AFreshSettingsFileGivesTheDefaultsOfEachGroup)
{
    s.right_click();
    run("C129", "arccut.DLL");
    const struct {
        const char* key;
        double value;
    } expected[] = {{"mode-0", 0},      {"radius-0", 1000},      {"type-0", 0},       {"angle-0", 10},
                    {"length-0", 100},  {"number-0", 36},        {"tate_bai_sw-0", 0}, {"tate_bai_ritu-0", 2},
                    {"kaiten_sw-0", 0}, {"kaiten_kaku-0", 45},   {"quick_mem_number", 0}};
    for (const auto& e : expected) EXPECT_EQ(setting("arccut", "C129", e.key, -1), e.value) << e.key;
    // Panel A with both groups: construction (2 rows), segments (5) and the
    // memory-set row.
    ASSERT_EQ(seen().panel_polls.size(), 1u);
    EXPECT_EQ(seen().panel_polls[0].rows, 8);
    EXPECT_NE(seen().panel_polls[0].controls.find("1 r7 0-1 t1 k919"), std::string::npos);
    EXPECT_EQ(setting("arccut", "C129", "dx_sw-0", -1), -1);  // not a group of this panel
}

TEST_F(Circles, TheSettingsOfTheMemorySetInUse)
{
    write_settings("arccut", "[C84]\r\nquick_mem_number=5\r\nradius-5=30\r\norigin-5=5\r\nradius-0=99\r\n");
    s.click(kBesideX, kBesideY).click(300, 300).right_click().right_click();
    run("C84", "arccut.DLL");
    EXPECT_EQ(s.dump(), circle(300, 300, 30));
    EXPECT_EQ(setting("arccut", "C84", "quick_mem_number", -1), 5);
}

}  // namespace

namespace {

TEST_F(Circles, AnotherMemorySetKeepsTheShownValuesAndShowsItsOwn)
{
    write_settings("arccut", "[C84]\r\nradius-0=10\r\norigin-0=5\r\nradius-3=25\r\norigin-3=5\r\n");
    const auto set3 = panel_cell(kC84Rows, 2 + 2 * 3, 6);  // "３" of the memory row
    s.click(set3.x, set3.y).click(kBesideX, kBesideY).click(300, 300).right_click().right_click();
    run("C84", "arccut.DLL");
    EXPECT_EQ(s.dump(), circle(300, 300, 25));
    EXPECT_EQ(setting("arccut", "C84", "radius-0", -1), 10);
    EXPECT_EQ(setting("arccut", "C84", "dx_val-0", -1), 0);  // set 0 written as shown
    EXPECT_EQ(setting("arccut", "C84", "quick_mem_number", -1), 3);
}

// "／": the radius is taken from a circle the user picks; the right button
// gives up and keeps the radius; a click beside every circle beeps.
TEST_F(Circles, TheRadiusOfAPickedCircle)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> picks;  // (-1, -1): the right button
        long long radius;
        int notices;
    };
    const Case cases[] = {
        {"picked", {{140, 100}}, 40, 0},
        {"missed, then picked", {{500, 400}, {100, 60}}, 40, 1},
        {"given up", {{-1, -1}}, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_xproc()->host_add_arc(nullptr, nullptr, 0, 100, 100, 40, 0, 360, 0, 1, 1, 1);
        write_settings("arccut", "[C84]\r\nradius-0=15\r\norigin-0=5\r\n");
        seen().panel_polls.clear();
        seen().notices = 0;
        const auto pick = panel_cell(kC84Rows, 22, 0);  // "／" at the end of the radius row
        s.click(pick.x, pick.y);
        for (const auto& p : c.picks) {
            if (p.first < 0)
                s.right_click();
            else
                s.click(p.first, p.second);
        }
        s.click(kBesideX, kBesideY).click(300, 300).right_click().right_click();
        run("C84", "arccut.DLL");
        EXPECT_EQ(s.dump(), circle(100, 100, 40) + circle(300, 300, c.radius));
        EXPECT_EQ(seen().notices, c.notices);
        // The panel was built again after the pick (at the pointer, away
        // from the placement click), and once more after the placements: it
        // took the pick button, the click beside it and the right button.
        ASSERT_EQ(seen().panel_polls.size(), 3u);
        for (const auto& p : seen().panel_polls) {
            EXPECT_EQ(p.rows, kC84Rows);
            EXPECT_NE(p.controls.find("1 r0 22-23 t15 k1002"), std::string::npos);
        }
        z->slot_array[0][0] = 0xFFFF;
    }
}

}  // namespace
