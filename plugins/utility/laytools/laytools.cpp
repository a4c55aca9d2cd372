// laytools: the entry points of the utility plug-in for layers, colours
// and the view, and its command exports.
#include <iterator>

#include "plugins/common/host_services.h"
#include "plugins/common/plugin_core.h"
#include "plugins/utility/common/utility_frame.h"
#include "plugins/utility/laytools/annotation/leader_commands.h"
#include "plugins/utility/laytools/batch/batch_commands.h"
#include "plugins/utility/laytools/display/display_commands.h"
#include "plugins/utility/laytools/laytools_commands.h"
#include "plugins/utility/laytools/layers/layer_commands.h"
#include "plugins/utility/laytools/tools/tools_commands.h"
#include "plugins/utility/laytools/view_hook.h"

void StartDLL(Xproc* table, Xval* state)
{
    utilkit::utility_start(table, state, laytools::kCommands, static_cast<int>(std::size(laytools::kCommands)));
    laytools::clear_view_client();
}

void EndDLL() {}

void USA() {}

// The rubber band a command draws itself, by the running command.
void USSR()
{
    if (plugkit::xv() == nullptr) return;
    if (plugkit::running("HIKIDASI")) laytools::leader_rubber();
}

// The view drawing of the command that announced itself for repaints.
void UDRAW()
{
    if (plugkit::xv() == nullptr) return;
    if (laytools::view_client_is("EMBOSS"))
        laytools::emboss_repaint();
    else if (laytools::view_client_is("LAYCHANGE"))
        laytools::layer_grid_repaint();
}

void HostServices(const PluginHostServices* services) { plugkit::keep_host_services(services); }

const uint32_t* CommandIcon16(const char* command_name)
{
    if (const uint32_t* p = plugkit::picture_of(laytools::kCommands, laytools::kPictures, command_name)) return p;
    return plugkit::picture_of(laytools::kUnregistered, laytools::kUnregisteredPictures, command_name);
}

// HIPERLNK: the program's own hyperlink command runs once this one ends.
QV_PLUGIN_COMMAND(HIPERLNK)
{
    (void)command_name;
    plugkit::host<&Xproc::host_queue_command>("J277_");
}
QV_PLUGIN_COMMAND(DELRAP) { (void)command_name, laytools::delete_duplicates(); }
QV_PLUGIN_COMMAND(LAY2COL) { (void)command_name, laytools::batch_change(); }
QV_PLUGIN_COMMAND(LAYCHANGE) { (void)command_name, laytools::edit_layers(); }
QV_PLUGIN_COMMAND(HIKIDASI) { (void)command_name, laytools::draw_leaders(); }
QV_PLUGIN_COMMAND(EMBOSS) { (void)command_name, laytools::emboss_view(); }
QV_PLUGIN_COMMAND(CHCOLP) { (void)command_name, laytools::remap_colours(); }
QV_PLUGIN_COMMAND(ANKKANJI) { (void)command_name, laytools::convert_text_width(); }
QV_PLUGIN_COMMAND(CHSCALE) { (void)command_name, laytools::change_scale(); }
QV_PLUGIN_COMMAND(CHKOBJ) { (void)command_name, laytools::view_records(); }
// DIV_LINE: exported, never registered (a button may still run it).
QV_PLUGIN_COMMAND(DIV_LINE) { (void)command_name, laytools::division_panel(); }
