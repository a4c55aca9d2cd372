// kitpage_d in a host: C125's memories, bulk buttons, the leave rule and
// the preview, and its texts and ".don" files on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "main/host/table/panel_records.h"
#include "main/host/table/xproc.h"
#include "platform/gfx/device_context.h"
#include "plugins/aids/aids_test_support.h"
#include "plugins/aids/kitpage_d/layer_state_text.h"

namespace {

using aids_test::AidsTest;
using plugin_test::panel_cell;

constexpr int kC125Rows = 31;
constexpr double kC125OutX = 620, kC125OutY = 470;

// The preview box's pixels as the last refresh of the panel's first row found them.
std::vector<platform::ColorRef> g_c125_box;
int g_c125_face = 0;
int (*g_c125_refresh_kept)(int) = nullptr;
int c125_watch_refresh(int row)
{
    Xval* x = host_xval();
    const PanelControl* title = host_xproc()->panel_find_control(1200, 1);
    if (row == 0 && title != nullptr && x->panel_bar != nullptr) {
        g_c125_box.clear();
        HostDC picture = x->panel_bar->image_dc != nullptr ? x->panel_bar->image_dc : offscreen_bitmap_dc(x->panel_bar->image);
        auto* dc = static_cast<platform::DeviceContext*>(picture);
        const double cell = title->width / (title->last_column - title->first_column + 1);
        const int left = static_cast<int>(title->x + (61 - title->first_column) * cell);
        const int top = static_cast<int>(title->y);
        for (int py = top + 3; py < top + 3 * plugin_test::panel_row_height() - 3; ++py)
            for (int px = left + 3; px < left + static_cast<int>(6 * cell) - 3; ++px)
                g_c125_box.push_back(dc->get_pixel(px, py) & 0xFFFFFF);
        g_c125_face = x->panel_bar->submenu_big & 0xFFFFFF;
    }
    return g_c125_refresh_kept(row);
}

class C125 : public AidsTest {
protected:
    // The panel of 31 rows by 68 columns in small cells, so that it fits
    // the session's view with room to click outside it.
    void SetUp() override
    {
        AidsTest::SetUp();
        x->txm_hdist[2] = 12;
        x->txm_char_width[2] = 6;
    }
    void click_cell(double column, double row)
    {
        const auto p = panel_cell(kC125Rows, column, row);
        s.click(p.x, p.y);
    }
    void right_click_cell(double column, double row)
    {
        const auto p = panel_cell(kC125Rows, column, row);
        s.right_click(p.x, p.y);
    }
    // The panel opens at the pointer: at the origin, as the clicks expect.
    void run_c125()
    {
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        run("C125", "kitpage_d.DLL");
    }
    std::string shown_text() const { return kitpage_d::flags_text(z->disp_layer); }
    std::string locked_text() const { return kitpage_d::flags_text(z->lock_layer); }
};

TEST_F(C125, StoringMemoryThreeWritesBothKeysWithAllLayers)
{
    for (int i = 0; i < 256; ++i) z->disp_layer[i] = i % 3 == 0 ? 0 : 1;
    z->lock_layer[9] = 1;
    click_cell(22.5, 0);  // "３"
    click_cell(33, 0);    // 記録
    s.click(kC125OutX, kC125OutY);
    run_c125();
    const std::string text = settings("kitpage_d");
    const std::string shown = shown_text(), locked = locked_text();
    EXPECT_NE(text.find("disp_layer_003=" + shown), std::string::npos) << text;
    EXPECT_NE(text.find("lock_layer_003=" + locked), std::string::npos) << text;
    EXPECT_EQ(shown.size(), 256u);
    EXPECT_EQ(setting("kitpage_d", "C125", "page", -1), 3);
}

TEST_F(C125, RecallingSetsTheFlagsAndAnEmptyMemoryClearsThem)
{
    std::string shown(256, '1'), locked(256, '0');
    shown[4] = '0';
    locked[200] = '1';
    write_settings("kitpage_d", "[C125]\r\npage=3\r\ndisp_layer_003=" + shown + "\r\nlock_layer_003=" + locked + "\r\n");
    click_cell(13, 0);  // 呼出
    s.click(kC125OutX, kC125OutY);
    run_c125();
    EXPECT_EQ(shown_text(), shown);
    EXPECT_EQ(locked_text(), locked);
}

TEST_F(C125, RecallingAMemoryNeverStoredClearsEveryFlag)
{
    for (int i = 0; i < 256; ++i) z->disp_layer[i] = 1;
    z->active_layer = 1;
    z->lock_layer[3] = 1;
    click_cell(26.5, 0);  // "５"
    click_cell(13, 0);    // 呼出
    s.click(kC125OutX, kC125OutY);
    run_c125();
    // Layers 0 and 255 are always shown.
    EXPECT_EQ(shown_text(), "1" + std::string(254, '0') + "1");
    EXPECT_EQ(locked_text(), std::string(256, '0'));
}

TEST_F(C125, ARightClickOnAllHidesEveryLayerOnceTheLeftClickOutsideAppliesIt)
{
    for (int i = 0; i < 256; ++i) z->disp_layer[i] = 1;
    right_click_cell(62, 3);  // ALL
    s.click(kC125OutX, kC125OutY);
    run_c125();
    EXPECT_EQ(shown_text(), "1" + std::string(254, '0') + "1");  // layers 0 and 255 are always shown
}

TEST_F(C125, LeavingWithTheRightButtonLeavesTheDrawing)
{
    for (int i = 0; i < 256; ++i) z->disp_layer[i] = 1;
    right_click_cell(62, 3);  // ALL
    s.right_click(kC125OutX, kC125OutY);
    run_c125();
    EXPECT_EQ(shown_text(), std::string(256, '1'));
}

TEST_F(C125, RowAndColumnButtonsSetTheirLayers)
{
    click_cell(65, 3 + 4);    // ロック of grid row 3: layers 30..39
    right_click_cell(3, 3);   // ↓ of grid column 0: layers 0, 10, ... hidden
    s.click(kC125OutX, kC125OutY);
    for (int i = 0; i < 256; ++i) z->disp_layer[i] = 1;
    z->active_layer = 1;  // the active layer stays shown
    run_c125();
    std::string locked(256, '0'), shown(256, '1');
    for (int i = 30; i < 40; ++i) locked[i] = '1';
    for (int i = 10; i < 256; i += 10) shown[i] = '0';  // layer 0 is always shown
    EXPECT_EQ(locked_text(), locked);
    EXPECT_EQ(shown_text(), shown);
}

TEST_F(C125, ThePreviewShowsTheChosenLayerOnly)
{
    Xproc* t = host_xproc();
    g_c125_refresh_kept = t->panel_refresh_row;
    t->panel_refresh_row = &c125_watch_refresh;
    g_c125_box.clear();
    // Layer 5 holds a flat diagonal, layer 2 a vertical line across it.
    xtov_set_line(z, nullptr, 0, 0, 0, 100, 400, 200, 5, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 200, 0, 200, 300, 2, 1, 1, 1);
    click_cell(31, 4);  // the marker of layer 5
    s.right_click(kC125OutX, kC125OutY);
    run_c125();
    t->panel_refresh_row = g_c125_refresh_kept;
    ASSERT_FALSE(g_c125_box.empty());
    // The diagonal gives each column of the box one or two pixels; the
    // vertical line, had it been drawn, a whole run in one column.
    const int height = 3 * plugin_test::panel_row_height() - 6;
    const int width = static_cast<int>(g_c125_box.size()) / height;
    int drawn = 0, most_in_a_column = 0;
    for (int k = 0; k < width; ++k) {
        int in_column = 0;
        for (int r = 0; r < height; ++r) in_column += static_cast<int>(g_c125_box[r * width + k]) != g_c125_face;
        drawn += in_column;
        most_in_a_column = std::max(most_in_a_column, in_column);
    }
    EXPECT_GT(drawn, 10);
    EXPECT_LE(most_in_a_column, 4);
    // The drawing's own layer states are back.
    EXPECT_EQ(z->disp_layer[2], 1);
    EXPECT_EQ(z->disp_layer[5], 1);
}

TEST(LayerStateText, TextsAndDonFilesRoundTrip)
{
    kitpage_d::LayerStates a;
    for (int i = 0; i < 256; ++i) {
        a.shown[i] = i % 2;
        a.locked[i] = i % 7 == 0;
    }
    const std::string file = kitpage_d::don_file_text(a);
    EXPECT_EQ(file.size(), 2u * 258u);
    EXPECT_EQ(file.substr(256, 2), "\r\n");
    std::string shown, locked;
    ASSERT_TRUE(kitpage_d::don_file_lines(file, shown, locked));
    kitpage_d::LayerStates b;
    kitpage_d::states_from_texts(b, shown, locked);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(b.shown[i], a.shown[i]) << i;
        EXPECT_EQ(b.locked[i], a.locked[i]) << i;
    }
    // LF line ends read the same.
    ASSERT_TRUE(kitpage_d::don_file_lines("0101\n1100\n", shown, locked));
    EXPECT_EQ(shown, "0101");
    EXPECT_EQ(locked, "1100");
    EXPECT_FALSE(kitpage_d::don_file_lines("", shown, locked));
}

TEST(LayerStateText, ShortTextsSetOnlyTheLayersBothCover)
{
    kitpage_d::LayerStates s;
    for (int32_t& v : s.shown) v = 1;
    kitpage_d::states_from_texts(s, "111", "1");
    EXPECT_EQ(s.shown[0], 1);
    EXPECT_EQ(s.locked[0], 1);
    EXPECT_EQ(s.shown[1], 0);
    EXPECT_EQ(s.shown[255], 0);
}

TEST(LayerStateText, TheStepperSkipsEmptyLayersAndWraps)
{
    int32_t exists[256] = {};
    exists[3] = exists[40] = exists[255] = 1;
    EXPECT_EQ(kitpage_d::next_used_layer(exists, 3, true), 40);
    EXPECT_EQ(kitpage_d::next_used_layer(exists, 40, true), 255);
    EXPECT_EQ(kitpage_d::next_used_layer(exists, 255, true), 3);
    EXPECT_EQ(kitpage_d::next_used_layer(exists, 3, false), 255);
    int32_t none[256] = {};
    EXPECT_EQ(kitpage_d::next_used_layer(none, 7, true), 7);
}

}  // namespace
