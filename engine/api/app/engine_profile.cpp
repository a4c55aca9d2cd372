// The engine's settings file: which file is read and what a load takes from
// it.  The program writes the file afresh before each conversion and names
// it with GyzSetInitPath; another caller may leave the name empty, and the
// engine then reads "GYZCAD.INI" beside the library, else the one in the
// user's settings folder (the install tree may be read-only).
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/formats/drawings/drawing_profile.h"
#include "engine/support/mbcs_strings.h"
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

// A session's reading of the settings file (per thread): found and read
// at the first value asked for while the session lives.
struct EngineProfileHeld {
    int holds = 0;
    bool read = false;
    std::string path;
    std::optional<EngineProfileReader> reader;
};

EngineProfileHeld& engine_profile_held()
{
    thread_local EngineProfileHeld held;
    return held;
}

}  // namespace

void CGyzCadApp::HoldProfile(bool hold)
{
    EngineProfileHeld& held = engine_profile_held();
    if (hold) {
        ++held.holds;
        return;
    }
    if (held.holds == 0) return;
    if (--held.holds == 0) {
        held.read = false;
        held.path.clear();
        held.reader.reset();
    }
}

const EngineProfileReader* CGyzCadApp::HeldProfile() const
{
    EngineProfileHeld& held = engine_profile_held();
    if (held.holds == 0) return nullptr;
    if (!held.read) {
        held.path = FindProfilePath();
        held.reader.emplace(held.path);
        held.read = true;
    }
    return &*held.reader;
}

std::string CGyzCadApp::ProfilePath() const
{
    if (HeldProfile()) return engine_profile_held().path;
    return FindProfilePath();
}

std::string CGyzCadApp::FindProfilePath() const
{
    if (!m_strInitPath.empty()) {
        const std::string named = platform::resolve_stored_path(m_strInitPath);
        if (EngineProfileIsFile(named)) return named;
    }
    const std::string& engineFolder = engineSettings.m_strEngineFolder;
    if (!engineFolder.empty()) {
        const std::string beside = platform::find_existing_nocase(engineFolder + "/" + kEngineProfileName);
        if (EngineProfileIsFile(beside)) return beside;
    }
    std::string folder = platform::user_config_folder();
    if (folder.empty()) return {};
    if (folder.back() != '/') folder += '/';
    const std::string own = platform::find_existing_nocase(folder + kEngineProfileName);
    return EngineProfileIsFile(own) ? own : std::string();
}

int CGyzCadApp::GetProfileIntEx(const char* section, const char* key, int fallback) const
{
    if (const EngineProfileReader* held = HeldProfile()) return held->Int(section, key, fallback);
    return EngineProfileReader(FindProfilePath()).Int(section, key, fallback);
}

std::string CGyzCadApp::GetProfileStringEx(const char* section, const char* key, const std::string& fallback) const
{
    if (const EngineProfileReader* held = HeldProfile()) return held->String(section, key, fallback);
    return EngineProfileReader(FindProfilePath()).String(section, key, fallback);
}

double CGyzCadApp::GetProfileDoubleEx(const char* section, const char* key, double fallback) const
{
    if (const EngineProfileReader* held = HeldProfile()) return held->Double(section, key, fallback);
    return EngineProfileReader(FindProfilePath()).Double(section, key, fallback);
}

int CGyzCadApp::LoadProfile()
{
    EngineSettings& settings = engineSettings;
    const std::string path = ProfilePath();
    const EngineProfileReader profile(path);
    // The temporary folder is chosen again on every load.
    settings.m_szTempFolder.clear();
    if (!profile.Loaded()) return 1;
    SetTemporaryFolderParent(profile.String("General", "TemporaryFolder", ""));

    DrawingExchangeSettings& exchange = drawing_exchange_settings();
    exchange.gypWrite = LoadGypWriteSettings(path, exchange.gypWrite);
    exchange.gywWrite = LoadGywWriteSettings(path, exchange.gywWrite);
    exchange.gypRead = LoadGypReadSettings(path, exchange.gypRead);
    exchange.gywRead = LoadGywReadSettings(path, exchange.gywRead);
    exchange.readGywDimObject = profile.Int("GywRead", "bReadGywAsQuorvelDimObject", exchange.readGywDimObject);
    exchange.readGywLayerName = profile.Int("GywRead", "bReadGywAsQuorvelLayerName", exchange.readGywLayerName);
    exchange.writeGywLayerName = profile.Int("GywWrite", "bWriteGywAsQuorvelLayerName", exchange.writeGywLayerName);
    settings.m_bMakeAllRefPackageExtRef = profile.Int("General", "bMakeAllRefPackageExtRef", settings.m_bMakeAllRefPackageExtRef);
    settings.m_nSaveVersion = profile.Int("GyzWrite", "nSaveVersion", settings.m_nSaveVersion);
    settings.m_bOCFTextScaleFitBlock = profile.Int("SXF", "bOCFTextScaleFitBlock", settings.m_bOCFTextScaleFitBlock);
    settings.m_bOCFTextScaleFitSymbol = profile.Int("SXF", "bOCFTextScaleFitSymbol", settings.m_bOCFTextScaleFitSymbol);
    settings.m_bOCFArrowContinuous = profile.Int("SXF", "bOCFArrowContinuous", settings.m_bOCFArrowContinuous);
    settings.m_bOCFTextScaleFitScale = profile.Int("SXF", "bOCFTextScaleFitScale", settings.m_bOCFTextScaleFitScale);
    settings.m_nPrintRasMaxResolution = profile.Int("General", "nPrintRasMaxResolution", settings.m_nPrintRasMaxResolution);
    settings.m_nPrintRasMaxDIBSize = profile.Int("General", "nPrintRasMaxDIBSize", settings.m_nPrintRasMaxDIBSize);
    settings.m_nDrawOrder = profile.Int("General", "nDrawOrder", settings.m_nDrawOrder);
    settings.m_bOldVerElementConvert = profile.Int("General", "bOldVerElementConvert", settings.m_bOldVerElementConvert);
    settings.m_strMdlSymbolPath = profile.String("MDL", "SymbolPath", settings.m_strMdlSymbolPath);
    settings.m_nExplodeSymbolBlock = profile.Int("Symbol", "nExplodeSymbolBlock", settings.m_nExplodeSymbolBlock);
    settings.m_bUpdateDimNo = profile.Int("General", "bUpdateDimNo", settings.m_bUpdateDimNo);
    settings.m_bDrawImage3D = profile.Int("General", "bDrawImage3D", settings.m_bDrawImage3D);
    settings.m_nExplodeOverlayBlock = profile.Int("Overlay", "nExplodeOverlayBlock", settings.m_nExplodeOverlayBlock);
    settings.m_nExplodeOverlayLayer = profile.Int("Overlay", "nExplodeOverlayLayer", settings.m_nExplodeOverlayLayer);
    LoadSecuritySettings(path.c_str());
    return 1;
}

void CGyzCadApp::SetTemporaryFolderParent(const std::string& text)
{
    if (text.empty()) return;
    // One trailing backslash goes for the check; the folder is kept as written.
    std::string folder = text;
    folder.push_back('\0');
    RemoveTrailingBackslash(folder.data());
    folder.resize(std::strlen(folder.c_str()));
    const std::string posix = platform::resolve_stored_path(folder);
    if (posix.empty() || !platform::is_writable_folder(posix)) return;
    engineSettings.m_szTempFolder = text;
}
