/*
 * Connects command numbers to the functions that carry them out and offers one measuring service
 * to plug-ins through the callback table. Registration touches three places: the built-in
 * dispatcher, the table fillers and the view redraw. Afterwards the dispatcher starts a command by
 * its number alone, as the command tests do when they run 63 or 101.
 */
#include "main/commands/builtin_commands.h"

#include "main/commands/attribute_change.h"
#include "main/commands/attributes.h"
#include "main/commands/data_repair.h"
#include "main/commands/drawing_scale.h"
#include "main/commands/erase_by_pick.h"
#include "main/commands/erase_by_target.h"
#include "main/commands/exchange/clipboard_copy.h"
#include "main/commands/exchange/clipboard_paste.h"
#include "main/commands/exchange/dxf_command.h"
#include "main/commands/exchange/hyperlink.h"
#include "main/commands/exchange/tablet_command.h"
#include "main/commands/iconpages/icon_editor_command.h"
#include "main/commands/iconpages/key_assignment.h"
#include "main/commands/layer_lists.h"
#include "main/commands/measure/measure.h"
#include "main/commands/mesh_settings.h"
#include "main/commands/origins.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc_fill.h"
#include "main/shell/view/view_redraw.h"

namespace {

// The services of the built-in commands that plug-ins call.
void fill_command_slots(Xproc* t)
{
    // A null table is tolerated because the registration below passes on the result of
    // host_xproc() unchecked.
    if (t == nullptr) return;
    t->measure_with_param_set = measure_with_param_set;  // 372
}

}  // namespace

void commands_register_builtin_handlers()
{
    host_register_builtin_handler(11, cmd_erase_by_pick);
    // This command returns an int that tells whether a line was erased; the lambda drops it to fit
    // a handler without a result.
    host_register_builtin_handler(16, [] { cmd_erase_last_line(); });
    host_register_builtin_handler(30, cmd_tablet);
    host_register_builtin_handler(33, cmd_set_origins);
    host_register_builtin_handler(34, cmd_drawing_scale);
    host_register_builtin_handler(61, cmd_erase_by_target);
    host_register_builtin_handler(63, cmd_active_attributes);
    host_register_builtin_handler(79, cmd_attribute_change);
    host_register_builtin_handler(85, cmd_show_layers_by_list);
    host_register_builtin_handler(86, cmd_hide_layers_by_list);
    host_register_builtin_handler(100, cmd_dxf_exchange);
    host_register_builtin_handler(101, cmd_data_repair);
    host_register_builtin_handler(103, [] { cmd_mesh_settings(); });
    host_register_builtin_handler(107, cmd_assign_keys);
    host_register_builtin_handler(114, cmd_measure);
    host_register_builtin_handler(134, cmd_icon_page_editor);
    host_register_builtin_handler(201, cmd_clipboard_copy);
    host_register_builtin_handler(202, cmd_clipboard_paste);
    host_register_builtin_handler(277, [] { cmd_open_hyperlink(); });
    host_add_table_filler(fill_command_slots);
    // The filler registered above serves table fills done by the host. This direct call sets the
    // slot in the present table at once, and repeating it is harmless since it stores the same
    // pointer.
    fill_command_slots(host_xproc());
    // The redraw gets the origin marks as a callback, so the drawing of the marks stays with the
    // origin command.
    view_redraw_set_origin_marks(draw_shown_origin_marks);
}
