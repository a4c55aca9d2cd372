/*
 * Opens the plug-in with the shared version and texts, then registers its built commands; a null
 * state ends it before any registration.
 */
#include "plugins/utility/common/utility_frame.h"

namespace utilkit {

void utility_start(Xproc* table, Xval* state, const plugkit::PluginCommand* rows, int count)
{
    plugkit::plugin_open(table, state, kUtilityVersion, kUtilityTitle, kUtilityDescription);
    if (state == nullptr) return;
    for (int i = 0; i < count; ++i)
        if (rows[i].built) plugkit::register_command(rows[i].name, 0, rows[i].label, rows[i].key1, nullptr, nullptr);
}

}  // namespace utilkit
