// SPANRULE: the construction lines.
#include <iterator>

#include "plugins/aids/SPANRULE/box_lines.h"
#include "plugins/aids/SPANRULE/centre_cross.h"
#include "plugins/aids/SPANRULE/division_lines.h"
#include "plugins/aids/SPANRULE/foot_lines.h"
#include "plugins/aids/SPANRULE/infinite_lines.h"
#include "plugins/aids/SPANRULE/opposite_lines.h"
#include "plugins/aids/SPANRULE/spanrule_commands.h"
#include "plugins/common/plugin_core.h"

namespace {

// The command count is taken from the table itself, so a new entry in kCommands needs no change
// here.
const plugkit::PluginFacts kSpanruleFacts = {
    1.231, "TOV-Quorvel \x83T\x83\x93\x83v\x83\x8B\x83R\x83}\x83\x93\x83h" /* TOV-Quorvel サンプルコマンド */,
    "\x83\x86\x81[\x83U\x81[\x8D\xEC\x90\xAC\x97p\x83T\x83\x93\x83v\x83\x8B\x83R\x83}\x83\x93\x83h\x81" "B" /* ユーザー作成用サンプルコマンド。 */,
    spanrule::kCommands, static_cast<int>(std::size(spanrule::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kSpanruleFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

// Called while a command waits for input; the name test picks the preview of the running command,
// and foot_line_preview also returns at once unless its third prompt is waiting.
void USSR()
{
    if (plugkit::running("FOOTLINE")) spanrule::foot_line_preview();
    if (plugkit::running("SUI2")) spanrule::division_preview();
    if (plugkit::running("BOXLINE")) spanrule::box_preview();
}

void UDRAW() {}

// kPictures is built from kCommands, so both share one order and the name found in one gives the
// picture in the other.
const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(spanrule::kCommands, spanrule::kPictures, command_name);
}

// Each command has its own entry function, so the name passed in is not needed; the cast to void
// just marks it as unused.
QV_PLUGIN_COMMAND(SPANRULE) { (void)command_name, spanrule::infinite_lines(); }

QV_PLUGIN_COMMAND(ENCENTER) { (void)command_name, spanrule::centre_cross(); }

QV_PLUGIN_COMMAND(SUI2) { (void)command_name, spanrule::division_lines(); }

QV_PLUGIN_COMMAND(BOXLINE) { (void)command_name, spanrule::box_lines(); }

QV_PLUGIN_COMMAND(FOOTLINE) { (void)command_name, spanrule::foot_lines(); }

QV_PLUGIN_COMMAND(TLINE) { (void)command_name, spanrule::lines_from_far_end(); }
