/*
 * Connects undo and the file choosers to the host by two routes: function pointers set in the
 * callback table by a filler, and handlers registered under command numbers.
 */
#include "main/fileops/undo/undo_install.h"

#include "main/fileops/choosers/common_dialog.h"
#include "main/fileops/undo/undo_file_names.h"
#include "main/fileops/undo/undo_ring.h"
#include "main/fileops/undo/undo_settings_panel.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/table/xproc_fill.h"

namespace {

void run_undo_toggle() { undo_toggle(); }
void run_manage_undo_files() { cmd_manage_undo_files(); }
// The step's int result is dropped here, so a refused undo shows itself to the user only through
// the warning sound.
void run_undo() { undo_step_back(); }
void run_redo() { undo_step_forward(); }

}  // namespace

void files_undo_fill_slots(Xproc* t)
{
    t->file_run_select_dialog = file_run_select_dialog;    // 360
    t->undo_save_generation = undo_save_generation;        // 471
    t->file_show_common_dialog = file_show_common_dialog;  // 508
    t->undo_make_file_name = undo_make_file_name;          // 539
}

void files_undo_install()
{
    host_add_table_filler(files_undo_fill_slots);
    // The same function as slot 471, so checkpoints taken by either route advance one ring and
    // clear the same changed flag.
    host_neighbours().undo_checkpoint = undo_save_generation;
    host_register_builtin_handler(111, run_undo_toggle);
    host_register_builtin_handler(112, run_manage_undo_files);
    host_register_builtin_handler(203, run_undo);
    host_register_builtin_handler(204, run_redo);
}
