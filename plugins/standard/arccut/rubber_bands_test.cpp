// The rubber bands of the circle and arc commands: each drawing call of
// the tracker shows the curve under the cursor, and the erasing call after
// it gives the view back exactly as it was, without touching the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::StandardTest;

struct Step {
    bool move;
    double x, y;
};

// A click beside the shell's panel leaves it (the panel opens at the
// pointer, at the origin before any click and after a right click).
constexpr double kRubberBandsBesideX = 620, kRubberBandsBesideY = 460;

TEST_F(StandardTest, EveryCurveUnderTheCursorIsTakenAwayAgain)
{
    struct Case {
        const char* command;
        const char* settings;  // null: no panel
        std::vector<Step> steps;
        size_t written;  // lines of the dump
    };
    const std::vector<Step> centre_then_radius = {
        {false, 300, 300}, {true, 340, 300}, {true, 380, 330}, {false, 400, 300}};
    const std::vector<Step> three_points = {
        {false, 300, 300}, {false, 500, 300}, {true, 420, 220}, {true, 400, 180}, {false, 400, 200}};
    const std::vector<Step> arc = {
        {false, 300, 300}, {false, 400, 300}, {true, 380, 240}, {true, 300, 190}, {false, 200, 300}};
    const Case cases[] = {
        {"C13", nullptr, centre_then_radius, 1},
        {"C14", "mode-0=0", three_points, 1},
        {"C14", "mode-0=2", {{false, 200, 300}, {true, 300, 320}, {true, 380, 300}, {false, 400, 300}}, 1},
        {"C15", "mode-0=0", three_points, 1},
        {"C12", nullptr, arc, 1},
        {"C128", "type-0=0\r\nangle-0=30", centre_then_radius, 12},
        {"C129", "mode-0=0\r\ntype-0=0\r\nangle-0=30", three_points, 12},
        {"C130", "mode-0=0\r\ntype-0=0\r\nangle-0=30", three_points, 6},
        {"C127", "type-0=0\r\nangle-0=30", arc, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + (c.settings != nullptr ? c.settings : ""));
        seen().hook_draws = seen().visible_draws = seen().unbalanced = 0;
        if (c.settings != nullptr) {
            write_settings("arccut", std::string("[") + c.command + "]\r\n" + c.settings + "\r\n");
            s.click(kRubberBandsBesideX, kRubberBandsBesideY);
        }
        for (const Step& step : c.steps) {
            if (step.move)
                s.move(step.x, step.y);
            else
                s.click(step.x, step.y);
        }
        s.right_click();
        if (c.settings != nullptr) s.right_click();
        run(c.command, "arccut.DLL");
        // A drawing call at each move shows a curve (the one at the click
        // that fixed the last point may have none to show).
        EXPECT_GE(seen().hook_draws, 3);
        EXPECT_GE(seen().visible_draws, 2);
        EXPECT_EQ(seen().unbalanced, 0);
        const std::string dump = s.dump();
        EXPECT_EQ(static_cast<size_t>(std::count(dump.begin(), dump.end(), '\n')), c.written) << dump;
        EXPECT_EQ(list_problem(), "");
        z->slot_array[0][0] = 0xFFFF;
    }
}

}  // namespace
