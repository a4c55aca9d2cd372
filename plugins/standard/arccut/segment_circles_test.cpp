// Circles and arcs drawn as chains of line segments (C128, C127, C131,
// C129, C130): the step of each rule, the ratio and the rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::PlainAttributesTest;

constexpr double kPi = 3.14159265358979323846;

struct Segment {
    int x1, y1, x2, y2;
};

std::vector<Segment> segments_of(const std::string& dump)
{
    std::vector<Segment> out;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        Segment g{};
        if (std::sscanf(line.c_str(), "line layer=0 group=1 color=1 style=1 link=0 (%d,%d)-(%d,%d)", &g.x1, &g.y1,
                        &g.x2, &g.y2) == 4)
            out.push_back(g);
        else
            ADD_FAILURE() << "not a segment: " << line;
    }
    return out;
}

// The point of a circle about (cx, cy) at the angle, rounded as the line
// writer rounds its ends.
void at(double cx, double cy, double r, double degrees, int& x, int& y)
{
    x = static_cast<int>(std::lround(cx + r * std::cos(degrees * kPi / 180)));
    y = static_cast<int>(std::lround(cy - r * std::sin(degrees * kPi / 180)));
}

// A click beside the shell's panel leaves it (the panel opens at the
// pointer, at the origin before any click and after a right click).
constexpr double kSegmentCirclesBesideX = 620, kSegmentCirclesBesideY = 460;

class Segments : public PlainAttributesTest {
protected:
    // C128: the panel left with a click, a centre and a point on the circle.
    std::vector<Segment> centre_chain(const std::string& settings, double cx, double cy, double px, double py)
    {
        write_settings("arccut", "[C128]\r\n" + settings + "\r\n");
        s.click(kSegmentCirclesBesideX, kSegmentCirclesBesideY).click(cx, cy).click(px, py).right_click().right_click();
        run("C128", "arccut.DLL");
        EXPECT_EQ(list_problem(), "");
        std::vector<Segment> chain = segments_of(s.dump());
        z->slot_array[0][0] = 0xFFFF;
        return chain;
    }
};

TEST_F(Segments, TheStepOfEachRule)
{
    struct Case {
        const char* settings;
        double radius;
        size_t sides;
        double last_step;  // degrees of the closing side (0: not checked)
    };
    const Case cases[] = {
        {"type-0=0\r\nangle-0=10", 100, 36, 10},
        {"type-0=0\r\nangle-0=7", 100, 52, 3},
        {"type-0=2\r\nnumber-0=36", 100, 36, 10},
        // A side of 100 on a radius of 1000: 2 asin(0.05) = 5.732 degrees.
        {"type-0=1\r\nlength-0=100", 1000, 63, 0},
        // A side not shorter than the diameter: a triangle.
        {"type-0=1\r\nlength-0=5000", 100, 3, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const std::vector<Segment> chain = centre_chain(c.settings, 300, 300, 300 + c.radius, 300);
        ASSERT_EQ(chain.size(), c.sides);
        // A closed chain from the point at 0 degrees round and back to it.
        int x0, y0;
        at(300, 300, c.radius, 0, x0, y0);
        EXPECT_EQ(chain.front().x1, x0);
        EXPECT_EQ(chain.front().y1, y0);
        EXPECT_EQ(chain.back().x2, x0);
        EXPECT_EQ(chain.back().y2, y0);
        for (size_t i = 1; i < chain.size(); ++i) {
            EXPECT_EQ(chain[i].x1, chain[i - 1].x2);
            EXPECT_EQ(chain[i].y1, chain[i - 1].y2);
        }
        if (c.last_step > 0) {
            int x, y;
            at(300, 300, c.radius, 360 - c.last_step, x, y);
            EXPECT_EQ(chain.back().x1, x);
            EXPECT_EQ(chain.back().y1, y);
        }
    }
}

TEST_F(Segments, TheRatioAndTheRotation)
{
    // Quarter steps: the vertices at 0, 90, 180 and 270 degrees.
    const std::vector<Segment> flat =
        centre_chain("type-0=0\r\nangle-0=90\r\ntate_bai_sw-0=1\r\ntate_bai_ritu-0=0.5", 300, 300, 400, 300);
    ASSERT_EQ(flat.size(), 4u);
    EXPECT_EQ(flat[0].x2, 300);  // the top vertex at half the radius
    EXPECT_EQ(flat[0].y2, 250);
    const std::vector<Segment> turned =
        centre_chain("type-0=0\r\nangle-0=90\r\nkaiten_sw-0=1\r\nkaiten_kaku-0=90", 300, 300, 400, 300);
    ASSERT_EQ(turned.size(), 4u);
    EXPECT_EQ(turned[0].x1, 300);  // the vertex of 0 degrees turned up
    EXPECT_EQ(turned[0].y1, 200);
    // Switches off: the values are not applied.
    const std::vector<Segment> plain = centre_chain(
        "type-0=0\r\nangle-0=90\r\ntate_bai_sw-0=0\r\ntate_bai_ritu-0=0.5\r\nkaiten_sw-0=0\r\nkaiten_kaku-0=90", 300,
        300, 400, 300);
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_EQ(plain[0].x1, 400);
    EXPECT_EQ(plain[0].y2, 200);
}

// An arc from 350 to 10 degrees sweeps the 20 degrees through 0.
TEST_F(Segments, AnArcAcrossZeroTakesTheShortWay)
{
    write_settings("arccut", "[C127]\r\ntype-0=2\r\nnumber-0=4\r\n");
    s.click(kSegmentCirclesBesideX, kSegmentCirclesBesideY).click(300, 300).click(867, 400).click(867, 200).right_click().right_click();
    run("C127", "arccut.DLL");
    const std::vector<Segment> chain = segments_of(s.dump());
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain[0].x1, 867);
    EXPECT_EQ(chain[0].y1, 400);
    // The vertex at 0 degrees.
    EXPECT_EQ(chain[1].x2, static_cast<int>(std::lround(300 + std::hypot(567.0, 100.0))));
    EXPECT_EQ(chain[1].y2, 300);
    EXPECT_EQ(chain[3].x2, 867);
    EXPECT_EQ(chain[3].y2, 200);
}

// The preview never steps by less than half a degree; the written chain
// takes the step asked for, however many sides it makes (on a radius large
// enough for every side to be longer than a unit).
TEST_F(Segments, APreviewStepsByHalfADegreeAtLeast)
{
    write_settings("arccut", "[C128]\r\ntype-0=0\r\nangle-0=0.05\r\n");
    s.click(kSegmentCirclesBesideX, kSegmentCirclesBesideY).click(300, 300).move(3300, 300).move(5300, 300).click(5300, 300).right_click().right_click();
    run("C128", "arccut.DLL");
    EXPECT_EQ(seen().largest_preview, 720);
    EXPECT_EQ(segments_of(s.dump()).size(), 7200u);
    EXPECT_EQ(list_problem(), "");
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(Segments, PlacedChainsAndChainsThroughThreePoints)
{
    struct Case {
        const char* command;
        const char* settings;
        std::vector<std::pair<double, double>> clicks;
        std::vector<Segment> chain;
    };
    const Case cases[] = {
        // C131: radius 100 about the click (origin 5), quarter steps.
        {"C131",
         "radius-0=100\r\norigin-0=5\r\ntype-0=0\r\nangle-0=90",
         {{300, 300}},
         {{400, 300, 300, 200}, {300, 200, 200, 300}, {200, 300, 300, 400}, {300, 400, 400, 300}}},
        // C129 through three points: the circle about (400, 300).
        {"C129",
         "mode-0=0\r\ntype-0=0\r\nangle-0=90",
         {{300, 300}, {500, 300}, {400, 200}},
         {{500, 300, 400, 200}, {400, 200, 300, 300}, {300, 300, 400, 400}, {400, 400, 500, 300}}},
        // C130: the arc from P1 over P2 to P3.
        {"C130",
         "mode-0=0\r\ntype-0=0\r\nangle-0=90",
         {{400, 300}, {200, 300}, {300, 200}},
         {{400, 300, 300, 200}, {300, 200, 200, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        write_settings("arccut", std::string("[") + c.command + "]\r\n" + c.settings + "\r\n");
        s.click(kSegmentCirclesBesideX, kSegmentCirclesBesideY);
        for (const auto& p : c.clicks) s.click(p.first, p.second);
        s.right_click().right_click();
        run(c.command, "arccut.DLL");
        const std::vector<Segment> chain = segments_of(s.dump());
        ASSERT_EQ(chain.size(), c.chain.size());
        for (size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(chain[i].x1, c.chain[i].x1) << i;
            EXPECT_EQ(chain[i].y1, c.chain[i].y1) << i;
            EXPECT_EQ(chain[i].x2, c.chain[i].x2) << i;
            EXPECT_EQ(chain[i].y2, c.chain[i].y2) << i;
        }
        EXPECT_EQ(list_problem(), "");
        z->slot_array[0][0] = 0xFFFF;
    }
}

// A rule the panel does not offer (a settings file edited by hand) makes
// no chain: the panel is shown again.
TEST_F(Segments, AnUnknownRuleShowsThePanelAgain)
{
    write_settings("arccut", "[C128]\r\ntype-0=5\r\n");
    s.click(kSegmentCirclesBesideX, kSegmentCirclesBesideY).click(300, 300).right_click();
    run("C128", "arccut.DLL");
    // Each click outside the panel closes it and opens it again (where the
    // click was, out of the way of the next one): the panel of six rows
    // took the two clicks and the right button.
    ASSERT_EQ(seen().panel_polls.size(), 3u);
    for (const auto& p : seen().panel_polls) EXPECT_EQ(p.rows, 6);
    EXPECT_EQ(seen().undo_checkpoints, 3);
    EXPECT_EQ(s.dump(), "");
}

// The rule is chosen on the panel: a click on the radio button of the
// count row (row 2 of C128's panel) makes a chain of that many sides, and
// the rule is written back.
TEST_F(Segments, TheRuleClickedOnThePanel)
{
    write_settings("arccut", "[C128]\r\ntype-0=0\r\nangle-0=10\r\nnumber-0=6\r\n");
    const auto count_rule = standard_test::panel_cell(6, 0, 2);
    s.click(count_rule.x, count_rule.y).click(kSegmentCirclesBesideX, kSegmentCirclesBesideY).click(300, 300).click(400, 300);
    s.right_click().right_click();
    run("C128", "arccut.DLL");
    EXPECT_EQ(segments_of(s.dump()).size(), 6u);
    EXPECT_EQ(setting("arccut", "C128", "type-0", -1), 2);
    EXPECT_EQ(list_problem(), "");
}

TEST_F(Segments, ARadiusBelowOneUnitWritesNothing)
{
    EXPECT_TRUE(centre_chain("type-0=0\r\nangle-0=10", 300, 300, 300, 300).empty());
}

}  // namespace
