// Netpick: FTPSELFILE opens drawings from and stores them to local folders
// and folders of FTP servers.  The FTP connection a run opened is closed
// when the plug-in is unloaded (EndDLL).
#include <iterator>

#include "plugins/common/host_services.h"
#include "plugins/common/plugin_core.h"
#include "plugins/sheets/netpick/netpick_commands.h"
#include "plugins/sheets/netpick/netpick_run.h"
#include "setup/ftp/ftp_easy.h"

void HostServices(const PluginHostServices* services) { plugkit::keep_host_services(services); }

namespace {

const plugkit::PluginFacts kNetpickFacts = {
    1.231, "TOV-Quorvel \x83T\x83\x93\x83v\x83\x8B\x83R\x83}\x83\x93\x83h" /* TOV-Quorvel サンプルコマンド */,
    "\x83\x86\x81[\x83U\x81[\x8D\xEC\x90\xAC\x97p\x83T\x83\x93\x83v\x83\x8B\x83R\x83}\x83\x93\x83h\x81""B" /* ユーザー作成用サンプルコマンド。 */,
    netpick::kCommands, static_cast<int>(std::size(netpick::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kNetpickFacts); }

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(netpick::kCommands, netpick::kPictures, command_name);
}

void EndDLL()
{
    FtpEasyDetach(nullptr, 0, nullptr);
    plugkit::plugin_end();
}

void USA() {}

void USSR() {}

void UDRAW() {}

QV_PLUGIN_COMMAND(FTPSELFILE) { (void)command_name, netpick::run_ftpselfile(); }
