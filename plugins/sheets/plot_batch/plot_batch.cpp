// plot_batch: whole folders of drawings at once, printed or written to PDF
// in one run (PLOT_BATCH) or converted into another format (FILE_CONVERT).
#include <iterator>

#include "plugins/common/host_services.h"
#include "plugins/common/plugin_core.h"
#include "plugins/sheets/plot_batch/batch_state.h"
#include "plugins/sheets/plot_batch/plot_batch_commands.h"

namespace {

const plugkit::PluginFacts kPlotBatchFacts = {
    2.32, "Tov-V3 USER MAKING",
    "\x83\x86\x81[\x83U\x81[\x8D\xEC\x90\xAC\x83R\x83}\x83\x93\x83h\x81""B" /* ユーザー作成コマンド。 */,
    plot_batch::kCommands, static_cast<int>(std::size(plot_batch::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kPlotBatchFacts); }

// The private work folder of the backups and the folder test come from the host.
void HostServices(const PluginHostServices* services) { plugkit::keep_host_services(services); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(plot_batch::kCommands, plot_batch::kPictures, command_name);
}

QV_PLUGIN_COMMAND(PLOT_BATCH) { (void)command_name, plot_batch::run_plot_batch(); }

QV_PLUGIN_COMMAND(FILE_CONVERT) { (void)command_name, plot_batch::run_file_convert(); }
