/*
 * Turns the view window's events into the host's pointer state and type-ahead, where the input
 * wait picks them up. Left and right buttons go straight to the host pointer, while the middle
 * button stays here and drives panning, the zoom rectangle or a typed text. Keys, the wheel and
 * function keys become bytes or byte pairs in the type-ahead. A single ViewInputState remembers
 * the middle drag, the focus and a character to be dropped between events. Focus changes also
 * switch cursor confinement and the tablet, and a resize keeps the drawing's scale.
 */
#include "main/shell/input/view_input.h"

#include <utility>

#include "main/host/runner/command_runner.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/view/float_bar.h"
#include "main/host/state/host_state.h"
#include "main/host/input/input_source.h"
#include "main/host/input/type_ahead.h"
#include "main/host/view/view_services.h"
#include "main/host/view/view_surface.h"
#include "main/host/services/small_services.h"
#include "main/shell/input/input_wait.h"
#include "main/shell/input/cursor_confinement.h"
#include "main/shell/surface/double_buffer.h"
#include "main/shell/bars/icon_pages.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/view/screen_coordinates.h"
#include "main/shell/input/screen_zones.h"
#include "main/shell/view/view_redraw.h"
#include "main/shell/surface/view_surface.h"
#include "platform/gfx/device_context.h"
#include "platform/widgets/tablet_context.h"
#include "platform/widgets/window_events.h"

namespace {

ViewInputState g_state;

void set_modifiers(int modifiers)
{
    HostPointerState& p = host_pointer_state();
    p.shift = (modifiers & platform::MOD_SHIFT) != 0;
    p.ctrl = (modifiers & platform::MOD_CTRL) != 0;
}

// The zoom rectangle drawn or erased with exclusive-or.
void xor_rectangle(int x1, int y1, int x2, int y2)
{
    // Exclusive-or with white inverts the pixels, so a second call with the same corners restores
    // them. Callers must therefore erase with exactly the corners they drew.
    const Xval* x = host_xval();
    if (x == nullptr || x->view_bitmap == nullptr || x->view_bitmap->dc == nullptr) return;
    platform::DeviceContext* dc = x->view_bitmap->dc;
    // Sorting the corners first means that the 1 added to x2 and y2 widens the rectangle outwards,
    // whichever way the drag went.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    platform::Pen* pen = platform::create_pen(platform::PEN_SOLID, 1, 0xFFFFFF);
    platform::Brush* brush = platform::create_solid_brush(0xFFFFFF);
    platform::Pen* old_pen = dc->select_pen(pen);
    platform::Brush* old_brush = dc->select_brush(brush);
    const int old_rop = dc->set_rop2(platform::ROP2_XORPEN);
    dc->rectangle(x1, y1, x2 + 1, y2 + 1);
    // The old pen and brush go back into the context before the new ones are deleted, since a
    // selected object must not be deleted.
    dc->set_rop2(old_rop);
    dc->select_pen(old_pen);
    dc->select_brush(old_brush);
    platform::delete_object(pen);
    platform::delete_object(brush);
    view_flush_rect(x1, y1, x2 + 1, y2 + 1);
}

void redraw_once(const Xval* x)
{
    if (x->back_screen_sw == 1) {
        view_redraw_all();
    } else {
        // Double buffering is switched on for this one redraw and off again after it.
        view_set_double_buffer(1);
        view_redraw_all();
        view_set_double_buffer(0);
    }
}

void pan_to(int px, int py)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    // Both distances are measured before the window changes, because the conversion depends on it.
    // Moving 10 units to the right turns a window of 0 to 100 into -10 to 90, so the drawing
    // follows the pointer.
    const double dx = screen_to_world_x(px) - screen_to_world_x(g_state.pan_anchor_x);
    const double dy = screen_to_world_y(py) - screen_to_world_y(g_state.pan_anchor_y);
    host_set_view_window(z, z->dwxmin - dx, z->dwymin - dy, z->dwxmax - dx, z->dwymax - dy, 0);
    // The next step is measured from here; with the old anchor the distance already panned would
    // be added again.
    g_state.pan_anchor_x = px;
    g_state.pan_anchor_y = py;
    redraw_once(x);
}

void middle_down(int x, int y)
{
    g_state.middle_held = 1;
    g_state.pan_anchor_x = g_state.pan_end_x = x;
    g_state.pan_anchor_y = g_state.pan_end_y = y;
    g_state.moved_since_middle = 0;
}

void middle_up(int px, int py, int modifiers)
{
    g_state.middle_held = 0;
    Xval* x = host_xval();
    const HostPointerState& p = host_pointer_state();
    // Another held button, Shift or Ctrl gives the gesture up: no text is typed and the view
    // window stays.
    if (p.left_held || p.right_held || (modifiers & (platform::MOD_SHIFT | platform::MOD_CTRL))) {
        xor_rectangle(g_state.pan_anchor_x, g_state.pan_anchor_y, g_state.pan_end_x, g_state.pan_end_y);
        return;
    }
    g_state.pan_end_x = px;
    g_state.pan_end_y = py;
    if (x == nullptr) return;
    // Without a move in between, the press and release count as a click, which types the text in
    // entry 2.
    if (g_state.moved_since_middle == 0) {
        if (x->wheel_keys[2] != nullptr) host_append_typeahead(x->wheel_keys[2], 1);
    } else if (x->drag_zoom_sw == 1) {
        host_set_view_window(host_current_drawing(), screen_to_world_x(g_state.pan_anchor_x),
                             screen_to_world_y(g_state.pan_anchor_y), screen_to_world_x(px),
                             screen_to_world_y(py), 5);
        host_redraw_view();
    }
}

}  // namespace

ViewInputState& view_input_state() { return g_state; }
void view_input_reset() { g_state = ViewInputState{}; }

void view_button_down(int button, int x, int y, int modifiers)
{
    set_modifiers(modifiers);
    // The middle button never reaches the host pointer, so it cannot end an input wait as a click.
    if (button == 3) return middle_down(x, y);
    host_pointer_press(button, x, y, (modifiers & platform::MOD_SHIFT) != 0, (modifiers & platform::MOD_CTRL) != 0);
}

void view_button_up(int button, int x, int y, int modifiers)
{
    set_modifiers(modifiers);
    if (button == 3) return middle_up(x, y, modifiers);
    host_pointer_release(button, x, y);
}

void view_pointer_move(int px, int py, int modifiers)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (z != nullptr && x != nullptr && x->view_bitmap != nullptr) z->device_dc = x->view_bitmap->dc;
    if (g_state.unfocused == 0) {
        set_modifiers(modifiers);
        g_state.moved = 1;
        host_pointer_move(px, py);
        if (g_state.middle_held == 1 && x != nullptr) {
            if (x->drag_zoom_sw == 1) {
                // Erase with the old end point, store the new one, then draw. Storing first would
                // erase a rectangle that was never drawn.
                xor_rectangle(g_state.pan_anchor_x, g_state.pan_anchor_y, g_state.pan_end_x, g_state.pan_end_y);
                g_state.pan_end_x = px;
                g_state.pan_end_y = py;
                xor_rectangle(g_state.pan_anchor_x, g_state.pan_anchor_y, g_state.pan_end_x, g_state.pan_end_y);
            } else if (x->drag_zoom_sw == 2) {
                pan_to(px, py);
            }
        }
        g_state.moved_since_middle = 1;
    }
}

void view_wheel(int delta, int modifiers)
{
    Xval* x = host_xval();
    if (x == nullptr || delta == 0) return;
    const bool ctrl = (modifiers & platform::MOD_CTRL) != 0;
    // Entries 0 and 1 are wheel up and down, 3 and 4 the same with Ctrl. Only the sign of the
    // delta counts, so 240 types the text once, just as 120 does.
    const int k = delta > 0 ? (ctrl ? 3 : 0) : (ctrl ? 4 : 1);
    if (x->wheel_keys[k] != nullptr) host_append_typeahead(x->wheel_keys[k], 1);
}

int view_key_code(int vkey)
{
    switch (vkey) {
    case 0x21: return 249;  // Page Up
    case 0x22: return 248;  // Page Down
    case 0x23: return 1;    // End
    case 0x24: return 12;   // Home
    case 0x25: return 29;   // Left
    case 0x26: return 30;   // Up
    case 0x27: return 28;   // Right
    case 0x28: return 31;   // Down
    case 0x2D: return 18;   // Insert
    case 0x2E: return 127;  // Delete
    // Zero means no code for this key; view_key_down then tries the function keys.
    default: return 0;
    }
}

void view_key_down(int vkey, int modifiers)
{
    if (host_typeahead_length() >= HOST_TYPEAHEAD_SIZE) {
        host_view_append_key(0);  // full: the notice sound only
        return;
    }
    g_state.swallow_char = 0;
    if ((modifiers & platform::MOD_CTRL) == 0) {
        if (const int code = view_key_code(vkey)) {
            host_view_append_key(code);
        } else if (vkey >= 0x70 && vkey <= 0x7E) {
            // The second byte is the function key's number: F3 is 0x72, which gives 3.
            host_view_append_key_pair(255, vkey - 0x70 + 1);
        }
    } else if (vkey != 0x11 && vkey != 0) {
        // Ctrl with a letter also sends a control character. It is dropped in view_char, but only
        // when the pair was taken, so that one key press is not entered twice.
        if (host_view_append_key_pair(254, vkey) == 1) g_state.swallow_char = 1;
    }
}

bool view_system_key(int vkey)
{
    if (host_typeahead_length() >= HOST_TYPEAHEAD_SIZE) {
        host_view_append_key(0);
        // F10 is claimed even when there is no room for it, so a full type-ahead does not let it
        // through to the menu bar.
        return vkey == 0x79;
    }
    if (vkey == 0x79) {  // F10 never opens the menu bar
        host_view_append_key_pair(255, 10);
        return true;
    }
    return false;
}

void view_char(int byte)
{
    // The mask keeps one byte, so a character that arrives as a negative value, such as -1,
    // becomes 255.
    if (g_state.swallow_char == 0) host_view_append_key(byte & 0xFF);
    g_state.swallow_char = 0;
}

void view_focus_lost()
{
    Xval* x = host_xval();
    // The tracker is drawn with exclusive-or, so calling it again at the unchanged cursor point
    // erases it. This has to come before anything moves that point.
    if (x != nullptr && x->modifier_refresh == 1) {
        x->modifier_refresh = 0;
        Xproc* t = host_xproc();
        if (t != nullptr && t->track_pointer != nullptr) t->track_pointer();
    }
    host_clear_input_event();
    // From here on view_pointer_move leaves the pointer state alone until the focus returns.
    g_state.unfocused = 1;
    cursor_confinement_suspend(true);
    view_tablet_activate(false);
}

void view_focus_gained()
{
    g_state.unfocused = 0;
    cursor_confinement_suspend(false);
    view_tablet_activate(true);
}

void view_size(int width, int height)
{
    Xval* x = host_xval();
    if (x == nullptr || width <= 0 || height <= 0) return;
    floatbar_keep_on_resize(5, width, height);
    floatbar_keep_on_resize(4, width, height);
    floatbar_keep_on_resize(2, width, height);
    ZumenRecord* z = host_current_drawing();
    // Corner and scale are read before the client size changes. The far corner is then computed
    // from them: with x0 0, scale 2 and width 801 it is 800 / 2 = 400, so a resize shows more or
    // less of the drawing at the same scale.
    const double x0 = z != nullptr ? z->dwxmin : 0, y0 = z != nullptr ? z->dwymin : 0;
    const double s = z != nullptr && z->disp_bscale > 0 ? z->disp_bscale : 1.0;
    host_set_view_client_size(width, height);
    view_surface().resize(width, height);
    if (z != nullptr) host_set_view_window(z, x0, y0, x0 + (width - 1) / s, y0 + (height - 1) / s, 0);
    cursor_confinement_follow_view();
}

bool view_shows_system_cursor(int px, int py)
{
    const Xval* x = host_xval();
    Xproc* t = host_xproc();
    // Without the program's own cross-hair the system cursor stays.
    if (x == nullptr || t == nullptr || t->track_pointer == nullptr) return true;
    if (static_cast<int>(x->setbl[11]) != 0 || g_state.unfocused == 1) return true;
    // Classifying the point also replaces the widget that screen_zone_hit_widget returns. Over the
    // drawing and the panel the system cursor is hidden, over other bars and widgets it shows.
    const int zone = screen_zone_at(px, py);
    return zone != ZONE_DRAWING && zone != ZONE_PANEL;
}

namespace {

// A press on the open tablet: its point in tablet units and the button
// code 1 .. 4, taken by the next input wait.
void view_tablet_packet(const platform::TabletPacket& packet)
{
    // The mask and the 1 added keep the code within 1 to 4: button 0 gives 1, button 3 gives 4.
    // Zero stays free for "no press", which view_tablet_close posts.
    post_tablet_point(packet.x, packet.y, (packet.button & 3) + 1);
}

}  // namespace

int view_tablet_open()
{
    Xval* x = host_xval();
    if (x != nullptr) {
        x->tablet_point[0] = x->tablet_point[1] = 0;
        x->click_action = 0;
    }
    // The context is opened only if a tablet is available. On failure the point and click action
    // are already cleared, but tablet_open is not set.
    if (host_tablet_available() == 0 || !platform::tablet_open(view_tablet_packet)) return 0;
    if (x != nullptr) x->tablet_open = 1;
    return 1;
}

void view_tablet_close()
{
    Xval* x = host_xval();
    // The context is closed first, then the pending press is cleared; both happen even without a
    // host state.
    platform::tablet_close();
    post_tablet_point(0, 0, 0);  // a press not yet taken goes with the context
    if (x == nullptr) return;
    x->tablet_point[0] = x->tablet_point[1] = 0;
    x->click_action = 0;
    x->tablet_open = 0;
}

void view_tablet_activate(bool active)
{
    // Switches the context only; the tablet_open flag keeps its value while the window is without
    // focus.
    platform::tablet_enable(active);
}
