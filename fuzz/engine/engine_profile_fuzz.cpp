// The engine's settings file comes from the user (or whoever wrote the
// file the program names): whatever it holds, the profile load must keep
// every setting valid, take a temporary folder only when it is a folder
// this process may write in, and cut long texts at 4095 bytes.  A second
// load of the same file gives the same settings.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/api/app/engine_environ.h"
#include "engine/api/app/engine_app.h"
#include "engine/formats/drawings/drawing_profile.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = platform::private_temp_folder() + "fuzz_GYZCAD.INI";
    if (!platform::write_file_atomic(path, std::string(reinterpret_cast<const char*>(data), size))) return 0;
    theApp.ResetToDefaults();
    drawing_exchange_settings() = DrawingExchangeSettings{};
    theApp.m_strInitPath = path;
    if (theApp.LoadProfile() != 1) std::abort();
    if (!engineSettings.m_szTempFolder.empty()) {
        std::string folder = engineSettings.m_szTempFolder;
        if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
        if (!platform::is_writable_folder(platform::resolve_stored_path(folder))) std::abort();
    }
    for (const char* key : {"TemporaryFolder", "nDrawOrder", "UnitTsubo"})
        if (theApp.GetProfileStringEx("General", key, "").size() > kEngineProfileStringLimit) std::abort();
    double order = 0, again = 0;
    EngineEnvironGet(211, &order);
    const int saveVersion = engineSettings.m_nSaveVersion;
    theApp.LoadProfile();
    EngineEnvironGet(211, &again);
    if (order != again || saveVersion != engineSettings.m_nSaveVersion) std::abort();
    theApp.m_strInitPath.clear();
    return 0;
}
