// Netpick: FTPSELFILE opens drawings from and stores them to local folders
// and folders of FTP servers.  The FTP connection a run opened is closed
// when the plug-in is unloaded (EndDLL).
#include "plugins/common/host_services.h"
#include "plugins/common/plugin_core.h"
#include "plugins/sheets/netpick/netpick_run.h"
#include "setup/ftp/ftp_easy.h"

void HostServices(const PluginHostServices* services) { plugkit::keep_host_services(services); }

void StartDLL(Xproc* table, Xval* state)
{
    plugkit::plugin_open(table, state, 1.231, "TOV-Quorvel \x83T\x83\x93\x83v\x83\x8B\x83R\x83}\x83\x93\x83h" /* TOV-Quorvel サンプルコマンド */, "\x83\x86\x81[\x83U\x81[\x8D\xEC\x90\xAC\x97p\x83T\x83\x93\x83v\x83\x8B\x83R\x83}\x83\x93\x83h\x81""B" /* ユーザー作成用サンプルコマンド。 */);
    plugkit::register_command("FTPSELFILE", 0, "FTP\x83t\x83@\x83""C\x83\x8B\x8A\xC7\x97\x9D\x81i\x8F\xAC\x81j" /* FTPファイル管理（小） */, "FTPSELFILE", nullptr, nullptr);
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
