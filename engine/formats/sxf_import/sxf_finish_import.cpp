// After every assembly is read: the figure documents get the main
// document's tables, blocks and long names; drawing groups placed by block
// references become packages of their records and raster figures image
// records; arrow sizes are converted; group blocks and unused blocks go;
// the figure documents are saved, and partial drawings are merged back into
// the drawing when the settings ask for it.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/engine_neighbours.h"
#include "engine/records/record_walk.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "engine/records/block_table.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/long_name_table.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf_import/sxf_import_geometry.h"
#include "platform/files/file_entries.h"
#include "platform/files/win_paths.h"
#include "platform/text/ascii_case.h"

namespace {

// FinishImport runs the steps in an order they depend on: each figure document first gets its own
// copy of the tables, blocks and long names, because group expansion looks names up in the
// document it works on. Expansion appends the contents of a group at the end of the record array
// and then clears the reference it came from, so positions are kept as indexes and the walks stop
// at the end they started with. Blocks are removed once their contents are in the records, and the
// figures are saved after that. If figures are merged back, the scale is adopted first, then the
// symbols are expanded and the files deleted.
constexpr const char* kSxfFinRasterPrefix = "$$RASTER$$";
constexpr int kSxfFinPackageLimit = 65534;

// The long name of a record's name field (block references, packages).
std::string SxfFinLongName(CTovwinDoc* doc, const Cgyz* rec, int kind)
{
    // The record has 32 bytes for a name, from byte 32 on. If the table has no long name for it,
    // the short one is the full name and is returned as it is.
    const std::string shortName(FixedText(CellBytes(rec) + 32, 32));
    char buffer[kLongNameBufferBytes] = {};
    const LongNameTable& table = kind == kLongNamePackage ? doc->m_PackageNamesByShort : doc->m_BlockNamesByShort;
    if (doc->FindLongName(table, shortName.c_str(), buffer)) return buffer;
    return shortName;
}

// The block a reference's name field names (same document), or -1.
int SxfFinBlockIndex(CTovwinDoc* doc, const Cgyz* ref)
{
    // Compares the short name as stored in the record, ignoring case by CP932 rules; the first
    // match wins. The index holds until blocks are removed or moved.
    const std::string_view name = FixedText(CellBytes(ref) + 32, 32);
    for (int b = 0; b < doc->m_nBlocks; ++b)
        if (platform::equal_cp932_nocase(name, doc->m_Blocks[b].Name())) return b;
    return -1;
}

// An image name from the file is taken only as a plain file name.
bool SxfFinPlainFileName(const std::string& name)
{
    // The colon shuts out drive prefixes, and both kinds of slash are refused because the name may
    // come with either.
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find(':') == std::string::npos;
}

bool SxfFinRegularFile(const std::string& posix)
{
    return platform::entry_kind(posix) == platform::EntryKind::kRegular;
}

}  // namespace

void CStepDoc::CopyTablesToFigures()
{
    for (SxfFigureEntry& e : m_Figures) {
        if (!e.doc) continue;
        // The figure's tables are overwritten whole, so attribute numbers in its records mean the
        // same as in the main document. sizeof works here because the members are arrays; it would
        // copy just a pointer's size if they became pointers.
        std::memcpy(e.doc->m_Layers, m_pMainDoc->m_Layers, sizeof e.doc->m_Layers);
        std::memcpy(e.doc->m_Colors, m_pMainDoc->m_Colors, sizeof e.doc->m_Colors);
        std::memcpy(e.doc->m_LineTypes, m_pMainDoc->m_LineTypes, sizeof e.doc->m_LineTypes);
        std::memcpy(e.doc->m_Widths, m_pMainDoc->m_Widths, sizeof e.doc->m_Widths);
    }
}

// Appends the main document's blocks behind those the target already has, without looking for
// equal names. If the table cannot grow, nothing is copied.
void CStepDoc::CopyBlocksToDocument(CTovwinDoc* doc)
{
    CTovwinDoc* main = m_pMainDoc;
    if (!doc || doc == main) return;
    if (doc->m_Blocks.capacity() < doc->m_nBlocks + main->m_nBlocks &&
        !doc->ResizeBlockTable(doc->m_nBlocks + main->m_nBlocks + 50))
        return;
    int copied = 0;
    for (int b = 0; b < main->m_nBlocks; ++b) {
        const BlockDefinition& from = main->m_Blocks[b];
        // The count stays as it was until the loop ends, so the slot is the old count plus the
        // blocks copied so far.
        BlockDefinition& to = doc->m_Blocks[doc->m_nBlocks + copied];
        std::memcpy(to.header, from.header, sizeof to.header);
        to.names = from.names;
        const int used = from.Used();
        if (from.Records() && to.cells.Allocate(used + 2)) {
            // One cell behind the used ones is copied too, which is why the room asked for is
            // larger than the used count.
            std::memcpy(to.Records(), from.Records(), static_cast<std::size_t>(used + 1) * sizeof(Cgyz));
        } else {
            // Without cells the block is still added with its header and names, as an empty one,
            // so references to it by name still find it.
            to.cells.Free();
            to.SetUsed(0);
        }
        to.SyncCapacity();
        ++copied;
    }
    doc->m_nBlocks += copied;
}

void CStepDoc::CopyBlocksToFigures()
{
    for (SxfFigureEntry& e : m_Figures)
        if (e.doc) CopyBlocksToDocument(e.doc);
}

void CStepDoc::MergeLongNames(CTovwinDoc* doc)
{
    if (!doc || doc == m_pMainDoc) return;
    // The tables are replaced, not merged: names the figure had on its own are gone afterwards.
    // Both directions are taken together so that they keep matching, and the search hint starts
    // again because it belonged to the old tables.
    doc->m_PackageNamesByShort = m_pMainDoc->m_PackageNamesByShort;
    doc->m_PackageNamesByLong = m_pMainDoc->m_PackageNamesByLong;
    doc->m_BlockNamesByShort = m_pMainDoc->m_BlockNamesByShort;
    doc->m_BlockNamesByLong = m_pMainDoc->m_BlockNamesByLong;
    doc->m_FontNamesByShort = m_pMainDoc->m_FontNamesByShort;
    doc->m_FontNamesByLong = m_pMainDoc->m_FontNamesByLong;
    doc->m_nLongNameHint = 0;
}

void CStepDoc::MergeLongNamesToFigures()
{
    for (SxfFigureEntry& e : m_Figures)
        if (e.doc) MergeLongNames(e.doc);
}

// Gives -1 when the document has no block of that name. Of the kinds used here, 3 is a group and 5
// a composite curve.
int CStepDoc::GetReferencedBlockKind(CTovwinDoc* doc, const Cgyz* reference)
{
    const int b = SxfFinBlockIndex(doc, reference);
    return b < 0 ? -1 : LoadI32LE(doc->m_Blocks[b].header + block_def::kKind);
}

// Replaces a raster reference by an image placed on the rectangle drawn in its block. Returns -1
// for anything that does not fit, and the callers then leave the reference as it is.
int CStepDoc::ConvertRasterBlock(CTovwinDoc* doc, const Cgyz* reference)
{
    const std::string name = SxfFinLongName(doc, reference, kLongNameBlockRef);
    const std::size_t prefix = std::strlen(kSxfFinRasterPrefix);
    if (name.compare(0, prefix, kSxfFinRasterPrefix) != 0) return -1;
    // The picture is a file of the SXF file's own folder: a name with a
    // folder, a drive or ".." in it names nothing.
    const std::string posixName = platform::to_posix_path(name.substr(prefix));
    // Checked before and after the path conversion, since the converted name is what gets joined
    // to the folder.
    if (!SxfFinPlainFileName(name.substr(prefix)) || !SxfFinPlainFileName(posixName)) return -1;
    const std::string posix = m_strRasterFolder + "/" + posixName;
    if (!SxfFinRegularFile(posix)) return -1;
    const int b = SxfFinBlockIndex(doc, reference);
    if (b < 0) return -1;
    double w = 0, h = 0;
    if (!GetImageFileSize(posix.c_str(), &w, &h) || !(w > 0) || !(h > 0)) return -1;
    // The picture's size is brought to drawing units, because the sides it is compared with below
    // are measured in them.
    w /= doc->m_dScale;
    h /= doc->m_dScale;
    const BlockDefinition& def = doc->m_Blocks[b];
    const Cgyz* cells = def.Records();
    const int used = def.Used();
    const Cgyz* poly = nullptr;
    for (auto& r : WalkRecords(cells, used).AtPastEnd(PastEnd::MeetLast))
        if (r.type() == kPrimPolyline) {
            poly = r.rec;
            break;
        }
    // The rectangle needs a head and four line cells that lie within the block, as cells 1 and 4
    // are read below.
    if (!poly || PrimCellCount(poly) < 5 || poly + 5 > cells + used) return -1;
    if (PrimType(poly + 1) != kPrimLine || PrimType(poly + 4) != kPrimLine) return -1;
    const double x0 = CellF64(poly + 1, 16), y0 = CellF64(poly + 1, 24);
    // The first side gives the height, the fourth the width, and the direction from the start of
    // the first side to the start of the fourth gives the angle. A picture of 200 by 100 at scale
    // 2 is 100 by 50; with a fourth side of 50 and a first side of 25, both factors are 0.5.
    const double s1 = std::hypot(CellF64(poly + 1, 32) - x0, CellF64(poly + 1, 40) - y0);
    const double x3 = CellF64(poly + 4, 16), y3 = CellF64(poly + 4, 24);
    const double s2 = std::hypot(CellF64(poly + 4, 32) - x3, CellF64(poly + 4, 40) - y3);
    const double a = SxfDirectionDeg(x3 - x0, y3 - y0);
    // AddImage is given no attributes, so those of the block's first record are made current for
    // the call and the old ones put back afterwards.
    const CurrentAttribute saved = doc->m_CurAttr;
    doc->m_CurAttr.layer = static_cast<uint16_t>(PrimGetLayer(cells));
    doc->m_CurAttr.color = static_cast<uint16_t>(PrimGetColor(cells));
    doc->m_CurAttr.ltype = static_cast<uint8_t>(PrimGetLineType(cells));
    doc->m_CurAttr.width = static_cast<uint8_t>(PrimGetLineWidth(cells));
    const std::string stored = platform::to_stored_path(posix);
    const int index = doc->AddImage(nullptr, stored.c_str(), 0, 0, 0, 0, x0, y0, 0.0, s2 / w, s1 / h, a, 0, 0, 0, 0);
    doc->m_CurAttr = saved;
    return index;
}

// Copies a block's cells to the end of the document and expands the group references among them.
// Returns the index of the first cell, or -1 when the block is empty or the append fails.
int CStepDoc::AppendBlockContents(CTovwinDoc* doc, const BlockDefinition& block, std::vector<std::string>& expanding)
{
    const int used = block.Used();
    if (!block.Records() || used <= 0) return -1;
    const std::vector<Cgyz> cells(block.Records(), block.Records() + used);
    const int first = doc->AppendRecords(used, cells.data());
    if (first < 0) return -1;
    // The array moves as the expansions are appended behind the contents.
    const int last = first + used;
    for (auto& r : WalkLive(doc->m_Records, first, last).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int n = r.cells;
        // A reference whose cells run past the walked range is left alone, since the copy below
        // would read beyond it.
        if (PrimType(rec) == kPrimBlock && n >= 2 && !r.past()) {
            // The expansion is given its own copy, as rec would point into the old array once
            // records are appended. For the same reason the type is cleared through the index.
            const std::vector<Cgyz> copy(rec, rec + n);
            if (ExpandGroupReference(doc, copy.data(), expanding) >= 0) SetCellU8(doc->Records() + r.at, kCellType, 0);
        }
    }
    return first;
}

// Turns a group reference into a package: a one-cell head, then the group's contents and whatever
// they expand to. Returns the head's index, or -1 when the reference has to stay. Any result from
// 0 up makes the caller clear the reference.
int CStepDoc::ExpandGroupReference(CTovwinDoc* doc, const Cgyz* reference, std::vector<std::string>& expanding)
{
    if (GetReferencedBlockKind(doc, reference) != 3) return -1;
    const std::string name = SxfFinLongName(doc, reference, kLongNameBlockRef);
    if (name.compare(0, std::strlen(kSxfFinRasterPrefix), kSxfFinRasterPrefix) == 0)
        return ConvertRasterBlock(doc, reference);
    // A group that contains itself, directly or through others: the inner
    // reference stays a reference.
    for (const std::string& open : expanding)
        if (platform::equal_cp932_nocase(open, name)) return -1;
    const int b = SxfFinBlockIndex(doc, reference);
    if (b < 0) return -1;
    Cgyz head[1] = {};
    PrimCopyAttributes(head, reference);
    SetCellU8(head, kCellType, kPrimPackage);
    SetCellU8(head, 16, 0);
    PrimSetCellCount(head, 1);
    doc->SetLongName(kLongNamePackage, head, name.c_str());
    SetCellU8(head, 17, static_cast<uint8_t>(CellU8(head, 17) | 0x04));
    // The head goes in before the contents with a count of 1, because its final length is known
    // only after the nested groups are expanded.
    const int at = doc->AppendRecords(1, head);
    // Holds the groups open at this moment, not those seen so far: with the name taken off again
    // below, the same group can be expanded twice side by side, while A within B within A stops at
    // the inner A.
    expanding.push_back(name);
    const int contents = AppendBlockContents(doc, doc->m_Blocks[b], expanding);
    expanding.pop_back();
    if (at < 0) return contents;
    // Everything appended since the head belongs to the package, nested packages included. A head
    // at 100 with 10 cells of contents and a nested package of 5 leaves 116 cells used, so the
    // span is 16.
    const int span = doc->m_nUsedCells - at;
    Cgyz* h = doc->Records() + at;
    // Contents too long for one package stay in the drawing as loose records; the head is cleared
    // and cut to one cell so that a walk goes straight on into them.
    if (span > kSxfFinPackageLimit) {
        SetCellU8(h, kCellType, 0);
        PrimSetCellCount(h, 1);
    } else {
        PrimSetCellCount(h, span);
    }
    return at;
}

void CStepDoc::ExpandGroupReferences(CTovwinDoc* doc)
{
    if (!doc || !doc->Records()) return;
    // The end is taken once, so the walk does not enter the packages appended behind it;
    // references inside them were handled by AppendBlockContents.
    const int end = doc->m_nUsedCells;
    std::vector<std::string> expanding;
    // The array moves as the expansions are appended.
    for (auto& r : WalkLive(doc->m_Records, 0, end).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const int n = r.cells;
        if (PrimType(rec) == kPrimBlock && n >= 2 && !r.past()) {
            const std::vector<Cgyz> copy(rec, rec + n);
            if (ExpandGroupReference(doc, copy.data(), expanding) >= 0) SetCellU8(doc->Records() + r.at, kCellType, 0);
        }
    }
}

void CStepDoc::ExpandAllGroupReferences()
{
    ExpandGroupReferences(m_pMainDoc);
    for (SxfFigureEntry& e : m_Figures)
        if (e.doc) ExpandGroupReferences(e.doc);
}

// Removes the blocks of kind 3 and returns how many there were. It has to run after the expansion,
// which reads its contents from these blocks.
int CStepDoc::DeleteGroupBlocks(CTovwinDoc* doc)
{
    int deleted = 0;
    // Going from the end down, the blocks that move up into slot b have been looked at already, so
    // none is skipped.
    for (int b = doc->m_nBlocks - 1; b >= 0; --b) {
        if (LoadI32LE(doc->m_Blocks[b].header + block_def::kKind) != 3) continue;
        for (int k = b; k + 1 < doc->m_nBlocks; ++k) doc->m_Blocks[k] = std::move(doc->m_Blocks[k + 1]);
        // After the shift the last slot is a leftover beyond the new count, so its header, cells
        // and names are cleared.
        BlockDefinition& last = doc->m_Blocks[doc->m_nBlocks - 1];
        std::memset(last.header, 0, sizeof last.header);
        last.cells.Free();
        last.names.clear();
        --doc->m_nBlocks;
        ++deleted;
    }
    return deleted;
}

namespace {

// The composite-curve blocks nothing refers to, removed in one pass: the
// fills hold their curves by number, so a drawing with many fills would
// otherwise search the whole drawing once for every curve.
void SxfFinDropUnusedCurveBlocks(CTovwinDoc* doc)
{
    // Names are gathered from the records and from the contents of every block, nested records
    // included. A curve named just by another unused block therefore counts as used in this pass.
    std::vector<std::string> used;
    auto collect = [&](const Cgyz* cells, int count) {
        for (auto& r : WalkRecords(cells, count).Into(PrimStep::IntoAll).AtPastEnd(PastEnd::MeetLast))
            if (r.type() == kPrimBlock) used.emplace_back(FixedText(CellBytes(r.rec) + 32, 32));
    };
    collect(doc->Records(), doc->m_nUsedCells);
    for (int b = 0; b < doc->m_nBlocks; ++b) collect(doc->m_Blocks[b].Records(), doc->m_Blocks[b].Used());
    auto referenced = [&](std::string_view name) {
        for (const std::string& u : used)
            if (platform::equal_cp932_nocase(u, name)) return true;
        return false;
    };
    // Kept blocks close up in their old order: if the second of three is dropped, the third moves
    // to slot 1, kept ends at 2 and slot 2 is cleared. Block indexes change, so those remembered
    // in m_CurveBlocks may no longer fit and no curve should be read after this.
    int kept = 0;
    for (int b = 0; b < doc->m_nBlocks; ++b) {
        BlockDefinition& def = doc->m_Blocks[b];
        if (LoadI32LE(def.header + block_def::kKind) == 5 && !referenced(def.Name())) continue;
        if (kept != b) doc->m_Blocks[kept] = std::move(def);
        ++kept;
    }
    for (int b = kept; b < doc->m_nBlocks; ++b) {
        BlockDefinition& def = doc->m_Blocks[b];
        std::memset(def.header, 0, sizeof def.header);
        def.cells.Free();
        def.names.clear();
    }
    doc->m_nBlocks = kept;
}

}  // namespace

void CStepDoc::CleanUpBlocks()
{
    auto clean = [&](CTovwinDoc* doc) {
        // Both removals shift the block table, so the reference lists are rebuilt before the
        // purge.
        DeleteGroupBlocks(doc);
        SxfFinDropUnusedCurveBlocks(doc);
        doc->UpdateAllBlockReferenceLists();
        doc->PurgeUnusedBlocks();
    };
    clean(m_pMainDoc);
    for (SxfFigureEntry& e : m_Figures)
        if (e.doc) clean(e.doc);
}

void CStepDoc::ApplyFigureScale(double x, double y, double xScale, double yScale)
{
    CTovwinDoc* doc = m_pMainDoc;
    // Refuses zero and NaN, which fail both comparisons, as the scale is divided by below; a
    // negative scale passes.
    if (!(xScale > 0) && !(xScale < 0)) return;
    doc->m_dScale = xScale;
    // The paper's height in drawing units: 297 at a scale of 0.01 gives 29700. KeepFigurePlace
    // adds its shift to this value, so it has to run later.
    doc->m_dPaperTop = doc->m_dPaperHeight / xScale;
    doc->m_dSnapReference[0] = doc->m_dSnapReferenceCopy[0] = xScale * x;
    doc->m_dSnapReference[1] = doc->m_dSnapReferenceCopy[1] = y * yScale;
}

// Divides the coordinates by the scale about the origin, so that at a scale of 0.01 a point at 5
// goes to 500.
void CStepDoc::ScaleAllRecords(double xScale, double yScale)
{
    CTovwinDoc* doc = m_pMainDoc;
    if (!doc->Records() || xScale == 0 || yScale == 0) return;
    const int used = doc->m_nUsedCells;
    for (auto& r : WalkLive(doc->m_Records, 0, used).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* rec = r.rec;
        if (PrimIsDrawable(rec)) doc->ScaleRecord(rec, 0, 0, 0, 1.0 / xScale, 1.0 / yScale, 1.0, 0);
        // Steps over just the head of a package, so that the records inside it are met and scaled
        // one by one; other records are passed whole.
        r.StepOver(r.type() == kPrimPackage ? 1 : r.cells);
    }
}

// The figure's own coordinates become the drawing's: the drawing (every
// record, the symbols placing the figures among them) moves by the
// figure's placement, and the paper with it, so that everything keeps its
// place on the paper.  A figure placed at the paper's corner changes
// nothing.
void CStepDoc::KeepFigurePlace(double x, double y, double xScale, double yScale)
{
    CTovwinDoc* doc = m_pMainDoc;
    if (!doc->Records() || xScale == 0 || yScale == 0 || (x == 0 && y == 0)) return;
    // A figure placed at x = 100 with a scale of 0.5 moves everything by -200. The paper's left
    // and top take the same shift below.
    const double dx = -x / xScale, dy = -y / yScale;
    const int used = doc->m_nUsedCells;
    for (auto& r : WalkLive(doc->m_Records, 0, used).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* rec = r.rec;
        if (PrimIsDrawable(rec)) doc->MoveRecord(rec, dx, dy, 0);
        r.StepOver(r.type() == kPrimPackage ? 1 : r.cells);
    }
    doc->m_dPaperLeft += dx;
    doc->m_dPaperTop += dy;
}

// The first figure of kind 1 or 2 decides for the whole drawing. If one of its scales is 0 nothing
// is changed, and later figures are not tried.
void CStepDoc::AdoptFigureScale()
{
    for (const SxfFigureEntry& e : m_Figures) {
        if (e.kind != 1 && e.kind != 2) continue;
        const double sx = e.placement[3], sy = e.placement[4];
        if (sx == 0 || sy == 0) return;
        ApplyFigureScale(e.placement[0], e.placement[1], sx, sy);
        ScaleAllRecords(sx, sy);
        KeepFigurePlace(e.placement[0], e.placement[1], sx, sy);
        return;
    }
}

void CStepDoc::ExpandFigureSymbols()
{
    CTovwinDoc* doc = m_pMainDoc;
    if (!doc->Records()) return;
    const int end = doc->m_nUsedCells;
    // The array moves as the expansions are appended.
    for (auto& r : WalkLive(doc->m_Records, 0, end).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* rec = r.rec;
        // The index is noted and the walk moved on before anything is appended, because rec may
        // point into the old array afterwards.
        const int i = r.at;
        r.StepOver(r.cells);
        if (PrimType(rec) == kPrimSymbol) {
            RecordArea expanded = doc->ExpandSymbol(rec, 1);
            if (expanded.count() > 0) {
                CTovwinDoc* figure = doc->GetSymbolDocument(doc->Records() + i, 1);
                const int first = doc->AppendRecords(expanded.count(), expanded.data());
                if (first >= 0) {
                    // The symbol is cleared only when its contents are in the document; if the
                    // append fails it stays in place.
                    SetCellU8(doc->Records() + i, kCellType, 0);
                    // The appended records may name blocks that only the figure has, so its
                    // definitions are brought over too.
                    if (figure) doc->MergeBlockDefinitions(*figure, 0);
                    // Starts at the first appended cell, so that records already in the drawing
                    // are not touched.
                    doc->RenumberLinkKeys(first);
                    doc->RemoveCompoundCurveMarks(first);
                }
            }
        }
    }
}

int CStepDoc::DeleteFigureFiles()
{
    int deleted = 0;
    for (const SxfFigureEntry& e : m_Figures) {
        if (!e.doc) continue;
        if (std::remove(platform::resolve_stored_path(e.path).c_str()) == 0) ++deleted;
    }
    // rmdir removes an empty folder only, so a folder that still holds other files stays.
    if (!m_strOutputFolder.empty()) ::rmdir(platform::resolve_stored_path(m_strOutputFolder).c_str());
    return deleted;
}

void CStepDoc::FinishImport()
{
    DefineExternalSymbols();
    CopyTablesToFigures();
    CopyBlocksToFigures();
    MergeLongNamesToFigures();
    ExpandAllGroupReferences();
    ScaleAllArrowSizes();
    CleanUpBlocks();
    // Saved after expansion and cleanup, so that the files hold the packages and not references to
    // groups that are gone.
    for (SxfFigureEntry& e : m_Figures)
        if (e.doc) e.doc->OnSaveDocument(e.path);
    // With the option on, counts of 1 and 0 merge the single figure back; counts of 1 and 1 do so
    // only if m_nFigureConv is not 0.
    const bool oneFigure = m_bExplodeOneFigure && m_nFigureCounts[0] + m_nFigureCounts[1] == 1;
    if (oneFigure || m_nFigureConv != 0) {
        // The scale is adopted while each figure is still one symbol record, and the files are
        // deleted last, after the symbols that stand for them have been expanded.
        AdoptFigureScale();
        ExpandFigureSymbols();
        DeleteFigureFiles();
        // The expanded figures' files are gone: so are their cached copies.
        EnginePurgeUnusedSymbols();
    }
}
