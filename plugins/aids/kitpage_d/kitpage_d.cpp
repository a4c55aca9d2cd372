// kitpage_d: the layer state memories.
#include <iterator>

#include "plugins/aids/kitpage_d/kitpage_d_commands.h"
#include "plugins/aids/kitpage_d/layer_states.h"
#include "plugins/common/plugin_core.h"

namespace {

// The command count comes from the size of kCommands, so a row added to that table is registered
// without a change here.
const plugkit::PluginFacts kKitpageDFacts = {
    1.231, "TOV-V3 USER MAKING",
    "\x83\x86\x81[\x83U\x81[\x8D\xEC\x90\xAC\x83R\x83}\x83\x93\x83h\x81" "B" /* ユーザー作成コマンド。 */,
    kitpage_d::kCommands, static_cast<int>(std::size(kitpage_d::kCommands)), false};

}  // namespace

// Hands over the host's function table and state, which the command's host calls go through.
void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kKitpageDFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(kitpage_d::kCommands, kitpage_d::kPictures, command_name);
}

// The macro supplies command_name; the cast to void marks it as deliberately unused.
QV_PLUGIN_COMMAND(C125) { (void)command_name, kitpage_d::layer_state_memories(); }
