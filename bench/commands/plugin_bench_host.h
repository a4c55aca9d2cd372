// A host without a window for benchmarks of plug-in commands as a user runs
// them: the shell's services, one built plug-in copied into a fresh test
// install for every run (so that no run sees what the last one left), the
// view's off-screen bitmap on the session's view.
#pragma once

#include <string>

#include "main/host/input/scripted_session.h"

namespace bench_plugins {

class PluginBenchHost {
public:
    // group "aids", name "kitpage_a": the library plugins/aids/kitpage_a.so
    // built beside this program, requested as "plugins\aids\" "kitpage_a.DLL".
    // With free_undo the undo checkpoints cost nothing (none are kept), so
    // that a command and the road it is measured against pay the same.
    PluginBenchHost(std::string group, std::string name, bool free_undo);
    ~PluginBenchHost();
    PluginBenchHost(const PluginBenchHost&) = delete;
    PluginBenchHost& operator=(const PluginBenchHost&) = delete;

    // The plug-in was built (the benchmark skips otherwise).
    bool ok() const { return ok_; }
    // A fresh session with the plug-in installed and the view's bitmap on the
    // session's view; false when it did not start.
    bool restart();
    // The plug-in's settings file in the user's folder (plugins/<group>/<file>).
    void write_settings(const std::string& file, const std::string& text);
    // The plug-in's command as the icon menu requests it.
    void run(const char* command);
    // The same with the scripted input settled and the pointer at the
    // origin first; the milliseconds the command took.
    double timed_run(const char* command);

    host_test::ScriptedSession* s = nullptr;

private:
    std::string group_, name_, built_;
    bool ok_ = false;
};

}  // namespace bench_plugins
