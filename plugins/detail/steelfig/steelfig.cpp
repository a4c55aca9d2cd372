// STEELFIG: cross-section outlines of rolled steel members (H sections,
// angles, channels, round pipes, rectangular hollow sections) placed from
// a picture panel.
#include <iterator>

#include "plugins/common/plugin_core.h"
#include "plugins/detail/steelfig/section_command.h"

namespace {

const plugkit::PluginFacts kSteelfigFacts = {
    2.23, "STEELFIG", "\x8D\x5C\x91\xA2\x95\x94\x8D\xDE\x8D\xEC\x90\x7D" /* 構造部材作図 */, steelfig::kCommands,
    static_cast<int>(std::size(steelfig::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kSteelfigFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(steelfig::kCommands, steelfig::kPictures, command_name);
}

QV_PLUGIN_COMMAND(KOUZAI_H_FIG) { (void)command_name, steelfig::run_section_command(); }
