/*
 * Connects the settings code to the host: the hook that gives a new drawing its settings, a filler
 * that sets one table slot and skips a null table, and the handler of built-in command 96.
 */
#include "main/print/settings/settings_install.h"

#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xproc_fill.h"
#include "main/print/settings/drawing_settings_apply.h"
#include "main/print/settings/pan_view_by_window.h"
#include "main/print/settings/settings_menu.h"

void print_settings_fill_slots(Xproc* t)
{
    if (t == nullptr) return;
    t->pan_view_by_window = qv_settings::pan_view_by_window;
}

void print_settings_install()
{
    host_neighbours().new_drawing_settings = qv_settings::new_drawing_settings;
    host_add_table_filler(print_settings_fill_slots);
    host_register_builtin_handler(96, qv_settings::cmd_settings_menu);
}
