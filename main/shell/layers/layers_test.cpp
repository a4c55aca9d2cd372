#include <algorithm>
#include <iterator>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/layers/layer_flags.h"
#include "main/shell/layers/layer_picks.h"
#include "main/shell/panels/panels_test_support.h"
#include "main/shell/pointing/pointing_test_support.h"

namespace {

// One line per layer 1..12 at y = 20 * layer, from x 100 to 300, and one
// on layer 0 at y = 400.
class Layers : public pointing_test::PointingSession {
protected:
    void SetUp() override
    {
        PointingSession::SetUp();
        for (int layer = 0; layer <= 12; ++layer) {
            const double y = layer == 0 ? 400 : 20.0 * layer;
            xtov_set_line(z, nullptr, 0, 0, 100, y, 300, y, layer, 1, 1, 1);
        }
        for (int i = 0; i < 256; ++i) {
            z->disp_layer[i] = 1;
            z->lock_layer[i] = 0;
        }
    }
    // Clicks a line of the layer.
    void pick(int layer) { s.click(200, 20.0 * layer); }
    std::string shown(int from, int to) const
    {
        std::string out;
        for (int i = from; i <= to; ++i) out += z->disp_layer[i] != 0 ? '1' : '0';
        return out;
    }
    bool script_used()
    {
        s.input().settle();
        return s.remaining() == 0 && !s.ran_out();
    }
    std::string locked(int from, int to) const
    {
        std::string out;
        for (int i = from; i <= to; ++i) out += z->lock_layer[i] != 0 ? '1' : '0';
        return out;
    }
};

TEST_F(Layers, InvertSetAndClearNeverTouchLayersZeroAnd255)
{
    struct Case {
        int selector, start, first_and_last, middle;
    } cases[] = {
        {2, 0, 0, 1}, {2, 1, 1, 0}, {3, 0, 0, 1}, {4, 1, 1, 0},
        {102, 0, 0, 1}, {103, 0, 0, 1}, {104, 1, 1, 0}, {5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        int32_t* table = c.selector >= 100 ? z->lock_layer : z->disp_layer;
        for (int i = 0; i < 256; ++i) table[i] = c.start;
        layer_flags_op(c.selector, nullptr, 0);
        EXPECT_EQ(table[0], c.first_and_last);
        EXPECT_EQ(table[255], c.first_and_last);
        for (int i = 1; i < 255; ++i) ASSERT_EQ(table[i], c.middle) << i;
    }
    // The edge of the description: only 255 shown, then inverted.
    for (int i = 0; i < 256; ++i) z->disp_layer[i] = i == 255 ? 1 : 0;
    layer_flags_op(2, nullptr, 0);
    EXPECT_EQ(z->disp_layer[0], 0);
    EXPECT_EQ(z->disp_layer[255], 1);
    EXPECT_EQ(shown(1, 254), std::string(254, '1'));
}

TEST_F(Layers, FlagTextsBothWaysAndAShortTextStopsAtItsEnd)
{
    for (int i = 0; i < 256; ++i) z->disp_layer[i] = i == 0 || i == 3 ? 1 : 0;
    z->lock_layer[7] = 1;
    char text[kLayerFlagTextBytes + 8];
    std::fill(std::begin(text), std::end(text), 'x');
    host_xproc()->layer_flags_to_text(text, nullptr);
    EXPECT_EQ(std::string(text), "1001" + std::string(252, '0'));
    EXPECT_EQ(text[kLayerFlagTextBytes], 'x');  // 257 bytes and no more
    EXPECT_EQ(std::string(x->locked_layers_text), std::string(7, '0') + "1" + std::string(248, '0'));

    // A text of four characters sets four entries; the rest stay.
    for (int i = 0; i < 256; ++i) z->disp_layer[i] = 1;
    const char short_text[] = "0100";
    layer_flags_from_text(short_text, nullptr);
    EXPECT_EQ(shown(0, 6), "0100111");
    EXPECT_EQ(locked(0, 8), "000000010");  // from the host state's text
    // The state's text through slot 330.
    xval_set_text(x->prompt_text, "1111");
    x->rubber_pen_width = 101;
    host_xproc()->layer_op_from_state();
    EXPECT_EQ(locked(0, 8), "111100010");
}

TEST_F(Layers, SingleLayersByTheValueRegister)
{
    struct Case {
        double value;
        int shown_result;
    } cases[] = {{5, 1}, {5.9, 1}, {0, 0}, {256, 256}, {-2.5, -3}, {1e12, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        x->snap_value = c.value;
        EXPECT_EQ(host_xproc()->layer_show(), c.shown_result);
    }
    x->snap_value = 5;
    host_xproc()->layer_hide();
    EXPECT_EQ(z->disp_layer[5], 0);
    x->snap_value = 5;
    EXPECT_EQ(host_xproc()->get_disp_layer_value(), 0);
    z->lock_layer[6] = 1;
    x->snap_value = 6.5;
    EXPECT_EQ(host_xproc()->get_lock_layer_value(), 1);
    EXPECT_EQ(x->snap_value, 1);
    x->snap_value = 300;
    EXPECT_EQ(host_xproc()->get_disp_layer_value(), 0);
    EXPECT_EQ(x->snap_value, 0);
}

TEST_F(Layers, AllLayersOffAndOnOrLockedWithShift)
{
    z->disp_layer_number = 4;
    x->layer_flag_table = 0;
    x->shift_held = 0;
    host_xproc()->layers_set_all_and_redraw();
    EXPECT_EQ(z->disp_layer_number, -1);
    EXPECT_EQ(z->disp_layer[0], 1);
    EXPECT_EQ(shown(1, 254), std::string(254, '0'));
    x->shift_held = 1;
    x->layer_flag_table = 1;
    host_xproc()->set_all_layer_flags();
    EXPECT_EQ(locked(1, 255), std::string(255, '1'));
    EXPECT_EQ(z->lock_layer[0], 0);
    EXPECT_EQ(shown(1, 254), std::string(254, '0'));
}

TEST_F(Layers, HideByPickAndARightClickTakesTheLastBack)
{
    pick(5);
    pick(7);
    s.right_click();  // 7 comes back
    s.right_click();  // ends
    host_xproc()->layer_hide_by_pick();
    EXPECT_EQ(z->disp_layer[5], 0);
    EXPECT_EQ(z->disp_layer[7], 1);
    EXPECT_TRUE(script_used());
    // A pick of nothing ends at once.
    s.click(600, 460).click(200, 20 * 3);
    host_xproc()->layer_hide_by_pick();
    EXPECT_EQ(z->disp_layer[3], 1);
    EXPECT_FALSE(script_used());
}

TEST_F(Layers, ShowByPickShowsThePickedHiddenLayer)
{
    for (int i = 11; i < 256; ++i) z->disp_layer[i] = 0;
    z->disp_layer[12] = 1;
    pick(11);          // only the hidden layers are on the screen
    s.click(600, 460);  // nothing there: the end
    host_xproc()->layer_show_by_pick();
    EXPECT_EQ(shown(0, 12), std::string(13, '1'));
    EXPECT_EQ(shown(13, 254), std::string(242, '0'));
}

TEST_F(Layers, TheLockLoopWithCtrlAndShift)
{
    z->lock_layer[2] = 1;
    s.input().click(200, 20 * 5, 1, false, true);  // Ctrl: invert
    s.right_click();
    layer_lock_toggle_by_pick();
    EXPECT_EQ(locked(0, 3), "0101");
    EXPECT_EQ(z->lock_layer[255], 0);

    s.input().click(10, 10, 1, true, false);  // Shift, left: lock all
    s.right_click();
    layer_lock_toggle_by_pick();
    EXPECT_EQ(locked(1, 254), std::string(254, '1'));
    s.input().click(10, 10, 2, true, false);  // Shift, right: release all
    pick(4);                                  // toggles 4 on
    s.click(600, 460);                        // nothing: warning, again
    pick(4);                                  // and off
    pick(6);
    s.right_click();
    layer_lock_toggle_by_pick();
    EXPECT_EQ(locked(1, 7), "0000010");
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(script_used());
}

TEST_F(Layers, TheBuiltInCommandsFindTheirSlots)
{
    pick(8);
    s.click(600, 460);  // nothing there: the end
    s.run_builtin(20);
    EXPECT_EQ(z->disp_layer[8], 0);
    pick(8);  // shown while the table is inverted
    s.click(600, 460);
    s.run_builtin(19);
    EXPECT_EQ(z->disp_layer[8], 1);
}

}  // namespace



namespace {

// The lock panel at the pointer (100, 50): 12 x 24 pixel cells from
// (102, 52); row 1 holds "ＯＮ" (columns 0-3), "解除" (4-7), "反転" (8-11).
class LockPanel : public panels_test::PanelSession {};

TEST_F(LockPanel, TheButtonsWorkOnAllLayersAndARightClickEnds)
{
    ZumenRecord* d = host_current_drawing();
    for (int i = 0; i < 256; ++i) d->lock_layer[i] = i == 3 ? 1 : 0;
    s.click(220, 85);       // invert
    s.right_click(400, 400);  // outside: the end
    host_xproc()->layer_lock_command();
    std::string locked;
    for (int i = 0; i <= 5; ++i) locked += d->lock_layer[i] != 0 ? '1' : '0';
    EXPECT_EQ(locked, "011011");
    EXPECT_EQ(d->lock_layer[255], 0);
    EXPECT_NE(x->panel_bar->shown, 1);

    x->cursor_x = 100;  // the panel opens at the pointer again
    x->cursor_y = 50;
    s.click(110, 85);  // lock all
    s.click(160, 85);  // release all
    s.right_click(400, 400);
    host_xproc()->layer_lock_command();
    for (int i = 1; i < 255; ++i) ASSERT_EQ(d->lock_layer[i], 0) << i;
}

}  // namespace
