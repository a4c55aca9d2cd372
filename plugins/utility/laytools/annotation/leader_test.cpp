// HIKIDASI in a host: leaders drawn by scripted clicks and compared by
// the drawing's dump, their texts, groups and rubber band.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"
#include "main/drawlib/text/text_display.h"
#include "plugins/utility/laytools/laytools_test_support.h"

namespace {

using laytools_test::LaytoolsTest;
using plugin_test::line_row;
using plugin_test::seen;

class Leader : public LaytoolsTest {
protected:
    // The leaders from S to each E, with the pointer moved on the way so
    // the rubber band draws; then the right button at the start point and
    // at the panel.
    void leaders(const std::string& settings, const std::vector<std::pair<double, double>>& ends,
                 double sx = 100, double sy = 100)
    {
        write_settings("laytools", "[HIKIDASI]\r\n" + settings);
        s.click(kOutX, kOutY);
        for (const auto& e : ends) {
            s.click(sx, sy).move((sx + e.first) / 2, (sy + e.second) / 2).move(e.first, e.second);
            s.click(e.first, e.second);
        }
        s.right_click(sx, sy).right_click(kOutX, kOutY);
        run_laytools("HIKIDASI");
    }
    // The live primitives of a kind in list order.
    std::vector<int> of_kind(int kind) const
    {
        std::vector<int> out;
        for (int i = 0; i <= z->mat && zumen_type16(z, i) != -1; ++i)
            if (zumen_type16(z, i) > 0 && zumen_kind(z, i) == kind) out.push_back(i);
        return out;
    }
};

TEST_F(Leader, TheFirstSegmentEndsOnTheHorizontalThroughTheEndPoint)
{
    clear_drawing();
    leaders("", {{300, 200}});
    // The host's free group search starts behind the number it is given.
    plugin_test::LineAttrs a;
    a.group = 2;
    EXPECT_EQ(s.dump(), line_row(100, 100, 273, 200, a)) << s.dump();
    EXPECT_GT(seen().hook_draws, 0);
    EXPECT_EQ(seen().unbalanced, 0);
    EXPECT_EQ(seen().largest_preview, 1);
}

TEST_F(Leader, TheRubberBandAnswersTheCommandNameInLowerCase)
{
    clear_drawing();
    seen().lower_case_command_name = true;
    leaders("", {{300, 200}});
    EXPECT_GT(seen().hook_draws, 0);
    EXPECT_GT(seen().visible_draws, 0);
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(Leader, EveryLeaderGetsANewGroupThatStaysActive)
{
    xtov_set_line(z, nullptr, 0, 0, 0, 500, 10, 500, 0, 1, 1, 1);
    leaders("line_cut_style=1\r\n", {{300, 200}, {-100, 300}});
    const std::vector<int> lines = of_kind(2);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(z->slot_array[1][lines[1]], 2);
    EXPECT_EQ(z->slot_array[1][lines[2]], 3);
    EXPECT_EQ(z->active_group, 3);
    // On the vertical through E: (300, 100 + 200 tan 30).
    EXPECT_EQ(z->slot_array[5][lines[1]], 300);
    EXPECT_EQ(z->slot_array[6][lines[1]], 215);
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(Leader, ASlopeTheCutCannotMeetWarnsAndWritesNothing)
{
    clear_drawing();
    for (const char* settings : {"angle=0\r\n", "angle=90\r\nline_cut_style=1\r\n"}) {
        const int warnings = seen().warnings;
        leaders(settings, {{300, 200}});
        EXPECT_EQ(seen().warnings - warnings, 1) << settings;
        EXPECT_EQ(s.dump(), "") << settings;
    }
}

TEST_F(Leader, RingsAtTheStartShrinkByTheirGap)
{
    clear_drawing();
    leaders("pic_type=4\r\nhankei_kosuu=3\r\nhankei_depth=10\r\nhankei_dist=3\r\n", {{300, 200}});
    const std::vector<int> circles = of_kind(3);
    ASSERT_EQ(circles.size(), 3u) << s.dump();
    std::vector<int> radii;
    for (int i : circles) radii.push_back(z->slot_array[5][i]);
    EXPECT_EQ(radii, (std::vector<int>{10, 7, 4}));
    const std::vector<int> lines = of_kind(2);
    ASSERT_EQ(lines.size(), 1u);
    // The leader starts on the outer ring.
    const double dx = z->slot_array[3][lines[0]] - 100, dy = z->slot_array[4][lines[0]] - 100;
    EXPECT_NEAR(std::hypot(dx, dy), 10, 1);
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(Leader, ASecondSegmentAsLongAsTheTextCarriesIt)
{
    clear_drawing();
    boxes.queue("ABCD");
    leaders("add_line_sw=1\r\nadd_line_dist_sw=1\r\nline_dist_mode=0\r\nadd_text_sw=1\r\n", {{400, 200}});
    const std::vector<int> lines = of_kind(2), texts = of_kind(5);
    ASSERT_EQ(lines.size(), 2u) << s.dump();
    ASSERT_EQ(texts.size(), 1u) << s.dump();
    // The second segment first, from the knee along the horizontal.
    const int k = lines[0];
    const int length = z->slot_array[5][k] - z->slot_array[3][k];
    double px[4], py[4];
    xtov_get_text_4point(z, texts[0], &px[0], &py[0], &px[1], &py[1], &px[2], &py[2], &px[3], &py[3]);
    EXPECT_GT(length, 0);
    EXPECT_NEAR(length, px[3] - px[0], 1);
    // The text in the leader's group, at the far end of the second segment.
    EXPECT_EQ(z->slot_array[1][texts[0]], z->slot_array[1][k]);
    EXPECT_EQ(z->slot_array[3][texts[0]], z->slot_array[5][k]);
    EXPECT_EQ(z->slot_array[4][texts[0]], 200);
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(Leader, ARightClickAtTheTextGivesTheLeaderWithoutText)
{
    clear_drawing();
    boxes.queue("", 2);
    leaders("add_text_sw=1\r\n", {{300, 200}});
    EXPECT_EQ(of_kind(5).size() + of_kind(6).size(), 0u);
    EXPECT_EQ(of_kind(2).size(), 1u);
}

TEST_F(Leader, ArrowsAtTheStartPointAwayFromIt)
{
    clear_drawing();
    leaders("pic_type=1\r\nallow_depth=20\r\nallow_angle=45\r\n", {{300, 100}}, 100, 0);
    // angle 30 to (300, 100) from (100, 0): the knee, then two barbs from S.
    const std::vector<int> lines = of_kind(2);
    ASSERT_EQ(lines.size(), 3u) << s.dump();
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(z->slot_array[3][lines[k]], 100);
        EXPECT_EQ(z->slot_array[4][lines[k]], 0);
        const double dx = z->slot_array[5][lines[k]] - 100, dy = z->slot_array[6][lines[k]];
        EXPECT_NEAR(std::hypot(dx, dy), 20 * std::sqrt(2.0), 1.5);
    }
    EXPECT_DOUBLE_EQ(setting("laytools", "HIKIDASI", "pic_type", -1), 1);
}

}  // namespace
