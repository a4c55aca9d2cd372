// BOWL: the arc tools.
#include <iterator>

#include "plugins/aids/BOWL/arc_tweezers.h"
#include "plugins/aids/BOWL/arcs_to_lines.h"
#include "plugins/aids/BOWL/bowl_commands.h"
#include "plugins/common/plugin_core.h"

namespace {

// The count comes from kCommands itself, so a command added to that table needs no change here.
const plugkit::PluginFacts kBowlFacts = {
    2.231, "TOV-Quorvel \x83T\x83\x93\x83v\x83\x8B\x83R\x83}\x83\x93\x83h" /* TOV-Quorvel サンプルコマンド */,
    "\x83\x86\x81[\x83U\x81[\x8D\xEC\x90\xAC\x97p\x83T\x83\x93\x83v\x83\x8B\x83R\x83}\x83\x93\x83h\x81" "B" /* ユーザー作成用サンプルコマンド。 */,
    bowl::kCommands, static_cast<int>(std::size(bowl::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kBowlFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

// Does nothing while BOWLINE runs; a further command with a preview of its own needs its own test
// by name here.
void USSR()
{
    if (plugkit::running("ARCPIN")) bowl::arc_tweezers_preview();
}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(bowl::kCommands, bowl::kPictures, command_name);
}

// The name is ignored because each entry point serves a single command.
QV_PLUGIN_COMMAND(BOWLINE) { (void)command_name, bowl::arcs_to_lines(); }

QV_PLUGIN_COMMAND(ARCPIN) { (void)command_name, bowl::arc_tweezers(); }
