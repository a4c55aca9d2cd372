// kitpage_a: the commands of the first icon page that switch the line
// input and the snap mode, and that erase: continuous and single lines,
// the thirteen snap modes, area erase, single erase and the take-back of
// the last drawn line.  The snap modes, single erase and the take-back
// register with flag 1: they also run while another command waits.
#include <iterator>

#include "plugins/aids/kitpage_a/area_erase.h"
#include "plugins/aids/kitpage_a/kitpage_a_commands.h"
#include "plugins/aids/kitpage_a/line_snap_modes.h"
#include "plugins/aids/kitpage_a/single_erase.h"
#include "plugins/common/plugin_core.h"

namespace {

const plugkit::PluginFacts kKitpageAFacts = {
    102.269, "TOV-Quorvel Outside Command", "No HELP Message.", kitpage_a::kCommands,
    static_cast<int>(std::size(kitpage_a::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kKitpageAFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(kitpage_a::kCommands, kitpage_a::kPictures, command_name);
}

QV_PLUGIN_COMMAND(hukusenMode) { (void)command_name, kitpage_a::set_line_mode(1); }
QV_PLUGIN_COMMAND(TansenMode) { (void)command_name, kitpage_a::set_line_mode(2); }
QV_PLUGIN_COMMAND(SnapFree) { (void)command_name, kitpage_a::set_snap_mode(kitpage_a::snap_mode_of("SnapFree")); }
QV_PLUGIN_COMMAND(SnapEdgePoint) { (void)command_name, kitpage_a::set_snap_mode(kitpage_a::snap_mode_of("SnapEdgePoint")); }
QV_PLUGIN_COMMAND(SnapShotDown) { (void)command_name, kitpage_a::set_snap_mode(kitpage_a::snap_mode_of("SnapShotDown")); }
QV_PLUGIN_COMMAND(SnapOnLine) { (void)command_name, kitpage_a::set_snap_mode(kitpage_a::snap_mode_of("SnapOnLine")); }
QV_PLUGIN_COMMAND(SnapAxisLock) { (void)command_name, kitpage_a::set_snap_mode(kitpage_a::snap_mode_of("SnapAxisLock")); }
QV_PLUGIN_COMMAND(SnapCrossLineLine) { (void)command_name, kitpage_a::set_snap_mode(kitpage_a::snap_mode_of("SnapCrossLineLine")); }
QV_PLUGIN_COMMAND(SnapCenterOfLine) { (void)command_name, kitpage_a::set_snap_mode(kitpage_a::snap_mode_of("SnapCenterOfLine")); }
QV_PLUGIN_COMMAND(SnapCenterOfArc) { (void)command_name, kitpage_a::set_snap_mode(kitpage_a::snap_mode_of("SnapCenterOfArc")); }
QV_PLUGIN_COMMAND(SnapCrossArcAndLine) { (void)command_name, kitpage_a::set_snap_mode(kitpage_a::snap_mode_of("SnapCrossArcAndLine")); }
QV_PLUGIN_COMMAND(SnapCrossArcAndArc) { (void)command_name, kitpage_a::set_snap_mode(kitpage_a::snap_mode_of("SnapCrossArcAndArc")); }
QV_PLUGIN_COMMAND(SnapTangentPointOnArcFromGSX) { (void)command_name, kitpage_a::set_snap_mode(kitpage_a::snap_mode_of("SnapTangentPointOnArcFromGSX")); }
QV_PLUGIN_COMMAND(SnapAnyCross) { (void)command_name, kitpage_a::set_snap_mode(kitpage_a::snap_mode_of("SnapAnyCross")); }
QV_PLUGIN_COMMAND(SnapAnyEdgeAndCross) { (void)command_name, kitpage_a::set_snap_mode(kitpage_a::snap_mode_of("SnapAnyEdgeAndCross")); }
QV_PLUGIN_COMMAND(DELA) { (void)command_name, kitpage_a::area_erase(); }
QV_PLUGIN_COMMAND(DEL1) { (void)command_name, kitpage_a::single_erase(); }
QV_PLUGIN_COMMAND(MATTA) { (void)command_name, kitpage_a::take_back_last_line(); }
