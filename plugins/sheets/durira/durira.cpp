// durira: sample commands.  DURIRA lays out tatami rooms, WAKU table
// frames, EASYBOX lines, boxes and trapezoids, MIRU browses a folder's
// drawings, LINEPAN follows lines, DATATEXT writes and reads the drawing as
// text, NOBASHI moves a segment in parallel with its followers, SEIKEI
// squares hand-drawn figures (its walk so far; it has no button yet).  USSR, the rubber-band hook,
// hands the cursor to the running command's own band.
#include <iterator>

#include "plugins/common/plugin_core.h"
#include "plugins/sheets/durira/durira_commands.h"
#include "plugins/sheets/durira/durira_run.h"
#include "plugins/sheets/durira/room_input.h"
#include "plugins/sheets/durira/seikei.h"

namespace {

const plugkit::PluginFacts kDuriraFacts = {
    2.251, "Tov-Quorvel \x83T\x83\x93\x83v\x83\x8B\x83R\x83}\x83\x93\x83h" /* Tov-Quorvel サンプルコマンド */,
    "\x83\x86\x81[\x83U\x81[\x8D\xEC\x90\xAC\x97p\x83T\x83\x93\x83v\x83\x8B\x83R\x83}\x83\x93\x83h\x81""B" /* ユーザー作成用サンプルコマンド。 */,
    durira::kCommands, static_cast<int>(std::size(durira::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kDuriraFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR()
{
    if (plugkit::running("DURIRA"))
        durira::room_rubber_band(&durira::mat_layout);
    else if (plugkit::running("NOBASHI"))
        durira::nobashi_rubber_band();
    else if (plugkit::running("WAKU"))
        durira::room_rubber_band(&durira::frame_layout);
    else if (plugkit::running("EASYBOX"))
        durira::box_rubber_band();
    else if (plugkit::running("SEIKEI"))
        durira::seikei_side_preview(), durira::seikei_figure_preview();
}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(durira::kCommands, durira::kPictures, command_name);
}

QV_PLUGIN_COMMAND(DURIRA) { (void)command_name, durira::run_durira(); }

QV_PLUGIN_COMMAND(WAKU) { (void)command_name, durira::run_waku(); }

QV_PLUGIN_COMMAND(EASYBOX) { (void)command_name, durira::run_easybox(); }

QV_PLUGIN_COMMAND(NOBASHI) { (void)command_name, durira::run_nobashi(); }

QV_PLUGIN_COMMAND(SEIKEI) { (void)command_name, durira::run_seikei(); }

QV_PLUGIN_COMMAND(MIRU) { (void)command_name, durira::run_miru(); }

QV_PLUGIN_COMMAND(LINEPAN) { (void)command_name, durira::run_linepan(); }

QV_PLUGIN_COMMAND(DATATEXT) { (void)command_name, durira::run_datatext(); }
