// FIGDIV: copies of a figure placed evenly from a start to an end point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/key_state.h"
#include "platform/text/cp932.h"
#include "plugins/utility/chamfill/chamfill_test_support.h"

namespace {

using chamfill_test::ChamfillTest;
using plugin_test::seen;
using plugin_test::sorted;

class EvenPlacing : public ChamfillTest {
protected:
    void SetUp() override
    {
        ChamfillTest::SetUp();
        z->plot_scale = 1;
        x->TAGCH = 0;  // no confirmation of selections
        x->TAGMD = 1;  // by area
    }
    // The settings given, then no drag, no turn and the figure's groups
    // for the keys not given (the first of two equal keys counts).
    void even_settings(const std::string& lines)
    {
        std::string text = "[FIGDIV]\r\n";
        for (char c : lines + "m_drag_sw=0\nm_naname_sw=0\nm_group_mode=0\n")
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        write_settings("chamfill", text);
    }
    // The figure: a line 20 long to the right of its base point (100, 400).
    void add_figure() { add_line(100, 400, 120, 400, 2); }
    // The panel left, the figure selected by area, its base point, then the
    // start and the end point.
    void place(double xs, double ys, double xe, double ye, bool shift = false)
    {
        s.click(kOutX, kOutY).click(90, 390).click(130, 410).click(100, 400);
        s.move(xs + 30, ys + 30).click(xs, ys).move((xs + xe) / 2, (ys + ye) / 2).click(xe, ye, shift);
    }
    // The right button from the start point back to the base point, the
    // figure, the panel and the end.
    void finish_placing() { s.right_click().right_click().right_click().right_click(); }
    void run_even() { run("FIGDIV", "chamfill.DLL"); }
    static std::string copy_at(int x0, int y0, int group = 1)
    {
        std::string r = plugin_test::line_row(x0, y0, x0 + 20, y0, {.group = group, .colour = 2});
        r.pop_back();
        return r;
    }
};

TEST_F(EvenPlacing, CountsIntervalsAndTheEnds)
{
    struct Case {
        const char* settings;
        const char* typed;
        double scale;
        int xe;
        std::vector<int> at;  // x of the copies on y = 100
    } cases[] = {
        {"m_saisyo_sw=1\nm_saigo_sw=1\n", "2", 1, 500, {200, 500}},
        {"m_saisyo_sw=0\nm_saigo_sw=0\n", "2", 1, 500, {}},
        {"m_saisyo_sw=1\nm_saigo_sw=1\n", "4", 1, 500, {200, 300, 400, 500}},
        {"m_saisyo_sw=0\nm_saigo_sw=1\n", "4", 1, 500, {300, 400, 500}},
        {"m_divide_sw=1\n", "0", 1, 500, {200, 500}},
        // 500 units at 0.002: trunc(1 / 0.3 + 0.999) + 1 = 5 positions.
        {"m_divide_sw=1\n", "0.3", 0.002, 700, {200, 325, 450, 575, 700}},
        // An interval far beyond the length: the start point alone.
        {"m_divide_sw=1\n", "1000000", 1, 500, {200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + c.typed);
        z->slot_array[0][0] = 0xFFFF;
        z->plot_scale = c.scale;
        add_figure();
        even_settings(c.settings);
        boxes.queue(c.typed);
        place(200, 100, c.xe, 100);
        finish_placing();
        const int generations = seen().undo_generations;
        run_even();
        std::vector<std::string> expected = {copy_at(100, 400)};
        for (int xc : c.at) expected.push_back(copy_at(xc, 100));
        EXPECT_EQ(lines(), sorted(expected));
        EXPECT_EQ(seen().warnings, 0);
        EXPECT_EQ(list_problem(), "");
        EXPECT_GT(seen().undo_generations, generations);  // marked changed, copies or not
    }
}

TEST_F(EvenPlacing, AHugeCountIsRefusedAndNothingIsWritten)
{
    add_figure();
    even_settings("");
    boxes.queue("2147483647");
    boxes.queue("", 2);  // given up: back to the end point
    place(200, 100, 500, 100);
    s.right_click();     // the end point: back to the start point
    finish_placing();
    run_even();
    EXPECT_EQ(lines(), sorted({copy_at(100, 400)}));
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(boxes.remaining(), 0u);
}

TEST_F(EvenPlacing, GroupRules)
{
    struct Case {
        const char* settings;
        std::vector<int> groups;
    } cases[] = {
        // A free number each, searched upward from above the one given.
        {"m_group_mode=2\nm_group_num=5\n", {6, 7, 8}},
        {"m_group_mode=1\nm_group_num=5\n", {5, 5, 5}},
        {"m_group_mode=0\n", {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        z->slot_array[0][0] = 0xFFFF;
        add_figure();
        even_settings(c.settings);
        boxes.queue("3");
        place(200, 100, 400, 100);
        finish_placing();
        run_even();
        EXPECT_EQ(lines(), sorted({copy_at(100, 400), copy_at(200, 100, c.groups[0]), copy_at(300, 100, c.groups[1]),
                                   copy_at(400, 100, c.groups[2])}));
    }
}

TEST_F(EvenPlacing, NewGroupsGiveEveryCopyItsOwn)
{
    add_figure();
    even_settings("m_group_mode=3\n");
    boxes.queue("3");
    place(200, 100, 400, 100);
    finish_placing();
    run_even();
    std::vector<int> groups;
    for (int i = 0; i < z->mat && (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i)
        if (static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF) > 0 && z->slot_array[4][i] == 100)
            groups.push_back(z->slot_array[1][i]);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_NE(groups[0], groups[1]);
    EXPECT_NE(groups[1], groups[2]);
    EXPECT_NE(groups[0], groups[2]);
}

TEST_F(EvenPlacing, CopiesTurnToTheLineFromABaseAngleAlongTheFigure)
{
    add_line(100, 400, 100, 420, 2);  // the figure runs down from its base point
    even_settings("m_naname_sw=1\nm_base_angle_mode=2\nm_drag_sw=1\n");
    boxes.queue("2");
    s.click(kOutX, kOutY).click(90, 390).click(110, 430);
    s.click(100, 400).click(100, 420);  // the base angle along the figure
    s.click(100, 400);                  // the base point
    s.click(200, 100).move(300, 120).click(400, 100);
    // Start point, base point, the second and the first base-angle point,
    // the figure, the panel.
    s.right_click().right_click().right_click().right_click().right_click().right_click();
    run_even();
    EXPECT_EQ(lines(), sorted({row(100, 400, 100, 420, 2), row(200, 100, 220, 100, 2), row(400, 100, 420, 100, 2)}));
    EXPECT_EQ(seen().unbalanced, 0);
    // The right button stepped back through the start, the base point and
    // the second base-angle point to the first.
    const std::vector<std::string>& asked = seen().point_prompts;
    ASSERT_GE(asked.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(asked.end() - 4, asked.end()),
              (std::vector<std::string>{platform::utf8_to_cp932("配置始点"), platform::utf8_to_cp932("基準点"),
                                        platform::utf8_to_cp932("基準角度ﾎﾟｲﾝﾄ２"),
                                        platform::utf8_to_cp932("基準角度ﾎﾟｲﾝﾄ１")}));
    EXPECT_EQ(list_problem(), "");
}

TEST_F(EvenPlacing, ShiftHoldsTheEndOnTheNearerAxisAndTheBandFollows)
{
    add_figure();
    even_settings("m_drag_sw=1\n");
    boxes.queue("2");
    place(200, 100, 400, 130, true);
    finish_placing();
    run_even();
    EXPECT_EQ(lines(), sorted({copy_at(100, 400), copy_at(200, 100), copy_at(400, 100)}));
    EXPECT_GT(seen().hook_draws, 0);
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(EvenPlacing, AnEndPointOnTheStartSoundsAndAnEmptySelectionReturnsToThePanel)
{
    add_figure();
    even_settings("");
    boxes.queue("2");
    s.click(kOutX, kOutY).click(600, 600).click(650, 650);  // nothing selected: the panel
    s.right_click();
    run_even();
    EXPECT_EQ(seen().warnings, 1);

    place(200, 100, 200, 100);
    s.click(300, 100);  // asked again
    finish_placing();
    run_even();
    EXPECT_EQ(seen().warnings, 2);
    EXPECT_EQ(lines(), sorted({copy_at(100, 400), copy_at(200, 100), copy_at(300, 100)}));
    EXPECT_EQ(setting("chamfill", "FIGDIV", "m_divide_num", -1), 2);
}

TEST_F(EvenPlacing, EscHeldStopsAfterTheCopyBeingMadeAndKeepsIt)
{
    add_figure();
    even_settings("");
    boxes.queue("4");
    place(200, 100, 500, 100);
    finish_placing();
    platform::test_keys_set_down(platform::VKEY_ESCAPE, true);
    run_even();
    platform::clear_key_state_source();
    EXPECT_EQ(lines(), sorted({copy_at(100, 400), copy_at(200, 100)}));
}

}  // namespace
