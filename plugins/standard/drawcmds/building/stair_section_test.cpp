// C105 as a user runs it: the panel left with a click beside it, a base
// point and an end point per flight, the right button back to the panel
// and again to end.  The drawing has 10 mm to a stored unit, so the points
// clicked lie within the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::PlainAttributesTest;

constexpr double kStairSectionBesideX = 620, kStairSectionBesideY = 460;
// Every part but the profile off, no recess.
const char* const kProfileOnly =
    "siage_mode-0=0\ntesuh_mode-0=0\ntesun_mode-0=0\nsurab_mode-0=0\nC105_OKUYU-0=0\n";

std::string stair_section_line(int x1, int y1, int x2, int y2)
{
    return standard_test::line_row(x1, y1, x2, y2);
}

std::vector<std::string> lines_of(const std::string& dump)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < dump.size()) {
        const size_t end = dump.find('\n', at);
        out.push_back(dump.substr(at, end - at + 1));
        at = end + 1;
    }
    return out;
}

// Risers and treads of n steps of 28 by 18 units from (x, y), running
// right (m = 1) or left (m = -1), K = 0.
std::string profile(int x, int y, int n, int m = 1)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += stair_section_line(x + m * 28 * i, y - 18 * i, x + m * 28 * i, y - 18 * (i + 1));
        out += stair_section_line(x + m * 28 * (i + 1), y - 18 * (i + 1), x + m * 28 * i, y - 18 * (i + 1));
    }
    return out;
}

class Stairs : public PlainAttributesTest {
protected:
    void SetUp() override
    {
        PlainAttributesTest::SetUp();
        z->plot_scale = 10;
    }
    void flight(const std::string& settings, double x0, double y0, double x1, double y1)
    {
        std::string text = "[C105]\r\n";
        for (char c : settings) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        write_settings("drawcmds", text + "\r\n");
        s.click(kStairSectionBesideX, kStairSectionBesideY).click(x0, y0).click(x1, y1).right_click().right_click();
        run("C105", "drawcmds.DLL");
        EXPECT_EQ(list_problem(), "");
    }
};

TEST_F(Stairs, TheStepsAreFittedBetweenThePoints)
{
    struct Case {
        const char* name;
        const char* settings;
        double x0, y0, x1, y1;
        std::string dump;
    };
    const Case cases[] = {
        // 2800 right and 1800 up with a tread of 270: 10 steps of 280 by 180.
        {"tread", "stepa_mode-0=2\nC105_HUMIZ-0=270", 100, 400, 380, 220, profile(100, 400, 10)},
        // The upper point first: the same flight.
        {"upper first", "stepa_mode-0=2\nC105_HUMIZ-0=270", 380, 220, 100, 400, profile(100, 400, 10)},
        // To the left: mirrored.
        {"left", "stepa_mode-0=2\nC105_HUMIZ-0=270", 500, 400, 220, 220, profile(500, 400, 10, -1)},
        // The number of steps given.
        {"count", "stepa_mode-0=3\nC105_DANSU-0=2", 100, 400, 156, 364, profile(100, 400, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flight(std::string(kProfileOnly) + c.settings, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(s.dump(), c.dump);
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(Stairs, ByTheRiseTheLastTreadEndsOnTheEndPoint)
{
    // 1800 / 200: nine steps, each tread 2800 / 9 = 311.11.
    flight(std::string(kProfileOnly) + "stepa_mode-0=1\nC105_KEAGE-0=200", 100, 400, 380, 220);
    const std::vector<std::string> all = lines_of(s.dump());
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(all[1], stair_section_line(131, 380, 100, 380));
    EXPECT_EQ(all[17], stair_section_line(380, 220, 349, 220));
}

TEST_F(Stairs, FinishLineSlabHandrailAndBalusters)
{
    const std::string two_steps = "stepa_mode-0=3\nC105_DANSU-0=2\nC105_OKUYU-0=0\n";
    const std::string finish = stair_section_line(100, 403, 103, 403) + stair_section_line(103, 403, 103, 385) + stair_section_line(131, 385, 103, 385) +
                               stair_section_line(131, 385, 131, 367) + stair_section_line(156, 367, 131, 367);
    // 250 under the line through the finish corner, parallel to the nosings.
    const std::string slab = stair_section_line(100, 435, 156, 399);
    struct Case {
        const char* name;
        std::string settings;
        std::string dump;
    };
    const Case cases[] = {
        // Without a recess the finish line is the profile moved down and
        // right by the finish thickness.
        {"finish", "siage_mode-0=1\nC105_SIAGE-0=30\ntesuh_mode-0=0\ntesun_mode-0=0\nsurab_mode-0=0",
         profile(100, 400, 2) + finish},
        {"finish and slab",
         "siage_mode-0=1\nC105_SIAGE-0=30\ntesuh_mode-0=0\ntesun_mode-0=0\nsurab_mode-0=1\nC105_SURAB-0=250",
         profile(100, 400, 2) + finish + slab},
        // The slab of a flight without the finish line starts from this
        // flight's finish corner all the same.
        {"slab alone",
         "siage_mode-0=0\nC105_SIAGE-0=30\ntesuh_mode-0=0\ntesun_mode-0=0\nsurab_mode-0=1\nC105_SURAB-0=250",
         profile(100, 400, 2) + slab},
        // Handrail 1000 above the nosing line, posts at both ends, one
        // baluster per step reaching the rail (no rail thickness).
        {"handrail", "siage_mode-0=0\ntesuh_mode-0=1\nC105_TESUH-0=1000\nC105_TESUA-0=0\ntesun_mode-0=1\nC105_TESUN-0=1\n"
                     "surab_mode-0=0",
         profile(100, 400, 2) + stair_section_line(100, 282, 156, 246) + stair_section_line(100, 400, 100, 282) + stair_section_line(156, 364, 156, 246) +
             stair_section_line(114, 382, 114, 273) + stair_section_line(142, 364, 142, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flight(two_steps + c.settings, 100, 400, 156, 364);
        EXPECT_EQ(s.dump(), c.dump);
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(Stairs, RefusedPointsAndSettings)
{
    // An end point level with the base point is asked again.
    write_settings("drawcmds", std::string("[C105]\r\n") + "stepa_mode-0=3\r\nC105_DANSU-0=2\r\nC105_OKUYU-0=0\r\n"
                                                           "siage_mode-0=0\r\ntesuh_mode-0=0\r\ntesun_mode-0=0\r\n"
                                                           "surab_mode-0=0\r\n\r\n");
    s.click(kStairSectionBesideX, kStairSectionBesideY).click(100, 400).click(300, 400).click(156, 364).right_click().right_click();
    run("C105", "drawcmds.DLL");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(s.dump(), profile(100, 400, 2));
    z->slot_array[0][0] = 0xFFFF;
    // A rise of 0 with the rise fixing the steps: nothing drawn.
    seen().warnings = 0;
    flight(std::string(kProfileOnly) + "stepa_mode-0=1\nC105_KEAGE-0=0", 100, 400, 156, 364);
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(s.dump(), "");
}

TEST_F(Stairs, EscapeDuringTheProfileKeepsWhatWasDrawnAsAChange)
{
    write_settings("drawcmds", std::string("[C105]\r\n") + "stepa_mode-0=2\r\nC105_HUMIZ-0=270\r\nC105_OKUYU-0=0\r\n"
                                                           "siage_mode-0=0\r\ntesuh_mode-0=1\r\ntesun_mode-0=0\r\n"
                                                           "surab_mode-0=0\r\n\r\n");
    s.click(kStairSectionBesideX, kStairSectionBesideY).click(100, 400).click(380, 220).escape().click(300, 300).right_click().right_click();
    run("C105", "drawcmds.DLL");
    // The steps drawn before the key was seen stay; the rest of the
    // profile and the handrail are not drawn.
    const size_t steps = lines_of(s.dump()).size() / 2;
    EXPECT_GE(steps, 1u);
    EXPECT_LT(steps, 10u);
    EXPECT_EQ(s.dump(), profile(100, 400, static_cast<int>(steps)));
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(seen().undo_generations, 1);
    EXPECT_EQ(list_problem(), "");
}

}  // namespace
