// StartDLL and EndDLL of the standard plug-ins, over the shared plug-in
// core (plugins/common/plugin_core.h): the version they need and the
// registration of their table.
#pragma once

#include "plugins/common/plugin_core.h"
#include "plugins/standard/common/command_table.h"

namespace stdcmd {

// The host version the standard plug-ins need.
constexpr double kRequiredVersion = 1.231;

struct PluginInfo {
    const char* title;        // CP932
    const char* description;  // CP932
    const StandardCommand* commands;
    int command_count;
    bool reads_memory_switch;  // command_mem_sw of the main settings file
};

// Keeps both pointers, writes the version, title and description,
// registers the commands in table order (flag 0) and reads the memory-set
// switch when the plug-in uses it.
void plugin_start(Xproc* table, Xval* state, const PluginInfo& info);

}  // namespace stdcmd
