// The drawings symbols and overlays refer to, taken from the application's
// caches: every fetch puts the chosen snapshot (as loaded, or prepared)
// back into the cached document, whatever an earlier caller changed.
#include <cstring>

#include "engine/records/engine_neighbours.h"
#include "engine/support/engine_settings.h"
#include "engine/document/references/file_caches.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/reference_paths.h"

namespace {

// Overwrites the cached document's cells with one snapshot and returns that same shared document.
// A pointer from an earlier fetch of the file therefore sees its contents replaced, so a caller
// that needs both the raw and the prepared records must copy the first before asking for the
// second.
CTovwinDoc* ReferenceRestoreSnapshot(CacheFileEntry* entry, int raw)
{
    if (entry == nullptr || entry->document == nullptr) return nullptr;
    CTovwinDoc& doc = *entry->document;
    const std::vector<Cgyz>& cells = raw ? entry->originalRecords : entry->records;
    const int count = raw ? entry->originalCount : entry->recordCount;
    // The end cell is copied too: a count of 10 needs 11 cells in the snapshot and in the
    // document.
    if (cells.size() < static_cast<std::size_t>(count) + 1) return nullptr;
    if (doc.Capacity() < count + 1 && !doc.m_Records.Resize(count + 1)) return nullptr;
    std::memcpy(doc.Records(), cells.data(), (static_cast<std::size_t>(count) + 1) * sizeof(Cgyz));
    doc.m_nUsedCells = count;
    doc.m_nRecordCount = count;
    return &doc;
}

}  // namespace

CTovwinDoc* CTovwinDoc::GetSymbolDocumentByPath(const char* absolutePath, const char* relativePath, int raw)
{
    char found[kPathBufferBytes] = {};
    if (!ResolveSymbolPath(nullptr, absolutePath, relativePath, found)) return nullptr;
    return ReferenceRestoreSnapshot(EngineCacheSymbolFile(found), raw);
}

CTovwinDoc* CTovwinDoc::GetSymbolDocument(const Cgyz* symbol, int raw)
{
    // A document whose m_nAuxKind is 1 resolves no symbols, while the overlay lookup below demands
    // kind 0.
    if (m_nAuxKind == 1 || symbol == nullptr || PrimType(symbol) != kPrimSymbol) return nullptr;
    char absolutePath[kPathBufferBytes] = {}, relativePath[kPathBufferBytes] = {};
    if (GetReferencePaths(symbol, absolutePath, relativePath) != 1) return nullptr;
    return GetSymbolDocumentByPath(absolutePath, relativePath, raw);
}

CTovwinDoc* CTovwinDoc::GetOverlayDocumentByPath(const char* absolutePath, const char* relativePath, int raw,
                                                 int openDocument)
{
    char found[kPathBufferBytes] = {};
    if (!ResolveOverlayPath(nullptr, absolutePath, relativePath, found)) return nullptr;
    // The path must resolve even when an open document is wanted. That document is returned as it
    // stands: raw is ignored and no snapshot is restored.
    if (openDocument) return EngineFindOpenDocument(absolutePath);
    const int loading = engineSettings.m_bAuxOpen;
    // The flag is on only while the overlay loads. The previous value is put back, not 0, so a
    // fetch made during another load leaves that load's flag set.
    engineSettings.m_bAuxOpen = 1;
    CacheFileEntry* entry = EngineCacheOverlayFile(found);
    engineSettings.m_bAuxOpen = loading;
    return ReferenceRestoreSnapshot(entry, raw);
}

CTovwinDoc* CTovwinDoc::GetOverlayDocument(const Cgyz* overlay, int raw, int openDocument)
{
    if (m_nAuxKind != 0 || overlay == nullptr || PrimType(overlay) != kPrimOverlay) return nullptr;
    char absolutePath[kPathBufferBytes] = {}, relativePath[kPathBufferBytes] = {};
    if (GetReferencePaths(overlay, absolutePath, relativePath) != 1) return nullptr;
    return GetOverlayDocumentByPath(absolutePath, relativePath, raw, openDocument);
}
