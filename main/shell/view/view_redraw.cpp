#include "main/shell/view/view_redraw.h"

#include <string>

#include "main/drawlib/display/display.h"
#include "main/drawlib/display/view_window.h"
#include "main/host/runner/command_runner.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/grid_display.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/input/typed_commands.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/app/display_options.h"
#include "main/shell/surface/double_buffer.h"
#include "main/shell/surface/message_line.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/view/paint_with_options.h"
#include "main/shell/surface/rubber_shapes.h"

namespace {

constexpr int kScreenColourMode = 15;

void (*g_origin_marks)() = nullptr;
// True while the after-redraw commands run: a command run from the list
// draws on top of the repaint in progress, so the redraw the runner asks
// for when such a command ends is not made (it would wipe what the command
// drew and run the list again, without end).
bool g_after_redraw_running = false;

// The commands named in the after-redraw list, in list order: each one whose
// button exists and may run nested.
void run_after_redraw_commands(Xval* x)
{
    const HostNeighbours& hooks = host_neighbours();
    if (hooks.find_icon_button == nullptr || x->name_list == nullptr || g_after_redraw_running) return;
    struct Running {
        Running() { g_after_redraw_running = true; }
        ~Running() { g_after_redraw_running = false; }
    } running;
    for (int i = 0; i < x->name_list_count; ++i) {
        const char* name = x->name_list[i];
        if (name == nullptr) continue;
        const int index = hooks.find_icon_button(name);
        if (index < 0 || index >= XVAL_ICON_BUTTONS) continue;
        const IconButton* b = x->icon_buttons[index];
        if (b == nullptr || b->flag != 1) continue;
        x->find_dll_folder[0] = '\0';
        x->find_dll_file[0] = '\0';
        xval_set_text(x->request_dll_folder, b->dll_folder);
        xval_set_text(x->request_dll_file, b->dll_file);
        xval_set_text(x->request_code, b->name);
        x->request_kind = b->kind;
        x->request_may_nest = b->flag;
        // Copies: the dispatch may change the request fields.
        const std::string folder = xval_text(x->request_dll_folder);
        const std::string file = xval_text(x->request_dll_file);
        const std::string code = xval_text(x->request_code);
        host_dispatch_command(folder.c_str(), file.c_str(), code.c_str(), x->request_kind);
    }
}

void draw_drawing(Xval* x, ZumenRecord* z, HostDC dc)
{
    offscreen_clear(nullptr, static_cast<int>(z->back_color));
    if (x->paper_view == 1) {
        paint_drawing_with_options(z, dc, 0, 0, 0, 1, 1, 0, 0, 0, -1);
    } else {
        copy_screen_display_options(x, z);
        const int result = xtov_gdisp(z, dc, 0, kScreenColourMode, x->PAINTMODE + 2 * x->BMP_MODE);
        if (x->udisp_proc_on == 1 && result == 1) run_after_redraw_commands(x);
        if (x->grid_on == 1) host_draw_grid(1, nullptr);
    }
    if (x->center_mark_on == 1) {
        // A pan is running: a small cross marks the window centre.
        const double cx = xtov_fn_mcxr(z, (z->dwxmin + z->dwxmax) / 2);
        const double cy = xtov_fn_mcyr(z, (z->dwymin + z->dwymax) / 2);
        rubber_draw_shape(dc, 1, 0xFFFFFF, cx, cy, 0, 0, RUBBER_SMALL_CROSS, platform::PEN_SOLID,
                          platform::ROP2_XORPEN);
    }
}

}  // namespace

void view_redraw_set_origin_marks(void (*draw)()) { g_origin_marks = draw; }

void view_redraw_all()
{
    Xval* x = host_xval();
    if (x == nullptr || g_after_redraw_running) return;
    ZumenRecord* z = host_current_drawing();
    double_buffer_begin(0);
    const int32_t kept_type = z != nullptr ? z->print_device : 0;
    if (z != nullptr) z->print_device = 0;
    HostDC dc = x->view_bitmap != nullptr ? x->view_bitmap->dc : nullptr;
    const bool drawing = x->drawing_locked == 0;

    if (drawing && z != nullptr && dc != nullptr) draw_drawing(x, z, dc);
    // Repaint mode 2: the background without the primitives, for a plug-in
    // that draws the whole view itself through its hook.
    if (x->drawing_locked == 2 && z != nullptr && dc != nullptr)
        offscreen_clear(nullptr, static_cast<int>(z->back_color));
    host_call_udraw(dc);
    if (drawing) {
        if (g_origin_marks != nullptr) g_origin_marks();
        host_show_typed_text();
        message_line_redraw();
        host_redraw_float_bars(1);
        Xproc* t = host_xproc();
        if (t != nullptr && t->host_draw_all_widgets != nullptr) t->host_draw_all_widgets(1);
    }
    if (x->modifier_refresh == 1) {
        Xproc* t = host_xproc();
        if (t != nullptr && t->track_pointer != nullptr) t->track_pointer();
    }
    if (z != nullptr) z->print_device = kept_type;
    double_buffer_end();
    view_flush_double_buffer();
}
