/*
 * Picks the converter engine by testing which library can be found, the full engine before the
 * second variant. The answer sits in one static record shared by the callers of
 * host_engine_choice, which reads mode 0 until host_choose_engine has run.
 */
#include "main/host/settings/engine_choice.h"

#include "main/base/basic_utils.h"
#include "platform/files/canonical_path.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

EngineChoice& host_engine_choice()
{
    static EngineChoice choice;
    return choice;
}

std::string host_find_system_library(const char* system_folder, const char* dll_name)
{
    if (system_folder == nullptr || dll_name == nullptr || dll_name[0] == '\0') return {};
    const std::string asked = platform::resolve_stored_path(host_resolve_path(system_folder, dll_name));
    std::string posix = platform::find_existing_nocase(asked);
    const size_t n = asked.size();
    // The ".so" name is tried only when the asked file is missing: "GYZCAD.DLL" loses its last 4
    // characters and becomes "GYZCAD.so".
    if (!platform::file_exists(posix) && n > 4 && host_compare_nocase(asked.c_str() + n - 4, ".DLL") == 0)
        posix = platform::find_existing_nocase(asked.substr(0, n - 4) + ".so");  // "X.DLL" is "X.so"
    if (!platform::file_exists(posix) || platform::is_directory(posix)) return {};
    // File and folder are both made canonical before the inside test, so a name with ".." is
    // judged by where it ends up.
    const std::string canonical = platform::canonical_path(posix);
    const std::string folder = platform::canonical_path(platform::resolve_stored_path(system_folder));
    if (canonical.empty() || folder.empty() || platform::is_directory(canonical)) return {};
    if (!platform::path_is_inside(canonical, folder)) return {};
    return canonical;
}

void host_choose_engine(const char* system_folder)
{
    EngineChoice& c = host_engine_choice();
    if (!host_find_system_library(system_folder, "GYZCAD.DLL").empty())
        c = {"GYZCAD.DLL", "GYZCAD.INI", 2};
    else if (!host_find_system_library(system_folder, "GYZCADH.DLL").empty())
        c = {"GYZCADH.DLL", "GYZCADH.INI", 1};
    else
        c = {};
}
