/*
 * Starts a plug-in: opens it through plugkit, then registers its command table in order, stopping
 * after the open when the host state is null.
 */
#include "plugins/standard/common/plugin_core.h"

namespace stdcmd {

void plugin_start(Xproc* t, Xval* state, const PluginInfo& info)
{
    plugkit::plugin_open(t, state, kRequiredVersion, info.title, info.description);
    if (state == nullptr) return;
    for (int i = 0; i < info.command_count; ++i) {
        const StandardCommand& c = info.commands[i];
        plugkit::register_command(c.name, 0, c.label, c.key1, c.key2, nullptr);
    }
    if (info.reads_memory_switch) plugkit::read_memory_switch();
}

}  // namespace stdcmd
