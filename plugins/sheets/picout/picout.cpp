// PICOUT: the print image of the drawing written to an image file beside it.
#include <iterator>

#include "plugins/common/host_services.h"
#include "plugins/common/plugin_core.h"
#include "plugins/sheets/picout/picout_commands.h"

namespace {

const plugkit::PluginFacts kPicoutFacts = {
    2.23, "TOV-Quorvel \x83T\x83\x93\x83v\x83\x8B\x83R\x83}\x83\x93\x83h" /* TOV-Quorvel サンプルコマンド */,
    "\x83\x86\x81[\x83U\x81[\x8D\xEC\x90\xAC\x97p\x83T\x83\x93\x83v\x83\x8B\x83R\x83}\x83\x93\x83h\x81""B"
    /* ユーザー作成用サンプルコマンド。 */,
    picout::kCommands, static_cast<int>(std::size(picout::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kPicoutFacts); }

// Only to learn when the program is asked to close at the panel.
void HostServices(const PluginHostServices* services) { plugkit::keep_host_services(services); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(picout::kCommands, picout::kPictures, command_name);
}

QV_PLUGIN_COMMAND(PICOUT) { (void)command_name, picout::run_picout(); }
