// SANSYA: triangle-method area drawings.  SANSYA draws triangles from a
// base and a third point with their length texts; SANKYUU numbers the
// triangles, links each number to its base and height texts and writes the
// area table.
#include <iterator>

#include "plugins/common/plugin_core.h"
#include "plugins/detail/sansya/area_settings.h"
#include "plugins/detail/sansya/sansya_commands.h"
#include "plugins/detail/sansya/triangle_output.h"
#include "plugins/detail/sansya/triangle_settings.h"

namespace {

const plugkit::PluginFacts kSansyaFacts = {
    1.231, "\x8EO\x8E\xCE\x8D\xEC\x90}" /* 三斜作図 */, "\x8EO\x8E\xCE\x82\xCC\x8D\xEC\x90}" /* 三斜の作図 */,
    sansya::kCommands, static_cast<int>(std::size(sansya::kCommands)), false};

}  // namespace

void StartDLL(Xproc* table, Xval* state) { plugkit::plugin_start(table, state, kSansyaFacts); }

void EndDLL() { plugkit::plugin_end(); }

void USA() {}

void USSR()
{
    if (plugkit::running("SANSYA")) sansya::sansya_rubber_band();
}

void UDRAW() {}

const uint32_t* CommandIcon16(const char* command_name)
{
    return plugkit::picture_of(sansya::kCommands, sansya::kPictures, command_name);
}

QV_PLUGIN_COMMAND(SANSYA) { (void)command_name, sansya::run_sansya(); }

QV_PLUGIN_COMMAND(SANKYUU) { (void)command_name, sansya::run_sankyuu(); }
