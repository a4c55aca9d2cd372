/*
 * Connects the host's service entries to the shell functions that carry them out, so that host
 * code can reach bars, zones, input state and title without calling the shell directly. shell_run
 * calls it after the window hooks are installed and before the view is created. Small wrappers
 * adapt functions to the form an entry needs.
 */
#include "main/shell/app/shell_services_install.h"

#include "main/host/table/xproc_fill.h"
#include "main/shell/app/shell_slots.h"

#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/view/float_bar.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/input/input_source.h"
#include "main/host/services/small_services.h"
#include "main/shell/input/cursor_confinement.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/app/menu_commands.h"
#include "main/shell/input/screen_zones.h"
#include "main/shell/input/view_input.h"
#include "main/shell/fields/fields_slots.h"
#include "main/shell/panels/panel_slots.h"
#include "main/shell/services/services_slots.h"
#include "main/shell/sheet/sheet_slots.h"
#include "main/shell/view/view_services_install.h"
#include "main/shell/view/view_title.h"
#include "platform/system/message_box.h"

namespace {

void snapbar_click_hook() { snapbar_click(); }
int popup_move_hook() { return popup_move(); }
void toggle_clip() { cmd_toggle_cursor_clip(); }
void close_tablet() { view_tablet_close(); }
// The held buttons and the move flag are kept in two places and are cleared together, so that
// neither is later taken for fresh input. The position stays as it was.
void clear_pending_mouse()
{
    HostPointerState& p = host_pointer_state();
    p.buttons = p.left_held = p.right_held = 0;
    view_input_state().moved = 0;
}
void set_pending_position(int x, int y)
{
    HostPointerState& p = host_pointer_state();
    p.x = x;
    p.y = y;
}
// The number that comes with the path is dropped and 0 is passed on in its place.
void title_from_drawing(const char* path, int) { view_set_window_title(path, 0); }

}  // namespace

void shell_install_services()
{
    host_add_table_filler(shell_fill_callback_slots);
    shell_install_view_services();
    host_install_float_bar_services();
    panels_install_hooks();
    fields_install_hooks();
    sheet_install_hooks();
    services_install_hooks();
    // Only single members are set, so the entry made by install_window_hooks stays. shell_run
    // empties the whole table at its end, and each run has to fill it again.
    HostNeighbours& h = host_neighbours();
    h.input_state_save = input_state_save_new;
    h.input_state_restore = input_state_restore_free;
    h.clear_pending_mouse = clear_pending_mouse;
    h.set_pending_event_position = set_pending_position;
    h.icon_menu_hit_test = popup_click_select;
    h.find_icon_button = find_icon_button;
    h.floatbar_show_at = floatbar_show_at;
    h.screen_zone_at = screen_zone_at;
    h.snapbar_handle_click = snapbar_click_hook;
    h.floatbar_hide = floatbar_hide;
    h.floatbar_draw = floatbar_draw;
    h.floatbar_set_page = floatbar_set_page;
    h.floatbar_cycle_page = floatbar_cycle_page;
    h.popup_move = popup_move_hook;
    h.close_tablet = close_tablet;
    h.save_as = menu_save_as;
    host_set_document_title_sink(view_set_window_title);
    set_view_title_sink(title_from_drawing);
    host_register_builtin_handler(257, toggle_clip);
}
