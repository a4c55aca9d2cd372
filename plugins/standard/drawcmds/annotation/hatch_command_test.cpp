// C104 as a user runs it: the panel left with a click beside it, a region
// drawn as a chain of lines and closed with the end button (or chosen with
// the selection), the hatch lines checked in the drawing dump.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::PlainAttributesTest;
using standard_test::seen;

constexpr double kHatchCommandBesideX = 620, kHatchCommandBesideY = 460;

std::string hatch_command_line(int x1, int y1, int x2, int y2, int group = 1)
{
    return standard_test::line_row(x1, y1, x2, y2, {.group = group});
}

std::string hatch_command_settings_of(const std::string& lines)
{
    std::string text = "[C104]\r\n";
    size_t at = 0;
    while (at < lines.size()) {
        size_t end = lines.find('\n', at);
        if (end == std::string::npos) end = lines.size();
        text += lines.substr(at, end - at) + "\r\n";
        at = end + 1;
    }
    return text;
}

class Hatch : public PlainAttributesTest {
protected:
    // The end button stands at the right end of the view's top row.
    void end_button() { s.click(630, 5); }
    // The chain of points, closed, then ended with the end button (twice:
    // once to leave the chain, once to end the region).
    void draw_region(const std::vector<std::pair<double, double>>& points)
    {
        for (const auto& p : points) s.click(p.first, p.second);
        s.click(points.front().first, points.front().second);
        end_button();
        end_button();
    }
    void hatch_rectangle(const std::string& settings, int x1 = 100, int y1 = 100, int x2 = 400, int y2 = 300)
    {
        write_settings("drawcmds", hatch_command_settings_of(settings));
        s.click(kHatchCommandBesideX, kHatchCommandBesideY);
        draw_region({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
        s.right_click().right_click();
        run("C104", "drawcmds.DLL");
        EXPECT_EQ(list_problem(), "");
    }
};

TEST_F(Hatch, APlainHatchOfARectangleDrawnAsItsBoundary)
{
    hatch_rectangle("type-0=1\nangle_deg[0]-0=0\ndist_real[0]-0=50\nnew_seg_sw-0=0");
    EXPECT_EQ(s.dump(), hatch_command_line(100, 100, 400, 100) + hatch_command_line(100, 150, 400, 150) + hatch_command_line(100, 200, 400, 200) +
                            hatch_command_line(100, 250, 400, 250) + hatch_command_line(100, 300, 400, 300));
}

struct HatchCommandSegment {
    int x1, y1, x2, y2, group;
};

// The lines of the drawing dump.
std::vector<HatchCommandSegment> hatch_command_segments_of(const std::string& dump)
{
    std::vector<HatchCommandSegment> out;
    size_t at = 0;
    while ((at = dump.find("line ", at)) != std::string::npos) {
        HatchCommandSegment g{};
        const size_t group = dump.find("group=", at);
        const size_t open = dump.find('(', at);
        std::sscanf(dump.c_str() + group, "group=%d", &g.group);
        std::sscanf(dump.c_str() + open, "(%d,%d)-(%d,%d)", &g.x1, &g.y1, &g.x2, &g.y2);
        out.push_back(g);
        at = dump.find('\n', at);
    }
    return out;
}

TEST_F(Hatch, AtFortyFiveDegreesTheLinesLieOnePitchApartAndEndOnTheBoundary)
{
    // 0.1 mm at 0.001 mm per unit: 100 units between the lines.
    z->plot_scale = 0.001;
    hatch_rectangle("type-0=1\nangle_deg[0]-0=45\ndist_real[0]-0=0.1\nnew_seg_sw-0=0", 100, 100, 500, 400);
    const std::vector<HatchCommandSegment> lines = hatch_command_segments_of(s.dump());
    // Offsets 100 to 400 from the corner cross the 400 x 300 rectangle.
    ASSERT_EQ(lines.size(), 4u) << s.dump();
    std::vector<double> offsets;
    for (const HatchCommandSegment& g : lines) {
        SCOPED_TRACE(std::to_string(g.x1) + "," + std::to_string(g.y1) + " " + std::to_string(g.x2) + "," +
                     std::to_string(g.y2));
        // Counter-clockwise on the screen: up to the right, stored y down.
        EXPECT_NEAR(g.x2 - g.x1, -(g.y2 - g.y1), 1.0);
        EXPECT_GT(g.x2, g.x1);
        // Both ends on the rectangle, none outside it.
        for (auto [x, y] : {std::pair{g.x1, g.y1}, std::pair{g.x2, g.y2}}) {
            const bool on_side = std::abs(x - 100) <= 1 || std::abs(x - 500) <= 1;
            const bool on_top_or_bottom = std::abs(y - 100) <= 1 || std::abs(y - 400) <= 1;
            EXPECT_TRUE(on_side || on_top_or_bottom);
            EXPECT_TRUE(x >= 99 && x <= 501 && y >= 99 && y <= 401);
        }
        // Distance of the line from the base point (100, 400 is the
        // lower-left corner; the base is the extents' minimum corner).
        offsets.push_back(((g.x1 - 100) + (g.y1 - 100)) / std::sqrt(2.0));
    }
    for (size_t i = 1; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i] - offsets[i - 1], 100, 1.5);
    for (double o : offsets) EXPECT_NEAR(std::remainder(o, 100), 0, 1.5);
}

TEST_F(Hatch, DrawnAndSkippedRunsAndThePrintSize)
{
    struct Case {
        const char* name;
        std::string settings;
        double print_scale;
        std::vector<int> ys;
    };
    const Case cases[] = {
        {"every line", "type-0=1\ndist_real[0]-0=50\nakeru_honsuu[0]-0=0", 100, {100, 150, 200, 250, 300, 350, 400}},
        {"two drawn, one skipped", "type-0=1\ndist_real[0]-0=50\nkaku_honsuu[0]-0=2\nakeru_honsuu[0]-0=1", 100,
         {100, 150, 250, 300, 400}},
        // 2 mm of paper at 1/50: 100 units; the print-size family "+n".
        {"print size", "m_quick_mem_type=1\ntype+0=1\ndist_real[0]+0=2\ndist_real[0]-0=50", 50, {100, 200, 300, 400}},
        // A spacing of 0 in the file is no spacing: the default 1 mm.
        {"spacing of zero", "type-0=1\ndist_real[0]-0=0", 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z->print_scale = c.print_scale;
        hatch_rectangle(c.settings + "\nnew_seg_sw-0=0\nnew_seg_sw+0=0", 100, 100, 300, 400);
        const std::vector<HatchCommandSegment> lines = hatch_command_segments_of(s.dump());
        if (c.ys.empty()) {
            EXPECT_EQ(lines.size(), 301u);
        } else {
            std::vector<int> ys;
            for (const HatchCommandSegment& g : lines) {
                EXPECT_EQ(g.y1, g.y2);
                EXPECT_EQ(g.x1, 100);
                EXPECT_EQ(g.x2, 300);
                ys.push_back(g.y1);
            }
            EXPECT_EQ(ys, c.ys);
        }
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(Hatch, StackBondIsAGridAndRunningBondOffsetsTheJointsByHalfABrick)
{
    // Courses 15 high, bricks 46 wide over 460 x 300.
    hatch_rectangle("type-0=2\nkaku_sw[0]-0=1\nkaku_sw[1]-0=1\ndist_real[0]-0=15\ndist_real[1]-0=46\nnew_seg_sw-0=0",
                    100, 100, 560, 400);
    int horizontal = 0, vertical = 0;
    for (const HatchCommandSegment& g : hatch_command_segments_of(s.dump())) {
        if (g.y1 == g.y2) {
            EXPECT_EQ((g.y1 - 100) % 15, 0);
            EXPECT_EQ(g.x1, 100);
            EXPECT_EQ(g.x2, 560);
            ++horizontal;
        } else {
            EXPECT_EQ(g.x1, g.x2);
            EXPECT_EQ((g.x1 - 100) % 46, 0);
            EXPECT_EQ(std::abs(g.y2 - g.y1), 300);
            ++vertical;
        }
    }
    EXPECT_EQ(horizontal, 21);
    EXPECT_EQ(vertical, 11);
    z->slot_array[0][0] = 0xFFFF;

    hatch_rectangle("type-0=3\nkaku_sw[0]-0=1\nkaku_sw[1]-0=1\numa_sw[1]-0=1\ndist_real[0]-0=15\ndist_real[1]-0=46\n"
                    "new_seg_sw-0=0",
                    100, 100, 560, 400);
    horizontal = 0;
    std::vector<std::vector<int>> joints(20);  // the joints of each course
    for (const HatchCommandSegment& g : hatch_command_segments_of(s.dump())) {
        if (g.y1 == g.y2) {
            EXPECT_EQ(g.x2 - g.x1, 460);
            ++horizontal;
            continue;
        }
        ASSERT_EQ(g.x1, g.x2);
        const int top = std::min(g.y1, g.y2);
        EXPECT_EQ(std::abs(g.y2 - g.y1), 15);
        EXPECT_EQ((top - 100) % 15, 0);
        joints[static_cast<size_t>((top - 100) / 15)].push_back(g.x1);
    }
    EXPECT_EQ(horizontal, 21);
    for (size_t course = 0; course < joints.size(); ++course) {
        SCOPED_TRACE(course);
        ASSERT_GE(joints[course].size(), 9u);
        for (size_t i = 1; i < joints[course].size(); ++i) EXPECT_EQ(joints[course][i] - joints[course][i - 1], 46);
        if (course > 0) {
            EXPECT_EQ(std::abs(joints[course][0] - joints[course - 1][0]) % 46, 23);
        }
    }
}

TEST_F(Hatch, AVertexWhereTheBoundaryTurnsBackCountsTwiceAndOneItPassesOnce)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> region;
        std::string middle;  // the pieces of the hatch line y = 200
    };
    const Case cases[] = {
        // The notch (200, 200) turns back: both halves are inside.
        {"turns back", {{100, 100}, {300, 100}, {300, 300}, {200, 200}, {100, 300}},
         hatch_command_line(100, 200, 200, 200) + hatch_command_line(200, 200, 300, 200)},
        // The notch (250, 200) is passed: the line leaves the region there.
        {"passes on", {{100, 100}, {300, 100}, {250, 200}, {300, 300}, {100, 300}}, hatch_command_line(100, 200, 250, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_settings("drawcmds", hatch_command_settings_of("type-0=1\ndist_real[0]-0=100\nnew_seg_sw-0=0"));
        s.click(kHatchCommandBesideX, kHatchCommandBesideY);
        draw_region(c.region);
        s.right_click().right_click();
        run("C104", "drawcmds.DLL");
        std::string middle;
        for (const HatchCommandSegment& g : hatch_command_segments_of(s.dump()))
            if (g.y1 == 200 && g.y2 == 200) middle += hatch_command_line(g.x1, g.y1, g.x2, g.y2);
        EXPECT_EQ(middle, c.middle);
        EXPECT_EQ(list_problem(), "");
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(Hatch, ASelectedCircleIsFilledInANewGroupAndTheSelectionLeavesNoMarker)
{
    host_xproc()->host_add_arc(nullptr, nullptr, 0, 250, 250, 100, 0, 360, 0, 1, 1, 1);
    write_settings("drawcmds", hatch_command_settings_of("type-0=1\ndist_real[0]-0=50\nnew_seg_sw-0=1"));
    x->TAGMD = 1;  // an area: two corners
    s.click(kHatchCommandBesideX, kHatchCommandBesideY).click(120, 120).click(380, 380).right_click().right_click().right_click();
    run("C104", "drawcmds.DLL");
    const double half = std::sqrt(100.0 * 100 - 50 * 50);
    const int left = static_cast<int>(std::lround(250 - half)), right = static_cast<int>(std::lround(250 + half));
    // The tangents at y 150 and 350 touch the circle and draw nothing.
    // The circle stays (the selection moved it behind its block marker,
    // whose slot the first hatch line takes).
    EXPECT_EQ(s.dump(), hatch_command_line(left, 200, right, 200, 2) +
                            "arc layer=0 group=1 color=1 style=1 link=0 centre=(250,250) r=100 angles=0..360\n" +
                            hatch_command_line(150, 250, 350, 250, 2) + hatch_command_line(left, 300, right, 300, 2));
    EXPECT_EQ(z->active_group, 1);
    for (int i = 0; i <= z->mat; ++i) ASSERT_NE(z->slot_array[0][i] & 0xFFFF, 0xFFFE) << i;
    EXPECT_EQ(list_problem(), "");
}

TEST_F(Hatch, TheBasePointAndAGroupPerRegion)
{
    host_xproc()->host_add_line(nullptr, nullptr, 0, 600, 10, 620, 10, 0, 1, 1, 1);
    write_settings("drawcmds", hatch_command_settings_of("type-0=1\ndist_real[0]-0=50\nnew_seg_sw-0=1\nbase_sw-0=1"));
    s.click(kHatchCommandBesideX, kHatchCommandBesideY);
    // The first region with its grid through (100, 120), the second
    // through (100, 300).
    draw_region({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
    s.click(100, 120);
    draw_region({{350, 100}, {450, 100}, {450, 200}, {350, 200}});
    s.click(100, 300);
    s.right_click().right_click();
    run("C104", "drawcmds.DLL");
    EXPECT_EQ(s.dump(), hatch_command_line(600, 10, 620, 10, 1) + hatch_command_line(100, 120, 300, 120, 2) + hatch_command_line(100, 170, 300, 170, 2) +
                            hatch_command_line(100, 220, 300, 220, 2) + hatch_command_line(100, 270, 300, 270, 2) + hatch_command_line(350, 100, 450, 100, 3) +
                            hatch_command_line(350, 150, 450, 150, 3) + hatch_command_line(350, 200, 450, 200, 3));
    EXPECT_EQ(z->active_group, 1);
    EXPECT_EQ(list_problem(), "");
}

// Every label of the panel shows whole within its cells and the panel.
TEST_F(Hatch, ThePanelLabelsFitTheirCells)
{
    seen().panel_polls.clear();
    s.right_click();
    run("C104", "drawcmds.DLL");
    ASSERT_FALSE(seen().panel_polls.empty());
    EXPECT_EQ(standard_test::labels_cut(seen().panel_polls[0].controls, 30), "");
}

// The prompts of every pick of a command run.
class HatchPrompts : public Hatch {
protected:
    void SetUp() override
    {
        Hatch::SetUp();
        recorded().clear();
        pick() = host_xproc()->host_pick_primitive;
        host_xproc()->host_pick_primitive = [] {
            recorded().push_back(platform::cp932_to_utf8(xval_text(host_xval()->prompt_text)));
            pick()();
        };
    }
    void TearDown() override
    {
        host_xproc()->host_pick_primitive = pick();
        Hatch::TearDown();
    }
    static std::vector<std::string>& recorded()
    {
        static std::vector<std::string> prompts;
        return prompts;
    }
    static void (*&pick())()
    {
        static void (*saved)() = nullptr;
        return saved;
    }
    static bool shown(const std::string& text)
    {
        for (const std::string& p : recorded())
            if (p.find(text) != std::string::npos) return true;
        return false;
    }
};

// The prompt while the region is drawn counts the line the next click
// ends from 1 (never "領域 0 本目").
TEST_F(HatchPrompts, TheLinesOfTheRegionAreCountedFromOne)
{
    write_settings("drawcmds", hatch_command_settings_of("type-0=1\ndist_real[0]-0=50\nnew_seg_sw-0=1"));
    s.click(kHatchCommandBesideX, kHatchCommandBesideY);
    s.click(100, 100).click(400, 100).click(400, 300);
    s.right_click().right_click().right_click().right_click();
    run("C104", "drawcmds.DLL");
    EXPECT_TRUE(shown("領域開始点"));
    EXPECT_TRUE(shown("領域 1 本目"));
    EXPECT_TRUE(shown("領域 2 本目"));
    EXPECT_TRUE(shown("領域 3 本目"));
    EXPECT_FALSE(shown("領域 0 本目"));
}

// A chain begun with a click on a circle says what the end button does
// with it, and the end button hatches it.
TEST_F(HatchPrompts, APickedCircleIsToldAsSuch)
{
    host_xproc()->host_add_arc(nullptr, nullptr, 0, 250, 250, 100, 0, 360, 0, 1, 1, 1);
    write_settings("drawcmds", hatch_command_settings_of("type-0=1\ndist_real[0]-0=50\nnew_seg_sw-0=1"));
    s.click(kHatchCommandBesideX, kHatchCommandBesideY).click(350, 250);
    end_button();
    s.right_click().right_click();
    run("C104", "drawcmds.DLL");
    EXPECT_TRUE(shown("円を選びました（終了：この円／クリック：領域の線）"));
    EXPECT_FALSE(shown("領域 0 本目"));
    EXPECT_NE(s.dump().find("line "), std::string::npos) << s.dump();  // the circle is hatched
}

}  // namespace
