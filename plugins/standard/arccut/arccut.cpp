// arccut: the entry points of the standard circle, arc, cut and break
// commands.  StartDLL registers the whole table (the icon-page editor
// offers every command); the commands built so far have their exports and
// rubber-band handlers here.
#include <iterator>

#include "plugins/standard/arccut/arccut_commands.h"
#include "plugins/standard/arccut/circle_commands.h"
#include "plugins/standard/arccut/cut_commands.h"
#include "plugins/standard/common/plugin_core.h"

namespace {

const stdcmd::PluginInfo kInfo = {
    "\x95W\x8F\x80\x82R\x83R\x83}\x83\x93\x83h",  // 標準３コマンド
    "\x95W\x8F\x80\x83R\x83}\x83\x93\x83h\x81" "B\x89~\x81" "E\x89\x84\x92\xB7\x83J\x83" "b\x83g\x82\xC8\x82\xC7",  // 標準コマンド。円・延長カットなど
    arccut::kCommands, static_cast<int>(std::size(arccut::kCommands)), false};

struct RubberHandler {
    const char* command;
    void (*handler)();
};
const RubberHandler kRubberHandlers[] = {
    {"C12", arccut::rubber_c12},   {"C13", arccut::rubber_c13},   {"C14", arccut::rubber_c14},
    {"C15", arccut::rubber_c15},   {"C128", arccut::rubber_c128}, {"C129", arccut::rubber_c129},
    {"C130", arccut::rubber_c130}, {"C127", arccut::rubber_c127},
};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { stdcmd::plugin_start(table, state, kInfo); }

void EndDLL() { stdcmd::plugin_end(); }

void USA() {}

void USSR()
{
    for (const RubberHandler& h : kRubberHandlers) {
        if (stdcmd::running(h.command)) {
            h.handler();
            return;
        }
    }
}

// A repaint redraws the base lines of the continuous cut and break
// commands while they are shown.
void UDRAW()
{
    arccut::redraw_base_lines();
    arccut::redraw_new_break_lines();
}

const uint32_t* CommandIcon16(const char* command_name)
{
    return stdcmd::picture_of(arccut::kCommands, arccut::kPictures, command_name);
}

QV_PLUGIN_COMMAND(C13) { (void)command_name, arccut::command_c13(); }
QV_PLUGIN_COMMAND(C84) { (void)command_name, arccut::command_c84(); }
QV_PLUGIN_COMMAND(C14) { (void)command_name, arccut::command_c14(); }
QV_PLUGIN_COMMAND(C15) { (void)command_name, arccut::command_c15(); }
QV_PLUGIN_COMMAND(C12) { (void)command_name, arccut::command_c12(); }
QV_PLUGIN_COMMAND(C131) { (void)command_name, arccut::command_c131(); }
QV_PLUGIN_COMMAND(C128) { (void)command_name, arccut::command_c128(); }
QV_PLUGIN_COMMAND(C129) { (void)command_name, arccut::command_c129(); }
QV_PLUGIN_COMMAND(C130) { (void)command_name, arccut::command_c130(); }
QV_PLUGIN_COMMAND(C127) { (void)command_name, arccut::command_c127(); }
QV_PLUGIN_COMMAND(C51) { (void)command_name, arccut::command_c51(); }
QV_PLUGIN_COMMAND(C59) { (void)command_name, arccut::command_c59(); }
QV_PLUGIN_COMMAND(C26) { (void)command_name, arccut::command_c26(); }
QV_PLUGIN_COMMAND(C32) { (void)command_name, arccut::command_c32(); }
QV_PLUGIN_COMMAND(C113) { (void)command_name, arccut::command_c113(); }
QV_PLUGIN_COMMAND(C181) { (void)command_name, arccut::command_c181(); }
QV_PLUGIN_COMMAND(NEW_NAKANUKI) { (void)command_name, arccut::command_new_break(); }
