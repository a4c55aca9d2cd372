// drawcmds: the entry points of the standard drawing commands.  StartDLL
// registers the whole table (the icon-page editor offers every command);
// the commands built so far have their exports and hooks here.
#include <iterator>

#include "plugins/standard/common/plugin_core.h"
#include "plugins/standard/drawcmds/building/area_box.h"
#include "plugins/standard/drawcmds/annotation/arrow_command.h"
#include "plugins/standard/drawcmds/box_command.h"
#include "plugins/standard/drawcmds/chamfer_commands.h"
#include "plugins/standard/drawcmds/drawcmds_commands.h"
#include "plugins/standard/drawcmds/building/face_lines.h"
#include "plugins/standard/drawcmds/annotation/hatch_command.h"
#include "plugins/standard/drawcmds/annotation/leader_command.h"
#include "plugins/standard/drawcmds/building/sliding_door.h"
#include "plugins/standard/drawcmds/annotation/spline_command.h"
#include "plugins/standard/drawcmds/building/stair_section.h"
#include "plugins/standard/drawcmds/building/swing_door.h"
#include "plugins/standard/drawcmds/building/wall_command.h"

namespace {

// The count comes from std::size, so it follows the table when commands are added. The object has
// static storage and stays valid after StartDLL returns.
const stdcmd::PluginInfo kInfo = {
    "\x95W\x8F\x80\x83R\x83}\x83\x93\x83h\x82V",  // 標準コマンド７
    "\x95W\x8F\x80\x82V\x83R\x83}\x83\x93\x83h\x81@\x83{\x83" "b\x83N\x83X\x82\xC8\x82\xC7\x8D\xEC\x90}\x8A\xD6\x98"
    "A",  // 標準７コマンド　ボックスなど作図関連
    drawcmds::kCommands, static_cast<int>(std::size(drawcmds::kCommands)), true};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { stdcmd::plugin_start(table, state, kInfo); }

void EndDLL() { stdcmd::plugin_end(); }

// The cursor hook: only C65 draws its own cursor.
void USA()
{
    // For any other running command the hook does nothing.
    if (stdcmd::running("C65")) drawcmds::leader_cursor();
}

// The rubber-band hook of the running command (C65, C60, C89, C118, C120).
void USSR()
{
    // The host calls one hook for the whole plugin, so the running command's name decides which
    // band is drawn. C82 and C81 need no branch: they set rubber_mode to get a line from their
    // first pick.
    if (stdcmd::running("C60")) drawcmds::box_rubber_band();
    if (stdcmd::running("C118")) drawcmds::area_box_rubber_band();
    if (stdcmd::running("C120")) drawcmds::swing_door_rubber_band();
    if (stdcmd::running("C65")) drawcmds::leader_rubber_band();
    if (stdcmd::running("C89")) drawcmds::arrow_rubber_band();
}

// Defined with an empty body, as no command here draws through it.
void UDRAW() {}

// Searches the same kCommands table that kInfo registers, so a name has to match its entry there.
const uint32_t* CommandIcon16(const char* command_name)
{
    return stdcmd::picture_of(drawcmds::kCommands, drawcmds::kPictures, command_name);
}

// The macro supplies the signature, including command_name; the cast marks that parameter as
// deliberately unused. The same pattern holds for the commands below.
QV_PLUGIN_COMMAND(C60)
{
    (void)command_name;
    drawcmds::box_command();
}

QV_PLUGIN_COMMAND(C118)
{
    (void)command_name;
    drawcmds::area_box_command();
}

QV_PLUGIN_COMMAND(C58)
{
    (void)command_name;
    drawcmds::wall_command();
}

QV_PLUGIN_COMMAND(C115)
{
    (void)command_name;
    drawcmds::face_lines_command();
}

QV_PLUGIN_COMMAND(C105)
{
    (void)command_name;
    drawcmds::stair_command();
}

QV_PLUGIN_COMMAND(C117)
{
    (void)command_name;
    drawcmds::sliding_door_command();
}

QV_PLUGIN_COMMAND(C120)
{
    (void)command_name;
    drawcmds::swing_door_command();
}

// Runs the whole exchange of panel and picks, and returns when the user leaves the panel or the
// radius is 0.
QV_PLUGIN_COMMAND(C82)
{
    (void)command_name;
    drawcmds::command_c82();
}

// Returns when the panel is cancelled; giving up a pick just brings the panel back.
QV_PLUGIN_COMMAND(C81)
{
    (void)command_name;
    drawcmds::command_c81();
}

QV_PLUGIN_COMMAND(C104)
{
    (void)command_name;
    drawcmds::hatch_command();
}

// The cursor and rubber-band hooks above test for this same name, so the three must agree.
QV_PLUGIN_COMMAND(C65)
{
    (void)command_name;
    drawcmds::leader_command();
}

QV_PLUGIN_COMMAND(C68)
{
    (void)command_name;
    drawcmds::spline_command();
}

// Its rubber band is chosen in USSR by the same name.
QV_PLUGIN_COMMAND(C89)
{
    (void)command_name;
    drawcmds::arrow_command();
}
