// CUTA: the lines of a figure cut back or extended to a reference line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "plugins/utility/chamfill/chamfill_test_support.h"

namespace {

using chamfill_test::ChamfillTest;
using plugin_test::seen;
using plugin_test::sorted;

class PartialCut : public ChamfillTest {
protected:
    void SetUp() override
    {
        ChamfillTest::SetUp();
        z->plot_scale = 1;
        x->TAGCH = 0;  // no confirmation of selections
        x->TAGMD = 1;  // by area
    }
    void cut_settings(const std::string& lines)
    {
        std::string text = "[CUTA]\r\n";
        for (char c : lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        write_settings("chamfill", text);
    }
    // A line crossing x = 200, one stopping short of it, one parallel to it
    // and an arc, all in colour 2.
    void add_figure()
    {
        add_line(150, 100, 250, 100, 2);
        add_line(150, 150, 180, 150, 2);
        add_line(300, 20, 300, 180, 2);
        host_xproc()->host_add_arc(nullptr, nullptr, 0, 260, 60, 20, 0, 90, 0, 1, 2, 1);
    }
    // The panel left, the figure selected by area, the reference x = 200
    // from two points, the side x > 200 pointed at; then the right button
    // back to the figure, to the panel and to the end.
    void cut_by_points()
    {
        s.click(kOutX, kOutY).click(100, 0).click(350, 250);
        s.click(200, 0).click(200, 200).click(250, 60);
        s.right_click().right_click().right_click();
    }
    void run_cut() { run("CUTA", "chamfill.DLL"); }
    const std::string kArc = "arc layer=0 group=1 color=2 style=1 link=0 centre=(260,60) r=20 angles=0..90";
};

TEST_F(PartialCut, CrossingLinesLoseTheSidePointedAtAndShortOnesAreExtended)
{
    add_figure();
    cut_settings("kijun_line_sw=0\n");
    cut_by_points();
    run_cut();
    EXPECT_EQ(lines(), sorted({kArc, row(150, 100, 200, 100, 2), row(150, 150, 200, 150, 2), row(300, 20, 300, 180, 2)}));
    EXPECT_EQ(seen().warnings, 0);
    EXPECT_EQ(list_problem(), "");
}

TEST_F(PartialCut, KeptPiecesAndOnlyCrossingLines)
{
    struct Case {
        const char* settings;
        std::vector<std::string> expected;
    } cases[] = {
        {"cutline_nokosu=1\ncutline_change=0\n",
         {kArc, row(150, 100, 200, 100, 2), row(200, 100, 250, 100, 2), row(150, 150, 200, 150, 2),
          row(200, 150, 180, 150, 2), row(300, 20, 300, 180, 2)}},
        {"cutline_nokosu=1\ncutline_change=1\n",
         {kArc, row(150, 100, 200, 100, 2), row(200, 100, 250, 100, 5), row(150, 150, 200, 150, 2),
          row(200, 150, 180, 150, 5), row(300, 20, 300, 180, 2)}},
        {"cross_sw=1\n", {kArc, row(150, 100, 200, 100, 2), row(150, 150, 180, 150, 2), row(300, 20, 300, 180, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        z->slot_array[0][0] = 0xFFFF;
        z->active_color = 5;
        add_figure();
        cut_settings(c.settings);
        cut_by_points();
        run_cut();
        z->active_color = 1;
        EXPECT_EQ(lines(), sorted(c.expected));
        EXPECT_EQ(list_problem(), "");
    }
}

TEST_F(PartialCut, AReferenceLinePickedAndTheFigureKeepsItsColoursWhenEndedThere)
{
    add_figure();
    add_line(200, 0, 200, 200, 4);  // the reference, outside the selection box below
    cut_settings("kijun_line_sw=1\n");
    s.click(kOutX, kOutY).click(120, 80).click(260, 170);  // the two short lines only
    s.click(650, 650);                                    // no line: warning
    s.click(200, 120).click(250, 100);
    s.right_click().right_click().right_click();
    run_cut();
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(lines(), sorted({kArc, row(150, 100, 200, 100, 2), row(150, 150, 200, 150, 2), row(300, 20, 300, 180, 2),
                               row(200, 0, 200, 200, 4)}));
}

TEST_F(PartialCut, ThePanelShowsItsFourSwitches)
{
    s.right_click(kOutX, kOutY);
    run_cut();
    ASSERT_FALSE(seen().panel_polls.empty());
    const std::string& controls = seen().panel_polls[0].controls;
    for (const char* label : {"基準線を線で指定", "交差するものだけをカット", "カット線を残す", "属性変更"})
        EXPECT_NE(controls.find(platform::utf8_to_cp932(label)), std::string::npos) << label;
}

TEST_F(PartialCut, EndedAtTheReferencePromptTheFigureIsAsItWas)
{
    add_figure();
    const std::string before = s.dump();
    cut_settings("kijun_line_sw=0\n");
    s.click(kOutX, kOutY).click(100, 0).click(350, 250);
    s.right_click().right_click().right_click();
    run_cut();
    EXPECT_EQ(lines(), plugin_test::sorted_lines(before));
}

}  // namespace
