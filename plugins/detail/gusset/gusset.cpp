// GUSSET: gusset-plate connections of angle braces at the ends of axis
// lines, with their parameters kept as texts in the drawing.
#include <iterator>

#include "plugins/common/plugin_core.h"
#include "plugins/detail/gusset/gusset_command.h"

namespace {

const plugkit::PluginFacts kGussetFacts = {102.269, "TOV-Quorvel Outside Command", "No HELP Message.",
                                           gusset::kCommands, static_cast<int>(std::size(gusset::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kGussetFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR()
{
    if (plugkit::running("GUSSET")) gusset::gusset_rubber_band();
}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(gusset::kCommands, gusset::kPictures, command_name);
}

QV_PLUGIN_COMMAND(GUSSET) { (void)command_name, gusset::run_gusset_command(); }
