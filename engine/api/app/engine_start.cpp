// The engine's start and exit: what runs once before the first export
// (the palette and fixed pens, the vector font, the settings file) and what
// runs when the library is unloaded; and the engine's private temporary
// folder, made inside the parent the settings file chose.
#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/api/app/engine_formats.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/document/references/file_caches.h"
#include "engine/text/text_fonts.h"
#include "engine/support/vector_font.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"
#include "platform/files/win_paths.h"

namespace {

// The private folder made inside a chosen parent: one per process, removed
// when the library is unloaded (its destructor runs before the
// application object's, being made later).
struct EngineOwnTempFolder {
    std::string parent, folder;
    platform::FileIdentity identity;
    ~EngineOwnTempFolder() { Release(); }
    void Release()
    {
        if (!folder.empty()) platform::remove_folder_tree(folder, true, true, &identity);
        folder.clear();
        parent.clear();
        identity = {};
    }
};

EngineOwnTempFolder& EngineOwnTemp()
{
    static EngineOwnTempFolder own;
    return own;
}

// Runs ExitInstance when the library is unloaded; made by InitInstance, so
// it goes before the application object and the pen tables.
struct EngineInstanceExit {
    ~EngineInstanceExit() { theApp.ExitInstance(); }
};

}  // namespace

const std::string& CGyzCadApp::TempFolder()
{
    if (engineSettings.m_szTempFolder.empty()) return platform::private_temp_folder();
    EngineOwnTempFolder& own = EngineOwnTemp();
    const std::string parent = platform::resolve_stored_path(engineSettings.m_szTempFolder);
    if (own.parent != parent || own.folder.empty()) {
        own.Release();
        const std::string made = platform::create_unique_folder(parent, "gyzcad", &own.identity);
        if (made.empty()) return platform::private_temp_folder();
        own.parent = parent;
        own.folder = made + "/";
    }
    return own.folder;
}

void CGyzCadApp::ReleaseTempFolder() { EngineOwnTemp().Release(); }

int CGyzCadApp::InitInstance()
{
    if (m_bInstanceStarted) return 1;
    m_bInstanceStarted = 1;
    // The private folder's holder first, so that it outlives the exit step.
    EngineOwnTemp();
    static EngineInstanceExit exitAtUnload;
    // The palette and the fixed pens, the vector font; no system check, no
    // locale change (the program's numbers stay as they are).
    CreateDisplayPalette();
    CreateColorPens(nullptr, 0, 2);
    LoadVectorFont();
    BuildSystemFontList();
    LoadProfile();
    // The registry of drawing formats, if the library's start has not
    // filled it yet.
    InstallEngineFormats();
    return 1;
}

void CGyzCadApp::ExitInstance()
{
    engineSettings.m_Palette.clear();
    DeleteColorPens();
    SymbolCache().Clear(1);
    OverlayCache().Clear(1);
    ReleaseTempFolder();
    m_bInstanceStarted = 0;
}
