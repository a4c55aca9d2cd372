#include "engine/api/app/engine_app.h"

#include <cstring>
#include <string>

#include "engine/document/references/file_caches.h"
#include "engine/document/doc_template.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/area_table/area_workspace.h"
#include "platform/crypto/secret_bytes.h"
#include "platform/files/ini_file.h"

CGyzCadApp theApp;

namespace {

// What the floors below reach the application by.
void InstallEngineAppServices()
{
    EngineNeighbours& hooks = engine_neighbours();
    hooks.temp_folder = []() -> const std::string& { return theApp.TempFolder(); };
    hooks.profile_path = []() { return theApp.ProfilePath(); };
    hooks.profile_int = [](const char* section, const char* key, int fallback) {
        return theApp.GetProfileIntEx(section, key, fallback);
    };
    hooks.profile_string = [](const char* section, const char* key, const std::string& fallback) {
        return theApp.GetProfileStringEx(section, key, fallback);
    };
    hooks.profile_double = [](const char* section, const char* key, double fallback) {
        return theApp.GetProfileDoubleEx(section, key, fallback);
    };
    hooks.profile_hold = [](bool hold) { theApp.HoldProfile(hold); };
    hooks.cache_symbol_file = [](const char* path) { return theApp.CacheSymbolFile(path); };
    hooks.cache_overlay_file = [](const char* path) { return theApp.CacheOverlayFile(path); };
    hooks.purge_unused_symbols = []() { return theApp.PurgeUnusedSymbols(); };
    hooks.find_open_document = [](const char* path) { return theApp.FindOpenDocument(path); };
    hooks.open_aux_document = [](const char* path, int makeVisible, int addToRecent, int owner) {
        return theApp.OpenAuxDocument(path, makeVisible, addToRecent, owner);
    };
    hooks.open_aux_document_copy = [](const char* path, int makeVisible, int deleteCopy, int addToRecent,
                                      int owner) {
        return theApp.OpenAuxDocumentCopy(path, makeVisible, deleteCopy, addToRecent, owner);
    };
    hooks.area_workspace = []() { return &theApp.SansyaWork(); };
    hooks.open_cache_document = [](const char* path, int owner) { return theApp.OpenCacheDocument(path, owner); };
    hooks.doc_template = []() { return &theApp.DocTemplate(); };
}

}  // namespace

CGyzCadApp::CGyzCadApp()
    : m_pSymbolCache(std::make_shared<EngineFileCache>(kPrimSymbol, 1)),
      m_pOverlayCache(std::make_shared<EngineFileCache>(kPrimOverlay, 2)),
      m_pDocTemplate(std::make_shared<CTovDocTemplate>())
{
    InstallEngineAppServices();
}

void CGyzCadApp::ResetToDefaults() { engineSettings.ResetToDefaults(); }

SansyaWorkspace& CGyzCadApp::SansyaWork()
{
    if (!m_pSansyaWork) m_pSansyaWork = std::make_shared<SansyaWorkspace>();
    return *m_pSansyaWork;
}

int CGyzCadApp::LoadSecuritySettings(const char* profilePath)
{
    if (profilePath == nullptr) return 0;
    platform::IniFile profile;
    if (!profile.load(profilePath)) return 0;
    const std::string* text = profile.find("Security", "FileKeyWrappingKey");
    if (text == nullptr || text->size() != 64) return 0;
    uint8_t key[32];
    int result = 1;
    for (int i = 0; i < 32 && result; ++i) {
        int byte = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = (*text)[2 * i + k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) result = 0;
            byte = byte * 16 + digit;
        }
        key[i] = static_cast<uint8_t>(byte);
    }
    if (result) engineSettings.SetFileKeyWrappingKey(key, 32);
    platform::wipe_memory(key, sizeof key);
    return result;
}
