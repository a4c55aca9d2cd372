// V3PAINT: layer and group fills painted, erased, referred to and cleared
// from its panel, and the layer colour files saved and loaded.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/host/state/host_state.h"
#include "main/host/table/offscreen_record.h"
#include "platform/gfx/device_context.h"
#include "platform/system/file_dialog.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"
#include "plugins/utility/chamfill/chamfill_test_support.h"

namespace {

using chamfill_test::ChamfillTest;
using plugin_test::seen;

constexpr int kFillPanelRows = 13;

// The view inside and outside the room of layer 3 whenever the floating
// pages come back (the end of every layer fill set), then the host's own.
// The prompts of the waits of the clearings, then the host's own wait.
int (*g_fill_kept_wait)() = nullptr;
std::vector<std::string> g_fill_waits;
int fill_recorded_wait()
{
    g_fill_waits.emplace_back(host_xval()->prompt_text);
    return g_fill_kept_wait != nullptr ? g_fill_kept_wait() : 0;
}

void (*g_fill_kept_pages)() = nullptr;
std::vector<platform::ColorRef> g_fill_seen_inside, g_fill_seen_outside;
void fill_pages_back()
{
    // The view's off-screen bitmap: what the view shows once it is copied.
    auto* view = static_cast<platform::DeviceContext*>(offscreen_bitmap_dc(host_xval()->view_bitmap));
    if (view != nullptr) {
        g_fill_seen_inside.push_back(view->get_pixel(150, 125) & 0xFFFFFF);
        g_fill_seen_outside.push_back(view->get_pixel(350, 125) & 0xFFFFFF);
    }
    if (g_fill_kept_pages != nullptr) g_fill_kept_pages();
}

class FillColours : public ChamfillTest {
protected:
    void SetUp() override
    {
        ChamfillTest::SetUp();
        z->plot_scale = 1;
        for (int32_t& f : z->paint_layer_color) f = -1;
        x->PAINTMODE = 0;
        Xproc* t = host_xproc();
        if (t->file_show_common_dialog == nullptr) t->file_show_common_dialog = file_show_common_dialog;
        platform::set_file_dialog_backend(&dialog);
    }
    void TearDown() override
    {
        platform::set_file_dialog_backend(nullptr);
        ChamfillTest::TearDown();
    }
    void fill_settings(const std::string& lines)
    {
        std::string text = "[V3PAINT]\r\n";
        for (char c : lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        write_settings("chamfill", text);
    }
    // A closed box of four lines from (x, y), 100 wide and 50 high.
    void add_box(int bx, int by, int layer, int group)
    {
        const int pts[4][4] = {{0, 0, 100, 0}, {100, 0, 100, 50}, {100, 50, 0, 50}, {0, 50, 0, 0}};
        for (const auto& p : pts)
            host_xproc()->host_add_line(nullptr, nullptr, 0, bx + p[0], by + p[1], bx + p[2], by + p[3], layer, group,
                                        2, 1);
    }
    // A group fill text in the group at (x, y).
    int add_group_text(const char* text, int bx, int by, int layer, int group)
    {
        return xtov_set_text(z, nullptr, 0, 0, text, 5, bx, by, 1, 1, -1, 0, 0, 0, layer, group, 2, 1);
    }
    // A click on a cell of the panel that opened at (px, py).
    void cell(double column, double row, double px = 0, double py = 0)
    {
        const plugin_test::PanelPoint p = plugin_test::panel_cell(kFillPanelRows, column, row, px, py);
        s.click(p.x, p.y);
    }
    void run_fill() { run("V3PAINT", "chamfill.DLL"); }
    // The live texts of the list, in list order, with their indices.
    std::vector<std::pair<int, std::string>> texts() const
    {
        std::vector<std::pair<int, std::string>> out;
        for (int i = 0; i < z->mat && (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i) {
            const int kind = (z->slot_array[0][i] >> 8) & 0xFF;
            if (static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF) > 0 && kind == 5)
                out.emplace_back(i, zumen_text_bytes(z, i));
        }
        return out;
    }
    bool skip_marker_left() const
    {
        for (int i = 0; i < z->mat && (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i)
            if ((z->slot_array[0][i] & 0xFFFF) == 0xFFFE) return true;
        return false;
    }
    platform::RecordingFileDialog dialog;
    platform::test::ScratchFolder folder;
};

TEST_F(FillColours, ALayerPaintedEndsAtASecondClickOnTheSameLayer)
{
    add_box(100, 100, 3, 1);
    add_box(300, 100, 5, 1);
    fill_settings("target=0\nset_color=255\n");
    // The program draws on a black view: erasing paints black, drawing
    // again merges.
    z->back_color = 0;
    host_xproc()->host_redraw_view();
    g_fill_kept_pages = host_xproc()->host_panel_at_cursor;
    host_xproc()->host_panel_at_cursor = fill_pages_back;
    g_fill_seen_inside.clear();
    g_fill_seen_outside.clear();
    s.click(kOutX, kOutY).click(150, 100).click(200, 125);  // both lines of layer 3: the loop ends
    s.click(350, 100);                                     // the panel again there: ends it
    s.right_click();
    run_fill();
    host_xproc()->host_panel_at_cursor = g_fill_kept_pages;
    EXPECT_EQ(z->paint_layer_color[3], 0x0000FF);
    EXPECT_EQ(z->paint_layer_color[5], -1);
    EXPECT_EQ(x->PAINTMODE, 0);  // the view's fill display as it was
    EXPECT_EQ(x->changed_flag, 1);
    // The view showed the room filled as soon as it was painted (when the
    // floating pages came back), and does again when drawn afresh with the
    // fill display on.
    ASSERT_EQ(g_fill_seen_inside.size(), 1u);
    EXPECT_EQ(g_fill_seen_inside[0], 0x0000FFu);
    EXPECT_NE(g_fill_seen_outside[0], 0x0000FFu);
    ASSERT_NE(host_test::scripted_view, nullptr);
    x->PAINTMODE = 1;
    host_xproc()->host_redraw_view();
    EXPECT_EQ(host_test::scripted_view->get_pixel(150, 125) & 0xFFFFFF, 0x0000FFu);
    EXPECT_NE(host_test::scripted_view->get_pixel(350, 125) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(FillColours, TheRightButtonGivesTheLastLayerBackThenEndsTheLoop)
{
    add_box(100, 100, 3, 1);
    add_box(300, 100, 5, 1);
    z->paint_layer_color[5] = 0x00FF00;
    fill_settings("target=0\nset_color=255\n");
    s.click(kOutX, kOutY).click(150, 100).click(350, 100);  // layers 3 and 5 painted
    s.right_click(700, 600).right_click(700, 600);           // 5 back, the loop ends
    s.right_click();                                         // the panel: the end
    run_fill();
    EXPECT_EQ(z->paint_layer_color[3], 0x0000FF);
    EXPECT_EQ(z->paint_layer_color[5], 0x00FF00);
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(FillColours, ErasingTakesOnlyAColourFillAndAClickOnNothingSounds)
{
    add_box(100, 100, 3, 1);
    add_box(300, 100, 5, 1);
    z->paint_layer_color[3] = -2;
    z->paint_layer_color[5] = 0x123456;
    fill_settings("target=0\n");
    cell(4, 2);                             // 消す
    s.click(350, 100).click(150, 100);      // 5 erased; 3 holds the mark: the end
    s.right_click();
    x->PAINTMODE = 1;
    host_xproc()->host_redraw_view();
    ASSERT_NE(host_test::scripted_view, nullptr);
    const platform::ColorRef filled = host_test::scripted_view->get_pixel(350, 125) & 0xFFFFFF;
    x->PAINTMODE = 0;
    g_fill_kept_pages = host_xproc()->host_panel_at_cursor;
    host_xproc()->host_panel_at_cursor = fill_pages_back;
    g_fill_seen_outside.clear();
    run_fill();
    host_xproc()->host_panel_at_cursor = g_fill_kept_pages;
    // The erased room (layer 5, sampled as "outside" layer 3's) lost its
    // fill in the view at once.
    ASSERT_EQ(g_fill_seen_outside.size(), 1u);
    EXPECT_NE(g_fill_seen_outside[0], 0x123456u);
    EXPECT_EQ(z->paint_layer_color[5], -1);
    EXPECT_EQ(z->paint_layer_color[3], -2);
    EXPECT_EQ(filled, 0x123456u);

    z->paint_layer_color[5] = 0x123456;
    s.click(kOutX, kOutY).click(800, 500);  // painting: nothing there
    s.right_click();
    run_fill();
    EXPECT_EQ(seen().warnings, 1);
}

TEST_F(FillColours, TheLineColourMarkAndTheLayerReference)
{
    add_box(100, 100, 3, 1);
    add_box(300, 100, 5, 1);
    z->paint_layer_color[5] = 0x00AA00;
    fill_settings("target=0\nset_color=255\n");
    cell(24, 2);                          // 線色
    s.click(150, 100).right_click(700, 600).click(150, 100).click(200, 125);
    cell(18, 2, 200, 125);                // 図面参照
    s.click(150, 100).click(350, 100);    // layer 3 holds no colour: asked again
    s.right_click();
    run_fill();
    EXPECT_EQ(z->paint_layer_color[3], -2);
    EXPECT_EQ(setting("chamfill", "V3PAINT", "set_color", -1), 0x00AA00);
    EXPECT_EQ(seen().warnings, 1);
}

TEST_F(FillColours, AGroupPaintedAgainAndTakenBackIsAsItWas)
{
    add_box(100, 100, 0, 7);
    fill_settings("target=1\nset_color=255\n");
    s.click(kOutX, kOutY).click(150, 100).click(200, 125);  // the text written; the same group: the end
    s.right_click();
    run_fill();
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].second, "&VOQ.RGB& 255,0,0");
    EXPECT_EQ(z->slot_array[1][texts()[0].first], 7);
    const std::string before = s.dump();

    fill_settings("target=1\nset_color=65280\n");
    s.click(kOutX, kOutY).click(150, 100);  // the one text rewritten
    s.right_click(700, 600);                // and taken back
    s.right_click(700, 600).right_click();
    run_fill();
    EXPECT_EQ(lines(), plugin_test::sorted_lines(before));
    EXPECT_FALSE(skip_marker_left());

    // Painted again and kept: the one text rewritten, none added.
    s.click(kOutX, kOutY).click(150, 100).click(200, 125);
    s.right_click();
    run_fill();
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].second, "&VOQ.RGB& 0,255,0");
}

TEST_F(FillColours, AGroupWithoutOutlinesSoundsAndLeavesNoSkipMarker)
{
    add_group_text("note", 500, 300, 0, 9);
    add_box(100, 100, 0, 7);
    fill_settings("target=1\nset_color=255\n");
    s.click(kOutX, kOutY).click(500, 300).click(150, 100).click(200, 125);
    s.right_click();
    run_fill();
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_FALSE(skip_marker_left());
    ASSERT_EQ(texts().size(), 2u) << s.dump();
    EXPECT_EQ(texts()[1].second, "&VOQ.RGB& 255,0,0");
}

TEST_F(FillColours, AGroupFillErasedComesBackAtItsIndexOnTheRightButton)
{
    add_box(100, 100, 0, 7);
    add_group_text("&voq.rgb& 1,2,3", 100, 100, 0, 7);
    fill_settings("target=1\n");
    cell(4, 2);                                  // 消す
    s.click(150, 100);                           // the text deleted
    s.right_click(700, 600);                     // back
    s.right_click(700, 600).right_click();
    run_fill();
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].second, "&voq.rgb& 1,2,3");

    cell(4, 2);
    s.click(150, 100).click(200, 125);  // deleted; the same group: the end
    s.right_click();
    run_fill();
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(list_problem(), "");
}

TEST_F(FillColours, ClearingsCoverLayersOneToTwoHundredAndEveryGroupText)
{
    add_box(100, 100, 3, 7);
    add_group_text("&VOQ.RGB& 9,9,9", 100, 100, 3, 7);
    add_group_text("&VOQ.RGB& 8,8,8", 400, 300, 40, 8);
    z->disp_layer[40] = 0;  // hidden
    for (int l = 0; l < 256; ++l) z->paint_layer_color[l] = 0x010101 * (l % 100);
    fill_settings("target=0\n");
    cell(4, 3);                 // 全レイヤ消
    s.right_click(700, 600);    // cancelled
    cell(4, 3, 700, 600);       // again, confirmed
    s.click(700, 600);
    s.right_click();
    run_fill();
    for (int l = 0; l < 256; ++l)
        EXPECT_EQ(z->paint_layer_color[l], l >= 1 && l <= 200 ? -1 : 0x010101 * (l % 100)) << l;

    z->paint_layer_color[3] = 0x0000FF;
    z->paint_layer_color[4] = 0x0000FF;
    z->paint_layer_color[0] = 0x0000FF;
    cell(22, 1);                // ｺﾞﾐ削除: layer 4 is empty
    s.click(700, 600).click(700, 600);
    s.right_click();
    g_fill_kept_wait = host_xproc()->prompt_wait_current;
    host_xproc()->prompt_wait_current = fill_recorded_wait;
    g_fill_waits.clear();
    run_fill();
    host_xproc()->prompt_wait_current = g_fill_kept_wait;
    ASSERT_EQ(g_fill_waits.size(), 2u);
    EXPECT_EQ(g_fill_waits[1], platform::utf8_to_cp932("削除した塗潰数[1]個"));
    EXPECT_EQ(z->paint_layer_color[3], 0x0000FF);
    EXPECT_EQ(z->paint_layer_color[4], -1);
    EXPECT_EQ(z->paint_layer_color[0], 0x0000FF);

    fill_settings("target=1\n");
    cell(4, 3);                 // 全グﾙｰプ消
    s.click(700, 600);
    s.right_click();
    run_fill();
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(x->PAINTMODE, 0);
}

TEST_F(FillColours, TheTargetChoosesWhichButtonsAreLive)
{
    for (int target : {0, 1}) {
        SCOPED_TRACE(target);
        seen().panel_polls.clear();
        fill_settings("target=" + std::to_string(target) + "\n");
        s.right_click(kOutX, kOutY);
        run_fill();
        ASSERT_FALSE(seen().panel_polls.empty());
        std::istringstream in(seen().panel_polls[0].controls);
        int checked = 0;
        for (std::string l; std::getline(in, l);) {
            for (int key : {216, 204, 217, 203}) {
                if (l.find(" k" + std::to_string(key) + " ") == std::string::npos) continue;
                const bool live = l.rfind("1 ", 0) == 0;
                EXPECT_EQ(live, (key == 203) == (target == 1)) << l;
                ++checked;
            }
        }
        EXPECT_EQ(checked, 4);
        EXPECT_EQ(plugin_test::labels_cut(seen().panel_polls[0].controls, 28), "");
    }
}

TEST_F(FillColours, ThePaletteUnderGreyAndTheMemories)
{
    // Grey base, page 4: the page does not count.  Column 1, row 2 is 144.
    fill_settings("target=0\nbase_color_type=3\ncolor_page=4\nmem_sw=0\nmem_color[0]=66\n");
    cell(1 + 4 * 1 + 2, 7 + 2);  // the palette cell
    cell(5.5, 4);                // memory 0's copy button: select mode, nothing
    s.right_click();
    run_fill();
    EXPECT_EQ(setting("chamfill", "V3PAINT", "set_color", -1), 0x909090);
    EXPECT_EQ(setting("chamfill", "V3PAINT", "mem_color[0]", -1), 66);

    fill_settings("target=0\nset_color=777\nmem_sw=1\nmem_color[0]=66\nmem_color[3]=99\n");
    cell(5.5, 4);   // record mode: memory 0 := the colour
    cell(2, 5);     // 選択
    cell(11.5, 5);  // memory 3's swatch: the colour
    s.right_click();
    run_fill();
    EXPECT_EQ(setting("chamfill", "V3PAINT", "mem_color[0]", -1), 777);
    EXPECT_EQ(setting("chamfill", "V3PAINT", "set_color", -1), 99);
    EXPECT_EQ(setting("chamfill", "V3PAINT", "mem_sw", -1), 0);
}

TEST_F(FillColours, LayerColourFilesSavedAndLoadedFromThePanel)
{
    const std::string path = folder / "rooms.lco";
    z->paint_layer_color[2] = 0x0000FF;
    z->paint_layer_color[7] = -2;
    z->paint_layer_color[9] = -5;
    dialog.queue_choice({path});
    cell(9, 12);  // 記録
    s.right_click();
    run_fill();
    EXPECT_EQ(platform::test::read_text(path),
              "&VOQ.LayCol& 2 255 0 0\n&VOQ.LayCol& 7 -2\n&VOQ.LayCol& 9 -2\n");

    for (int32_t& f : z->paint_layer_color) f = 0x333333;
    dialog.queue_choice({path});
    dialog.queue_cancel();
    cell(3, 12);  // 呼出
    cell(3, 12);  // 呼出, cancelled
    s.right_click();
    run_fill();
    for (int l = 0; l < 256; ++l)
        EXPECT_EQ(z->paint_layer_color[l], l == 2 ? 0x0000FF : l == 7 || l == 9 ? -2 : -1) << l;
    ASSERT_EQ(dialog.shown.size(), 3u);
    EXPECT_EQ(dialog.shown[0].mode, platform::FileDialogMode::Save);
    EXPECT_EQ(dialog.shown[1].mode, platform::FileDialogMode::Open);
}

}  // namespace
