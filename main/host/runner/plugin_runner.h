// The plug-in runner: a command plug-in is loaded for one command run,
// given the callback table and the state record (StartDLL), checked for the
// host version it needs, its command entry is called, then EndDLL, and it is
// unloaded.  The hooks and the plug-in fields of Xval are saved before and
// restored after every run, so plug-in commands nest.
//
// Libraries are loaded only from inside the plug-in folders (host_paths.h),
// by their canonical path; the current folder is never changed.  A request
// for "X.DLL" finds "X.so" beside it when no "X.DLL" exists.
#pragma once

#include <cstdint>
#include <string>

#include "main/host/table/plugin_abi.h"

// The hooks of the plug-in that runs now (null when none).
struct PluginHooks {
    PluginHookFn usa = nullptr;
    PluginHookFn ussr = nullptr;
    PluginHookFn udraw = nullptr;
    PluginPrintHookFn uprint = nullptr;
};
PluginHooks& host_plugin_hooks();
// Calls the drawing hook, if any, after storing the device context in
// udraw_dc.
void host_call_udraw(HostDC dc);

// Where a requested library is.
enum class PluginLocation { Found, Missing, OutsideFolders };
struct PluginFile {
    std::string stored;     // the requested path made absolute (stored form)
    std::string canonical;  // the library's canonical POSIX path when found
};
// Resolves a DLL path (stored form: relative to the program folder, or with a
// drive) to the library file.
PluginLocation host_locate_plugin(const char* dll_path, PluginFile& file);

// The record of the host's services that every plug-in's HostServices
// receives.
const PluginHostServices& host_plugin_services();

// Runs one command of a plug-in.  When the outermost command ends, the
// view is redrawn (host_neighbours().view_redraw_all) so that what the
// command wrote is on the screen.
void host_run_plugin_command(const char* dll_path, const char* command_name);
// Slot 339: registers one command of the plug-in being started; at most 19
// per start.  Returns the number registered.
int host_register_command(const char* name, int flag, const char* label, const char* key1,
                          const char* key2, const char* key3, const char* key4,
                          const char* key5);
// Loads the library, collects its registrations and stores the flag of the
// command named exactly so in *flag (unchanged when it is not registered).
// 1 when the library could be loaded, else 0.
int host_query_plugin_command_flag(const char* dll_path, const char* command_name,
                                   int32_t* flag);
// Slot 361: collects a plug-in's registrations into the caller's records
// (at least 19 entries) with their 16 x 16 pictures; returns the number
// collected.
int host_load_plugin_button_images(const char* dll_path, IconButton** buttons);

// The version check: a plug-in needing version v runs on host version h
// unless reduce(h) + 0.0001 < reduce(v), where reduce(v) = v - 100 * int(v / 100).
double host_reduced_version(double version);
bool host_plugin_version_accepted(double host_version, double plugin_version);
// The refusal text (CP932) for those two versions.
std::string host_version_refusal_text(double host_version, double plugin_version);
