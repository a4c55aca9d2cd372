// lettrow: text alignment and automatic text joining.
#include <iterator>

#include "plugins/aids/lettrow/lettrow_commands.h"
#include "plugins/aids/lettrow/lettrow_commands_run.h"
#include "plugins/common/plugin_core.h"

namespace {

// The command count is taken from the table itself, so adding a command there needs no change
// here.
const plugkit::PluginFacts kLettrowFacts = {
    1.231, "\x95\xB6\x8E\x9A\x97\xF1\x90\xAE\x97\xF1" /* 文字列整列 */,
    "\x95\xB6\x8E\x9A\x97\xF1\x82\xCC\x90\xAE\x97\xF1" /* 文字列の整列 */,
    lettrow::kCommands, static_cast<int>(std::size(lettrow::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kLettrowFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    // kPictures is derived from kCommands, which keeps names and pictures in step.
    return plugkit::picture_of(lettrow::kCommands, lettrow::kPictures, command_name);
}

// The macro argument has to match the name in kCommands; the cast only marks the parameter as
// used.
QV_PLUGIN_COMMAND(LETTROWT) { (void)command_name, lettrow::align_texts(); }
QV_PLUGIN_COMMAND(ASMTEXT) { (void)command_name, lettrow::join_scattered_texts(); }
