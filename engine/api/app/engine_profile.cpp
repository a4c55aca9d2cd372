// The engine's settings file: which file is read and what a load takes from
// it.  The program writes the file afresh before each conversion and names
// it with GyzSetInitPath; another caller may leave the name empty, and the
// engine then reads "GYZCAD.INI" beside the library, else the one in the
// user's settings folder (the install tree may be read-only).
#include <string>

#include "engine/api/engine_app.h"
#include "engine/api/text/text_fonts.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/formats/drawings/drawing_profile.h"
#include "engine/support/vector_font.h"
#include "platform/files/file_system.h"
#include "platform/files/ini_file.h"
#include "platform/files/user_folders.h"
#include "platform/files/win_paths.h"

namespace {

constexpr const char* kEngineProfileName = "GYZCAD.INI";

bool EngineProfileIsFile(const std::string& posix)
{
    return !posix.empty() && platform::file_exists(posix) && !platform::is_directory(posix);
}

}  // namespace

std::string CGyzCadApp::ProfilePath() const
{
    if (!m_strInitPath.empty()) {
        const std::string named = platform::resolve_stored_path(m_strInitPath);
        if (EngineProfileIsFile(named)) return named;
    }
    if (!m_strEngineFolder.empty()) {
        const std::string beside = platform::find_existing_nocase(m_strEngineFolder + "/" + kEngineProfileName);
        if (EngineProfileIsFile(beside)) return beside;
    }
    std::string folder = platform::user_config_folder();
    if (folder.empty()) return {};
    if (folder.back() != '/') folder += '/';
    const std::string own = platform::find_existing_nocase(folder + kEngineProfileName);
    return EngineProfileIsFile(own) ? own : std::string();
}

int CGyzCadApp::LoadProfile()
{
    const std::string path = ProfilePath();
    if (path.empty()) return 1;
    platform::IniFile profile;
    if (!profile.load(path)) return 1;
    m_nSaveVersion = profile.get_int("GyzWrite", "nSaveVersion", m_nSaveVersion);

    DrawingExchangeSettings& exchange = drawing_exchange_settings();
    exchange.gywRead = LoadGywReadSettings(path);
    exchange.gypRead = LoadGypReadSettings(path);
    exchange.gywWrite = LoadGywWriteSettings(path);
    exchange.gypWrite = LoadGypWriteSettings(path);
    exchange.readGywDimObject = profile.get_int("GywRead", "bReadGywAsQuorvelDimObject", exchange.readGywDimObject);
    exchange.readGywLayerName = profile.get_int("GywRead", "bReadGywAsQuorvelLayerName", exchange.readGywLayerName);
    exchange.writeGywLayerName =
        profile.get_int("GywWrite", "bWriteGywAsQuorvelLayerName", exchange.writeGywLayerName);
    LoadSecuritySettings(path.c_str());
    return 1;
}

int CGyzCadApp::InitInstance()
{
    if (m_bInstanceStarted) return 1;
    m_bInstanceStarted = 1;
    LoadVectorFont();
    BuildSystemFontList();
    LoadProfile();
    return 1;
}
