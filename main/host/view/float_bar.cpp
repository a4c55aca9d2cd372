/*
 * Manages the floating-bar records and leaves the drawing itself to hooks, which are tested for
 * null before use. Hiding copies shown into saved_shown and clears shown; restoring copies it back
 * and draws the bars that were visible. The two must therefore come in pairs: a second hide before
 * a restore would save the cleared flags and the bars would stay away. The walks share the
 * stacking order in Xval, going from the top down to hide and from the bottom up to draw.
 */
#include "main/host/view/float_bar.h"

#include <cstdlib>
#include <initializer_list>

#include "main/drawlib/primitives/primitive_words.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"

namespace {

OffscreenBitmap* free_bitmap(OffscreenBitmap* bitmap)
{
    if (bitmap == nullptr) return nullptr;
    Xproc* t = host_xproc();
    if (t != nullptr && t->offscreen_free != nullptr) return t->offscreen_free(bitmap);
    return bitmap;  // nobody can free it without the bitmap services
}

// The old bitmap is handed to the service and the returned one takes its place, so the caller must
// store the result in the same field. Without the service the old pointer comes back unchanged.
OffscreenBitmap* float_bar_make_bitmap(OffscreenBitmap* old, int width, int height, int color)
{
    Xproc* t = host_xproc();
    if (t == nullptr || t->offscreen_create == nullptr) return old;
    return t->offscreen_create(old, width, height, color, 0);
}

HostDC dc_of(OffscreenBitmap* bitmap)
{
    const HostNeighbours& hooks = host_neighbours();
    return bitmap != nullptr && hooks.offscreen_dc != nullptr ? hooks.offscreen_dc(bitmap) : nullptr;
}

// The bar numbers of the stacking order that have a bar.
template <class F>
void for_each_stacked(bool bottom_first, F f)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    int n = x->bar_order_count;
    if (n < 0) n = 0;
    // The count is held to 0..8 before it is used as an index into the order.
    if (n > 8) n = 8;
    for (int k = 0; k < n; ++k) {
        // Entry 0 is the top of the stack. With n = 7 and bottom_first the indices run 6, 5, down
        // to 0.
        const int i = bottom_first ? n - 1 - k : k;
        const int number = x->bar_order[i];
        // An order entry outside 0..7, or one whose bar is missing, is skipped without ending the
        // walk.
        if (number < 0 || number > 7 || x->float_bars[number] == nullptr) continue;
        f(number, x->float_bars[number]);
    }
}

// The zoomed screen size of the snap bar and the pop-up menu.
void zoomed_size(FloatBar* bar, double zoom)
{
    int w = bar->page_width;
    // The extension of a kind 4 bar is added before zooming. Width 41 with two buttons of pitch 10
    // gives 41 + 20 + 2 = 63, which at zoom 2 becomes 126; fractions are cut off.
    if (bar->kind == 4 && bar->extend_on == 1) w += bar->extend_size * bar->button_pitch + 2;
    bar->width = static_cast<int32_t>(w * zoom);
    bar->height = static_cast<int32_t>(bar->page_height * zoom);
}

}  // namespace

FloatBar* host_new_float_bar()
{
    // The record comes from calloc, so it must go back through std::free, as host_free_float_bar
    // does. The zeroed memory leaves the bitmaps and the owner string null.
    auto* bar = static_cast<FloatBar*>(std::calloc(1, sizeof(FloatBar)));
    if (bar == nullptr) return nullptr;
    for (int32_t& e : bar->page_enabled) e = 1;
    bar->x = 10;
    bar->y = 32;
    bar->panel_refresh_allowed = 1;
    return bar;
}

void host_free_float_bar(FloatBar* bar)
{
    if (bar == nullptr) return;
    bar->image = free_bitmap(bar->image);
    bar->screen = free_bitmap(bar->screen);
    bar->mask_black = free_bitmap(bar->mask_black);
    bar->mask_white = free_bitmap(bar->mask_white);
    host_string_free(bar->owner_command);
    std::free(bar);
}

void host_set_float_bar_kind(FloatBar* bar, int kind)
{
    if (bar != nullptr) bar->kind = kind;
}

// The result points into the record, so a caller can read or write the setting through it, and it
// is valid only while the bar exists. A setting without a case here gives null.
int32_t* host_float_bar_setting(FloatBar* bar, HostFloatBarSetting which)
{
    if (bar == nullptr) return nullptr;
    switch (which) {
    case BAR_CURRENT_PAGE: return &bar->page;
    case BAR_EXTEND_ON: return &bar->extend_on;
    case BAR_EXTEND_SIZE: return &bar->extend_size;
    case BAR_EXTEND_SHOW_PAGE: return &bar->extend_show_page;
    case BAR_SUBMENU_BIG: return &bar->submenu_big;
    case BAR_SUBMENU_SMALL: return &bar->submenu_small;
    case BAR_SUBMENU_BIG_LIGHT: return &bar->submenu_big_light;
    case BAR_SUBMENU_BIG_SHADOW: return &bar->submenu_big_shadow;
    case BAR_BACK_COLOUR: return &bar->back_colour;
    default: return nullptr;
    }
}

void host_install_float_bar_services()
{
    HostNeighbours& hooks = host_neighbours();
    hooks.new_float_bar = host_new_float_bar;
    hooks.free_float_bar = host_free_float_bar;
    hooks.set_float_bar_kind = host_set_float_bar_kind;
    hooks.float_bar_setting = host_float_bar_setting;
}

FloatBar* host_float_bar(int number)
{
    Xval* x = host_xval();
    if (x == nullptr || number < 0 || number > 7) return nullptr;
    return x->float_bars[number];
}

void host_resize_panel(FloatBar* bar, int page_width, int page_height, int page_count)
{
    Xval* x = host_xval();
    if (bar == nullptr || x == nullptr) return;
    // The pages lie side by side in one strip: three pages of 41 by 51 need a bitmap of 123 by 51.
    bar->image = float_bar_make_bitmap(bar->image, page_count * page_width, page_height, 0);
    bar->page_count = page_count;
    bar->page_width = page_width;
    bar->page_height = page_height;
    if (bar->kind == 2 || bar->kind == 4) {
        // zoomed_size reads the page sizes from the bar, so they have to be stored before this
        // call.
        zoomed_size(bar, x->panel_zoom);
    } else {
        bar->width = page_width;
        bar->height = page_height;
    }
    // This bitmap has the size on the screen, not that of the strip, and so must wait until width
    // and height are known.
    bar->screen = float_bar_make_bitmap(bar->screen, bar->width, bar->height, 0);
    // The strip may be a new bitmap by now, so its device context is fetched again.
    bar->image_dc = dc_of(bar->image);
    bar->owner_command = host_string_assign(bar->owner_command, x->command_name, nullptr, 0);
}

void host_set_panel_zoom(double zoom)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    if (!(zoom >= 0.1)) zoom = 0.1;  // NaN as well
    if (zoom > 10.0) zoom = 10.0;
    x->panel_zoom = zoom;
    // The bars leave the screen before their saved-screen bitmaps are replaced; the old contents
    // fit the old size.
    host_refresh_panels();
    for (FloatBar* bar : {x->snap_bar, x->popup_bar}) {
        if (bar == nullptr) continue;
        zoomed_size(bar, zoom);
        bar->screen = float_bar_make_bitmap(bar->screen, bar->width, bar->height, -2);
    }
    host_panel_at_cursor();
}

void host_refresh_panels()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->widgets_hide_for_redraw != nullptr) t->widgets_hide_for_redraw();
    const HostNeighbours& hooks = host_neighbours();
    for_each_stacked(false, [&](int number, FloatBar* bar) {
        bar->saved_shown = bar->shown;
        bar->shown = 0;
        if (hooks.floatbar_hide != nullptr) hooks.floatbar_hide(number);
    });
}

namespace {

void restore_bars(bool popup_at_point, int px, int py)
{
    const HostNeighbours& hooks = host_neighbours();
    for_each_stacked(true, [&](int number, FloatBar* bar) {
        // The flag is restored before drawing, and a bar that was hidden before stays hidden.
        bar->shown = bar->saved_shown;
        if (bar->shown == 0) return;
        // Bar 4 goes to the hook that takes a position; the other bars are drawn where they are.
        if (popup_at_point && number == 4) {
            if (hooks.floatbar_show_at != nullptr) hooks.floatbar_show_at(4, px, py, 1);
        } else if (hooks.floatbar_draw != nullptr) {
            hooks.floatbar_draw(number, 1);
        }
    });
    Xproc* t = host_xproc();
    if (t != nullptr && t->widgets_redraw_marked != nullptr) t->widgets_redraw_marked(1);
}

}  // namespace

void host_restore_float_bars() { restore_bars(false, 0, 0); }

FloatBarsStepAside::FloatBarsStepAside(bool drawing)
{
    const Xval* x = host_xval();
    if (!drawing || x == nullptr) return;
    for (const FloatBar* bar : x->float_bars)
        if (bar != nullptr && bar->on_screen == 1) lifted_ = true;
    // lifted_ stays false when nothing was hidden, and the destructor then skips the matching end
    // of painting as well.
    if (!lifted_) return;
    const HostNeighbours& hooks = host_neighbours();
    if (hooks.view_paint_begin != nullptr) hooks.view_paint_begin(0);  // no flush meanwhile
    host_refresh_panels();
}

FloatBarsStepAside::~FloatBarsStepAside()
{
    if (!lifted_) return;
    // The bars are back before painting ends and the buffer is flushed, so the view without them
    // is not shown in between.
    host_restore_float_bars();
    const HostNeighbours& hooks = host_neighbours();
    if (hooks.view_paint_end != nullptr) hooks.view_paint_end();
    if (hooks.view_flush_double_buffer != nullptr) hooks.view_flush_double_buffer();
}

void host_float_bar_at(int x, int y) { restore_bars(true, x, y); }

void host_panel_at_cursor()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    // The cursor is truncated before 1 is added: 100.7 gives 101.
    host_float_bar_at(pw::trunc_clamped(x->cursor_x) + 1, pw::trunc_clamped(x->cursor_y) + 1);
}

void host_redraw_float_bars(int mode)
{
    const HostNeighbours& hooks = host_neighbours();
    if (hooks.floatbar_draw == nullptr) return;
    // Unlike a restore, this leaves shown and saved_shown as they are.
    for_each_stacked(true, [&](int number, FloatBar* bar) {
        if (bar->shown != 0) hooks.floatbar_draw(number, mode);
    });
}
