// clipcols: line records pasted from the clipboard.
#include <iterator>

#include "plugins/aids/clipcols/clipcols_commands.h"
#include "plugins/aids/clipcols/paste_lines.h"
#include "plugins/common/plugin_core.h"

namespace {

// The count is taken from the table, so a command added to kCommands is counted without a change
// here.
const plugkit::PluginFacts kClipcolsFacts = {
    102.251, "TOV-Quorvel Outside Command",
    "No HELP Message.",
    clipcols::kCommands, static_cast<int>(std::size(clipcols::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kClipcolsFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(clipcols::kCommands, clipcols::kPictures, command_name);
}

// The table holds one command, so the name decides nothing; the cast only marks it as used.
QV_PLUGIN_COMMAND(CLIPCOLS) { (void)command_name, clipcols::paste_clipboard_lines(); }
