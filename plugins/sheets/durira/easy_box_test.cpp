// EASYBOX: the figures' lines from their points, and the command as a user
// runs it: the panel with the figure and the four snap modes, then the
// points, the right button back a point, to the panel and to the end.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/xproc_fill.h"
#include "main/host/table/offscreen_record.h"
#include "main/host/view/offscreen_bitmap.h"
#include "platform/gfx/device_context.h"
#include "plugins/sheets/durira/box_figures.h"
#include "plugins/sheets/durira/durira_test_support.h"

namespace {

using durira::BoxLine;
using durira::BoxPoints;
using durira::Vec;
using durira_test::DumpLine;
using durira_test::DuriraTest;
using plugin_test::seen;

constexpr double kBoxPi = 3.141592653589793;
// Runs that place points begin with a click here: it takes the command from the panel to its first
// point and is not itself used as a point.
constexpr double kBoxBesideX = 620, kBoxBesideY = 460;

// Adding 0.0 after the rounding turns -0 into 0, which %g would otherwise print as "-0" and fail
// the comparison. A line's text ends in a space, so the expected strings do too. A negative n
// gives an empty string.
std::string box_text(const BoxLine* lines, int n)
{
    std::string t;
    for (int i = 0; i < n; ++i) {
        char row[96];
        std::snprintf(row, sizeof row, "(%g,%g)-(%g,%g) ", std::round(lines[i].a.x * 1e6) / 1e6 + 0.0,
                      std::round(lines[i].a.y * 1e6) / 1e6 + 0.0, std::round(lines[i].b.x * 1e6) / 1e6 + 0.0,
                      std::round(lines[i].b.y * 1e6) / 1e6 + 0.0);
        t += row;
    }
    return t;
}

TEST(EasyBoxFigures, EachFigureFromItsPoints)
{
    // stage is the number of the point now being placed, and m is the point under the cursor for
    // it. t is the third point of figure 5, whose cases read it at stages 3 and 4.
    struct Case {
        const char* what;
        int figure, stage;
        Vec m, t;
        const char* lines;
    };
    const Vec p1{0, 0}, p2{100, 0}, p3{100, 50};
    // A box takes only the height from m: (250,-20) gives a top at y -20 between x 0 and 100. The
    // three-point trapezoid mirrors m over the bisector x = 50, so (80,30) puts the left corner at
    // 20. At the fourth point the left side runs from P1 towards (20,60) and is cut at the height
    // of t, 30, which gives x = 10.
    const Case cases[] = {
        {"one line", 0, 2, {30, 40}, {}, "(0,0)-(30,40) "},
        {"two lines", 1, 3, {70, 80}, {}, "(0,0)-(100,0) (100,0)-(70,80) "},
        {"three lines", 2, 4, {0, 50}, {}, "(0,0)-(100,0) (100,0)-(100,50) (100,50)-(0,50) "},
        {"box, third point below the base", 3, 3, {50, 30}, {}, "(0,0)-(100,0) (0,0)-(0,30) (100,0)-(100,30) (0,30)-(100,30) "},
        {"box, third point above the base", 3, 3, {250, -20}, {},
         "(0,0)-(100,0) (0,0)-(0,-20) (100,0)-(100,-20) (0,-20)-(100,-20) "},
        {"three-point trapezoid", 4, 3, {80, 30}, {}, "(0,0)-(100,0) (0,0)-(20,30) (100,0)-(80,30) (20,30)-(80,30) "},
        // A third point on P1's side of the base's bisector: the top
        // corners meet.
        {"three-point trapezoid, top of length 0", 4, 3, {30, 30}, {},
         "(0,0)-(100,0) (0,0)-(30,30) (100,0)-(30,30) (30,30)-(30,30) "},
        {"four-point trapezoid at the third point", 5, 3, {}, {90, -40},
         "(0,0)-(100,0) (0,0)-(10,-40) (100,0)-(90,-40) (10,-40)-(90,-40) "},
        {"four-point trapezoid at the fourth point", 5, 4, {20, 60}, {80, 30},
         "(0,0)-(100,0) (0,0)-(10,30) (100,0)-(80,30) (10,30)-(80,30) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxPoints p;
        p.figure = c.figure;
        p.stage = c.stage;
        p.p1 = p1;
        p.p2 = p2;
        p.p3 = p3;
        p.m = c.m;
        p.t = c.t;
        // Four lines are the most a figure in these cases has, so the array needs no more room.
        BoxLine out[4];
        const int n = durira::box_lines(p, kBoxPi, out);
        EXPECT_EQ(box_text(out, n), c.lines);
    }
    // A fourth point along the base: the left side never meets the top.
    BoxPoints p;
    // From P1 (0,0) towards (50,0) the left side runs parallel to the top at y 30. No corner can
    // be computed, and box_lines reports that with -1 in place of a count.
    p.figure = 5;
    p.stage = 4;
    p.p1 = p1;
    p.p2 = p2;
    p.t = {80, 30};
    p.m = {50, 0};
    BoxLine out[4];
    EXPECT_EQ(durira::box_lines(p, kBoxPi, out), -1);
}

class EasyBox : public DuriraTest {
protected:
    void SetUp() override
    {
        DuriraTest::SetUp();
        z->plot_scale = 10;
    }
    // The clicks have to be queued in s before this call, because run plays them while the command
    // is active. The settings are written first so that the command finds them when it starts.
    void run_box(const std::string& settings)
    {
        write_settings("durira", settings);
        run("EASYBOX", "durira.DLL");
    }
};

// snaps_section is appended as it stands, so it must open with its own section header; without one
// its keys would fall into [EASYBOX].
std::string box_settings(int figure, const char* snaps_section = "")
{
    return "[EASYBOX]\r\nm_ope_mode=" + std::to_string(figure) + "\r\n" + snaps_section;
}

TEST_F(EasyBox, ABoxGrowsTowardsItsThirdPointAndFollowsTheCursor)
{
    s.click(kBoxBesideX, kBoxBesideY).click(100, 200).click(300, 200);
    // The moves cross the base at y 200, from 150 to 260, so the figure has to turn over while it
    // follows the cursor. The click's x of 200 does not matter: only its distance of 60 from the
    // base reaches the result.
    s.move(250, 150).move(200, 260).click(200, 260);
    s.right_click().right_click().right_click();
    run_box(box_settings(3));
    const auto lines = durira_test::dump_lines(s.dump());
    ASSERT_EQ(lines.size(), 4u);
    std::vector<std::string> got;
    for (const DumpLine& l : lines)
        got.push_back(std::to_string(int(l.x1)) + "," + std::to_string(int(l.y1)) + "-" + std::to_string(int(l.x2)) +
                      "," + std::to_string(int(l.y2)));
    EXPECT_EQ(got, (std::vector<std::string>{"100,200-300,200", "100,200-100,260", "300,200-300,260",
                                             "100,260-300,260"}));
    EXPECT_EQ(seen().unbalanced, 0);
    EXPECT_GT(seen().hook_draws, 0);
    EXPECT_EQ(seen().warnings, 0);
    EXPECT_EQ(setting("durira", "EASYBOX", "m_ope_mode", -1), 3);
    const std::vector<std::string> prompts = [&] {
        std::vector<std::string> p;
        // The host receives its prompts as code page 932 bytes, while the literals below are
        // UTF-8.
        for (const std::string& t : seen().point_prompts) p.push_back(platform::cp932_to_utf8(t));
        return p;
    }();
    ASSERT_GE(prompts.size(), 4u);
    EXPECT_EQ(prompts[0], "ボックス 第１ポイント");
    EXPECT_EQ(prompts[1], "ボックス 第２ポイント");
    EXPECT_EQ(prompts[2], "ボックス 第３ポイント");
}

TEST_F(EasyBox, PointsTooCloseAreRefusedAndAskedAgain)
{
    // A second point on the first, a third on the base line: refused.
    s.click(kBoxBesideX, kBoxBesideY).click(100, 200).click(100, 200).click(300, 200);
    s.click(200, 200).click(200, 260).right_click().right_click().right_click();
    run_box(box_settings(3));
    // The second (100,200) and the point (200,200) on the base cost one warning apiece. The four
    // lines show that a refused point leaves the step where it was, so (300,200) and (200,260)
    // still complete the box.
    EXPECT_EQ(seen().warnings, 2);
    EXPECT_EQ(durira_test::dump_lines(s.dump()).size(), 4u);
}

TEST_F(EasyBox, OneAndTwoLinesShareTheRoundsGroupOtherFiguresGetNewOnes)
{
    // Two single lines in one round.
    s.click(kBoxBesideX, kBoxBesideY).click(100, 100).click(200, 100).click(100, 150).click(200, 150);
    s.right_click().right_click();
    run_box(box_settings(0));
    auto lines = durira_test::dump_lines(s.dump());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].group, lines[1].group);
    // Two boxes in one round.
    z->slot_array[0][0] = 0xFFFF;
    s.click(kBoxBesideX, kBoxBesideY).click(100, 100).click(200, 100).click(150, 150);
    s.click(100, 300).click(200, 300).click(150, 350).right_click().right_click();
    run_box(box_settings(3));
    lines = durira_test::dump_lines(s.dump());
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].group, lines[3].group);
    EXPECT_NE(lines[0].group, lines[4].group);
    EXPECT_EQ(lines[4].group, lines[7].group);
}

TEST_F(EasyBox, TheRightButtonStepsBackOnePoint)
{
    // Three lines: the fourth point taken back to the third, the third
    // back to the second.
    s.click(kBoxBesideX, kBoxBesideY).click(100, 100).click(200, 100).click(200, 200).right_click();
    // (250,200) replaces the third point. The two right clicks then go from the fourth point to
    // the third and on to the second, so (300,100), (300,200) and (100,200) are the second, third
    // and fourth points, and only (100,100) survives from the start.
    s.click(250, 200).right_click().right_click().click(300, 100).click(300, 200).click(100, 200);
    s.right_click().right_click();
    run_box(box_settings(2));
    const auto lines = durira_test::dump_lines(s.dump());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].x2, 300);
    EXPECT_EQ(lines[1].y2, 200);
    EXPECT_EQ(lines[2].x2, 100);
}

TEST_F(EasyBox, SwitchingTheFigureKeepsEachFiguresSnapModes)
{
    // Figure 0's first mode is out of range (kept as 0); figure 3 has its
    // own four.
    const std::string snaps =
        "[EASYBOX-0]\r\nfst_snap_mode=13\r\nsnd_snap_mode=2\r\n"
        "[EASYBOX-3]\r\nfst_snap_mode=5\r\nsnd_snap_mode=6\r\ntrd_snap_mode=7\r\nfth_snap_mode=8\r\n";
    // The click on this cell switches from figure 0 to figure 3 while the panel is open; the right
    // click then ends the command without a point placed.
    const plugin_test::PanelPoint box = plugin_test::panel_cell(8, 22, 1);
    s.click(box.x, box.y).right_click();
    run_box(box_settings(0, snaps.c_str()));
    EXPECT_EQ(setting("durira", "EASYBOX", "m_ope_mode", -1), 3);
    // Figure 0 is no longer the current one at the end, yet its corrected mode must have reached
    // its own section.
    EXPECT_EQ(setting("durira", "EASYBOX-0", "fst_snap_mode", -1), 0);
    EXPECT_EQ(setting("durira", "EASYBOX-0", "snd_snap_mode", -1), 2);
    EXPECT_EQ(setting("durira", "EASYBOX-3", "fst_snap_mode", -1), 5);
    // Figure 3's modes were loaded at the switch: the end wrote them back
    // as they were, not figure 0's.
    EXPECT_EQ(setting("durira", "EASYBOX-3", "trd_snap_mode", -1), 7);
    EXPECT_EQ(setting("durira", "EASYBOX-3", "fth_snap_mode", -1), 8);
}

// The pictures in the snap-mode cells as every refresh of a panel row found
// them (16 x 16 pixels from column 11), by row.
std::map<int, std::vector<platform::ColorRef>> g_box_icons;
// The row refresh that the watch replaced. The watch passes on to it, so the panel goes on working
// as before.
int (*g_box_refresh_kept)(int) = nullptr;
int box_watch_refresh(int row)
{
    Xval* x = host_xval();
    if (x->panel_bar != nullptr) {
        HostDC picture =
            x->panel_bar->image_dc != nullptr ? x->panel_bar->image_dc : offscreen_bitmap_dc(x->panel_bar->image);
        auto* dc = static_cast<platform::DeviceContext*>(picture);
        std::vector<platform::ColorRef>& icon = g_box_icons[row];
        // A later refresh of the same row replaces the earlier picture, so the map holds what the
        // last one found.
        icon.clear();
        const int left = 11 * plugin_test::panel_cell_width(), top = row * plugin_test::panel_row_height();
        for (int py = 0; py < 16; ++py)
            for (int px = 0; px < 16; ++px) icon.push_back(dc->get_pixel(left + px, top + py) & 0xFFFFFF);
    }
    return g_box_refresh_kept != nullptr ? g_box_refresh_kept(row) : 0;
}
void box_watch_slot(Xproc* t)
{
    // A table that already holds the watch must be left alone: keeping the watch as its own
    // predecessor would make it call itself without end.
    if (t == nullptr || t->panel_refresh_row == &box_watch_refresh) return;
    g_box_refresh_kept = t->panel_refresh_row;
    t->panel_refresh_row = &box_watch_refresh;
}

class EasyBoxIcons : public EasyBox {
protected:
    EasyBoxIcons()
    {
        host_add_table_filler(&box_watch_slot);
        // The filler serves tables filled from now on; the one that exists already has to be
        // hooked directly.
        box_watch_slot(host_xproc());
    }
    ~EasyBoxIcons() override { host_remove_table_filler(&box_watch_slot); }
    void SetUp() override
    {
        EasyBox::SetUp();
        g_box_icons.clear();
        // Rows as high as a snap picture: the copy is pixel for pixel.
        x->txm_hdist[2] = 16;
    }
};

TEST_F(EasyBoxIcons, EachPointsSnapModeShowsItsPictureFromTheSnapStrip)
{
    // A snap strip of 13 pages of 20 pixels whose pictures differ pixel by
    // pixel, in place of the shipped one.
    FloatBar* strip = x->snap_bar;
    ASSERT_NE(strip, nullptr);
    // The strip belongs to the host, so its image, context and page width are kept here to be put
    // back at the end.
    OffscreenBitmap* kept_image = strip->image;
    HostDC kept_dc = strip->image_dc;
    const int kept_width = strip->page_width;
    OffscreenBitmap* pages = offscreen_create(nullptr, 13 * 20, 20, 0xFFFFFF, OFFSCREEN_SAME_SIZE);
    ASSERT_NE(pages, nullptr);
    // The factor is odd, so different sums stay different colours after the cut to 24 bits. Page 5
    // at (2,2) gives 95 + 14 + 6 = 115, colour 0x745B3F. The largest sum, 418, would exceed 24
    // bits without the mask.
    for (int m = 0; m < 13; ++m)
        for (int py = 0; py < 20; ++py)
            for (int px = 0; px < 20; ++px)
                pages->dc->set_pixel(20 * m + px, py, static_cast<platform::ColorRef>((m * 19 + px * 7 + py * 3) * 0x010305 & 0xFFFFFF));
    strip->image = pages;
    strip->image_dc = pages->dc;
    strip->page_width = 20;
    const std::string snaps = "[EASYBOX-3]\r\nfst_snap_mode=5\r\nsnd_snap_mode=0\r\ntrd_snap_mode=12\r\n";
    s.right_click(600, 460);
    run_box(box_settings(3, snaps.c_str()));
    const int modes[3] = {5, 0, 12};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // A row that was never refreshed has an empty entry, so the size is checked before the
        // pixels.
        ASSERT_EQ(g_box_icons[3 + k].size(), 256u);
        std::vector<platform::ColorRef> expected;
        // The picture is the page without a border of 2 pixels, 20 - 4 = 16 a side. Mode 5 starts
        // at x 100, so its picture covers x 102 to 117 and y 2 to 17.
        for (int py = 0; py < 16; ++py)
            for (int px = 0; px < 16; ++px)
                expected.push_back(pages->dc->get_pixel(20 * modes[k] + 2 + px, 2 + py) & 0xFFFFFF);
        EXPECT_EQ(g_box_icons[3 + k], expected);
    }
    // The host's own strip goes back before the pages are freed, so the bar does not point at a
    // released image.
    strip->image = kept_image;
    strip->image_dc = kept_dc;
    strip->page_width = kept_width;
    offscreen_free(pages);
}

}  // namespace
