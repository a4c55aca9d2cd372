/*
 * Connects the print functions to the host by handing over function pointers: two table fillers,
 * three numbered command handlers, the jump list's file printer and the print menu's hooks.
 */
#include "main/print/output/print_install.h"

#include "main/commands/exchange/jump_list_print.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/table/xproc_fill.h"
#include "main/print/menu/help_toggle.h"
#include "main/print/menu/paper_placement.h"
#include "main/print/menu/print_menu.h"
#include "main/print/menu/print_preview.h"
#include "main/print/output/continuous_print.h"
#include "main/print/output/print_jobs.h"
#include "main/classroom/link/block_fetch.h"
#include "main/print/menu/view_print.h"
#include "main/classroom/users/user_session.h"
#include "main/shell/app/menu_commands.h"

void print_fill_slots(Xproc* table)
{
    // A null table is left alone, since every line below writes through the pointer.
    if (table == nullptr) return;
    table->print_job_begin = print_job_begin;
    table->print_job_end = print_job_end;
    table->print_page = print_page;
    table->print_via_view = print_via_view;
    table->render_print_preview = render_print_preview;
    table->print_marked_jump_files = print_marked_jump_files;
}

void print_register_commands()
{
    host_register_builtin_handler(38, cmd_print_menu);
    host_register_builtin_handler(67, cmd_placement_origin);
    host_register_builtin_handler(69, cmd_toggle_help);
}

void print_install()
{
    // Only the function's address is handed over here; the slots get their values when
    // print_fill_slots is called with a table.
    host_add_table_filler(print_fill_slots);
    host_add_table_filler(link_fill_slots);
    link_install_hooks();
    users_install();
    print_register_commands();
    jump_list_set_files_printer(print_file_list);
    PrintMenuHooks hooks;
    // The menu's with_dialog choice goes on to view_print unchanged; the lambda captures nothing,
    // so it does not depend on this function's locals.
    hooks.print = [](bool with_dialog) { view_print(with_dialog); };
    hooks.preview = view_print_preview;
    hooks.setup = view_print_setup;
    menu_set_print_hooks(hooks);
}
