#include "main/host/settings/engine_choice.h"

#include "main/base/basic_utils.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

bool exists(const char* folder, const char* name)
{
    std::string posix = platform::resolve_stored_path(host_resolve_path(folder, name));
    return platform::file_exists(posix) && !platform::is_directory(posix);
}

}  // namespace

EngineChoice& host_engine_choice()
{
    static EngineChoice choice;
    return choice;
}

void host_choose_engine(const char* system_folder)
{
    EngineChoice& c = host_engine_choice();
    if (exists(system_folder, "GYZCAD.DLL"))
        c = {"GYZCAD.DLL", "GYZCAD.INI", 2};
    else if (exists(system_folder, "GYZCADH.DLL"))
        c = {"GYZCADH.DLL", "GYZCADH.INI", 1};
    else
        c = {};
}
