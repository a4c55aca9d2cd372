/*
 * Decides what lies under a screen point, copies a clicked pop-up button into the host state, and
 * lets the snap bar and the pop-up bar be carried by the pointer. Classification asks for a widget
 * first, then goes through the floating bars, and takes the rest as drawing. A bar move runs a
 * nested input wait, so it borrows the tracker's settings and puts the old ones back afterwards.
 * Whole input states are kept the same way, in a ring of records or in single heap records. The
 * shared Xval carries the data between these steps.
 */
#include "main/shell/input/screen_zones.h"

#include <algorithm>
#include <cstring>

#include "main/drawlib/primitives/primitive_words.h"
#include "main/base/basic_utils.h"
#include "main/host/view/float_bar.h"
#include "main/host/state/host_state.h"
#include "main/host/input/input_source.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/bars/icon_pages.h"

namespace {

// Borrowed, not owned. Each screen_zone_at call rewrites it, with null as well, so read the widget
// before another point is classified.
Widget* g_hit_widget = nullptr;
InputStateRecord g_ring[12];
int g_ring_index = 0;

// Button texts may be null; the empty string lets the first-character test and the copies go
// without a null check.
const char* screen_zones_text_of(const char* s) { return s != nullptr ? s : ""; }

// Waits through the table, so an installed replacement is used. With no entry it returns at once
// and the cursor point stays as it was.
void wait_one()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->input_wait_event != nullptr) t->input_wait_event();
}

// The box offsets of a bar's rectangle relative to the pointer.
void offsets_to_bar(Xval* x, const FloatBar* bar)
{
    // A bar at x 100, 200 wide, with the pointer at 110 gives -10 and 190. When the pointer is
    // later at 300, adding -10 puts the bar at 290.
    x->rubber_offsets[2] = bar->x - x->cursor_x;
    x->rubber_offsets[3] = bar->y - x->cursor_y;
    x->rubber_offsets[4] = x->rubber_offsets[2] + bar->width;
    x->rubber_offsets[5] = x->rubber_offsets[3] + bar->height;
}

// What a bar move borrows from the tracker: both kinds and offsets 2 to 5, the four that
// offsets_to_bar overwrites. Construct it before that call, or the old values are lost.
struct SavedMove {
    int32_t cursor_kind, rubber_kind;
    double offsets[4];
    explicit SavedMove(const Xval* x)
        : cursor_kind(x->track_kind), rubber_kind(x->rubber_kind)
    {
        std::memcpy(offsets, &x->rubber_offsets[2], sizeof offsets);
    }
    void put(Xval* x) const
    {
        x->track_kind = cursor_kind;
        x->rubber_kind = rubber_kind;
        std::memcpy(&x->rubber_offsets[2], offsets, sizeof offsets);
    }
};

int trunc_int(double v) { return pw::trunc_clamped(v); }

}  // namespace

int floatbar_contains(const FloatBar* bar, int x, int y)
{
    if (bar == nullptr || bar->shown != 1) return 0;
    // Both edges count, so a bar at 100 with width 200 takes 100 to 300, which is 201 pixels.
    return x >= bar->x && x <= bar->x + bar->width && y >= bar->y && y <= bar->y + bar->height ? 1 : 0;
}

int screen_zone_at(int x, int y)
{
    Xval* xv = host_xval();
    Xproc* t = host_xproc();
    g_hit_widget = t != nullptr && t->host_find_widget_at != nullptr ? t->host_find_widget_at(x, y, 1) : nullptr;
    if (g_hit_widget != nullptr) return ZONE_WIDGET;
    if (xv == nullptr) return ZONE_DRAWING;
    // At most eight entries are read and only bar indexes 0 to 7 are used, whatever the stored
    // order says. The topmost bar comes first in the order, so the first hit wins.
    const int n = std::clamp(xv->bar_order_count, 0, 8);
    for (int p = 0; p < n; ++p) {
        const int b = xv->bar_order[p];
        if (b < 0 || b > 7) continue;
        const FloatBar* bar = xv->float_bars[b];
        if (bar == nullptr || bar->image == nullptr || bar->on_screen != 1) continue;
        // The bar's index is itself the zone code, so the order of float_bars has to agree with
        // the ZONE_ values.
        if (floatbar_contains(bar, x, y) == 1) return b;
    }
    return ZONE_DRAWING;
}

Widget* screen_zone_hit_widget() { return g_hit_widget; }
void screen_zone_clear_hit_widget() { g_hit_widget = nullptr; }

int popup_button_at(int x, int y, int* in_extension)
{
    const Xval* xv = host_xval();
    if (in_extension != nullptr) *in_extension = 0;
    if (xv == nullptr || xv->popup_bar == nullptr) return -1;
    const FloatBar* bar = xv->popup_bar;
    const double z = xv->panel_zoom, cz = bar->button_pitch * z;
    // A zero pitch or zoom would divide by zero below. Written as a negated test, it turns away a
    // NaN too.
    if (!(cz > 0)) return -1;
    const double a = (x - bar->x) / cz, b = (y - bar->y) / cz;
    // Negative values are refused before the cast, because truncation would turn -0.5 into column
    // 0.
    if (a < 0 || b < 0 || b >= 5) return -1;
    int column = static_cast<int>(a);
    int page = bar->page;
    if (column >= 4) {
        if (bar->extend_on != 1) return -1;
        // With page width 205, pitch 51 and zoom 2, the four columns end at offset 408 and the
        // extension starts at 411. Offsets 408 to 410 belong to neither and give -1.
        const double e = (x - bar->x - bar->page_width * z - 1) / cz;
        if (e < 0) return -1;
        column = static_cast<int>(e);
        if (column >= bar->extend_size) return -1;
        page = bar->extend_show_page;
        if (in_extension != nullptr) *in_extension = 1;
    }
    // Rows are four buttons wide. With 20 buttons to a page, column 1 and row 2 on page 1 give 1 +
    // 20 + 8 = 29.
    const int index = column + page * ICON_PAGE_BUTTONS + static_cast<int>(b) * 4;
    return index >= 0 && index < bar->button_count ? index : -1;
}

int popup_click_select(int x, int y)
{
    Xval* xv = host_xval();
    if (xv == nullptr || xv->popup_bar == nullptr) return 0;
    const FloatBar* bar = xv->popup_bar;
    const double z = xv->panel_zoom, cz = bar->button_pitch * z;
    if (!(cz > 0)) return 0;
    // Unlike popup_button_at, this pulls a point outside the grid to the nearest column and row,
    // so the caller must already know that the press was on the bar.
    int column = std::max(static_cast<int>((x - bar->x) / cz), 0);
    int page = bar->page;
    bool extension = false;
    if (column >= 4) {
        column = 3;
        if (bar->extend_on == 1) {
            extension = true;
            column = static_cast<int>((x - bar->x - z * bar->page_width - 1) / cz);
            column = std::clamp(column, 0, std::max(bar->extend_size - 1, 0));
            page = bar->extend_show_page;
        }
    }
    const int row = std::clamp(static_cast<int>((y - bar->y) / cz), 0, 4);
    const int index = column + page * ICON_PAGE_BUTTONS + row * 4;
    // The clamps bound column and row but not the page, so the index still has to be checked
    // against the buttons in use.
    if (index < 0 || index >= icon_buttons_in_use()) return 0;
    const IconButton* b = xv->icon_buttons[index];
    if (b == nullptr || screen_zones_text_of(b->name)[0] == '\0') return 0;
    xval_set_text(xv->button_code, screen_zones_text_of(b->name));
    xval_set_text(xv->button_dll_folder, screen_zones_text_of(b->dll_folder));
    xval_set_text(xv->button_dll_file, screen_zones_text_of(b->dll_file));
    xv->button_may_nest = b->flag;
    xv->button_kind = b->kind;
    xval_set_text(xv->plugin_description, screen_zones_text_of(b->label));
    xval_set_text(xv->command_title, screen_zones_text_of(b->keys[0]));
    // In the extension, C1 becomes C263, which turns the extension's page instead of the main one.
    // A button of another kind keeps its code even if it is named C1.
    if (extension && b->kind == 0 && host_compare_nocase(screen_zones_text_of(b->name), "C1") == 0)
        xval_set_text(xv->button_code, "C263");
    return 1;
}

void popup_hide()
{
    Xval* x = host_xval();
    if (x == nullptr || x->popup_bar == nullptr) return;
    floatbar_show_at(4, x->popup_bar->x, x->popup_bar->y, -1);
    x->popup_bar->shown = 0;
}

void snap_bar_hide()
{
    Xval* x = host_xval();
    if (x == nullptr || x->snap_bar == nullptr) return;
    floatbar_show_at(2, x->snap_bar->x, x->snap_bar->y, -1);
    x->snap_bar->shown = 0;
}

int snap_bar_show()
{
    Xval* x = host_xval();
    if (x == nullptr || x->snap_bar == nullptr) return 0;
    floatbar_show_at(2, x->snap_bar->x, x->snap_bar->y, 1);
    return 1;
}

void snapbar_click()
{
    Xval* x = host_xval();
    if (x == nullptr || x->snap_bar == nullptr) return;
    FloatBar* bar = x->snap_bar;
    if (x->shift_held == 1) {
        // Order matters: save the old offsets, measure the new ones from the bar, and only then
        // hide it and wait.
        const SavedMove saved(x);
        offsets_to_bar(x, bar);
        Xproc* t = host_xproc();
        if (t != nullptr && t->snap_bar_hide != nullptr)
            t->snap_bar_hide();
        else
            snap_bar_hide();
        x->rubber_kind = 0;
        x->track_kind = 5;
        wait_one();
        floatbar_show_at(2, trunc_int(x->cursor_x + x->rubber_offsets[2]),
                         trunc_int(x->cursor_y + x->rubber_offsets[3]), 1);
        saved.put(x);
    } else {
        // The bar returns its new page, and that page number is the snap mode, so the two stay
        // equal.
        x->snap_mode = floatbar_cycle_page(2, x->input_result);
    }
    x->keep_waiting = 1;
}

int popup_move()
{
    Xval* x = host_xval();
    if (x == nullptr || x->popup_bar == nullptr || x->popup_bar->shown != 1) return 0;
    FloatBar* bar = x->popup_bar;
    const SavedMove saved(x);
    offsets_to_bar(x, bar);
    // Noted before the bar is hidden, for a move that is given up.
    const int old_x = bar->x, old_y = bar->y;
    Xproc* t = host_xproc();
    if (t != nullptr && t->popup_hide != nullptr)
        t->popup_hide();
    else
        popup_hide();
    x->rubber_kind = 0;
    x->track_kind = 5;
    wait_one();
    // Only a left click places the bar. Another button result or an exit request puts it back at
    // its old place; the function returns 1 either way.
    if (x->input_result == 1 && !host_exit_requested())
        floatbar_show_at(4, trunc_int(x->cursor_x + x->rubber_offsets[2]),
                         trunc_int(x->cursor_y + x->rubber_offsets[3]), 1);
    else
        floatbar_show_at(4, old_x, old_y, 1);
    saved.put(x);
    x->keep_waiting = 1;
    return 1;
}

// ---- saved input states ----

int input_state_save(InputStateRecord* r)
{
    const Xval* x = host_xval();
    if (r == nullptr || x == nullptr) return 0;
    // Single fields are gathered into arrays here, and input_state_restore takes them out by
    // index. A change to the order must be made in both.
    r->cursor_kind = x->cursor_kind;
    r->cursor_style = x->rubber_cursor_kind;
    r->rubber_kind = x->rubber_kind;
    r->rubber_style = x->rubber_style;
    r->track_kind = x->track_kind;
    r->rubber_shape = x->rubber_shape;
    const double base[4] = {x->base_x, x->base_y, x->base_screen_x, x->base_screen_y};
    const double rubber[4] = {x->rubber_x1, x->rubber_y1, x->rubber_x2, x->rubber_y2};
    std::memcpy(r->base, base, sizeof base);
    std::memcpy(r->rubber, rubber, sizeof rubber);
    std::memcpy(r->offsets, x->rubber_offsets, sizeof r->offsets);
    r->zoom_anchor[0] = x->zoom_anchor_x;
    r->zoom_anchor[1] = x->zoom_anchor_y;
    std::memcpy(r->params, x->rubber_params, sizeof r->params);
    r->drag_first = x->drag_first;
    const double drag[7] = {x->drag_dx, x->drag_dy, x->drag_sx, x->drag_sy, x->drag_angle, x->drag_anchor_x,
                            x->drag_anchor_y};
    std::memcpy(r->drag, drag, sizeof drag);
    const double snap[7] = {x->snap_x, x->snap_y, x->snap_from[0], x->snap_from[1], x->temp_radius,
                            x->snap_value, x->rubber_angle};
    std::memcpy(r->snap, snap, sizeof snap);
    r->picture_index = x->input_display_modes[3];
    r->box_offset[0] = x->placement_origin[0];
    r->box_offset[1] = x->placement_origin[1];
    return 1;
}

int input_state_restore(const InputStateRecord* r)
{
    Xval* x = host_xval();
    if (r == nullptr || x == nullptr) return 0;
    x->cursor_kind = r->cursor_kind;
    x->rubber_cursor_kind = r->cursor_style;
    x->rubber_kind = r->rubber_kind;
    x->rubber_style = r->rubber_style;
    x->track_kind = r->track_kind;
    x->rubber_shape = r->rubber_shape;
    x->base_x = r->base[0];
    x->base_y = r->base[1];
    x->base_screen_x = r->base[2];
    x->base_screen_y = r->base[3];
    x->rubber_x1 = r->rubber[0];
    x->rubber_y1 = r->rubber[1];
    x->rubber_x2 = r->rubber[2];
    x->rubber_y2 = r->rubber[3];
    std::memcpy(x->rubber_offsets, r->offsets, sizeof r->offsets);
    x->zoom_anchor_x = r->zoom_anchor[0];
    x->zoom_anchor_y = r->zoom_anchor[1];
    std::memcpy(x->rubber_params, r->params, sizeof r->params);
    x->drag_first = r->drag_first;
    x->drag_dx = r->drag[0];
    x->drag_dy = r->drag[1];
    x->drag_sx = r->drag[2];
    x->drag_sy = r->drag[3];
    x->drag_angle = r->drag[4];
    x->drag_anchor_x = r->drag[5];
    x->drag_anchor_y = r->drag[6];
    x->snap_x = r->snap[0];
    x->snap_y = r->snap[1];
    x->snap_from[0] = r->snap[2];
    x->snap_from[1] = r->snap[3];
    x->temp_radius = r->snap[4];
    x->snap_value = r->snap[5];
    x->rubber_angle = r->snap[6];
    x->input_display_modes[3] = r->picture_index;
    x->placement_origin[0] = r->box_offset[0];
    x->placement_origin[1] = r->box_offset[1];
    return 1;
}

void input_state_push()
{
    // The index moves first, so after a push it names the newest record. A thirteenth push without
    // a pop overwrites the oldest record without any report.
    g_ring_index = (g_ring_index + 1) % 12;
    input_state_save(&g_ring[g_ring_index]);
}

void input_state_pop()
{
    input_state_restore(&g_ring[g_ring_index]);
    // Adding 11 modulo 12 steps back by one without going negative: 0 becomes 11. No depth is
    // counted, so each pop must pair with a push.
    g_ring_index = (g_ring_index + 11) % 12;
}

void* input_state_save_new()
{
    // The braces zero the record, so its values are defined even when there is no host state to
    // save. The caller owns it until input_state_restore_free.
    auto* r = new InputStateRecord{};
    input_state_save(r);
    return r;
}

void input_state_restore_free(void* record)
{
    auto* r = static_cast<InputStateRecord*>(record);
    // For a null record the restore returns 0 and the delete does nothing. Otherwise the pointer
    // is dead afterwards, so pass each record once.
    input_state_restore(r);
    delete r;
}
