// The view and colour commands of laytools in a host: EMBOSS by the view's
// pixels, CHCOLP by the drawing and its settings, the colour table alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"
#include "main/host/input/scripted_session.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/host/view/view_points.h"
#include "main/host/view/view_services.h"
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
    // Rows follow one another from y = 0, so pixel (3, 2) of a view 100 wide is element 203;
    // nothing checks the bounds, so callers must stay inside the view.
    platform::ColorRef at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// Entry k holds the view after k clicks, because the command waits once before its first pick and
// once more after each one. SetUp empties it for every test.
std::vector<EmbossMoment> g_emboss_moments;
// The host's own loop, held while the observer stands in its place; TearDown puts it back.
int (*g_emboss_pick_loop)() = nullptr;

// Copies the seven words of each entry up to and including the end mark, so that both a reordered
// list and a changed word make two copies differ.
std::vector<int32_t> emboss_list_words(const ZumenRecord* z)
{
    std::vector<int32_t> out;
    for (int i = 0; i <= z->mat; ++i) {
        for (int w = 0; w < 7; ++w) out.push_back(z->slot_array[w][i]);
        if ((z->slot_array[0][i] & 0xFFFF) == 0xFFFF) break;
    }
    return out;
}

// Called by the command in place of the host's pick loop: it copies the view first and only then
// lets the real loop take the next scripted click, so a moment shows the result of the earlier
// clicks.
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

// Hooks the observer into the host's table for the length of one test. The hook goes in after the
// base SetUp and comes out before the base TearDown, so it lives inside the base's set-up state.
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
        // This first click accepts the panel and starts the embossed phase. Of the two right
        // clicks at the end, one leaves that phase and the other leaves the panel, which
        // emboss_view opens again.
        s.click(kOutX, kOutY);
        for (const auto& c : clicks) s.click(c.first, c.second);
        s.right_click(kOutX, kOutY).right_click(kOutX, kOutY);
        run_laytools("EMBOSS");
    }
};

// The command's default colours as plain numbers: base 12632256, light 16777215, shadow 0 and
// select 65535. Red sits in the lowest byte, so 0x00FFFF is red with green.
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
    // Which way the shadow falls on the screen depends on the view's axes, so the four diagonals
    // are tried. The second term reads the line's own row Y, where black would mean the shadow had
    // not left the line.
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
    // Clicks one and two hit the same line of group 5, the third hits group 6; with the wait
    // before them that makes four moments.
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

TEST_F(Emboss, AGroupOfALineAndATextLightsUpTogether)
{
    line(100, 300, 500, 300, 5);
    xtov_set_text(z, nullptr, 0, 0, "ABC", 0, 300, 100, 40, 80, 0, 0, 0, 0, 0, 5, 1, 1);
    emboss({{300, 300}, {300, 300}});
    ASSERT_EQ(g_emboss_moments.size(), 3u);
    int yellow_before = 0, yellow_after = 0;
    // The strokes' exact places are not known here, so yellow is counted over a box around the
    // text. The first count must be 0, since the first click lights just the line.
    for (int y = sy(100) - 90; y <= sy(100) + 90; ++y)
        for (int x = sx(300); x <= sx(460); ++x) {
            // The box may reach past the view's top or bottom, where at() would read outside the
            // pixels.
            if (y < 0 || y >= s.view().height()) continue;
            yellow_before += g_emboss_moments[1].at(x, y) == kYellow;
            yellow_after += g_emboss_moments[2].at(x, y) == kYellow;
        }
    EXPECT_EQ(yellow_before, 0);
    EXPECT_GT(yellow_after, 50);
}

TEST_F(Emboss, ZoomedInTheShadowIsOneWholeUnitOff)
{
    // Ten pixels a unit: two pixels are a fifth of a unit, so one unit.
    host_set_view_window(z, 0, 0, (s.view().width() - 1) / 10.0, (s.view().height() - 1) / 10.0, 0);
    line(10, 30, 50, 30, 5);
    emboss({});
    ASSERT_EQ(g_emboss_moments.size(), 1u);
    const EmbossMoment& m = g_emboss_moments[0];
    const int X = sx(30), Y = sy(30);
    ASSERT_EQ(m.at(X, Y), kWhite);
    // emboss_repaint adds 0.999999999 to the 0.2 units and truncates 1.199999999 to 1, which here
    // is ten pixels on the screen.
    const int shadow_y = sy(31), shadow_x = sx(31);
    EXPECT_EQ(std::abs(shadow_y - Y), 10);
    EXPECT_EQ(m.at(shadow_x, shadow_y), kBlack);
}

TEST_F(Emboss, ARepaintAfterTheCommandDrawsNothingOfItsOwn)
{
    line(100, 300, 500, 300, 5);
    emboss({});
    // Redrawn once more by hand: were EMBOSS still the view's client, silver and white would show
    // up again.
    host_xproc()->host_redraw_view();
    EXPECT_EQ(host_test::scripted_view->get_pixel(50, 50), z->back_color & 0xFFFFFF);
    EXPECT_NE(host_test::scripted_view->get_pixel(sx(300), sy(300)), kWhite);
}

// ---- CHCOLP ----

TEST(ColourTable, APermutationKeepsEachColoursFirstRowAndFillsTheGapsInOrder)
{
    // Rows 1 and 2 both want 2, rows 3 and 4 both want 3. Rows 1 and 3 keep theirs; the unused
    // colours 1 and 4 go to rows 2 and 4 in that order.
    int t[laytools::kColourCount] = {0, 2, 2, 3, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    laytools::colour_make_permutation(t);
    const int want[laytools::kColourCount] = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < laytools::kColourCount; ++i) EXPECT_EQ(t[i], want[i]) << i;
    int all[laytools::kColourCount];
    // With one colour everywhere row 1 keeps 4 and the others share out the rest. Entry 0 is
    // filled too but is no row, so the check starts at all + 1.
    for (int& v : all) v = 4;
    laytools::colour_make_permutation(all);
    std::vector<int> seen_colours(all + 1, all + laytools::kColourCount);
    std::sort(seen_colours.begin(), seen_colours.end());
    for (int i = 0; i < 15; ++i) EXPECT_EQ(seen_colours[i], i + 1);
    EXPECT_EQ(all[1], 4);
}

TEST(ColourTable, StoredTargetsOutsideTheTableReadAsTheColourItself)
{
    EXPECT_EQ(laytools::colour_target_from_setting(4, 99), 4);
    EXPECT_EQ(laytools::colour_target_from_setting(4, -3), 4);
    EXPECT_EQ(laytools::colour_target_from_setting(4, 0), 4);
    EXPECT_EQ(laytools::colour_target_from_setting(4, 15), 15);
    EXPECT_EQ(laytools::colour_base_from_setting(16), 4);
    EXPECT_EQ(laytools::colour_base_from_setting(9), 9);
}

TEST(ColourTable, ReversedTheFirstRowTargetingTheColourGivesItsColour)
{
    // Rows 3 and 7 both target 7, so the reverse lookup has a choice, and no row targets 3.
    int t[laytools::kColourCount] = {0, 1, 2, 7, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(laytools::colour_remapped(t, 3, false), 7);
    EXPECT_EQ(laytools::colour_remapped(t, 7, true), 3);
    EXPECT_EQ(laytools::colour_remapped(t, 3, true), -1);
    EXPECT_EQ(laytools::colour_remapped(t, 200, false), -1);
}

class ColourRemap : public LaytoolsTest {
protected:
    int line(double y, int colour) { return xtov_set_line(z, nullptr, 0, 0, 100, y, 500, y, 0, 1, colour, 1); }
    // The colours of the live primitives in list order.
    std::vector<int> colours() const
    {
        std::vector<int> out;
        // Type -1 ends the list; other entries of type 0 or below are passed over. The colour is
        // the second byte of the third word: 0x0701 gives 7.
        for (int i = 0; i <= z->mat && zumen_type16(z, i) != -1; ++i)
            if (zumen_type16(z, i) > 0) out.push_back((z->slot_array[2][i] >> 8) & 0xFF);
        return out;
    }
    static plugin_test::PanelPoint cell(double column, double row) { return panel_cell(19, column, row); }
    // The panel's clicks, then an area selection of everything and the
    // right button twice.
    void recolour(const std::vector<plugin_test::PanelPoint>& clicks)
    {
        x->TAGMD = 1;
        for (const auto& c : clicks) s.click(c.x, c.y);
        s.click(kOutX, kOutY).click(-1000, -1000).click(3000, 3000);
        s.right_click(kOutX, kOutY).right_click(kOutX, kOutY);
        run_laytools("CHCOLP");
    }
    std::vector<int> targets()
    {
        std::vector<int> out;
        for (int i = 1; i <= 15; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "color[%d]", i);
            out.push_back(static_cast<int>(setting("laytools", "CHCOLP", key, -1)));
        }
        return out;
    }
};

TEST_F(ColourRemap, EverySelectedPrimitiveTakesItsRowsTarget)
{
    write_settings("laytools", "[CHCOLP]\r\ncolor[3]=7\r\ncolor[5]=1\r\n");
    line(100, 3), line(200, 5), line(300, 2);
    recolour({});
    // Row 2 has no stored target and stands for itself, so colour 2 stays. The changes together
    // make one undo step.
    EXPECT_EQ(colours(), (std::vector<int>{7, 1, 2}));
    EXPECT_EQ(seen().undo_generations, 1);
}

TEST_F(ColourRemap, ReversedAColourTakesTheRowThatTargetsIt)
{
    write_settings("laytools", "[CHCOLP]\r\ncolor[3]=7\r\n");
    line(100, 7), line(200, 3);
    recolour({cell(7, 18)});
    // Rows 3 and 7 both target 7 and row 3 comes first, so the 7 becomes 3. No row targets 3, so
    // that line stays as it is.
    EXPECT_EQ(colours(), (std::vector<int>{3, 3}));
}

TEST_F(ColourRemap, ShuffleMakesTheTargetsAPermutation)
{
    write_settings("laytools", "[CHCOLP]\r\ncolor[1]=2\r\ncolor[2]=2\r\ncolor[3]=3\r\ncolor[4]=3\r\n");
    const plugin_test::PanelPoint box = cell(13, 18);
    s.click(box.x, box.y).click(kOutX, kOutY);  // the box, its question answered
    s.right_click(kOutX, kOutY);
    run_laytools("CHCOLP");
    const std::vector<int> t = targets();
    EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 6), (std::vector<int>{2, 1, 3, 4, 5, 6}));
    ASSERT_FALSE(seen().messages.empty());
}

TEST_F(ColourRemap, CancelLeavesTheSettingsFileAsItWas)
{
    const std::string text = "[CHCOLP]\r\ncolor[1]=9\r\nbase_color=3\r\n";
    write_settings("laytools", text);
    line(100, 1);
    const plugin_test::PanelPoint cancel = cell(20, 18);
    s.click(cancel.x, cancel.y);
    run_laytools("CHCOLP");
    // Compared as whole text, so a key that was merely added or rewritten would fail as well.
    EXPECT_EQ(settings("laytools"), text);
    EXPECT_EQ(colours(), std::vector<int>{1});
}

TEST_F(ColourRemap, ArrowsOfUnchangedRowsAreGreyedAndAClickResetsARow)
{
    write_settings("laytools", "[CHCOLP]\r\ncolor[1]=5\r\ncolor[4]=99\r\n");
    const plugin_test::PanelPoint arrow = cell(11.5, 2);
    s.click(arrow.x, arrow.y);
    s.right_click(kOutX, kOutY);
    run_laytools("CHCOLP");
    ASSERT_FALSE(seen().panel_polls.empty());
    // The leading digit is the control's state: 1 for the changed row 1, 2 for row 2, which still
    // targets itself. After the click row 1 shows 2 too.
    const std::string& first = seen().panel_polls.front().controls;
    EXPECT_NE(first.find("1 r2 11-12 t11 k101"), std::string::npos) << first;
    EXPECT_NE(first.find("2 r3 11-12 t11 k102"), std::string::npos) << first;
    EXPECT_NE(seen().panel_polls.back().controls.find("2 r2 11-12 t11 k101"), std::string::npos);
    const std::vector<int> t = targets();
    EXPECT_EQ(t[0], 1);
    // A stored colour 99 read as the colour itself.
    EXPECT_EQ(t[3], 4);
}

}  // namespace
