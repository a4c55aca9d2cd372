// RCCMS and RCHARI as a user runs them: the panel left with a click beside
// it, sections placed with clicks (Shift keeps the next one in line with
// the last), the right button back to the panel and again to end; the
// memories in the settings file and the preview box in the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "platform/gfx/device_context.h"
#include "plugins/detail/detail_test_support.h"
#include "plugins/detail/outline_test_support.h"

namespace {

using detail_test::DetailTest;
using plugin_test::seen;
using outline_test::Edge;

constexpr double kRcBesideX = 600, kRcBesideY = 450;

class RcCommand : public DetailTest {
protected:
    void settings_text(const std::string& lines)
    {
        std::string text;
        for (char c : lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        write_settings("PIERSEC", text + "\r\n");
    }
    void place(const char* command, std::initializer_list<std::pair<double, double>> points, bool shift_last = false)
    {
        s.click(kRcBesideX, kRcBesideY);
        size_t i = 0;
        for (const auto& p : points) s.click(p.first, p.second, shift_last && ++i == points.size());
        s.right_click().right_click();
        run(command, "PIERSEC.DLL");
    }
    std::vector<Edge> edges() { return outline_test::dump_edges(s.dump()); }
};

std::vector<Edge> rc_arcs_of(const std::vector<Edge>& all, double radius)
{
    std::vector<Edge> out;
    for (const Edge& e : all)
        if (e.arc && e.r == radius) out.push_back(e);
    return out;
}

TEST_F(RcCommand, ColumnDefaultsDrawTwelveBarsAroundTheClick)
{
    // A thousandth of a millimetre a unit: bar positions to the micrometre.
    z->plot_scale = 0.001;
    place("RCCMS", {{300, 250}});
    const auto all = edges();
    // Outline 4, hoop 4, 12 bars of a circle and a slash each.
    ASSERT_EQ(all.size(), 4u + 4 + 24);
    const auto bars = rc_arcs_of(all, 10000);
    ASSERT_EQ(bars.size(), 12u);
    EXPECT_EQ(bars[0].x1, 300 - 200000);
    EXPECT_EQ(bars[0].y1, 250 - 200000);
    EXPECT_NEAR(bars[6].x1 - bars[4].x1, 133333, 1);
    for (const Edge& e : all) {
        EXPECT_EQ(e.layer, 0);  // the active layer
        EXPECT_EQ(e.colour, 1);
        EXPECT_EQ(e.group, all[0].group);
    }
    // The hoop's four lines stop half a bar short of each corner.
    EXPECT_EQ(all[4].x1, 300 - 210000 + 10000);
    EXPECT_EQ(all[4].x2, 300 + 210000 - 10000);
    EXPECT_EQ(all[4].y1, 250 + 210000);
    EXPECT_EQ(seen().unbalanced, 0);
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(RcCommand, BarCountsAndMarksFromTheSettings)
{
    struct Case {
        const char* lines;
        size_t big, small, lines_count;
    };
    const Case cases[] = {
        {"rf_x_num-0=2\nrf_y_num-0=2\n", 4, 0, 8 + 4},
        {"rf_code1-0=2\nrf_code2-0=0\n", 12, 12, 8},
        {"rf_code2-0=2\n", 12, 0, 8 + 24},
        // Counts below 2 (the panel's minimum) are brought to 2.
        {"rf_x_num-0=0\nrf_y_num-0=1\n", 4, 0, 8 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        z->slot_array[0][0] = 0xFFFF;
        settings_text(std::string("[RCCMS]\n") + c.lines);
        place("RCCMS", {{300, 250}});
        const auto all = edges();
        EXPECT_EQ(rc_arcs_of(all, 10).size(), c.big);
        EXPECT_EQ(rc_arcs_of(all, 5).size(), c.small);
        EXPECT_EQ(all.size() - c.big - c.small, c.lines_count);
    }
}

TEST_F(RcCommand, PartColoursAndLayers)
{
    z->active_layer = 9;
    settings_text("[RCCMS]\nset_col_sw-0=1\nflm_color-0=2\nkabu_color-0=3\nrf1_color-0=4\nrf2_color-0=6\n"
                  "set_layer_sw-0=1\nflm_layer-0=11\nkabu_layer-0=12\nrf1_layer-0=13\nrf2_layer-0=14\n");
    place("RCCMS", {{300, 250}});
    const auto all = edges();
    ASSERT_EQ(all.size(), 32u);
    EXPECT_EQ(all[0].colour, 2);
    EXPECT_EQ(all[0].layer, 11);
    EXPECT_EQ(all[4].colour, 3);
    EXPECT_EQ(all[4].layer, 12);
    EXPECT_TRUE(all[8].arc);
    EXPECT_EQ(all[8].colour, 4);
    EXPECT_EQ(all[8].layer, 13);
    EXPECT_EQ(all[9].colour, 6);
    EXPECT_EQ(all[9].layer, 14);
}

TEST_F(RcCommand, MemoryTwoToFiveWritesTheTwoKeysAndReadsTheFiveKeys)
{
    settings_text("[RCCMS]\nm_quick_mem_number=2\nwidth-2=600\nwidth-5=300\nheight-5=400\n");
    // "５" of the memory row: columns 12-13 of row 9.
    const plugin_test::PanelPoint five = plugin_test::panel_cell(10, 12, 9);
    s.click(five.x, five.y);
    place("RCCMS", {{300, 250}});
    const auto all = edges();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].x2 - all[0].x1, 300);
    EXPECT_EQ(all[1].y1 - all[1].y2, 400);
    EXPECT_EQ(setting("PIERSEC", "RCCMS", "m_quick_mem_number", -1), 5);
    EXPECT_EQ(setting("PIERSEC", "RCCMS", "width-2", 0), 600);
    EXPECT_EQ(setting("PIERSEC", "RCCMS", "kaburi-2", 0), 40);
    EXPECT_EQ(setting("PIERSEC", "RCCMS", "width-5", 0), 300);
    EXPECT_EQ(setting("PIERSEC", "RCCMS", "rf_size-5", 0), 20);
    // A memory number outside 0..7 starts as memory 0.
    settings_text("[RCCMS]\nm_quick_mem_number=12\nwidth-0=444\n");
    z->slot_array[0][0] = 0xFFFF;
    place("RCCMS", {{300, 250}});
    EXPECT_EQ(edges()[0].x2 - edges()[0].x1, 444);
}

TEST_F(RcCommand, ShiftKeepsTheNextSectionInLineWithTheLast)
{
    struct Case {
        double x, y;    // the second click, with Shift
        double cx, cy;  // where its section's centre lands
    };
    const Case cases[] = {{500, 300, 500, 200}, {330, 420, 300, 420}};
    for (const Case& c : cases) {
        z->slot_array[0][0] = 0xFFFF;
        place("RCCMS", {{300, 200}, {c.x, c.y}}, true);
        const auto all = edges();
        ASSERT_EQ(all.size(), 64u);
        // The second section's outline: its first line is the bottom edge.
        EXPECT_EQ((all[32].x1 + all[32].x2) / 2, c.cx);
        EXPECT_EQ(all[32].y1 - 250, c.cy);
        EXPECT_NE(all[32].group, all[0].group);
    }
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(RcCommand, BeamDefaultsWithTheSlabOnBothSides)
{
    place("RCHARI", {{300, 400}});
    const auto all = edges();
    // Outline 6, stirrup 4, two stages of a tie, two hooks and four
    // circles, 7 bars of a circle and a slash.
    ASSERT_EQ(all.size(), 6u + 4 + 2 * 7 + 14);
    // The top line runs 133 mm beyond both faces.
    EXPECT_EQ(all[0].x1, 300 - 200 - 133);
    EXPECT_EQ(all[0].x2, 300 + 200 + 133);
    EXPECT_EQ(all[0].y1, 400 - 350);
    // The slab underside 180 below the top; the beam faces start there.
    EXPECT_EQ(all[1].y1, 400 - 350 + 180);
    EXPECT_EQ(all[3].y1, 400 - 350 + 180);
    EXPECT_EQ(all[3].x1, 100);
    EXPECT_EQ(all[3].y2, 750);
    // Web ties in line style 2.
    int dashed = 0;
    for (const Edge& e : all) dashed += !e.arc && e.style == 2 ? 1 : 0;
    EXPECT_EQ(dashed, 6);
    EXPECT_EQ(seen().unbalanced, 0);
}

TEST_F(RcCommand, BeamSlabSidesAndStagesFromTheSettings)
{
    struct Case {
        const char* lines;
        size_t outline, dashed;
    };
    const Case cases[] = {
        {"surab_de-0=0\n", 4, 6}, {"surab_de-0=1\n", 5, 6}, {"surab_de-0=3\n", 5, 6},
        {"hara_num-0=0\n", 6, 0}, {"hara_num-0=-2\n", 6, 0}, {"hara_num-0=3\n", 6, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        z->slot_array[0][0] = 0xFFFF;
        settings_text(std::string("[RCHARI]\n") + c.lines);
        place("RCHARI", {{300, 400}});
        const auto all = edges();
        size_t outline = 0, dashed = 0;
        for (const Edge& e : all) {
            if (e.arc) continue;
            dashed += e.style == 2 ? 1 : 0;
        }
        // The outline: the solid lines before the stirrup's four.
        for (const Edge& e : all) {
            if (e.arc || e.style != 1) break;
            ++outline;
        }
        EXPECT_EQ(outline - 4 - 0, c.outline);
        EXPECT_EQ(dashed, c.dashed);
    }
}

// The panel's picture as panel_redraw_all left it (before the preview box)
// and as the first refresh after it found it (with the box).
std::vector<platform::ColorRef> g_rc_before, g_rc_after;
void (*g_rc_redraw_kept)() = nullptr;
int (*g_rc_refresh_kept)(int) = nullptr;

std::vector<platform::ColorRef> rc_picture()
{
    std::vector<platform::ColorRef> out;
    Xval* x = host_xval();
    if (x->panel_bar == nullptr) return out;
    HostDC picture = x->panel_bar->image_dc != nullptr ? x->panel_bar->image_dc : offscreen_bitmap_dc(x->panel_bar->image);
    auto* dc = static_cast<platform::DeviceContext*>(picture);
    if (dc == nullptr) return out;
    const int w = 50 * plugin_test::panel_cell_width(), h = 10 * plugin_test::panel_row_height();
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) out.push_back(dc->get_pixel(px, py) & 0xFFFFFF);
    return out;
}
void rc_watch_redraw()
{
    g_rc_redraw_kept();
    g_rc_before = rc_picture();
}
int rc_watch_refresh(int row)
{
    if (!g_rc_before.empty() && g_rc_after.empty()) g_rc_after = rc_picture();
    return g_rc_refresh_kept(row);
}

TEST_F(RcCommand, PreviewBoxChangesOnlyThePixelsInsideItsRectangle)
{
    Xproc* t = host_xproc();
    g_rc_redraw_kept = t->panel_redraw_all;
    g_rc_refresh_kept = t->panel_refresh_row;
    t->panel_redraw_all = &rc_watch_redraw;
    t->panel_refresh_row = &rc_watch_refresh;
    g_rc_before.clear();
    g_rc_after.clear();
    s.right_click();
    run("RCCMS", "PIERSEC.DLL");
    t->panel_redraw_all = g_rc_redraw_kept;
    t->panel_refresh_row = g_rc_refresh_kept;
    ASSERT_FALSE(g_rc_before.empty());
    ASSERT_EQ(g_rc_before.size(), g_rc_after.size());
    const int cw = plugin_test::panel_cell_width(), rh = plugin_test::panel_row_height();
    const int w = 50 * cw;
    const int bx = 37 * cw, by = static_cast<int>(2.5 * rh), bw = 12 * cw, bh = 7 * rh;
    int inside = 0, outside = 0;
    for (size_t i = 0; i < g_rc_before.size(); ++i) {
        const int px = static_cast<int>(i) % w, py = static_cast<int>(i) / w;
        const bool in = px >= bx && px <= bx + bw && py >= by && py <= by + bh;
        if (g_rc_before[i] != g_rc_after[i]) (in ? inside : outside)++;
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, bw * bh / 2);  // the box filled, the section drawn in it
}

}  // namespace
