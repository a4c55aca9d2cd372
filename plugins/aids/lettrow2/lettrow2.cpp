// lettrow2: texts joined into one text.
#include <iterator>

#include "plugins/aids/lettrow2/join_row.h"
#include "plugins/aids/lettrow2/lettrow2_commands.h"
#include "plugins/common/plugin_core.h"

namespace {

const plugkit::PluginFacts kLettrow2Facts = {
    1.231, "\x95\xB6\x8E\x9A\x97\xF1\x90\xAE\x97\xF1" /* 文字列整列 */,
    "\x95\xB6\x8E\x9A\x97\xF1\x82\xCC\x90\xAE\x97\xF1" /* 文字列の整列 */,
    lettrow2::kCommands, static_cast<int>(std::size(lettrow2::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kLettrow2Facts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(lettrow2::kCommands, lettrow2::kPictures, command_name);
}

QV_PLUGIN_COMMAND(LETTROWT2) { (void)command_name, lettrow2::join_into_one_text(); }
