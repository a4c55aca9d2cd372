// editcmds: the entry points of the standard editing commands.  Its commands
// come with their own files; until then StartDLL registers the whole table
// (the icon-page editor offers every command) and the hooks have no handler
// to call.
#include <iterator>

#include "plugins/standard/common/plugin_core.h"
#include "plugins/standard/editcmds/dimension_text_command.h"
#include "plugins/standard/editcmds/divide_command.h"
#include "plugins/standard/editcmds/editcmds_commands.h"
#include "plugins/standard/editcmds/mirror.h"
#include "plugins/standard/editcmds/move_copy.h"
#include "plugins/standard/editcmds/parallel_copy.h"
#include "plugins/standard/editcmds/parts_insert.h"
#include "plugins/standard/editcmds/rotate_scale.h"
#include "plugins/standard/editcmds/stretch.h"
#include "plugins/standard/editcmds/tweezers_command.h"

namespace {

// The count is taken from the table itself, so a command added to kCommands is registered without
// a change here.
const stdcmd::PluginInfo kInfo = {
    "\x95W\x8F\x80\x83R\x83}\x83\x93\x83h\x82W",  // 標準コマンド８
    "\x95W\x8F\x80\x83R\x83}\x83\x93\x83h\x82W\x81@\x88\xDA\x93\xAE\x82\xC8\x82\xC7\x82\xCC\x90}\x8C`\x95\xD2"
    "\x8FW",  // 標準コマンド８　移動などの図形編集
    editcmds::kCommands, static_cast<int>(std::size(editcmds::kCommands)), true};

}  // namespace

// Passes on the host's function table and state, so it has to run before any command entry below.
void StartDLL(Xproc* table, Xval* state) { stdcmd::plugin_start(table, state, kInfo); }

void EndDLL() { stdcmd::plugin_end(); }

void USA() {}

// Draws the moving preview of commands that have their own. The names must match those of the
// entries below, and a new command with its own preview needs a line here; C29 needs none because
// it selects a host rubber mode.
void USSR()
{
    if (stdcmd::running("C42")) editcmds::parallel_rubber_band();
    if (stdcmd::running("C106")) editcmds::tweezers_rubber_band();
    if (stdcmd::running("C91")) editcmds::rotate_rubber_band();
    if (stdcmd::running("C95")) editcmds::scale_rubber_band();
    if (stdcmd::running("C92")) editcmds::stretch_rubber_band();
}

void UDRAW() {}

// Searches by name in the same kCommands table that is registered at start.
const uint32_t* CommandIcon16(const char* command_name)
{
    return stdcmd::picture_of(editcmds::kCommands, editcmds::kPictures, command_name);
}

// Each entry from here on serves a single command, so the name it receives is unused and only cast
// to void to avoid a warning.
QV_PLUGIN_COMMAND(C42)
{
    (void)command_name;
    editcmds::command_c42();
}

QV_PLUGIN_COMMAND(C251)
{
    (void)command_name;
    editcmds::dimension_text_command();
}

QV_PLUGIN_COMMAND(C29)
{
    (void)command_name;
    editcmds::divide_command();
}

QV_PLUGIN_COMMAND(C106)
{
    (void)command_name;
    editcmds::tweezers_command();
}

QV_PLUGIN_COMMAND(C70)
{
    (void)command_name;
    editcmds::command_move();
}

QV_PLUGIN_COMMAND(C72)
{
    (void)command_name;
    editcmds::command_move_by_distance();
}

QV_PLUGIN_COMMAND(C73)
{
    (void)command_name;
    editcmds::command_copy();
}

QV_PLUGIN_COMMAND(C75)
{
    (void)command_name;
    editcmds::command_copy_by_distance();
}

QV_PLUGIN_COMMAND(C91)
{
    (void)command_name;
    editcmds::command_rotate();
}

QV_PLUGIN_COMMAND(C95)
{
    (void)command_name;
    editcmds::command_scale();
}

QV_PLUGIN_COMMAND(C66)
{
    (void)command_name;
    editcmds::command_mirror();
}

QV_PLUGIN_COMMAND(C92)
{
    (void)command_name;
    editcmds::command_stretch();
}

// Unlike C92, this command has no line in USSR and so gets no preview from there.
QV_PLUGIN_COMMAND(C80)
{
    (void)command_name;
    editcmds::command_stretch_by_distance();
}

QV_PLUGIN_COMMAND(C90)
{
    (void)command_name;
    editcmds::command_parts();
}
