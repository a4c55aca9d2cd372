#include "main/commands/builtin_commands.h"

#include "main/commands/attribute_change.h"
#include "main/commands/attributes.h"
#include "main/commands/data_repair.h"
#include "main/commands/drawing_scale.h"
#include "main/commands/erase_by_pick.h"
#include "main/commands/erase_by_target.h"
#include "main/commands/layer_lists.h"
#include "main/commands/mesh_settings.h"
#include "main/host/runner/builtin_dispatcher.h"

void commands_register_builtin_handlers()
{
    host_register_builtin_handler(11, cmd_erase_by_pick);
    host_register_builtin_handler(16, [] { cmd_erase_last_line(); });
    host_register_builtin_handler(34, cmd_drawing_scale);
    host_register_builtin_handler(61, cmd_erase_by_target);
    host_register_builtin_handler(63, cmd_active_attributes);
    host_register_builtin_handler(79, cmd_attribute_change);
    host_register_builtin_handler(85, cmd_show_layers_by_list);
    host_register_builtin_handler(86, cmd_hide_layers_by_list);
    host_register_builtin_handler(101, cmd_data_repair);
    host_register_builtin_handler(103, [] { cmd_mesh_settings(); });
}
