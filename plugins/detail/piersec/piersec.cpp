// PIERSEC: reinforced-concrete sections, a rectangular column section
// (RCCMS) and a beam section with its slab (RCHARI).
#include <iterator>

#include "plugins/common/plugin_core.h"
#include "plugins/detail/piersec/rc_commands.h"

namespace {

// The command count is taken from kCommands itself, so an entry added to that table is counted
// here without another edit.
const plugkit::PluginFacts kPiersecFacts = {
    2.23,
    "Tov-Quorvel \x83\x54\x83\x93\x83\x76\x83\x8B\x83\x52\x83\x7D\x83\x93\x83\x68" /* Tov-Quorvel サンプルコマンド */,
    "\x83\x86\x81\x5B\x83\x55\x81\x5B\x8D\xEC\x90\xAC\x97\x70\x83\x54\x83\x93\x83\x76\x83\x8B\x83\x52\x83\x7D\x83\x93"
    "\x83\x68\x81\x42" /* ユーザー作成用サンプルコマンド。 */,
    piersec::kCommands, static_cast<int>(std::size(piersec::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kPiersecFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

// Chooses the preview by the command that is running; with neither RCCMS nor RCHARI active it
// draws nothing.
void USSR()
{
    if (plugkit::running("RCCMS")) piersec::column_rubber_band();
    else if (plugkit::running("RCHARI")) piersec::beam_rubber_band();
}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    // The picture is looked up by command name in kPictures, which is built from the same
    // kCommands table, so icons and commands stay matched.
    return plugkit::picture_of(piersec::kCommands, piersec::kPictures, command_name);
}

QV_PLUGIN_COMMAND(RCCMS) { (void)command_name, piersec::run_column_command(); }

QV_PLUGIN_COMMAND(RCHARI) { (void)command_name, piersec::run_beam_command(); }
