// kitpage_f: text input, text size and texts into lines.
#include <iterator>

#include "plugins/aids/kitpage_f/kitpage_f_commands.h"
#include "plugins/aids/kitpage_f/text_commands.h"
#include "plugins/common/plugin_core.h"

namespace {

// The count comes from the table itself, so a new row needs no second edit here. The label breaks
// off after \x81 because the B that follows is a hex digit and would be read into the escape.
const plugkit::PluginFacts kKitpage_fFacts = {
    1.231, "KITPAGE_F.DLL",
    "\x91\xE6\x82U\x83y\x81[\x83W\x82\xCC\x83R\x83}\x83\x93\x83h\x81" "B\x81i\x95\xB6\x8E\x9A\x93\xFC\x97\xCD\x91\xBC\x81j" /* 第６ページのコマンド。（文字入力他） */,
    kitpage_f::kCommands, static_cast<int>(std::size(kitpage_f::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kKitpage_fFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(kitpage_f::kCommands, kitpage_f::kPictures, command_name);
}

// Each command has an entry of its own, so the name passed in is dropped. C36 and C98 share
// text_input and differ only in the prompt; a row of kCommands needs its entry here under the same
// name.
QV_PLUGIN_COMMAND(C108) { (void)command_name, kitpage_f::text_size_change(); }
QV_PLUGIN_COMMAND(C36) { (void)command_name, kitpage_f::text_input("ANK>"); }
QV_PLUGIN_COMMAND(C98) { (void)command_name, kitpage_f::text_input("\x8A\xBF\x8E\x9A>" /* 漢字> */); }
QV_PLUGIN_COMMAND(C133) { (void)command_name, kitpage_f::texts_to_lines(); }
