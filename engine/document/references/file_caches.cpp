/*
 * Keeps referenced drawings open in memory, one entry per file, so that a repeated request is
 * answered without opening the file again. Paths are compared in canonical form throughout, so two
 * spellings of one file share an entry. CacheFile opens a missing file and stores two copies of
 * its cells, one as loaded and one after cleaning. PurgeUnused recounts which open documents still
 * refer to each file and drops the rest. An entry owns its document and closes it when destroyed.
 */
#include "engine/document/references/file_caches.h"

#include <cstring>

#include "engine/records/engine_neighbours.h"
#include "engine/document/doc_template.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "engine/records/reference_paths.h"
#include "platform/files/canonical_path.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"

void CloseAuxDocument(CTovwinDoc* doc)
{
    if (doc == nullptr) return;
    doc->DeleteContents();
    // Read before OnCloseDocument, because a self-deleting document may be gone once that call
    // returns; deleting it here as well would free it twice.
    const bool selfDeleting = doc->m_bAutoDelete != 0;
    doc->OnCloseDocument();
    if (!selfDeleting) delete doc;
}

CacheFileEntry::~CacheFileEntry() { CloseAuxDocument(document); }

// An empty result means there is no usable path, and callers must test for it before comparing.
std::string CacheCanonicalPath(const char* storedPath)
{
    if (storedPath == nullptr || *storedPath == '\0') return {};
    const std::string posix = platform::resolve_stored_path(storedPath);
    if (posix.empty()) return {};
    return platform::canonical_path(posix);
}

namespace {

std::vector<Cgyz> CacheCopyCells(CTovwinDoc& doc)
{
    const Cgyz* cells = doc.Records();
    if (cells == nullptr) return {};
    // The extra cell is the end marker, so the copy holds one cell more than the count stored
    // beside it.
    return std::vector<Cgyz>(cells, cells + doc.m_nUsedCells + 1);
}

std::string CacheFileNameOf(const std::string& posix)
{
    const std::size_t slash = posix.rfind('/');
    return slash == std::string::npos ? posix : posix.substr(slash + 1);
}

// 1 when one of the document's records of the type refers to the file.
int CacheDocumentRefersTo(const CTovwinDoc& doc, int recordType, const std::string& canonical)
{
    const Cgyz* cells = doc.Records();
    if (cells == nullptr) return 0;
    char absolutePath[kPathBufferBytes];
    char relativePath[kPathBufferBytes];
    for (auto& r : WalkRecords(cells, doc.m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        // Stops at the first match, so a document with three references to the file still adds 1
        // to the use count.
        if (PrimType(rec) == recordType && !r.past() && GetReferencePaths(rec, absolutePath, relativePath) == 1 &&
            CacheCanonicalPath(absolutePath) == canonical)
            return 1;
    }
    return 0;
}

// The files being loaded into a cache right now, outermost first: a drawing
// that refers to itself, directly or through others, is not opened again
// while it is being opened, and referenced drawings nest at most four deep.
constexpr std::size_t kCacheMaxNesting = 4;
std::vector<std::string>& CacheFilesBeingLoaded()
{
    // One list shared by all the caches, so a cycle that passes through several of them is still
    // noticed.
    static std::vector<std::string> loading;
    return loading;
}

// Removes the file from the list on every way out of CacheFile, early returns included. Scopes
// must end in reverse order, since the destructor drops the last name, whichever it is.
class CacheLoadingScope {
public:
    explicit CacheLoadingScope(const std::string& canonical) { CacheFilesBeingLoaded().push_back(canonical); }
    CacheLoadingScope(const CacheLoadingScope&) = delete;
    CacheLoadingScope& operator=(const CacheLoadingScope&) = delete;
    ~CacheLoadingScope() { CacheFilesBeingLoaded().pop_back(); }
};

}  // namespace

CacheFileEntry* EngineFileCache::FindEntry(const char* path)
{
    const std::string canonical = CacheCanonicalPath(path);
    if (canonical.empty()) return nullptr;
    for (const auto& entry : entries_)
        if (entry->canonicalPath == canonical) return entry.get();
    return nullptr;
}

CacheFileEntry* EngineFileCache::CacheFile(const char* path)
{
    if (CacheFileEntry* hit = FindEntry(path)) {
        hit->lastUse = std::time(nullptr);
        return hit;
    }
    const std::string canonical = CacheCanonicalPath(path);
    // Only ordinary files are read (never a device, a folder or a pipe).
    if (canonical.empty() || !platform::is_regular_file(canonical)) return nullptr;
    const std::vector<std::string>& loading = CacheFilesBeingLoaded();
    // With four files already loading, a fifth is refused and the caller gets null.
    if (loading.size() >= kCacheMaxNesting) return nullptr;
    for (const std::string& open : loading)
        if (open == canonical) return nullptr;
    CacheLoadingScope scope(canonical);
    auto entry = std::make_unique<CacheFileEntry>();
    entry->path = path;
    entry->canonicalPath = canonical;
    entry->fileName = CacheFileNameOf(canonical);
    entry->fileTime = platform::file_write_time(canonical);
    entry->lastUse = std::time(nullptr);
    entry->useCount = 1;
    // The open takes a stored path (CP932): a file name that is not ASCII
    // is found only through it.
    entry->document = EngineOpenCacheDocument(platform::to_stored_path(canonical).c_str(), owner_);
    if (entry->document == nullptr) return nullptr;
    ++loads_;
    CTovwinDoc& doc = *entry->document;
    if (doc.m_nUsedCells + 100 < doc.Capacity()) doc.ReserveCells(doc.m_nUsedCells + 100);
    // Taken before the calls below change the cells in place; afterwards the loaded state could
    // not be recovered from the document.
    entry->originalRecords = CacheCopyCells(doc);
    entry->originalCount = doc.m_nUsedCells;
    doc.RemoveCompositeRecords();
    doc.RepairRecords(0, 0);
    doc.CompactRecords();
    entry->records = CacheCopyCells(doc);
    entry->recordCount = doc.m_nUsedCells;
    // Entered only once complete, so a failed open leaves no entry behind and a later request
    // tries again.
    entries_.push_front(std::move(entry));
    return entries_.front().get();
}

int EngineFileCache::PurgeUnused()
{
    CTovDocTemplate* docs = EngineDocTemplate();
    for (const auto& entry : entries_) {
        // Counts start from zero on each purge, which discards the 1 set at loading. Without a
        // document template nothing is counted and every entry goes.
        entry->useCount = 0;
        if (docs == nullptr) continue;
        for (DocPosition at = docs->GetFirstDocPosition(); at != 0;) {
            const CTovwinDoc* doc = docs->GetNextDoc(at);
            if (doc != nullptr) entry->useCount += CacheDocumentRefersTo(*doc, recordType_, entry->canonicalPath);
        }
    }
    int removed = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if ((*it)->useCount == 0) {
            // Erasing closes the entry's document, so pointers handed out earlier for this entry
            // become invalid.
            it = entries_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void EngineFileCache::Clear(int deleteDocuments)
{
    // Clearing the pointers first keeps the entry destructors from closing the documents, which
    // then stay open without this cache owning them.
    if (!deleteDocuments)
        for (const auto& entry : entries_) entry->document = nullptr;
    entries_.clear();
}
