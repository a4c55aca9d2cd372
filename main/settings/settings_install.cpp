/*
 * Connects the settings functions to the host: command 96, the pan slot, new-drawing defaults and
 * two print menu tabs. It only stores function pointers, so nothing runs until the host calls
 * them.
 */
#include "main/settings/settings_install.h"

#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xproc_fill.h"
#include "main/print/menu/print_menu_pages.h"
#include "main/settings/drawing_settings_apply.h"
#include "main/settings/pan_view_by_window.h"
#include "main/settings/settings_menu.h"
#include "main/settings/settings_pages.h"

void print_settings_fill_slots(Xproc* t)
{
    if (t == nullptr) return;
    t->pan_view_by_window = qv_settings::pan_view_by_window;
}

void print_settings_install()
{
    host_neighbours().new_drawing_settings = qv_settings::new_drawing_settings;
    // Registered as a filler, so the host can set the slot whenever it fills its callback table.
    host_add_table_filler(print_settings_fill_slots);
    host_register_builtin_handler(96, qv_settings::cmd_settings_menu);
    // The print menu shows the pen and text pages as its second and third tabs.
    print_menu_pen_page = qv_settings::cmd_pen_settings;
    print_menu_text_page = qv_settings::cmd_text_settings;
}
