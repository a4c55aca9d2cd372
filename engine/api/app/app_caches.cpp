// The application object's symbol and overlay caches: the drawings they
// open and the entries they keep (engine/document/references/file_caches.h).
#include "engine/api/app/engine_app.h"
#include "engine/document/references/file_caches.h"
#include "engine/document/tovwin_doc.h"

CTovwinDoc* CGyzCadApp::OpenCacheDocument(const char* path, int owner)
{
    CTovwinDoc* doc = nullptr;
    if (IsDocumentOpen(path)) {
        // The file is a user's document: it is read from a private copy.
        doc = OpenAuxDocumentCopy(path, 0, 1, 0, owner);
    } else {
        doc = OpenAuxDocument(path, 0, 0, owner);
        if (doc == nullptr) doc = OpenAuxDocumentCopy(path, 0, 1, 0, owner);
    }
    if (doc == nullptr) return nullptr;
    // Detached from its file.
    doc->CreateTempStorage(0);
    doc->SetPathName("", 0);
    doc->SetTitle("");
    return doc;
}

EngineFileCache& CGyzCadApp::SymbolCache() { return *m_pSymbolCache; }
EngineFileCache& CGyzCadApp::OverlayCache() { return *m_pOverlayCache; }

CacheFileEntry* CGyzCadApp::CacheSymbolFile(const char* path) { return SymbolCache().CacheFile(path); }
CacheFileEntry* CGyzCadApp::CacheOverlayFile(const char* path) { return OverlayCache().CacheFile(path); }
int CGyzCadApp::PurgeUnusedSymbols() { return SymbolCache().PurgeUnused(); }
int CGyzCadApp::PurgeUnusedOverlays() { return OverlayCache().PurgeUnused(); }
