// BLKLINK: reference figures that repeat a defined figure within a drawing
// and across drawings.
#include <iterator>

#include "plugins/aids/BLKLINK/blklink_commands.h"
#include "plugins/aids/BLKLINK/reference_command.h"
#include "plugins/common/plugin_core.h"

namespace {

// The command count is taken from the table itself, so it follows when a command is added to or
// removed from kCommands.
const plugkit::PluginFacts kBlklinkFacts = {102.251, "TOV-Quorvel Outside Command", "No HELP Message.",
                                            blklink::kCommands, static_cast<int>(std::size(blklink::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kBlklinkFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(blklink::kCommands, blklink::kPictures, command_name);
}

// The argument selects the mode. -1 lies outside the modes 0 to 5 that the commands below pass;
// with it, the tests set the mode through m_mode in the settings. The cast and the comma only
// discard the unused name before the call.
QV_PLUGIN_COMMAND(BLKLINK) { (void)command_name, blklink::reference_command(-1); }

QV_PLUGIN_COMMAND(BLKLINK_DEF) { (void)command_name, blklink::reference_command(0); }

QV_PLUGIN_COMMAND(BLKLINK_REF) { (void)command_name, blklink::reference_command(1); }

// Mode 2 is also what the tests read back as m_mode from the settings after an update.
QV_PLUGIN_COMMAND(BLKLINK_UPDATE) { (void)command_name, blklink::reference_command(2); }

QV_PLUGIN_COMMAND(BLKLINK_DEL) { (void)command_name, blklink::reference_command(3); }

QV_PLUGIN_COMMAND(BLKLINK_JUMP) { (void)command_name, blklink::reference_command(4); }

QV_PLUGIN_COMMAND(BLKLINK_FINAL) { (void)command_name, blklink::reference_command(5); }
