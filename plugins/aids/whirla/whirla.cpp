// whirla: the whole drawing turned about its origin, and turned back.
#include <iterator>

#include "plugins/aids/whirla/whirla_commands.h"
#include "plugins/aids/whirla/whole_rotation.h"
#include "plugins/common/plugin_core.h"

namespace {

// The count comes from std::size, so a command added to kCommands is registered without a change
// here.
const plugkit::PluginFacts kWhirlaFacts = {
    1.231, "\x82u\x82R\x95W\x8F\x80\x83R\x83}\x83\x93\x83h\x82W" /* Ｖ３標準コマンド８ */,
    "\x82u\x82R\x95W\x8F\x80\x83R\x83}\x83\x93\x83h\x82W\x81@\x88\xDA\x93\xAE\x82\xC8\x82\xC7\x82\xCC\x90}\x8C`\x95\xD2\x8FW" /* Ｖ３標準コマンド８　移動などの図形編集 */,
    whirla::kCommands, static_cast<int>(std::size(whirla::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kWhirlaFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    // kPictures is built from kCommands, so the name is looked up in the same table the pictures
    // were made from.
    return plugkit::picture_of(whirla::kCommands, whirla::kPictures, command_name);
}

// The name given here must match the entry in kCommands. The command needs no argument, so
// command_name is cast to void before the call.
QV_PLUGIN_COMMAND(whirlall) { (void)command_name, whirla::rotate_whole_drawing(); }
QV_PLUGIN_COMMAND(whirlallback) { (void)command_name, whirla::rotate_whole_drawing_back(); }
