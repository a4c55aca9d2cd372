// LAYCHANGE in a host: the grid over the whole view, the panel's three
// ways out, the wheel and the drag that scroll the grid, the edits on the
// tiles and the colour dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"
#include "main/host/input/scripted_session.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/shell/bars/icon_pages.h"
#include "platform/system/color_dialog.h"
#include "platform/system/edit_box.h"
#include "platform/process/random_source.h"
#include "platform/text/cp932.h"
#include "plugins/utility/laytools/laytools_test_support.h"

namespace {

using laytools_test::LaytoolsTest;

// What the test does at each of the command's panel waits (before the
// wait takes the next input).
std::function<void(int)> g_editor_at_wait;
int g_editor_waits = 0;
int (*g_editor_wait_kept)(const char*) = nullptr;
int editor_watch_wait(const char* text)
{
    if (g_editor_at_wait) g_editor_at_wait(g_editor_waits);
    ++g_editor_waits;
    return g_editor_wait_kept(text);
}

class LayerEditor : public LaytoolsTest {
protected:
    void SetUp() override
    {
        LaytoolsTest::SetUp();
        g_editor_at_wait = nullptr;
        g_editor_waits = 0;
        Xproc* t = host_xproc();
        g_editor_wait_kept = t->prompt_wait_confirm;
        t->prompt_wait_confirm = editor_watch_wait;
        platform::set_color_dialog_backend(&dialog);
        platform::set_edit_box_backend(&boxes);
        x->wheel_keys[0] = host_string_assign(x->wheel_keys[0], "WF", nullptr, 0);
        x->wheel_keys[1] = host_string_assign(x->wheel_keys[1], "WB", nullptr, 0);
        x->setbl[5] = 0.25;
        // Lines on layers 1, 5 and 9.
        for (int layer : {1, 5, 9}) xtov_set_line(z, nullptr, 0, 0, 100, 100 * layer, 400, 100 * layer, layer, 1, 1, 1);
    }
    void TearDown() override
    {
        host_xproc()->prompt_wait_confirm = g_editor_wait_kept;
        g_editor_at_wait = nullptr;
        platform::set_color_dialog_backend(nullptr);
        platform::set_edit_box_backend(nullptr);
    }
    void run_editor(const std::string& settings = "")
    {
        write_settings("laytools", "[LAYCHANGE]\r\n" + settings);
        g_editor_waits = 0;
        run_laytools("LAYCHANGE");
    }
public:
    // The middle of a cell of the command's panel (12 columns, at the
    // view's right edge, one row below its top), in view pixels (the grid
    // changes the view's window, so the script clicks pixels).
    plugin_test::PanelPoint cell(int column, int row) const
    {
        const int cw = plugin_test::panel_cell_width(), rh = plugin_test::panel_row_height();
        int left = static_cast<int>(z->dv_width + 0.5) - 12 * cw + 2, top = rh + 2;
        screen_rect_clamp_to_view(&left, &top, 12 * cw, 12 * rh);
        return {left + (column + 0.5) * cw, top + (row + 0.5) * rh};
    }
    void click_cell(int column, int row)
    {
        const plugin_test::PanelPoint p = cell(column, row);
        s.input().click_pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void ok() { click_cell(3, 8); }
    void cancel() { click_cell(8, 9); }
    void only_this() { click_cell(5, 7); }
    // Tile geometry of a run with `across` tiles across.
    int tile_width(int across) const
    {
        return static_cast<int>((z->dv_width - 14 * plugin_test::panel_cell_width()) / across + 0.5);
    }
    int tile_height(int across) const { return static_cast<int>(z->dv_height / across + 0.5); }
    // The middle of the tile at grid cell (c, r).
    void click_tile(int c, int r, int across = 5, bool right = false)
    {
        const double px = c * tile_width(across) + tile_width(across) / 2.0;
        const double py = r * tile_height(across) + 10;
        s.input().click_pixel(static_cast<int>(px), static_cast<int>(py), right ? 2 : 1);
    }
    // The world point the fitted grid window shows at a view pixel (the
    // window (0, 0)-(10000, 10000) fitted into the view, y downward).
    plugin_test::PanelPoint world_at(double px, double py) const
    {
        const double scale = std::min(z->dv_width, z->dv_height) / 10000.0;
        return {5000 - z->dv_width / scale / 2 + px / scale, 5000 - z->dv_height / scale / 2 + py / scale};
    }
    // A click at a pixel of the tile at grid cell (c, r).
    void click_in_tile(int c, int r, int px, int py, int across = 5, int button = 1)
    {
        s.input().click_pixel(c * tile_width(across) + px, r * tile_height(across) + py, button);
    }
    // An answer to a question in the prompt line.
    void answer_yes() { s.input().click_pixel(200, 200); }
    platform::RecordingColorDialog dialog;
    platform::ScriptedEditBoxes boxes;
};

TEST_F(LayerEditor, AnEmptyDrawingEndsAtOnceAndChangesNothing)
{
    clear_drawing();
    const int checkpoints = plugin_test::seen().undo_checkpoints;
    run_editor();
    EXPECT_EQ(g_editor_waits, 0);
    EXPECT_STREQ(x->wheel_keys[0], "WF");
    EXPECT_EQ(x->setbl[5], 0.25);
    EXPECT_EQ(plugin_test::seen().undo_checkpoints, checkpoints);
}

// The program closing ends the command as "ｷｬﾝｾﾙ" does: the layers moved
// go back, the display state is put back.
TEST_F(LayerEditor, TheProgramClosingEndsTheCommandAsCancel)
{
    click_tile(1, 0);
    click_tile(2, 0);
    answer_yes();
    run_editor();
    EXPECT_TRUE(s.input().ran_out());
    EXPECT_EQ(layers(), (std::vector<int>{1, 5, 9}));
    EXPECT_STREQ(x->wheel_keys[0], "WF");
    EXPECT_EQ(x->setbl[5], 0.25);
}

TEST_F(LayerEditor, EveryWayOutPutsTheDisplayStateBack)
{
    struct Way {
        const char* what;
        std::function<void(LayerEditor&)> script;
    };
    const double window[4] = {z->dwxmin, z->dwymin, z->dwxmax, z->dwymax};
    const Way ways[] = {
        {"ok", [](LayerEditor& t) { t.ok(); }},
        {"cancel", [](LayerEditor& t) { t.cancel(); }},
        {"only this", [](LayerEditor& t) { t.click_tile(1, 0); t.only_this(); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        // Layers 0 and 255 are shown (every repaint of the view shows them).
        for (int i = 0; i < 256; ++i) z->disp_layer[i] = i % 3 == 1 ? 0 : 1;
        bool seen_during = false;
        g_editor_at_wait = [&](int) {
            // While the command runs the wheel pans the view and nothing of
            // the drawing is shown.
            seen_during = std::string(x->wheel_keys[0]) == "J173\r" && std::string(x->wheel_keys[1]) == "J174\r" &&
                          x->setbl[5] == 0.1 && z->disp_layer[2] == 0 && z->disp_layer[5] == 0;
        };
        w.script(*this);
        run_editor();
        EXPECT_TRUE(seen_during);
        EXPECT_STREQ(x->wheel_keys[0], "WF");
        EXPECT_STREQ(x->wheel_keys[1], "WB");
        EXPECT_EQ(x->setbl[5], 0.25);
        EXPECT_EQ(z->dwxmin, window[0]);
        EXPECT_EQ(z->dwymin, window[1]);
        EXPECT_EQ(z->dwxmax, window[2]);
        EXPECT_EQ(z->dwymax, window[3]);
        if (std::string(w.what) == "only this") {
            // Of the layers the drawing may hide, only the picked one.
            for (int i = 1; i < 255; ++i) EXPECT_EQ(z->disp_layer[i], i == 1 ? 1 : 0) << i;
        } else {
            for (int i = 0; i < 256; ++i) EXPECT_EQ(z->disp_layer[i], i % 3 == 1 ? 0 : 1) << i;
        }
        EXPECT_EQ(plugin_test::seen().warnings, 0);
    }
}

// With layers 3 and 4 locked, layer 2 moved after 6 on the tiles: 3 and 4
// stay, the old 2 becomes 6, the old 5 becomes 2 and the old 6 becomes 5;
// "ｷｬﾝｾﾙ" after the same move and a swap gives every line its layer back.
TEST_F(LayerEditor, MovesAndSwapsOnTheTilesAndCancelRevertsThem)
{
    for (int layer : {2, 6}) xtov_set_line(z, nullptr, 0, 0, 100, 50 + 100 * layer, 400, 50 + 100 * layer, layer, 1, 1, 1);
    const std::vector<int> start = layers();  // 1 5 9 2 6
    ASSERT_EQ(start, (std::vector<int>{1, 5, 9, 2, 6}));
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "ok" : "cancel");
        z->lock_layer[3] = z->lock_layer[4] = 1;
        z->paint_layer_color[2] = 0x0000FF;
        const int w = tile_width(5);
        click_tile(2, 0);                         // pick layer 2 up
        click_in_tile(1, 1, w - 5, 10);           // after layer 6
        answer_yes();
        if (keep) {
            ok();
        } else {
            click_tile(2, 1);  // pick layer 7 up
            click_tile(4, 1);  // swap it with layer 9
            answer_yes();
            cancel();
        }
        run_editor();
        if (keep) {
            EXPECT_EQ(layers(), (std::vector<int>{1, 2, 9, 6, 5}));
            EXPECT_EQ(z->paint_layer_color[6], 0x0000FF);
            EXPECT_EQ(z->paint_layer_color[2], -1);
            EXPECT_EQ(z->lock_layer[3], 1);
            EXPECT_EQ(z->lock_layer[4], 1);
            EXPECT_EQ(z->lock_layer[6], 0);
            // Back to the start for the second pass.
            for (int i = 0; i <= end_marker(); ++i) {
                const int l = z->slot_array[0][i] & 0xFF;
                if (zumen_type16(z, i) > 0) z->slot_array[0][i] = (z->slot_array[0][i] & ~0xFF) | (l == 6 ? 2 : l == 2 ? 5 : l == 5 ? 6 : l);
            }
            z->paint_layer_color[6] = -1;
        } else {
            EXPECT_EQ(layers(), start);
            EXPECT_EQ(z->paint_layer_color[2], 0x0000FF);
            EXPECT_EQ(z->paint_layer_color[6], -1);
        }
        EXPECT_EQ(plugin_test::seen().warnings, 0);
    }
}

// The middle of a locked layer with nothing picked, a cell below the last
// listed layer and the strip right of the grid take nothing: the warning.
TEST_F(LayerEditor, ClicksThatHitNoTileSoundTheWarning)
{
    z->lock_layer[1] = 1;
    click_tile(0, 0);  // locked layer 1, nothing picked
    ok();
    run_editor("m_disp_zen=0\r\n");  // only layers 1, 5, 9 listed
    EXPECT_EQ(plugin_test::seen().warnings, 1);
    click_tile(3, 0);  // an empty cell
    ok();
    run_editor("m_disp_zen=0\r\n");
    EXPECT_EQ(plugin_test::seen().warnings, 2);
}

// One wheel step pans the window: more than 500 units move the grid by a
// row, exactly 500 do not; "ｽﾀｰﾄﾚｲﾔ" shows where the grid starts.
TEST_F(LayerEditor, AWheelPanOfMoreThanFiveHundredUnitsMovesARow)
{
    for (const double pan : {501.0, 500.0, -501.0}) {
        SCOPED_TRACE(pan);
        g_editor_at_wait = [&](int k) {
            if (k != 0) return;
            z->dwymin += pan;
            z->dwymax += pan;
            host_xproc()->host_redraw_view();
        };
        ok();
        run_editor("m_start_lay=10\r\n");
        EXPECT_EQ(setting("laytools", "LAYCHANGE", "m_start_lay", -1), pan > 500 ? 15 : pan < -500 ? 5 : 10);
        EXPECT_EQ(setting("laytools", "LAYCHANGE", "m_div", -1), 5);
    }
}

// "ｽﾀｰﾄﾚｲﾔ" on a layer that is not listed starts at the next listed one;
// above the last listed layer, at the last one.
TEST_F(LayerEditor, AStartLayerThatIsNotListedStartsAtTheNextListedOne)
{
    for (const int asked : {3, 200}) {
        SCOPED_TRACE(asked);
        g_editor_at_wait = [&](int k) {
            if (k == 0) host_xproc()->host_redraw_view();
        };
        ok();
        run_editor("m_disp_zen=0\r\nm_start_lay=" + std::to_string(asked) + "\r\n");
        EXPECT_EQ(setting("laytools", "LAYCHANGE", "m_start_lay", -1), asked == 3 ? 5 : 9);
    }
}

// A view resized while the command runs: the panel and the grid are built
// again at the new size and the edits made so far are kept.
TEST_F(LayerEditor, AResizedViewRebuildsThePanelAndKeepsTheEdits)
{
    for (int i = 0; i < 256; ++i) z->disp_layer[i] = 1;
    const int h = tile_height(5);
    click_in_tile(1, 0, 8, h - 40);  // layer 1's shown square: off
    // The view's screen rectangle as a resize of the window leaves it.
    const double narrower = z->dv_width - 100;
    g_editor_at_wait = [&](int k) {
        if (k != 1) return;
        z->dvxmax -= 100;
        z->dv_width = narrower;
        host_xproc()->host_redraw_view();
    };
    // "ＯＫ" of the panel built again at the view's new right edge.
    const int cw = plugin_test::panel_cell_width(), rh = plugin_test::panel_row_height();
    int left = static_cast<int>(narrower + 0.5) - 12 * cw + 2, top = rh + 2;
    screen_rect_clamp_to_view(&left, &top, 12 * cw, 12 * rh);
    s.input().click_pixel(left + 3 * cw + cw / 2, top + 8 * rh + rh / 2);
    run_editor();
    EXPECT_GE(g_editor_waits, 2);
    EXPECT_FALSE(s.input().ran_out());  // "ＯＫ" ended it, at the new place
    EXPECT_EQ(z->dv_width, narrower);
    EXPECT_EQ(z->disp_layer[1], 0);
    EXPECT_EQ(z->disp_layer[5], 1);
    EXPECT_STREQ(x->wheel_keys[0], "WF");
    // The wait the resize cut short took no button: no tile was asked about.
    EXPECT_EQ(layers(), (std::vector<int>{1, 5, 9}));
}

// A drag of 30 pixels right of the grid moves the grid by three rows.
TEST_F(LayerEditor, ADragOfThirtyPixelsMovesThreeRows)
{
    const plugin_test::PanelPoint from = world_at(475, 400), to = world_at(475, 430);
    s.press(from.x, from.y).move(to.x, (from.y + to.y) / 2).move(to.x, to.y).release(to.x, to.y);
    ok();
    run_editor("m_start_lay=20\r\n");
    EXPECT_EQ(setting("laytools", "LAYCHANGE", "m_start_lay", -1), 35);
}

// A layer with primitives shows a framed picture and a cyan caption, an
// empty one no frame and a red caption.
TEST_F(LayerEditor, UsedAndEmptyTilesLookApart)
{
    const int w = tile_width(5), h = tile_height(5);
    struct Tile {
        int frame = 0, cyan = 0, red = 0;
    };
    Tile used, empty;
    g_editor_at_wait = [&](int k) {
        if (k != 0) return;
        platform::ImageDC* v = host_test::scripted_view;
        auto look = [&](int c, Tile& t) {
            t.frame = v->get_pixel(c * w + 16, h / 2) == 0x808080u && v->get_pixel(c * w + w - 16, h / 2) == 0x808080u;
            for (int y = h - 16; y < h; ++y)
                for (int x = c * w + 16; x < c * w + w - 16; ++x) {
                    t.cyan += v->get_pixel(x, y) == 0xFFFF00u;
                    t.red += v->get_pixel(x, y) == 0x0000FFu;
                }
        };
        look(1, used);   // layer 1 holds a line
        look(2, empty);  // layer 2 holds nothing
    };
    ok();
    run_editor();
    EXPECT_TRUE(used.frame);
    EXPECT_GT(used.cyan, 5);
    EXPECT_EQ(used.red, 0);
    EXPECT_FALSE(empty.frame);
    EXPECT_GT(empty.red, 5);
    EXPECT_EQ(empty.cyan, 0);
}

// The fill square: a left click opens the colour dialog with the layer's
// colour, the colour chosen last and fourteen more (the same at every
// load); a right click clears a fill after asking, and does nothing on a
// layer without one.
TEST_F(LayerEditor, TheFillSquareChoosesAndClearsTheFillColour)
{
    std::vector<unsigned> first_customs;
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        dialog = platform::RecordingColorDialog{};
        for (int i = 0; i < 256; ++i) z->paint_layer_color[i] = -1;
        z->paint_layer_color[5] = 0x112233;
        const int h = tile_height(5);
        dialog.queue_choice(0x00FF00);
        click_in_tile(1, 0, 8, h - 8);             // layer 1: chosen
        click_in_tile(0, 1, 8, h - 8);             // layer 5: cancelled
        click_in_tile(4, 1, 8, h - 8, 5, 2);       // layer 9 has none: nothing
        click_in_tile(0, 1, 8, h - 8, 5, 2);       // layer 5: cleared
        answer_yes();
        ok();
        run_editor();
        ASSERT_EQ(dialog.customs.size(), 2u);
        EXPECT_EQ(dialog.starts, (std::vector<unsigned>{0xFFFFFF, 0x112233}));
        EXPECT_EQ(dialog.customs[0][0], 0xFFFFFFu);
        EXPECT_EQ(dialog.customs[0][1], 0x00583721u);
        EXPECT_EQ(dialog.customs[1][0], 0x112233u);
        EXPECT_EQ(dialog.customs[1][1], 0x00FF00u);
        platform::random_seed(1);
        for (int i = 2; i < 16; ++i)
            EXPECT_EQ(dialog.customs[0][i], static_cast<unsigned>(platform::random_next() / 32767.0 * 16777215.0));
        if (load == 0) first_customs = dialog.customs[0];
        EXPECT_EQ(dialog.customs[0], first_customs);
        EXPECT_EQ(z->paint_layer_color[1], 0x00FF00);
        EXPECT_EQ(z->paint_layer_color[5], -1);
        EXPECT_EQ(z->paint_layer_color[9], -1);
    }
    EXPECT_EQ(plugin_test::seen().warnings, 0);
}

// A name applied with "名称更新" stays when "ｷｬﾝｾﾙ" reverts the rest, and
// the drawing stays changed (one undo step); a plain "ｷｬﾝｾﾙ" changes
// nothing.
TEST_F(LayerEditor, NamesAppliedBeforeCancelKeepTheDrawingChanged)
{
    const int generations = plugin_test::seen().undo_generations;
    cancel();
    run_editor();
    EXPECT_EQ(plugin_test::seen().undo_generations, generations);
    const int w = tile_width(5), h = tile_height(5);
    boxes.queue("WALL", 1);
    click_in_tile(1, 0, w / 2, h - 8);  // rename layer 1
    click_cell(4, 10);                  // 名称更新
    answer_yes();
    click_tile(2, 0);                   // pick layer 2 and swap it with 1
    click_tile(1, 0);
    answer_yes();
    cancel();
    run_editor();
    ASSERT_NE(z->layer_name[1], nullptr);
    EXPECT_STREQ(z->layer_name[1], "WALL");
    EXPECT_EQ(layers(), (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(plugin_test::seen().undo_generations, generations + 1);
}

}  // namespace
