// MASS: person marks at line ends and their head count, line directions
// shown and reversed, and an outside program started with the drawing.
#include <iterator>

#include "plugins/common/host_services.h"
#include "plugins/common/plugin_core.h"
#include "plugins/detail/mass/mass_commands.h"

namespace {

const plugkit::PluginFacts kMassFacts = {
    2.335,
    "Tov-Quorvel \x83\x54\x83\x93\x83\x76\x83\x8B\x83\x52\x83\x7D\x83\x93\x83\x68" /* Tov-Quorvel サンプルコマンド */,
    "\x83\x86\x81\x5B\x83\x55\x81\x5B\x8D\xEC\x90\xAC\x97\x70\x83\x54\x83\x93\x83\x76\x83\x8B\x83\x52\x83\x7D\x83\x93"
    "\x83\x68\x81\x42" /* ユーザー作成用サンプルコマンド。 */,
    mass::kCommands, static_cast<int>(std::size(mass::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kMassFacts); }

void HostServices(const PluginHostServices* services) { plugkit::keep_host_services(services); }

// One routine that does nothing, under the four hook names.
void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(mass::kCommands, mass::kPictures, command_name);
}

QV_PLUGIN_COMMAND(MAS_HITO) { (void)command_name, mass::run_person_marks(); }

QV_PLUGIN_COMMAND(MAS_MUKI) { (void)command_name, mass::run_line_directions(); }

QV_PLUGIN_COMMAND(MAS_EXEC) { (void)command_name, mass::run_program_launch(); }

QV_PLUGIN_COMMAND(MAS_COUNT) { (void)command_name, mass::run_head_count(); }

QV_PLUGIN_COMMAND(MASMUKIDISP) { (void)command_name, mass::run_direction_display(); }
