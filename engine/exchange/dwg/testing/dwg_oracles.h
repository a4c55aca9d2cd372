// The other programs' DWG readers and writers that tests open the engine's
// files in and make files with (LibreDWG's dwgread, dwg2dxf and dxf2dwg,
// libdxfrw's dwg2dxf), built outside the project by ../shared/oracles/build
// into $QV_ORACLES, $XDG_CACHE_HOME/qv-oracles or ~/.cache/qv-oracles
// (./test builds them there when ../shared/oracles is beside the checkout).
// Tests skip with a message when a program is absent, and fail under CI
// (QV_TEST_MISSING, cmake/test_needs.h).
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace dwg_oracles {

// The oracles' folder, or "" when the environment names no place for it.
inline std::string folder()
{
    if (const char* v = std::getenv("QV_ORACLES"); v && *v) return v;
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/qv-oracles";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/qv-oracles";
    return {};
}

// The first of the programs (paths under the folder, "libredwg/dwgread")
// that is there, or "".
inline std::string program(std::initializer_list<const char*> relatives)
{
    const std::string dir = folder();
    if (dir.empty()) return {};
    std::error_code ec;
    for (const char* relative : relatives)
        if (std::filesystem::exists(dir + "/" + relative, ec)) return dir + "/" + relative;
    return {};
}

// The exit status of a shell command and its output (both streams); -1 when
// it could not run or did not exit.
inline int run(const std::string& command, std::string* output)
{
    output->clear();
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) output->append(buffer, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace dwg_oracles
