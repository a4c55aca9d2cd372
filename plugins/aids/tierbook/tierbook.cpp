// tierbook: the layer-name table and renumbering the layers by name.
#include <iterator>

#include "plugins/aids/tierbook/tierbook_commands.h"
#include "plugins/aids/tierbook/tierbook_table.h"
#include "plugins/common/plugin_core.h"

namespace {

// The count is taken from the command array itself, so a command added there is registered without
// a change here.
const plugkit::PluginFacts kTierbookFacts = {102.317, "TOV-Quorvel Outside Command", "No HELP Message.",
                                             tierbook::kCommands, static_cast<int>(std::size(tierbook::kCommands)),
                                             false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kTierbookFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

// The pictures are derived from the same command table, which keeps names and icons in step.
const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(tierbook::kCommands, tierbook::kPictures, command_name);
}

// The name argument is not needed, since each command has its own entry function.
QV_PLUGIN_COMMAND(Tierbook) { (void)command_name, tierbook::layer_name_table(); }

QV_PLUGIN_COMMAND(LChange) { (void)command_name, tierbook::layer_change_by_name(); }
