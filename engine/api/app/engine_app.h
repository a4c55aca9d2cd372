// The engine's application object: what the engine keeps for the whole
// process besides its settings.  One object, `theApp`, made when the library
// is loaded.  It fills the settings (engine/support/engine_settings.h) from
// the settings profile and the value exports, and keeps what is not plain
// data: the symbol and overlay caches, the document template and the
// documents opened through it, the private temporary folder, the dimension
// builder, the roof and the area table's workspace.  When it is made it
// installs the services the floors below reach it by
// (engine/records/engine_neighbours.h).
#pragma once

#include "engine/api/builders/dimension_builder_state.h"
#include "engine/records/style_tables.h"
#include "engine/support/engine_profile_reader.h"
#include "engine/support/engine_settings.h"

#include <memory>
#include <string>
#include <vector>

class SansyaWorkspace;
class CTovDocTemplate;
class CTovwinDoc;
class CEasyRoof;
class EngineFileCache;
struct CacheFileEntry;

class CGyzCadApp {
public:
    CGyzCadApp();

    // Every setting back to the value it has when the library is loaded.
    void ResetToDefaults();

    // Reads [Security] FileKeyWrappingKey from a profile file (POSIX path)
    // into the settings: 1 when it holds a valid key (64 hexadecimal
    // digits), else 0 and the key is left as it was.
    int LoadSecuritySettings(const char* profilePath);

    // ---- Auxiliary documents ----
    // Opens a further document through the engine's template with the owner
    // value stored in it (null path: a new drawing); null on failure.
    CTovwinDoc* OpenAuxDocument(const char* path, int makeVisible, int addToRecent, int owner);
    // Opens a private copy of the file (and of its ".mml" beside it), made
    // exclusively in the private temporary folder and removed again; the
    // document takes the given path as its name.  null on failure.
    CTovwinDoc* OpenAuxDocumentCopy(const char* path, int makeVisible, int deleteCopy, int addToRecent,
                                    int owner);
    // The open document whose path name equals the path ignoring case, or
    // names the same file.
    CTovwinDoc* FindOpenDocument(const char* path);
    int IsDocumentOpen(const char* path) { return FindOpenDocument(path) != nullptr; }

    // ---- Symbol and overlay drawings (engine/document/references/file_caches.h) ----
    // A drawing opened for a cache (owner 1 symbols, 2 overlays): from a
    // private copy when it is open as a user's document (or cannot be
    // opened directly), then detached from its file.  null on failure.
    CTovwinDoc* OpenCacheDocument(const char* path, int owner);
    EngineFileCache& SymbolCache();
    EngineFileCache& OverlayCache();
    CacheFileEntry* CacheSymbolFile(const char* path);
    CacheFileEntry* CacheOverlayFile(const char* path);
    // The entries no open document refers to, removed: their number.
    int PurgeUnusedSymbols();
    int PurgeUnusedOverlays();
    std::shared_ptr<EngineFileCache> m_pSymbolCache, m_pOverlayCache;

    // ---- The library's C interface ----
    // The last error number of the lifecycle exports (0: none).
    int m_nLastErrorNo = 0;
    // What the last open of the lifecycle exports left out though it
    // succeeded (the document's open notice; 0 after a failed open).
    int m_nOpenNotice = 0;
    // What the last save of the lifecycle exports left out though it
    // succeeded (the document's save notice; 0 after a failed save).
    int m_nSaveNotice = 0;
    // The settings file the next profile load reads (a stored path); empty:
    // "GYZCAD.INI" beside the library, else in the user's settings folder.
    std::string m_strInitPath;
    // The POSIX path of the settings file the profile load reads, or "".
    std::string ProfilePath() const;
    // The file ProfilePath() names, looked for now (outside a session the
    // two are the same).
    std::string FindProfilePath() const;
    // A session of reads (EngineProfileSession): on this thread, while
    // held, the settings file is found and read once, at the first value
    // asked for, and every value then comes from that reading.
    void HoldProfile(bool hold);
    const EngineProfileReader* HeldProfile() const;
    // Reads every setting of the settings file over the current values
    // (what the file leaves out keeps its value); 1, also without a file.
    int LoadProfile();
    // One value of the settings file chosen now; the fallback when the file
    // or the key is missing.  Texts are cut at 4095 bytes; numbers are read
    // without the user's locale.
    int GetProfileIntEx(const char* section, const char* key, int fallback) const;
    std::string GetProfileStringEx(const char* section, const char* key, const std::string& fallback) const;
    double GetProfileDoubleEx(const char* section, const char* key, double fallback) const;
    // "TemporaryFolder" of the settings file: kept as written when it names
    // an existing folder this process may write in, else ignored.
    void SetTemporaryFolderParent(const std::string& text);
    // The engine's private temporary folder (with a trailing "/"): made once
    // (mode 0700) inside the chosen parent, or the process's own private
    // folder when no parent is chosen.  Every temporary file goes there.
    const std::string& TempFolder();
    // Removes the private folder made inside a chosen parent.
    void ReleaseTempFolder();
    // What the library does once, before its first export runs: 1.
    int InitInstance();
    // What the library does when it is unloaded (after InitInstance ran):
    // releases what InitInstance and the exports made (pens, brushes, the
    // private temporary folder).
    void ExitInstance();
    int m_bInstanceStarted = 0;
    // The dimension builder of GyzInitDim .. GyzSetDim.
    DimBuilder m_DimBuilder;
    // The roof object of GyzInitEasyRoof .. GyzExitEasyRoof (one per engine).
    std::shared_ptr<CEasyRoof> m_pEasyRoof;

    // The engine's one document template, made with the application.
    CTovDocTemplate& DocTemplate() { return *m_pDocTemplate; }
    std::shared_ptr<CTovDocTemplate> m_pDocTemplate;

    // The area table's workspace, made on first use.
    SansyaWorkspace& SansyaWork();
    std::shared_ptr<SansyaWorkspace> m_pSansyaWork;
};

extern CGyzCadApp theApp;

// Tests: puts every setting and the application object back when the scope
// ends.
class ScopedEngineSettings {
public:
    ScopedEngineSettings() : savedSettings_(engineSettings), savedApp_(theApp) {}
    ScopedEngineSettings(const ScopedEngineSettings&) = delete;
    ScopedEngineSettings& operator=(const ScopedEngineSettings&) = delete;
    ~ScopedEngineSettings()
    {
        theApp = savedApp_;
        engineSettings = savedSettings_;
    }

private:
    EngineSettings savedSettings_;
    CGyzCadApp savedApp_;
};
