// UTL_ARCS (radius and text-size changes) and UTL_SMT1 (the drawing's
// precision) in a host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/utility_test_support.h"

namespace {

using plugin_test::seen;
using utility_test::UtilityTest;

class Changes : public UtilityTest {
protected:
    int circle(double cx, double cy, double r) { return xtov_set_arc(z, nullptr, 0, 0, cx, cy, r, 0, 360, 0, 1, 1, 1); }
    int line(double x1, double y1, double x2, double y2)
    {
        return xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, 0, 1, 1, 1);
    }
    // Counts of live primitives by kind byte.
    int count(int kind) const
    {
        int n = 0;
        for (int i = 0; i <= z->mat && zumen_type16(z, i) != -1; ++i)
            if (zumen_type16(z, i) > 0 && zumen_kind(z, i) == kind) ++n;
        return n;
    }
    uint32_t radius(int i) const { return static_cast<uint32_t>(z->slot_array[5][i]); }
    // The live primitives of a kind after a selection moved them: the radii
    // of circles, "width height spacing" of texts by their strings, the
    // x lengths of lines.
    std::vector<std::string> rows(int kind) const
    {
        std::vector<std::string> v;
        for (int i = 0; i <= z->mat && zumen_type16(z, i) != -1; ++i) {
            if (zumen_type16(z, i) <= 0 || zumen_kind(z, i) != kind) continue;
            if (kind == 3) v.push_back(std::to_string(radius(i)));
            if (kind == 2) v.push_back(std::to_string(z->slot_array[5][i] - z->slot_array[3][i]));
            if (kind == 5 || kind == 6)
                v.push_back(zumen_text_bytes(z, i) + " " + std::to_string(plugkit::text_width(z, i)) + " " +
                            std::to_string(plugkit::text_height(z, i)) + " " +
                            std::to_string(plugkit::text_spacing(z, i)));
        }
        std::sort(v.begin(), v.end());
        return v;
    }
    // UTL_ARCS with the settings, one area selection over everything.
    void arcs(const std::string& settings, bool select = true)
    {
        write_settings("textdraft", "[UTL_ARCS]\r\n" + settings);
        x->TAGMD = 1;
        s.click(kOutX, 50);
        if (select) s.click(-100, -100).click(2000, 900);
        s.right_click(kOutX, 50).right_click(kOutX, 50);
        run_textdraft("UTL_ARCS");
    }
};

TEST_F(Changes, ANewRadiusInMillimetresGoesToEverySelectedCircleAndArcOnly)
{
    z->plot_scale = 0.001;
    circle(100, 100, 50);
    circle(300, 100, 70);
    line(0, 0, 100, 0);
    add_text("A", 500, 500);
    arcs("sousa_mode=0\r\narc_r=10\r\n");
    EXPECT_EQ(rows(3), (std::vector<std::string>{"10000", "10000"})) << s.dump();
    EXPECT_EQ(rows(2), (std::vector<std::string>{"100"}));
    EXPECT_EQ(rows(5), (std::vector<std::string>{"A 10 20 0"}));
    EXPECT_EQ(seen().undo_generations, 1);
}

TEST_F(Changes, AFactorWithOnlyAnkChangesTheSingleByteTextsAndNothingElse)
{
    circle(100, 100, 50);
    add_text("AB", 100, 300, 10, 20, 3);
    add_text("\x8A\xBF", 100, 500, 10, 20, 3);  // 漢
    arcs("sousa_mode=1\r\nbai_r=2\r\ntag_en=0\r\ntag_kanji=0\r\n");
    EXPECT_EQ(rows(3), (std::vector<std::string>{"50"}));
    EXPECT_EQ(rows(5), (std::vector<std::string>{"AB 20 40 6"})) << s.dump();
    EXPECT_EQ(rows(6), (std::vector<std::string>{"\x8A\xBF 10 20 3"}));
}

TEST_F(Changes, AnOddFactorRoundsHalfAwayFromZero)
{
    add_text("AB", 100, 300, 3, 20);
    arcs("sousa_mode=1\r\nbai_r=1.5\r\n");
    EXPECT_EQ(rows(5), (std::vector<std::string>{"AB 5 30 0"})) << s.dump();
}

TEST_F(Changes, KeepingLeavesEveryChangedPrimitiveTwice)
{
    circle(100, 100, 50);
    add_text("AB", 100, 300);
    line(0, 0, 100, 0);
    arcs("sousa_mode=1\r\nbai_r=2\r\nnokosu_sw=1\r\n");
    EXPECT_EQ(count(3), 2) << s.dump();
    EXPECT_EQ(count(5), 2);
    EXPECT_EQ(count(2), 1);
}

TEST_F(Changes, TheWholeDrawingWidensHiddenTextsAndTheOneAtIndexZero)
{
    const int first = add_text("AB", 100, 300, 10);
    const int hidden = add_text("CD", 100, 400, 10, 20, 0, 0, 5);
    z->disp_layer[5] = 0;
    write_settings("textdraft", "[UTL_ARCS]\r\nsousa_mode=2\r\nzenbu_target=1\r\nbai_ank_w=2\r\n");
    s.click(kOutX, 50).click(kOutX, 60).right_click(kOutX, 50);
    run_textdraft("UTL_ARCS");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(plugkit::text_width(z, first), 20) << s.dump();
    EXPECT_EQ(plugkit::text_width(z, hidden), 20);
    EXPECT_EQ(plugkit::text_height(z, hidden), 20);
}

TEST_F(Changes, ARadiusRoundingBelowOneUnitWarnsAndSelectsNothing)
{
    z->plot_scale = 1;
    const int c = circle(100, 100, 50);
    arcs("sousa_mode=0\r\narc_r=0.4\r\n", false);
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(radius(c), 50u);
}

class Precision : public Changes {
protected:
    // UTL_SMT1 with the new precision typed into row 2 (empty: left as it
    // starts, 0.001).
    void change(const std::string& settings, const std::string& wanted)
    {
        write_settings("textdraft", "[UTL_SMT1]\r\n" + settings);
        if (!wanted.empty()) {
            const plugin_test::PanelPoint p = plugin_test::panel_cell(5, 22, 2);
            boxes.queue(wanted);
            s.click(p.x, p.y);
        }
        s.click(kOutX, 50);
        run_textdraft("UTL_SMT1");
    }
};

TEST_F(Precision, ATenTimesFinerPrecisionRescalesAboutTheCentre)
{
    z->plot_scale = 0.001;
    const int l = line(0, 0, 100000, 0);
    const int c = circle(20000, 0, 100);
    z->view_xmin[2] = 60000;
    z->view_ymax[2] = 10;
    change("", "0.0001");
    EXPECT_DOUBLE_EQ(z->plot_scale, 0.0001);
    EXPECT_EQ(z->slot_array[3][l], -500000) << s.dump();
    EXPECT_EQ(z->slot_array[5][l], 500000);
    EXPECT_EQ(plugkit::arc_words(z, c).cx, -300000);
    EXPECT_EQ(radius(c), 1000u);
    EXPECT_DOUBLE_EQ(z->view_xmin[2], 100000);
    EXPECT_DOUBLE_EQ(z->view_ymax[2], 100);
}

TEST_F(Precision, TheSamePrecisionOnlyRounds)
{
    z->plot_scale = 0.001;
    const int l = line(12345, 0, 40000, 700);
    const int c = circle(0, 0, 400);
    change("smt_dist=1\r\nsmt_dist_f=1\r\n", "");
    EXPECT_DOUBLE_EQ(z->plot_scale, 0.001);
    EXPECT_EQ(z->slot_array[3][l], 12000) << s.dump();
    EXPECT_EQ(z->slot_array[6][l], 1000);
    EXPECT_EQ(radius(c), 1000u);
}

TEST_F(Precision, AStepNotAboveThePrecisionDoesNothing)
{
    z->plot_scale = 0.001;
    const int l = line(12345, 0, 40000, 700);
    change("smt_dist=0.001\r\nsmt_dist_f=1\r\n", "");
    EXPECT_EQ(z->slot_array[3][l], 12345);
}

TEST_F(Precision, HiddenAndLockedLayersChangeAndKeepTheirState)
{
    z->plot_scale = 0.001;
    const int l = xtov_set_line(z, nullptr, 0, 0, 12345, 0, 40000, 0, 3, 1, 1, 1);
    z->disp_layer[3] = 0;
    z->lock_layer[3] = 1;
    change("smt_dist=1\r\nsmt_dist_f=1\r\n", "");
    EXPECT_EQ(z->slot_array[3][l], 12000);
    EXPECT_EQ(z->disp_layer[3], 0);
    EXPECT_EQ(z->lock_layer[3], 1);
}

TEST_F(Precision, AnExtentLeavingTheStoredRangeWarnsAndChangesNothing)
{
    z->plot_scale = 1;
    const int l = line(-1000000000, 0, 1000000000, 0);
    write_settings("textdraft", "[UTL_SMT1]\r\n");
    const plugin_test::PanelPoint p = plugin_test::panel_cell(5, 22, 2);
    boxes.queue("0.1");
    s.click(p.x, p.y).click(kOutX, 50).right_click(kOutX, 50);
    run_textdraft("UTL_SMT1");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_DOUBLE_EQ(z->plot_scale, 1);
    EXPECT_EQ(z->slot_array[5][l], 1000000000);
}

}  // namespace
