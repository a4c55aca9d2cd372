// Re-basing the paths of symbol, overlay and image records on the path a
// drawing is opened from or saved to, and loading the referenced drawings
// into the application's caches.  A record keeps everything but its path
// cells (its clip key and stacking words too); a file that cannot be found
// leaves the record as it is.
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/records/engine_neighbours.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/references/reference_rules.h"
#include "engine/document/record_census.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "engine/records/reference_paths.h"
#include "platform/text/ascii_case.h"

namespace {

using ReferenceResolver = int (CTovwinDoc::*)(const char*, const char*, const char*, char*) const;

ReferenceResolver ReferenceResolverOf(uint8_t type)
{
    switch (type) {
    case kPrimSymbol: return &CTovwinDoc::ResolveSymbolPath;
    case kPrimOverlay: return &CTovwinDoc::ResolveOverlayPath;
    case kPrimImage: return &CTovwinDoc::ResolveImagePath;
    default: return nullptr;
    }
}

// While one walk re-bases many records, each distinct path pair is looked
// up on disk once.
struct RebaseMemo {
    bool active = false;
    std::unordered_map<std::string, std::string> found;  // "" when not found
};

RebaseMemo& RebaseLookups()
{
    static RebaseMemo memo;
    return memo;
}

class RebaseMemoScope {
public:
    RebaseMemoScope() : outer_(RebaseLookups().active)
    {
        if (!outer_) RebaseLookups().active = true;
    }
    RebaseMemoScope(const RebaseMemoScope&) = delete;
    RebaseMemoScope& operator=(const RebaseMemoScope&) = delete;
    ~RebaseMemoScope()
    {
        if (!outer_) {
            RebaseLookups().active = false;
            RebaseLookups().found.clear();
        }
    }

private:
    bool outer_;
};

}  // namespace

int CTovwinDoc::RebaseReferenceRecord(const char* base, int index, uint8_t type)
{
    Cgyz* a = Records();
    if (!a || index < 0 || index >= m_nUsedCells || PrimType(a + index) != type) return 0;
    const int count = PrimCellCount(a + index);
    if (count > m_nUsedCells - index) return 0;
    char absolutePath[kPathBufferBytes] = {}, relativePath[kPathBufferBytes] = {};
    if (GetReferencePaths(a + index, absolutePath, relativePath) != 1) return 0;
    const ReferenceResolver resolve = ReferenceResolverOf(type);
    const std::string stored = ReferenceStoredForm(base);
    char found[kPathBufferBytes] = {};
    RebaseMemo& memo = RebaseLookups();
    const std::string memoKey = memo.active ? std::to_string(type) + '\n' + stored + '\n' + absolutePath + '\n' +
                                                  relativePath
                                            : std::string();
    auto hit = memo.active ? memo.found.find(memoKey) : memo.found.end();
    if (hit != memo.found.end()) {
        if (hit->second.empty()) return 0;
        std::memcpy(found, hit->second.c_str(), hit->second.size() + 1);
    } else {
        const int ok = (this->*resolve)(stored.empty() ? nullptr : stored.c_str(), absolutePath, relativePath, found);
        if (memo.active) memo.found.emplace(memoKey, ok ? std::string(found) : std::string());
        if (!ok) return 0;
    }
    char rel[kPathBufferBytes] = {};
    if (MakeRelativePath(stored.empty() ? nullptr : stored.c_str(), found, rel) != 1) rel[0] = '\0';
    if (platform::equal_ascii_nocase(found, absolutePath) && platform::equal_ascii_nocase(rel, relativePath)) return 0;
    if (ReplaceRecordPaths(index, found, rel) < 0) return 0;
    return PrimCellCount(Records() + index) - count;
}

int CTovwinDoc::RebaseSymbol(const char* base, int index) { return RebaseReferenceRecord(base, index, kPrimSymbol); }
int CTovwinDoc::RebaseOverlay(const char* base, int index) { return RebaseReferenceRecord(base, index, kPrimOverlay); }
int CTovwinDoc::RebaseImage(const char* base, int index) { return RebaseReferenceRecord(base, index, kPrimImage); }

int CTovwinDoc::RebaseInPackage(const char* base, int package, uint8_t type)
{
    if (!Records() || package < 0 || package >= m_nUsedCells || PrimType(Records() + package) != kPrimPackage) return 0;
    int sum = 0;
    // The package's count follows every change (ReplaceRecordPaths keeps the
    // heads around a record covering it), so its end is read anew each step.
    for (auto& r : WalkLiveMembers(m_Records, package, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const uint8_t t = r.type();
        if (t == type) sum += RebaseReferenceRecord(base, r.at, type);
        else if (t == kPrimPackage) sum += RebaseInPackage(base, r.at, type);
    }
    return sum;
}

int CTovwinDoc::RebaseSymbolsInPackage(const char* base, int package) { return RebaseInPackage(base, package, kPrimSymbol); }
int CTovwinDoc::RebaseImagesInPackage(const char* base, int package) { return RebaseInPackage(base, package, kPrimImage); }

int CTovwinDoc::RebaseReferences(const char* base, int first, uint8_t type, bool intoPackages)
{
    RebaseMemoScope memo;
    // Each record's count read anew after its paths changed.
    for (auto& r : WalkLive(m_Records, first, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const uint8_t t = r.type();
        if (t == type) RebaseReferenceRecord(base, r.at, type);
        else if (t == kPrimPackage && intoPackages) RebaseInPackage(base, r.at, type);
    }
    return 0;
}

int CTovwinDoc::RebaseSymbols(const char* base, int first) { return RebaseReferences(base, first, kPrimSymbol, true); }
int CTovwinDoc::RebaseOverlays(const char* base, int first) { return RebaseReferences(base, first, kPrimOverlay, false); }
int CTovwinDoc::RebaseImages(const char* base, int first) { return RebaseReferences(base, first, kPrimImage, true); }

int CTovwinDoc::PreloadReferences(const char* base, int first, uint8_t type)
{
    const Cgyz* a = Records();
    if (!a) return 0;
    const std::string stored = ReferenceStoredForm(base);
    int loaded = 0;
    for (auto& r : WalkLive(m_Records, first, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        char absolutePath[kPathBufferBytes] = {}, relativePath[kPathBufferBytes] = {}, found[kPathBufferBytes] = {};
        if (PrimType(rec) == type && !r.past() && GetReferencePaths(rec, absolutePath, relativePath) == 1) {
            const int ok = type == kPrimSymbol
                               ? ResolveSymbolPath(stored.empty() ? nullptr : stored.c_str(), absolutePath,
                                                   relativePath, found)
                               : ResolveOverlayPath(stored.empty() ? nullptr : stored.c_str(), absolutePath,
                                                    relativePath, found);
            if (ok) {
                const CacheFileEntry* entry =
                    type == kPrimSymbol ? EngineCacheSymbolFile(found) : EngineCacheOverlayFile(found);
                if (entry != nullptr) ++loaded;
            }
        }
    }
    return loaded;
}

int CTovwinDoc::PreloadSymbolFiles(const char* base, int first) { return PreloadReferences(base, first, kPrimSymbol); }
int CTovwinDoc::PreloadOverlayFiles(const char* base, int first) { return PreloadReferences(base, first, kPrimOverlay); }

void CTovwinDoc::RefreshReferences(const char* path)
{
    // A kind the records hold none of is neither re-based nor preloaded, and
    // a compaction with nothing changed since the last one is passed over.
    // When the records hold no reference of any kind, the census of the one
    // compaction is left for the pass that asked for one (the records stand
    // compact as it counted them).
    const RecordCensus census = TakeRecordCensus(Records(), m_nUsedCells);
    bool compact = false;
    RecordCensus packed;
    bool packedWhole = false;
    auto compactOnce = [&] {
        if (!compact) packedWhole = CompactRecordsCounting(packed) >= 0;
        compact = true;
    };
    if (m_nAuxKind != 1) {
        if (census.Holds(kPrimSymbol)) {
            RebaseSymbols(path, 0);
            compact = false;
        }
        compactOnce();
        if (census.Holds(kPrimSymbol)) PreloadSymbolFiles(path, 0);
    }
    if (m_nAuxKind == 0) {
        if (census.Holds(kPrimOverlay)) {
            RebaseOverlays(path, 0);
            compact = false;
        }
        compactOnce();
        if (census.Holds(kPrimOverlay)) PreloadOverlayFiles(path, 0);
    }
    compactOnce();
    if (census.Holds(kPrimImage)) RebaseImages(path, 0);
    if (packedWhole && !census.Holds(kPrimSymbol) && !census.Holds(kPrimOverlay) && !census.Holds(kPrimImage))
        LeaveCensusIfAsked(packed);
}

void CTovwinDoc::RebaseAllReferences(const char* path)
{
    RebaseSymbols(path, 0);
    RebaseOverlays(path, 0);
    RebaseImages(path, 0);
}

void RefreshReferencesAfterOpen(CTovwinDoc& doc, const char* path) { doc.RefreshReferences(path); }
void RebaseReferencesBeforeSave(CTovwinDoc& doc, const char* path) { doc.RebaseAllReferences(path); }
