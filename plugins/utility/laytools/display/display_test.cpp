// The view and colour commands of laytools in a host: EMBOSS by the view's
// pixels, CHCOLP by the drawing and its settings, the colour table alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"
#include "main/host/input/scripted_session.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/host/view/view_points.h"
#include "plugins/utility/laytools/display/colour_table.h"
#include "plugins/utility/laytools/laytools_test_support.h"

namespace {

using laytools_test::LaytoolsTest;
using plugin_test::panel_cell;
using plugin_test::seen;

// ---- EMBOSS ----

// What the view and the list held at every pick wait of the embossed view.
struct EmbossMoment {
    std::vector<platform::ColorRef> pixels;
    int width = 0;
    std::vector<int32_t> words;
    platform::ColorRef at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
std::vector<EmbossMoment> g_emboss_moments;
int (*g_emboss_pick_loop)() = nullptr;

std::vector<int32_t> emboss_list_words(const ZumenRecord* z)
{
    std::vector<int32_t> out;
    for (int i = 0; i <= z->mat; ++i) {
        for (int w = 0; w < 7; ++w) out.push_back(z->slot_array[w][i]);
        if ((z->slot_array[0][i] & 0xFFFF) == 0xFFFF) break;
    }
    return out;
}

int emboss_observed_pick_loop()
{
    EmbossMoment m;
    const platform::ImageDC* view = host_test::scripted_view;
    m.width = view->width();
    for (int y = 0; y < view->height(); ++y)
        for (int x = 0; x < view->width(); ++x) m.pixels.push_back(view->get_pixel(x, y));
    m.words = emboss_list_words(host_current_drawing());
    g_emboss_moments.push_back(std::move(m));
    return g_emboss_pick_loop();
}

class Emboss : public LaytoolsTest {
protected:
    void SetUp() override
    {
        LaytoolsTest::SetUp();
        g_emboss_moments.clear();
        Xproc* t = host_xproc();
        g_emboss_pick_loop = t->host_pick_input_loop;
        t->host_pick_input_loop = emboss_observed_pick_loop;
    }
    void TearDown() override
    {
        host_xproc()->host_pick_input_loop = g_emboss_pick_loop;
        LaytoolsTest::TearDown();
    }
    static int sx(double wx) { return static_cast<int>(host_world_to_screen_x(wx)); }
    static int sy(double wy) { return static_cast<int>(host_world_to_screen_y(wy)); }
    int line(double x1, double y1, double x2, double y2, int group)
    {
        return xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, 0, group, 1, 1);
    }
    // The embossed view with the clicks, then the right button twice.
    void emboss(const std::vector<std::pair<double, double>>& clicks)
    {
        s.click(kOutX, kOutY);
        for (const auto& c : clicks) s.click(c.first, c.second);
        s.right_click(kOutX, kOutY).right_click(kOutX, kOutY);
        run_laytools("EMBOSS");
    }
};

constexpr platform::ColorRef kSilver = 0xC0C0C0, kWhite = 0xFFFFFF, kBlack = 0, kYellow = 0x00FFFF;

TEST_F(Emboss, TheViewTurnsSilverWithWhiteLinesOnABlackShadow)
{
    line(100, 300, 500, 300, 5);
    const uint32_t back = z->back_color;
    const int32_t width = z->disp_pen_width;
    int32_t bold[16];
    std::copy(std::begin(z->pen_bold), std::end(z->pen_bold), bold);
    const double winc = x->setbl[11];
    emboss({});
    ASSERT_EQ(g_emboss_moments.size(), 1u);
    const EmbossMoment& m = g_emboss_moments[0];
    const int X = sx(300), Y = sy(300);
    EXPECT_EQ(m.at(50, 50), kSilver);
    EXPECT_EQ(m.at(X, Y), kWhite);
    // Two pixels wide.
    int white = 0, black = 0;
    for (int y = Y - 6; y <= Y + 6; ++y) {
        white += m.at(X, y) == kWhite;
        black += m.at(X, y) == kBlack;
    }
    EXPECT_EQ(white, 2);
    EXPECT_GE(black, 1);
    // The shadow lies two pixels off the line.
    bool shadow_two_off = false;
    for (int dy : {-2, 2})
        for (int dx : {-2, 2}) shadow_two_off |= m.at(X + dx, Y + dy) == kBlack && m.at(X + dx, Y + dy - (dy > 0 ? 2 : -2)) != kBlack;
    EXPECT_TRUE(shadow_two_off);
    // After the right button the earlier display is back.
    EXPECT_EQ(z->back_color, back);
    EXPECT_EQ(z->disp_pen_width, width);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(z->pen_bold[i], bold[i]) << i;
    EXPECT_EQ(x->setbl[11], winc);
    EXPECT_EQ(x->drawing_locked, 0);
    EXPECT_EQ(host_test::scripted_view->get_pixel(50, 50), back & 0xFFFFFF);
}

TEST_F(Emboss, ASecondClickHighlightsTheGroupWithoutMovingTheList)
{
    line(100, 300, 500, 300, 5);
    line(100, 100, 500, 100, 6);
    line(100, 200, 500, 200, 5);
    const std::vector<int32_t> before = emboss_list_words(z);
    emboss({{300, 300}, {300, 300}, {300, 100}});
    ASSERT_EQ(g_emboss_moments.size(), 4u);
    const int X = sx(300);
    auto colour_of = [&](const EmbossMoment& m, double wy) { return m.at(X, sy(wy)); };
    // One primitive highlighted.
    EXPECT_EQ(colour_of(g_emboss_moments[1], 300), kYellow);
    EXPECT_EQ(colour_of(g_emboss_moments[1], 200), kWhite);
    // Its group.
    EXPECT_EQ(colour_of(g_emboss_moments[2], 300), kYellow);
    EXPECT_EQ(colour_of(g_emboss_moments[2], 200), kYellow);
    EXPECT_EQ(colour_of(g_emboss_moments[2], 100), kWhite);
    // Elsewhere: the group white again, the new one highlighted.
    EXPECT_EQ(colour_of(g_emboss_moments[3], 300), kWhite);
    EXPECT_EQ(colour_of(g_emboss_moments[3], 200), kWhite);
    EXPECT_EQ(colour_of(g_emboss_moments[3], 100), kYellow);
    for (const EmbossMoment& m : g_emboss_moments) EXPECT_EQ(m.words, before);
    EXPECT_EQ(emboss_list_words(z), before);
}

TEST_F(Emboss, ARepaintAfterTheCommandDrawsNothingOfItsOwn)
{
    line(100, 300, 500, 300, 5);
    emboss({});
    host_xproc()->host_redraw_view();
    EXPECT_EQ(host_test::scripted_view->get_pixel(50, 50), z->back_color & 0xFFFFFF);
    EXPECT_NE(host_test::scripted_view->get_pixel(sx(300), sy(300)), kWhite);
}

}  // namespace
