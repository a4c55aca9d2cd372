// BEAMJOINT: the bolted field splice of two H-section steel beams (web
// figure and flange figure) with splice lists.
#include <iterator>

#include "plugins/common/plugin_core.h"
#include "plugins/detail/beamjoint/splice_command.h"

namespace {

const plugkit::PluginFacts kBeamjointFacts = {
    1.211, "Tov-V3 \x83\x86\x81[\x83U" /* Tov-V3 ユーザ */, "\x83\x86\x81[\x83U\x82\xCC\x8D\xEC\x90\xAC\x82\xB5\x82\xBD\x83R\x83}\x83\x93\x83h\x82\xC5\x82\xB7\x81" "B" /* ユーザの作成したコマンドです。 */, beamjoint::kCommands,
    static_cast<int>(std::size(beamjoint::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kBeamjointFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(beamjoint::kCommands, beamjoint::kPictures, command_name);
}

QV_PLUGIN_COMMAND(HTUGITE) { (void)command_name, beamjoint::run_splice_command(); }
