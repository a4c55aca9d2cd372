// The frame every utility plug-in shares: the host version it needs, its
// title and description, and the registration of its table (only the rows
// whose command is built, in table order, flag 0, the keyword as the only
// key).
#pragma once

#include "plugins/common/command_table.h"
#include "plugins/common/plugin_core.h"

namespace utilkit {

constexpr double kUtilityVersion = 2.23;
// "TOV-V3 ユーザ" (14 bytes with the zero).
inline constexpr char kUtilityTitle[] = "TOV-V3 \x83\x86\x81[\x83U";
// "ユーザの作成したコマンドです。" (31 bytes with the zero).
inline constexpr char kUtilityDescription[] =
    "\x83\x86\x81[\x83U\x82\xCC\x8D\xEC\x90\xAC\x82\xB5\x82\xBD\x83R\x83}\x83\x93\x83h\x82\xC5\x82\xB7\x81\x42";

// StartDLL of a utility plug-in: keeps both pointers, writes the version,
// title and description and registers the built rows of the table.
void utility_start(Xproc* table, Xval* state, const plugkit::PluginCommand* rows, int count);

}  // namespace utilkit
