// chamfill: the entry points of the utility plug-in for corners and
// drawing aids, and its command exports.
#include <iterator>

#include "plugins/common/plugin_core.h"
#include "plugins/utility/chamfill/aids/aids_commands.h"
#include "plugins/utility/chamfill/aids/even_run.h"
#include "plugins/utility/chamfill/chamfer/chamfer_commands.h"
#include "plugins/utility/chamfill/chamfer/chamfer_rubber.h"
#include "plugins/utility/chamfill/chamfill_commands.h"
#include "plugins/utility/common/utility_frame.h"

void StartDLL(Xproc* table, Xval* state)
{
    utilkit::utility_start(table, state, chamfill::kCommands, static_cast<int>(std::size(chamfill::kCommands)));
}

void EndDLL() {}

void USA() {}

// The rubber bands the commands draw themselves, by the running command.
void USSR()
{
    if (plugkit::xv() == nullptr) return;
    if (plugkit::running("MENTORI")) {
        chamfill::mentori_rubber_band();
        return;
    }
    if (plugkit::running("FIGDIV")) chamfill::figdiv_rubber();
}

// None of the commands draws through the repaint hook.
void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(chamfill::kCommands, chamfill::kPictures, command_name);
}

QV_PLUGIN_COMMAND(MENTORI) { (void)command_name, chamfill::new_chamfer(); }
QV_PLUGIN_COMMAND(CUTA) { (void)command_name, chamfill::partial_cut(); }
QV_PLUGIN_COMMAND(INCRE) { (void)command_name, chamfill::incrementing_texts(); }
QV_PLUGIN_COMMAND(V3PAINT) { (void)command_name, chamfill::fill_colours(); }
QV_PLUGIN_COMMAND(FIGDIV) { (void)command_name, chamfill::even_placement(); }
