// SURABU: slab and wall reinforcement details, rows of section bars drawn
// as symbols along a running bar, bar leaders, anchorage hooks and the slab
// name.
#include <iterator>

#include "plugins/common/plugin_core.h"
#include "plugins/detail/surabu/slab_command.h"

namespace {

const plugkit::PluginFacts kSurabuFacts = {
    1.211, "Tov-V3 USER MAKING",
    "\x83\x86\x81\x5B\x83\x55\x81\x5B\x8D\xEC\x90\xAC\x83\x52\x83\x7D\x83\x93\x83\x68\x81\x42" /* ユーザー作成コマンド。 */,
    surabu::kCommands, static_cast<int>(std::size(surabu::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kSurabuFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR()
{
    if (plugkit::running("SURABU")) surabu::slab_rubber_band();
}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(surabu::kCommands, surabu::kPictures, command_name);
}

QV_PLUGIN_COMMAND(SURABU) { (void)command_name, surabu::run_slab_command(); }
