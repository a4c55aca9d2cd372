// picshow: the image viewer.  While IMAGEVIEW runs, each image file opened
// through the window replaces the drawing's content.
#include <iterator>

#include "plugins/common/host_services.h"
#include "plugins/common/plugin_core.h"
#include "plugins/sheets/picshow/picshow_commands.h"

namespace {

const plugkit::PluginFacts kPicshowFacts = {
    2.23, "Tov-V3 \x83\x86\x81[\x83U" /* Tov-V3 ユーザ */,
    "\x83\x86\x81[\x83U\x82\xCC\x8D\xEC\x90\xAC\x82\xB5\x82\xBD\x83R\x83}\x83\x93\x83h\x82\xC5\x82\xB7\x81""B"
    /* ユーザの作成したコマンドです。 */,
    picshow::kCommands, static_cast<int>(std::size(picshow::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kPicshowFacts); }

// Only to learn when the program is asked to close while the viewer waits.
void HostServices(const PluginHostServices* services) { plugkit::keep_host_services(services); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR() {}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(picshow::kCommands, picshow::kPictures, command_name);
}

QV_PLUGIN_COMMAND(IMAGEVIEW) { (void)command_name, picshow::run_imageview(); }
