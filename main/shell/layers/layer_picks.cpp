#include "main/shell/layers/layer_picks.h"

#include <string>

#include "main/drawlib/display/display.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_services.h"
#include "main/host/input/input_source.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xval_fields.h"
#include "main/host/table/float_bar_record.h"
#include "main/host/view/view_services.h"
#include "main/host/view/view_surface.h"
#include "main/shell/layers/layer_flags.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/pointing/pick_services.h"
#include "main/shell/prompts/program_sounds.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/surface/double_buffer.h"
#include "platform/text/cp932.h"

namespace {

// Copy drawing mode of the display.
constexpr int kCopyDrawingMode = 13;

struct Pick {
    int result = 2;  // input result: 1 left button, other values end or cancel
    int layer = -1;  // layer of the primitive found, -1 for none
};

// One pick with the small cross: the prompt, the wait, the nearest
// primitive and its layer.
Pick pick_layer(const char* prompt_utf8)
{
    Pick p;
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return p;
    xval_set_text(x->prompt_text, platform::utf8_to_cp932(prompt_utf8));
    x->track_kind = 4;
    x->rubber_cursor_kind = 1;
    x->rubber_kind = 0;
    host_pick_primitive();
    p.result = x->input_result;
    if (p.result != 1) return p;
    x->snap_x = x->click_x;
    x->snap_y = x->click_y;
    const int found = snap_pick_any();
    if (found >= 0 && found <= z->mat) p.layer = zumen_layer(z, found);
    return p;
}

// The layer drawn alone with the temporary pen: mode 2 takes it off the
// screen (black), mode 3 puts it back (merged).
void preview_layer(int layer, int mode)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    const int saved_mode = x->draw_mode_index;
    x->preview_layer = layer;
    x->draw_mode_index = mode;
    host_preview_first_primitive();
    x->draw_mode_index = saved_mode;
}

void table_op(int selector)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    if (x == nullptr) return;
    x->rubber_pen_width = selector;
    if (t != nullptr && t->layer_op_from_state != nullptr)
        t->layer_op_from_state();
    else
        layer_op_from_state();
}

void set_register(int layer)
{
    if (Xval* x = host_xval()) x->snap_value = layer;
}

// The hide loop shared by the show and hide commands.
void hide_loop(const char* prompt)
{
    int last = -1;
    for (;;) {
        const Pick p = pick_layer(prompt);
        if (p.result != 1) {
            if (p.result != 2 || last < 0) return;
            // A right click takes the last pick back, once.
            set_register(last);
            layer_show();
            preview_layer(last, 3);
            last = -1;
            continue;
        }
        if (p.layer < 1 || p.layer > 255) return;
        preview_layer(p.layer, 2);
        set_register(p.layer);
        layer_hide();
        last = p.layer;
    }
}

// The layer drawn alone on the view with the copy mode.
void redraw_layer(int layer)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    const int saved = z->disp_layer_number;
    z->disp_layer_number = layer;
    z->disp_moji_max_size = x->disp_moji_max_size;
    z->lf_height_type = x->lf_height_type;
    z->crt_dpi = x->crt_dpi;
    xtov_gdisp(z, static_cast<void*>(host_view_dc()), 0, kCopyDrawingMode, x->PAINTMODE + 2 * x->BMP_MODE);
    view_flush_double_buffer();
    z->disp_layer_number = saved;
}

void layer_picks_warning_sound()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->play_error_sound != nullptr)
        t->play_error_sound();
    else
        play_error_sound();
}

bool panel_open()
{
    const Xval* x = host_xval();
    return x != nullptr && x->panel_bar != nullptr && x->panel_bar->shown == 1;
}

void start_lock_panel(int* v)
{
    panel_begin(2, 12, -1, -1);
    const std::string head = platform::utf8_to_cp932("ロック指定操作");
    const std::string on = platform::utf8_to_cp932("ＯＮ");
    const std::string release = platform::utf8_to_cp932("解除");
    const std::string invert = platform::utf8_to_cp932("反転");
    auto option = [v](int row, int c0, int c1, const std::string& label, int value) {
        panel_add_control(row, c0, c1, 8, 1, label.c_str(), value, 0, 0, 0, v, nullptr, nullptr,
                          nullptr, nullptr, 701, -1, 0, 0, 0);
    };
    option(0, 0, 11, head, 0);
    option(1, 0, 3, on, 1);
    option(1, 4, 7, release, 2);
    option(1, 8, 11, invert, 3);
    panel_redraw_all();
}

}  // namespace

void layer_hide_by_pick() { hide_loop("非表示ﾚｲﾔ"); }

void layer_show_by_pick()
{
    table_op(2);
    host_redraw_view();
    hide_loop("表示ﾚｲﾔ");
    table_op(2);
    host_redraw_view();
}

void layer_lock_toggle_by_pick()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    for (;;) {
        const Pick p = pick_layer("ロック反転レイヤ指定");
        if (host_exit_requested()) return;
        if (x->ctrl_held != 0) {
            table_op(102);
            host_redraw_view();
            continue;
        }
        if (x->shift_held != 0) {
            table_op(p.result == 1 ? 103 : 104);
            host_redraw_view();
            continue;
        }
        if (p.result != 1) return;
        if (p.layer < 1 || p.layer > 255) {
            layer_picks_warning_sound();
            continue;
        }
        z->lock_layer[p.layer] = z->lock_layer[p.layer] != 0 ? 0 : 1;
        redraw_layer(p.layer);
    }
}

void layer_lock_command()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    if (panel_open()) {
        layer_lock_toggle_by_pick();
        return;
    }
    int v = 0;
    start_lock_panel(&v);
    for (;;) {
        prompt_wait_confirm(nullptr);
        if (host_exit_requested()) break;
        if (panel_poll() == 1) {
            if (x->input_result == 0) continue;
            if (v == 0) {
                panel_reset();
                layer_lock_toggle_by_pick();
                start_lock_panel(&v);
                continue;
            }
            table_op(v == 1 ? 103 : v == 2 ? 104 : 102);
            host_redraw_view();
            v = 0;
            panel_redraw_all();
            continue;
        }
        if (x->input_result != 1) break;
        panel_reset();
        layer_lock_toggle_by_pick();
        start_lock_panel(&v);
    }
    panel_reset();
}
