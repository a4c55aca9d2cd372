// textdraft: the entry points of the utility plug-in for texts and its
// command exports.
#include <iterator>

#include "plugins/common/plugin_core.h"
#include "plugins/utility/common/utility_frame.h"
#include "plugins/utility/textdraft/changes/change_commands.h"
#include "plugins/utility/textdraft/drafting/drafting_commands.h"
#include "plugins/utility/textdraft/fitting/fitting_commands.h"
#include "plugins/utility/textdraft/layers/layer_set_commands.h"
#include "plugins/utility/textdraft/text/text_commands.h"
#include "plugins/utility/textdraft/textdraft_commands.h"

// The host's function table and state come in here and are passed on with the command table. Its
// length is taken from the array itself, so a new entry is counted without a change here.
void StartDLL(Xproc* table, Xval* state)
{
    utilkit::utility_start(table, state, textdraft::kCommands, static_cast<int>(std::size(textdraft::kCommands)));
}

// Nothing is released here, so a command has to give back what it allocates by itself.
void EndDLL() {}

void USA() {}

// The rubber bands the commands draw themselves, by the running command.
void USSR()
{
    // Without the host's state nothing is drawn.
    if (plugkit::xv() == nullptr) return;
    // The first match draws and returns; a command not named in these tests gets no band from this
    // function.
    if (plugkit::running("UTL_C155")) {
        textdraft::c155_rubber_band();
        return;
    }
    if (plugkit::running("TATEGUI")) {
        textdraft::fitting_rubber_band();
        return;
    }
    // The host may give the command's name in small letters, and the band must be drawn all the
    // same.
    if (plugkit::running("COUNT")) textdraft::tally_rubber_band();
}

void UDRAW() {}

// The icon is looked up by name in the same kCommands that StartDLL passes on.
const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(textdraft::kCommands, textdraft::kPictures, command_name);
}

// Each export runs one command, and the cast only marks the parameter as used. Where USSR draws a
// band, the name it asks for must stay equal to the export's, as with COUNT.
QV_PLUGIN_COMMAND(TOORISIN) { (void)command_name, textdraft::axis_grid(); }
QV_PLUGIN_COMMAND(UTL_C155) { (void)command_name, textdraft::dimension_lines(); }
QV_PLUGIN_COMMAND(TATEGUI) { (void)command_name, textdraft::fitting_frames(); }
QV_PLUGIN_COMMAND(SIAGE) { (void)command_name, textdraft::finish_lines(); }
QV_PLUGIN_COMMAND(JIBAN) { (void)command_name, textdraft::cylinder_shading(); }
QV_PLUGIN_COMMAND(UTL_LAY1) { (void)command_name, textdraft::layer_sets(); }
QV_PLUGIN_COMMAND(UTL_ARCS) { (void)command_name, textdraft::change_radii(); }
QV_PLUGIN_COMMAND(UTL_SMT1) { (void)command_name, textdraft::change_precision(); }
QV_PLUGIN_COMMAND(MOJIEDI) { (void)command_name, textdraft::edit_texts(); }
QV_PLUGIN_COMMAND(MOJIHEN) { (void)command_name, textdraft::rewrite_text(); }
QV_PLUGIN_COMMAND(UT1_CHGT) { (void)command_name, textdraft::replace_texts(); }
QV_PLUGIN_COMMAND(UT1_SUM) { (void)command_name, textdraft::sum_texts(); }
QV_PLUGIN_COMMAND(COUNT) { (void)command_name, textdraft::tally_texts(); }
QV_PLUGIN_COMMAND(BUNEDI) { (void)command_name, textdraft::reflow_passage(); }
