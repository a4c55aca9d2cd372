/*
 * Hands the host the functions behind opening, saving, J39, J258 and the question at exit.
 */
#include "main/fileops/services/files_services_install.h"

#include "main/fileops/exit/confirm_save.h"
#include "main/fileops/exit/new_drawing.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/table/xproc_fill.h"

void files_install_services()
{
    host_add_table_filler(open_save_fill_slots);
    // The lambda gives a call without arguments and drops any result of the command.
    host_register_builtin_handler(39, [] { cmd_new_drawing(); });
    host_register_builtin_handler(258, cmd_overwrite_save);
    host_neighbours().file_confirm_save = file_confirm_save;
}
