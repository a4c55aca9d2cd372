// The document made ready for the SXF export and the composite-figure
// list: symbol placements of one file given copies of their own (in a
// folder the export owns), mirrored block references exploded, symbols
// expanded, the figures of symbols, overlays and referenced blocks under
// unique names, unique group names, at most one usable raster picture and
// no record SXF cannot take.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "engine/support/long_name_table.h"
#include "engine/records/reference_paths.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf/sxf_block_references.h"
#include "engine/formats/sxf_export/sxf_write_common.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"
#include "platform/files/win_paths.h"
#include "platform/imaging/tiff_layout.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Edits the documents in place until their records suit the export, and fills m_Figures with the
// drawings and blocks to be written as composite figures. Records are replaced by appending new
// ones at the end and marking the old ones deleted, so indices stay valid while pointers may not.
// Symbol and overlay figures must be listed before the block figures, because AddAllBlockFigures
// also searches the drawings those entries hold. LocateBlockFigures comes after that and gives the
// block entries their placement. The group name, picture and record type passes run over all of
// ExportedDocuments.
constexpr int kSxfPrepPathBytes = 1024;

// Walks a record array: every record visited, packages of kind 0 entered
// (group walk), or every package (package walk), or none (top level).
enum class SxfPrepWalk { kTop, kGroup, kPackage };

// Calls visit with the cell index of each record whose type lies in 1 to 63. Whether a package is
// entered is settled before the visit, but the step uses the cell count found afterwards, so a
// visitor may change a record's type and must leave a valid count. The walk holds the array
// pointer it was given, so a visitor must not append records; callers that need more collect
// indices first.
template <class F>
void SxfPrepEach(Cgyz* recs, int count, SxfPrepWalk walk, F&& visit)
{
    for (auto& w : WalkRecords(recs, count).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        const int type = PrimType(r);
        const bool enter =
            type == kPrimPackage &&
            (walk == SxfPrepWalk::kPackage || (walk == SxfPrepWalk::kGroup && CellU8(r, package_record::kKind) == 0));
        if (type >= 1 && type <= 63) visit(w.at);
        // Over the record as the visit left it.
        if (enter) w.StepIn();
        else w.StepOver(sxf_write::Cells(r));
    }
}

std::string SxfPrepUpper(std::string s) { return platform::to_ascii_upper(std::move(s)); }

// The file name without folder and extension of a stored path (CP932).
std::string SxfPrepStem(const char* stored)
{
    // The path is split in its UTF-8 form and the stem is turned back to CP932, the encoding in
    // which figure names are compared. Only the last extension goes: "lib/bolt.v2.dat" gives
    // "bolt.v2".
    std::string posix = platform::to_posix_path(stored ? stored : "");
    const std::size_t slash = posix.find_last_of('/');
    if (slash != std::string::npos) posix.erase(0, slash + 1);
    const std::size_t dot = posix.find_last_of('.');
    // A dot in first place is no extension mark, so a name like ".abc" stays whole.
    if (dot != std::string::npos && dot > 0) posix.erase(dot);
    return platform::utf8_to_cp932(posix);
}

bool SxfPrepIsTiff(const char* stored)
{
    std::string posix = platform::to_posix_path(stored ? stored : "");
    const std::size_t slash = posix.find_last_of('/');
    if (slash != std::string::npos) posix.erase(0, slash + 1);
    const std::size_t dot = posix.find_last_of('.');
    if (dot == std::string::npos) return false;
    // Any extension containing TIF in either case passes, so both "tif" and "TIFF" do.
    return SxfPrepUpper(posix.substr(dot + 1)).find("TIF") != std::string::npos;
}

}  // namespace

int CStepDoc::FormatNumberedName(char* buffer, const char* name, int number)
{
    // The buffer must hold 300 bytes and must not overlap name. A longer result is cut, yet the
    // return value is the full length it would have had. "A" with 3 gives "A(3)".
    return std::snprintf(buffer, 300, "%s(%d)", name ? name : "", number);
}

// For each symbol, every later symbol with the same path, compared without case, is pointed to a
// copy of the file. With three placements of bolt.dat the first keeps its file and the others get
// bolt(0).dat and bolt(1).dat. The rebuilt symbols have paths of their own, so they no longer
// match when the outer walk reaches them.
int CStepDoc::SplitSharedSymbolFiles()
{
    CTovwinDoc* doc = m_pMainDoc;
    int rebuilt = 0;
    // The array grows (and moves) with the rebuilt symbols.
    for (auto& w : WalkLive(doc->m_Records, 0, doc->m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        const int cells = w.cells;
        char path[kSxfPrepPathBytes] = {}, rel[kSxfPrepPathBytes] = {};
        // Symbols whose cells run past the used ones are no whole records.
        if (PrimType(r) != kPrimSymbol || w.past() || !GetReferencePaths(r, path, rel) || !path[0]) continue;
        const std::string first(path);
        for (auto& v : WalkLive(doc->m_Records, w.at + cells, doc->m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* o = v.rec;
            const int j = v.at;
            const int oc = v.cells;
            char other[kSxfPrepPathBytes] = {}, orel[kSxfPrepPathBytes] = {};
            if (PrimType(o) != kPrimSymbol || v.past() || !GetReferencePaths(o, other, orel) ||
                !platform::equal_cp932_nocase(other, first.c_str()))
                continue;
            // The copy goes into the export's own folder, never beside the
            // user's drawing.
            if (m_strSymbolCopyFolder.empty()) m_strSymbolCopyFolder = platform::create_unique_folder(EngineTempFolder(), "sxfsym");
            // Without a folder no copy can be made; the symbols already rebuilt stay so and are
            // counted.
            if (m_strSymbolCopyFolder.empty()) return rebuilt;
            const std::string source = platform::resolve_stored_path(first);
            std::string ext;
            {
                std::string base = source.substr(source.find_last_of('/') + 1);
                const std::size_t dot = base.find_last_of('.');
                if (dot != std::string::npos && dot > 0) ext = base.substr(dot);
            }
            const std::string stem = platform::cp932_to_utf8(SxfPrepStem(first.c_str()));
            std::string target;
            for (int n = 0; n < 100000; ++n) {
                char name[600];
                std::snprintf(name, sizeof name, "%s(%d)%s", stem.c_str(), n, ext.c_str());
                target = m_strSymbolCopyFolder + "/" + name;
                // Copies made earlier in this run lie in the same folder, so this test also keeps
                // their numbers from being used twice.
                if (!platform::file_exists(target)) break;
            }
            platform::copy_file_bytes(source, target);
            const std::string stored = platform::to_stored_path(target);
            const int pathCells = ReferencePathCellCount(stored.c_str(), "");
            // Four leading cells taken from the old record, then the path cells, with 20 zeroed
            // cells to spare. The final length comes from what SetReferencePaths reports as
            // written.
            std::vector<Cgyz> fresh(static_cast<std::size_t>(4 + pathCells + 20), Cgyz{});
            std::memcpy(fresh.data(), o, static_cast<std::size_t>(oc < 4 ? oc : 4) * sizeof(Cgyz));
            const int written = SetReferencePaths(fresh.data() + 4, stored.c_str(), "");
            PrimSetCellCount(fresh.data(), 4 + written);
            const int n = 4 + written;
            // A record of equal length is overwritten where it stands. A different length would
            // shift everything behind it, so the new record goes to the end and the old one is
            // marked deleted in its place.
            if (n == oc) {
                doc->WriteCells(j, n, fresh.data());
            } else if (doc->AppendRecords(n, fresh.data()) >= 0) {
                SetCellU8(doc->Records() + j, kCellType, kPrimDeleted);
            }
            ++rebuilt;
            // The old place still spans oc cells, even if the new record is longer or shorter. The
            // count was read before the append, after which o may point into a moved array.
            v.StepOver(oc);
        }
    }
    return rebuilt;
}

// Does one round over the records present at the start and returns how many references were
// replaced. Groups (packages of kind 0) are entered, other packages are stepped over, so
// references inside those are not treated here.
int CStepDoc::ExplodeMirroredBlockRefs(CTovwinDoc* doc)
{
    int replaced = 0;
    const int end = doc->m_nUsedCells;
    // The records appended behind the end wait for the next round; the
    // array moves as it grows.
    for (auto& w : WalkLive(doc->m_Records, 0, end).AtPastEnd(PastEnd::MeetLast)) {
        if (w.at >= doc->m_nUsedCells) break;
        const Cgyz* r = w.rec;
        const int i = w.at;
        const int type = PrimType(r);
        if (type == kPrimPackage && CellU8(r, package_record::kKind) == 0) {
            w.StepIn();
            continue;
        }
        const int cells = w.cells;
        // The step is taken before any record is appended, so that it still reads the cell count
        // of the present record.
        w.StepOver(cells);
        // A negative scale in either direction means the reference is mirrored.
        if (type != kPrimBlock || !(CellF64(r, block_record::kScaleX) < 0 || CellF64(r, block_record::kScaleY) < 0))
            continue;
        const int p = doc->FindBlockPackage(CellU16(r, kCellKey), 0);
        if (p < 0) continue;
        const Cgyz* pkg = doc->Records() + p;
        int pn = sxf_write::Cells(pkg);
        if (p + pn > doc->m_nUsedCells) pn = doc->m_nUsedCells - p;
        // A package of one cell is a bare header with no members to put in place of the reference.
        if (pn < 2) continue;
        // The members are copied out because AppendRecords may move the array that pkg points
        // into. For the same reason the layer and group of r are read before the append, and the
        // array pointer is fetched again after it.
        const std::vector<Cgyz> members(pkg + 1, pkg + pn);
        const int layer = PrimGetLayer(r);
        const int group = PrimGetGroup(r);
        const int first = doc->m_nUsedCells;
        if (doc->AppendRecords(static_cast<int>(members.size()), members.data()) < 0) continue;
        Cgyz* recs = doc->Records();
        auto appended = WalkRecords(recs, first, doc->m_nUsedCells).ThroughMarkers().Into(PrimStep::IntoAll);
        for (auto& c : appended.AtPastEnd(PastEnd::MeetLast)) {
            if (PrimIsDrawable(c.rec)) {
                // A reference on layer 0 leaves the members on their own layers; any other layer
                // replaces theirs. The group is passed on in both cases.
                if (layer != 0) PrimSetLayer(layer, c.rec);
                PrimSetGroup(group, c.rec);
            }
        }
        SetCellU8(recs + i, kCellType, kPrimDeleted);
        SetCellU8(recs + p, kCellType, kPrimDeleted);
        ++replaced;
    }
    return replaced;
}

void CStepDoc::ExplodeMirroredBlockRefsAll()
{
    // Members brought in by one round may themselves be mirrored references, which the next round
    // handles. A mirrored reference inside a mirrored block takes two rounds, and a third finds
    // nothing and ends the loop. The limit of 64 stops blocks that keep bringing in new
    // references.
    for (int round = 0; round < 64 && ExplodeMirroredBlockRefs(m_pMainDoc) > 0; ++round) {
    }
    for (std::size_t e = 0; e < m_Figures.size(); ++e) {
        CTovwinDoc* doc = m_Figures[e].doc;
        if (!doc) continue;
        for (int round = 0; round < 64 && ExplodeMirroredBlockRefs(doc) > 0; ++round) {
        }
    }
}

// Replaces symbols, also those inside groups, by the records they expand to. A symbol with an
// empty expansion, or whose records cannot be appended, stays as it is. The result is 1 in every
// case, so it does not tell whether anything was expanded.
int CStepDoc::ExpandAllSymbols()
{
    CTovwinDoc* doc = m_pMainDoc;
    const int end = doc->m_nUsedCells;
    // The array moves as it grows; the appended records are not walked.
    for (auto& w : WalkLive(doc->m_Records, 0, end).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        const int i = w.at;
        const int type = PrimType(r);
        if (type == kPrimPackage && CellU8(r, package_record::kKind) == 0) {
            w.StepIn();
            continue;
        }
        const int cells = w.cells;
        w.StepOver(cells);
        // A symbol whose cells would run past the used ones is not a whole
        // record: it is left as it is, not copied from beyond the array.
        if (type == kPrimSymbol && !w.past()) {
            // The copy outlives the append, which may move the array under r; GetSymbolDocument
            // still needs the symbol after that.
            const std::vector<Cgyz> symbol(r, r + cells);
            RecordArea a = doc->ExpandSymbol(symbol.data(), 0);
            if (a && a.count() >= 1) {
                const int first = doc->m_nUsedCells;
                if (doc->AppendRecords(a.count(), a.data()) >= 0) {
                    SetCellU8(doc->Records() + i, kCellType, kPrimDeleted);
                    // The expanded records may refer to blocks defined in the symbol's own
                    // drawing, so those definitions are brought into this document. The two calls
                    // after it work from first on, where the appended records begin.
                    if (CTovwinDoc* sd = doc->GetSymbolDocument(symbol.data(), 0)) doc->MergeBlockDefinitions(*sd, 0);
                    doc->RenumberLinkKeys(first);
                    doc->RemoveCompoundCurveMarks(first);
                }
            }
        }
    }
    return 1;
}

// Returns the number of figures after adding one, which is the 1-based position of the new entry.
// Failures are negative: -4 for a record that is neither symbol nor overlay, -3 without a path, -2
// when no document is obtained, -1 when no entry can be added.
int CStepDoc::AddReferencedFigure(const Cgyz* rec)
{
    int kind;
    if (PrimType(rec) == kPrimSymbol)
        kind = (CellU8(rec, symbol_record::kSymbolFlag) & 0x20) ? 2 : 1;
    else if (PrimType(rec) == kPrimOverlay) kind = 3;
    else return -4;
    char path[kSxfPrepPathBytes] = {}, rel[kSxfPrepPathBytes] = {};
    if (!GetReferencePaths(rec, path, rel) || !path[0]) return -3;
    // Overlay drawings come from the overlay cache, symbol drawings from the
    // symbol cache.
    CTovwinDoc* doc = kind == 3 ? m_pMainDoc->GetOverlayDocument(rec, 0, 0) : m_pMainDoc->GetSymbolDocument(rec, 0);
    if (!doc) return -2;
    const std::string base = SxfPrepStem(path);
    std::string name = base;
    // The plain stem is tried first, then numbers from 0. If "bolt" and "bolt[0]" are taken, the
    // third pass settles on "bolt[1]". Only entries holding a document are compared, so a block
    // figure may bear the same name.
    for (int n = 0;; ++n) {
        bool clash = false;
        for (const SxfFigureEntry& e : m_Figures) clash = clash || (e.doc && platform::equal_cp932_nocase(e.name, name.c_str()));
        if (!clash || n > 100000) break;
        char buffer[600];
        std::snprintf(buffer, sizeof buffer, "%s[%d]", base.c_str(), n);
        name = buffer;
    }
    SxfFigureEntry* e = AddFigure(50);
    if (!e) return -1;
    CopyNameLimited(name.c_str(), e->name, 257);
    CopyNameLimited(path, e->path, 260);
    e->kind = kind;
    e->doc = doc;
    e->layer = CellU8(rec, kCellLayerWord);
    static const int offsets[9] = {80, 88, 96, 104, 112, 120, 144, 152, 160};
    for (int k = 0; k < 9; ++k) e->placement[k] = CellF64(rec, offsets[k]);
    return static_cast<int>(m_Figures.size());
}

int CStepDoc::AddSymbolFigures() { return AddReferencedFigures(kPrimSymbol, true); }

int CStepDoc::AddOverlayFigures() { return AddReferencedFigures(kPrimOverlay, false); }

// The indices are gathered before any figure is added, and each record is looked up afresh from
// its index. The result counts the references found, including those AddReferencedFigure turned
// down.
int CStepDoc::AddReferencedFigures(int type, bool inside_packages)
{
    CTovwinDoc* doc = m_pMainDoc;
    std::vector<int> found;
    SxfPrepEach(doc->Records(), doc->m_nUsedCells, inside_packages ? SxfPrepWalk::kPackage : SxfPrepWalk::kTop,
                [&](int i) {
                    // A reference whose cells run past the array is no whole
                    // record: its paths are not read.
                    const Cgyz* rec = doc->Records() + i;
                    if (PrimType(rec) == type && PrimCellCount(rec) <= doc->m_nUsedCells - i) found.push_back(i);
                });
    for (int i : found) AddReferencedFigure(doc->Records() + i);
    return static_cast<int>(found.size());
}

// Lists a block once, however many documents define it alike. If a block figure of that name is
// the same block, nothing is added; if it differs, the next name is tried. Two different blocks
// "A" become "A" and "A[0]", and a third one "A[1]". Unless adding an entry fails, the number of
// figures is returned, whether or not it grew.
int CStepDoc::AddBlockFigure(CTovwinDoc* doc, BlockDefinition* block)
{
    char longName[kLongNameBufferBytes] = {};
    if (!doc->GetLongName(4, block->header, longName)) longName[0] = 0;
    std::string candidate(longName);
    for (int n = 0; n < 100000; ++n) {
        const SxfFigureEntry* found = nullptr;
        for (const SxfFigureEntry& e : m_Figures)
            if (e.block && platform::equal_cp932_nocase(e.name, candidate.c_str())) {
                found = &e;
                break;
            }
        if (!found) {
            SxfFigureEntry* e = AddFigure(50);
            if (!e) return -1;
            CopyNameLimited(candidate.c_str(), e->name, 257);
            // The path field keeps the block's real long name even when the figure name got a
            // number, because LocateBlockFigure searches by it.
            CopyNameLimited(longName, e->path, 260);
            e->kind = 4;
            e->block = block;
            e->owner = doc;
            return static_cast<int>(m_Figures.size());
        }
        if (SameBlock(*found->block, *block)) return static_cast<int>(m_Figures.size());
        char buffer[600];
        std::snprintf(buffer, sizeof buffer, "%s[%d]", longName, n);
        candidate = buffer;
    }
    return static_cast<int>(m_Figures.size());
}

// Passes on the named blocks that some reference in this document uses. The result counts the
// blocks passed on, not the figures added, so a block already listed counts too.
int CStepDoc::AddBlockFigures(CTovwinDoc* doc)
{
    int passed = 0;
    // Adding figures leaves the document's records as they are.
    const SxfBlockReferences refs(*doc);
    for (int b = 0; b < doc->m_nBlocks && b < doc->BlockCapacity(); ++b) {
        BlockDefinition* block = &doc->m_Blocks[b];
        // References name their block by its long name (a name longer than
        // the header's field is kept there shortened).
        char longName[kLongNameBufferBytes] = {};
        if (!doc->GetLongName(kLongNameBlock, block->header, longName)) longName[0] = 0;
        if (!longName[0] || !refs.Referenced(longName)) continue;
        // References to an external symbol's block go out as the external
        // symbol: its definition is never placed as a figure.
        if (std::strncmp(longName, "SXFSYM:", 7) == 0) continue;
        AddBlockFigure(doc, block);
        ++passed;
    }
    return passed;
}

int CStepDoc::AddAllBlockFigures()
{
    int total = AddBlockFigures(m_pMainDoc);
    // AddBlockFigures appends to the list this loop walks. The entries are therefore reached by
    // index and the size is read again at each step.
    for (std::size_t e = 0; e < m_Figures.size(); ++e)
        if (m_Figures[e].doc) total += AddBlockFigures(m_Figures[e].doc);
    return total;
}

// Takes the placement of the first reference to the block in the owner document, looking inside
// packages of every kind. Returns 0 and leaves the placement alone when there is no owner or no
// such reference.
int CStepDoc::LocateBlockFigure(SxfFigureEntry& entry)
{
    CTovwinDoc* doc = entry.owner;
    if (!doc) return 0;
    int located = 0;
    SxfPrepEach(doc->Records(), doc->m_nUsedCells, SxfPrepWalk::kPackage, [&](int i) {
        const Cgyz* r = doc->Records() + i;
        // The walk cannot be stopped from inside a visit, so once a reference is found the
        // remaining visits return at once.
        if (located || PrimType(r) != kPrimBlock) return;
        char name[kLongNameBufferBytes] = {};
        if (!doc->GetRecordLongName(r, name) || !platform::equal_cp932_nocase(name, entry.path)) return;
        // The nine values are in the order AddReferencedFigure fills. A block record supplies five
        // of them; the third base value and the first two rotation values are 0 and the third
        // scale is 1.
        const double placement[9] = {CellF64(r, block_record::kBaseX),
                                     CellF64(r, block_record::kBaseY),
                                     0,
                                     CellF64(r, block_record::kScaleX),
                                     CellF64(r, block_record::kScaleY),
                                     1,
                                     0,
                                     0,
                                     CellF64(r, block_record::kRotation)};
        std::memcpy(entry.placement, placement, sizeof placement);
        located = 1;
    });
    return located;
}

int CStepDoc::LocateBlockFigures()
{
    int placed = 0;
    for (SxfFigureEntry& e : m_Figures)
        if (e.block) placed += LocateBlockFigure(e);
    return placed;
}

// Tells whether a group in doc other than the one at index in owner bears exactly this name.
// Unlike figure names, group names are compared with regard to case.
bool CStepDoc::GroupNameTaken(CTovwinDoc* doc, const char* name, CTovwinDoc* owner, int index)
{
    bool taken = false;
    SxfPrepEach(doc->Records(), doc->m_nUsedCells, SxfPrepWalk::kGroup, [&](int i) {
        const Cgyz* r = doc->Records() + i;
        if (taken || PrimType(r) != kPrimPackage || CellU8(r, package_record::kKind) != 0 ||
            (doc == owner && i == index))
            return;
        char other[kLongNameBufferBytes] = {};
        if (doc->GetRecordLongNameAt(i, other) && std::strcmp(other, name) == 0) taken = true;
    });
    return taken;
}

namespace {

// The names of every group of the exported documents, counted, so that a
// candidate is looked up once instead of walking every group again.
struct SxfPrepGroupNames {
    // How many groups bear each name now. It must follow every name written to a document, which
    // is what Rename is for.
    std::map<std::string, int> counts;
    // Per name, the first number whose "%s(%d)" may still be free: the
    // numbers below it are taken.  A numbered name that comes free again
    // drops the hint of its name.
    std::map<std::string, int> next;
    bool Taken(const std::string& candidate, const std::string& own) const
    {
        const auto it = counts.find(candidate);
        const int n = it == counts.end() ? 0 : it->second;
        // The asking group is itself counted under its own name, so one is taken off. A name with
        // count 1 is free for its holder, one with count 2 is not.
        return n - (candidate == own ? 1 : 0) > 0;
    }
    void Rename(const std::string& from, const std::string& to)
    {
        auto it = counts.find(from);
        if (it != counts.end() && --it->second <= 0) {
            counts.erase(it);
            const std::size_t open = from.rfind('(');
            // When the last "A(3)" disappears, the hint of "A" is dropped and the next search
            // starts at 0 again. The last bracket decides, so "A(1)(2)" clears the hint of "A(1)".
            if (open != std::string::npos && !from.empty() && from.back() == ')') next.erase(from.substr(0, open));
        }
        ++counts[to];
    }
    // The name itself when free, else the first free "%s(%d)".
    std::string Unique(const std::string& name)
    {
        // Three groups "A" handled in turn become "A(0)", "A(1)" and "A": after two renames the
        // count is 1 and the last keeps its name. This holds only if the caller reports each
        // change through Rename, since Unique itself changes no count.
        if (!Taken(name, name)) return name;
        int n = next.count(name) ? next[name] : 0;
        for (;; ++n) {
            char buffer[600];
            std::snprintf(buffer, sizeof buffer, "%s(%d)", name.c_str(), n);
            if (!Taken(buffer, name) || n >= 10000000) {
                // The number handed out now counts as used, so the next search for this name
                // starts behind it.
                next[name] = n + 1;
                return buffer;
            }
        }
    }
};
}  // namespace

// Returns 1 if the group got a numbered name, and 0 if its name, or the SXF_GROUP given to a
// nameless one, was free. The index must be that of a group in one of the exported documents,
// because Unique takes the group's own entry off the count. The names are gathered anew on each
// call; MakeAllGroupNamesUnique does that once for all groups.
int CStepDoc::MakeGroupNameUnique(CTovwinDoc* doc, int index)
{
    // One group alone: the names of every group of the exported documents.
    SxfPrepGroupNames names;
    for (CTovwinDoc* d : ExportedDocuments())
        SxfPrepEach(d->Records(), d->m_nUsedCells, SxfPrepWalk::kGroup, [&](int i) {
            const Cgyz* r = d->Records() + i;
            if (PrimType(r) != kPrimPackage || CellU8(r, package_record::kKind) != 0) return;
            char n[kLongNameBufferBytes] = {};
            if (!d->GetRecordLongNameAt(i, n)) n[0] = 0;
            ++names.counts[n];
        });
    char current[kLongNameBufferBytes] = {};
    if (!doc->GetRecordLongNameAt(index, current)) current[0] = 0;
    std::string name(current);
    if (name.empty()) {
        name = "SXF_GROUP";
        doc->SetRecordLongNameAt(index, name.c_str());
        names.Rename("", name);
    }
    const std::string candidate = names.Unique(name);
    if (candidate == name) return 0;
    doc->SetRecordLongNameAt(index, candidate.c_str());
    return 1;
}

void CStepDoc::MakeGroupNamesUnique(CTovwinDoc* doc)
{
    // Names are written only after the walk has ended, from the collected indices.
    std::vector<int> groups;
    SxfPrepEach(doc->Records(), doc->m_nUsedCells, SxfPrepWalk::kGroup, [&](int i) {
        const Cgyz* r = doc->Records() + i;
        if (PrimType(r) == kPrimPackage && CellU8(r, package_record::kKind) == 0) groups.push_back(i);
    });
    for (int i : groups) MakeGroupNameUnique(doc, i);
}

void CStepDoc::MakeAllGroupNamesUnique()
{
    // The index is built once; each group then takes the first free name in
    // the order the groups come, as a walk over every group would give.
    const std::vector<CTovwinDoc*> docs = ExportedDocuments();
    SxfPrepGroupNames names;
    std::vector<std::pair<CTovwinDoc*, int>> groups;
    for (CTovwinDoc* d : docs)
        SxfPrepEach(d->Records(), d->m_nUsedCells, SxfPrepWalk::kGroup, [&](int i) {
            const Cgyz* r = d->Records() + i;
            if (PrimType(r) != kPrimPackage || CellU8(r, package_record::kKind) != 0) return;
            char n[kLongNameBufferBytes] = {};
            if (!d->GetRecordLongNameAt(i, n)) n[0] = 0;
            ++names.counts[n];
            groups.emplace_back(d, i);
        });
    for (const auto& [d, i] : groups) {
        char current[kLongNameBufferBytes] = {};
        if (!d->GetRecordLongNameAt(i, current)) current[0] = 0;
        std::string name(current);
        // A nameless group first gets the common name and then goes through the same test. Of two
        // nameless groups the first keeps "SXF_GROUP" and the second becomes "SXF_GROUP(0)".
        if (name.empty()) {
            name = "SXF_GROUP";
            d->SetRecordLongNameAt(i, name.c_str());
            names.Rename("", name);
        }
        const std::string candidate = names.Unique(name);
        if (candidate != name) {
            d->SetRecordLongNameAt(i, candidate.c_str());
            // Without this the following groups would be checked against the old name.
            names.Rename(name, candidate);
        }
    }
}

// True for a picture stored with one bit per pixel and TIFF compression 4, which is CCITT Group 4.
// The extension is tested first, so other files are not opened; a file whose layout cannot be read
// gives false.
bool CStepDoc::IsBilevelG4Tiff(const Cgyz* image)
{
    char path[kSxfPrepPathBytes] = {}, rel[kSxfPrepPathBytes] = {};
    if (!GetReferencePaths(image, path, rel) || !path[0] || !SxfPrepIsTiff(path)) return false;
    platform::TiffLayout layout;
    if (!platform::read_tiff_layout(platform::resolve_stored_path(path), layout)) return false;
    // With planar configuration 1 the samples of a pixel lie together, so their bits add up: three
    // samples of 8 bits make 24. Otherwise the bits of a single sample are taken.
    const int bits = layout.planarConfiguration == 1 ? layout.bitsPerSample * layout.samplesPerPixel : layout.bitsPerSample;
    return bits == 1 && layout.hasCompression && layout.compression == 4;
}

// Adds to the two counters without clearing them, so that they can run over several documents. It
// also changes the pictures: each one met at top level gets colour, line type and line width 1.
void CStepDoc::CheckImages(CTovwinDoc* doc, int* total, int* bilevel)
{
    SxfPrepEach(doc->Records(), doc->m_nUsedCells, SxfPrepWalk::kTop, [&](int i) {
        Cgyz* r = doc->Records() + i;
        if (PrimType(r) != kPrimImage) return;
        ++*total;
        // The paths of an image whose cells run past the used ones are not
        // read: it is no picture the file can hold.
        if (sxf_write::Cells(r) <= doc->m_nUsedCells - i && IsBilevelG4Tiff(r)) ++*bilevel;
        PrimSetColor(1, r);
        PrimSetLineType(1, r);
        PrimSetLineWidth(1, r);
    });
}

void CStepDoc::CheckAllImages(int* total, int* bilevel)
{
    *total = *bilevel = 0;
    for (CTovwinDoc* d : ExportedDocuments()) CheckImages(d, total, bilevel);
}

int CStepDoc::DeleteImages(CTovwinDoc* doc)
{
    int n = 0;
    SxfPrepEach(doc->Records(), doc->m_nUsedCells, SxfPrepWalk::kTop, [&](int i) {
        Cgyz* r = doc->Records() + i;
        if (PrimType(r) != kPrimImage) return;
        // Only the type changes. The cell count stays, and the walk needs it to step to the next
        // record.
        SetCellU8(r, kCellType, kPrimDeleted);
        ++n;
    });
    return n;
}

int CStepDoc::DeleteAllImages()
{
    int n = 0;
    for (CTovwinDoc* d : ExportedDocuments()) n += DeleteImages(d);
    return n;
}

void CStepDoc::FilterImages()
{
    int total = 0, bilevel = 0;
    CheckAllImages(&total, &bilevel);
    // Pictures stay only if there is exactly one in all exported documents and it is a Group 4
    // bilevel TIFF. One picture of another kind is deleted, and so are two that would each qualify
    // alone.
    if (total == 0 || (total == 1 && bilevel == 1)) return;
    DeleteAllImages();
}

// A type missing from this list is not thereby exportable; SxfPrepExportable goes by a list of its
// own.
bool CStepDoc::IsUnsupportedType(int type)
{
    switch (type) {
    case 18:
    case 19:
    case 22:
    case 32:
    case 49:
    case 50:
    case 52: return true;
    default: return false;
    }
}

namespace {

// A group is exportable as soon as one member is, at any depth down to the limit; an empty group
// is not. The limit on depth keeps damaged nesting from exhausting the stack.
bool SxfPrepExportable(const Cgyz* rec, int available, int depth)
{
    const int type = PrimType(rec);
    if ((type >= 1 && type <= 8) || type == 10 || type == 12 || type == 20 || type == 25 || type == 26 || type == 27) return true;
    if (type != kPrimPackage || CellU8(rec, package_record::kKind) != 0 || depth > 64) return false;
    int n = sxf_write::Cells(rec);
    if (n > available) n = available;
    for (auto& m : WalkMembers(rec, n).AtPastEnd(PastEnd::MeetLast))
        if (SxfPrepExportable(m.rec, n - m.at, depth + 1)) return true;
    return false;
}

}  // namespace

// The record's own cell count is taken as its limit, so all of its cells must lie in the array.
bool CStepDoc::IsExportable(const Cgyz* rec) { return SxfPrepExportable(rec, sxf_write::Cells(rec), 0); }

// Works at top level only, so a record of such a type inside a package stays. Returns the number
// of records marked deleted.
int CStepDoc::DeleteUnsupported(CTovwinDoc* doc)
{
    int n = 0;
    SxfPrepEach(doc->Records(), doc->m_nUsedCells, SxfPrepWalk::kTop, [&](int i) {
        Cgyz* r = doc->Records() + i;
        if (!IsUnsupportedType(PrimType(r))) return;
        SetCellU8(r, kCellType, kPrimDeleted);
        ++n;
    });
    return n;
}

int CStepDoc::DeleteUnsupportedEverywhere()
{
    int n = 0;
    for (CTovwinDoc* d : ExportedDocuments()) n += DeleteUnsupported(d);
    return n;
}

// A group counts as one however many exportable members it holds. The cells left in the array are
// passed as the limit, so a record whose count is too large is not followed past the used cells.
int CStepDoc::CountExportable(CTovwinDoc* doc)
{
    int n = 0;
    SxfPrepEach(doc->Records(), doc->m_nUsedCells, SxfPrepWalk::kTop, [&](int i) {
        const Cgyz* r = doc->Records() + i;
        if (SxfPrepExportable(r, doc->m_nUsedCells - i, 0)) ++n;
    });
    return n;
}

int CStepDoc::CountAllExportable()
{
    int n = 0;
    for (CTovwinDoc* d : ExportedDocuments()) n += CountExportable(d);
    return n;
}
