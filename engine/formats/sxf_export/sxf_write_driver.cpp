// The SXF export driver: the document prepared, the tables, the composite
// curves, the composite figures (blocks, groups, the raster picture,
// symbol and overlay drawings, or the whole drawing as "図面") and last
// the sheet that places them and holds the remaining records.  The save
// dispatch reaches it through SaveSxfDrawing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/formats/sxf_import/sxf_drawing_format.h"
#include "engine/records/record_walk.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/long_name_table.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf/sxf_block_references.h"
#include "engine/formats/sxf_export/sxf_write_common.h"
#include "engine/formats/sxf_export/sxf_write_hooks.h"
#include "platform/files/canonical_path.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// These codes go into the document's m_nLastError when the export returns 0 and tell which stage
// stopped it: memory, nothing to write, opening the file or closing it.
constexpr int kSxfDrvErrNoMemory = 0x20002;
constexpr int kSxfDrvErrNothing = 0x20016;
constexpr int kSxfDrvErrCreate = 0x20008;
constexpr int kSxfDrvErrWrite = 0x20001;
// The file layer's message for an assembly without features.
constexpr int kSxfEmptyAssemblyMessage = 20036;

// Converted once and kept for the life of the program. The figure and its placement on the sheet
// both take the name from here, so the two cannot drift apart.
const std::string& SxfDrvDrawingName()
{
    static const std::string name = platform::utf8_to_cp932("図面");
    return name;
}

// The paper's lower left corner in drawing units.
void SxfDrvPaperOrigin(const CTovwinDoc* doc, double* ox, double* oy)
{
    // A scale of 0 counts as 1 to avoid dividing by it. The paper height is in paper units and is
    // divided by the scale: with top 29700, height 297 and scale 0.01 the lower edge lies at 29700
    // - 29700 = 0.
    const double s = doc->m_dScale != 0 ? doc->m_dScale : 1.0;
    *ox = doc->m_dPaperLeft;
    *oy = doc->m_dPaperTop - doc->m_dPaperHeight / s;
}

// The file name of a stored path without its folder and extension (CP932).
std::string SxfDrvFileStem(const std::string& stored)
{
    // Only the last extension goes, so "plan.v2.gyw" gives "plan.v2", and a name whose only dot
    // comes first, such as ".gyw", stays whole.
    std::string posix = platform::to_posix_path(stored);
    const std::size_t slash = posix.find_last_of('/');
    if (slash != std::string::npos) posix.erase(0, slash + 1);
    const std::size_t dot = posix.find_last_of('.');
    if (dot != std::string::npos && dot > 0) posix.erase(dot);
    return platform::utf8_to_cp932(posix);
}

std::string SxfDrvParentFolder(const std::string& stored)
{
    // Made absolute first, so a bare file name gets a real folder to test. A file directly below
    // the root gives "/", not an empty string.
    std::string posix = platform::absolute_path(platform::resolve_stored_path(stored));
    const std::size_t slash = posix.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : posix.substr(0, slash));
}

// The cells a record of its type takes at least for the fields the
// writers read.
int SxfDrvLeastCells(const Cgyz* r)
{
    // WriteRecord turns away a record with fewer cells than this, so the writers can read their
    // fields without testing. For a text the need grows with its contents but is at least 4.
    switch (PrimType(r)) {
    case kPrimCircle:
    case kPrimArc:
    case kPrimEllipse:
    case kPrimEArc:
    case kPrimBlock: return 2;
    case kPrimText:
    case kPrimNumText: return std::max(4, RecordCellsNeeded(r));
    case kPrimImage: return 4;
    default: return 1;
    }
}

}  // namespace

namespace sxf_write {

// When set, WriteSxf calls it once the sheet is written and before the file is closed, so it can
// still add to the open file. It is not called when an earlier stage fails.
void (*g_beforeClose)(CStepDoc& s) = nullptr;

}  // namespace sxf_write

// Takes one message off the file layer for one refused write, so the next failure does not find an
// old one. The count it raises makes WriteSxf set the notice that records were left out; an extra
// call would report a loss that did not happen.
void CStepDoc::DropSxfMessage()
{
    char feature[257] = {}, text[257] = {};
    int number = 0;
    SxfPopMsg(feature, &number, text);
    // An assembly without features is not written, and leaves out nothing.
    if (number != kSxfEmptyAssemblyMessage) ++m_nReportCount;
}

// Sends a record to the writer of its type. Skipped records give 0 with *out at 0; callers take a
// result other than 0 together with a negative *out as a refusal whose message is still to be
// dropped. The factors f1 and f2 reach dimensions and leaders only.
int CStepDoc::WriteRecord(int* out, Cgyz* recs, int count, int index, double ox, double oy, double f1, double f2)
{
    *out = 0;
    if (!recs || index < 0 || index >= count) return 0;
    const Cgyz* r = recs + index;
    // Records from damaged files: a record must lie within the array and
    // hold the cells its fields take.
    const int cells = sxf_write::Cells(r);
    // With count 10, a circle at index 9 would need cells up to 11 and is skipped. A circle
    // claiming a single cell is skipped too, even in the middle of the array.
    if (index + cells > count || cells < SxfDrvLeastCells(r)) return 0;
    switch (PrimType(r)) {
    case kPrimPoint: return WritePointMarker(out, recs, count, index, ox, oy);
    case kPrimLine: return WriteLine(out, recs, count, index, ox, oy);
    case kPrimCircle: return WriteCircle(out, recs, count, index, ox, oy);
    case kPrimArc: return WriteArc(out, recs, count, index, ox, oy);
    case kPrimText:
    case kPrimNumText: return WriteTextRecord(out, recs, count, index, ox, oy);
    case kPrimBlock: return WriteBlockReference(out, recs, count, index, ox, oy);
    case kPrimEllipse: return WriteEllipse(out, recs, count, index, ox, oy);
    case kPrimEArc: return WriteEllipseArc(out, recs, count, index, ox, oy);
    case kPrimPolyline: return WritePolylineRecord(out, recs, count, index, ox, oy);
    case kPrimExtPoly: return WriteExtPolygon(out, recs, count, index, ox, oy);
    case kPrimImage: return WriteImageLocate(out, recs, count, index, ox, oy);
    case kPrimDimension: return WriteDimension(out, recs, count, index, ox, oy, f1, f2);
    case kPrimLeader: return WriteLeader(out, recs, count, index, ox, oy, f1, f2);
    case kPrimPackage:
        // A group is written here as a placement; its members belong to the figure that
        // WriteGroupFigureTree wrote earlier.
        if (CellU8(r, package_record::kKind) == 0) return WriteGroupLocate(out, recs, count, index, ox, oy);
        return 0;
    default: return 0;
    }
}

// Asks the document to expand the text into separate records first. A result of 0 means the record
// is written as it stands, a negative one that nothing is written, and otherwise each text found
// in the expansion goes out on its own.
int CStepDoc::WriteTextRecord(int* out, Cgyz* recs, int count, int index, double ox, double oy)
{
    CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
    if (!doc) return WriteText(out, recs, count, index, ox, oy);
    std::vector<Cgyz> lines;
    const int r = doc->ExpandTextForDisplay(recs + index, lines, nullptr);
    if (r == 0) return WriteText(out, recs, count, index, ox, oy);
    // Since *out is still 0 when called through WriteRecord, the caller does not look for a
    // message that was never raised.
    if (r < 0) return 1;
    const int n = static_cast<int>(lines.size());
    for (auto& line : WalkRecords(lines.data(), n).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
        const int type = line.type();
        if (type == kPrimText || type == kPrimNumText) {
            const int w = WriteText(out, lines.data(), n, line.at, ox, oy);
            if (w < 0) return w;
            // Refused lines are dealt with one by one, because a single *out could tell the caller
            // about the last of them only.
            if (w != 0 && *out < 0) DropSxfMessage();
        } else {
            // Records around the lines are entered, so texts nested inside them are reached.
            line.StepIn();
        }
    }
    *out = 0;
    // With *out cleared, the caller does not drop a message a second time for a line already
    // counted above.
    return 0;
}

// Brings the records into their final form before the figure list is built from them. Expanding
// symbols can bring in further records, so it has to come before the block figures are gathered,
// and the block figures are located once the list holds them.
int CStepDoc::PrepareExport()
{
    CTovwinDoc* doc = m_pMainDoc;
    if (m_nSymbolConv) {
        doc->CompactRecords();
        ExpandAllSymbols();
        doc->RepairRecords(0, 0);
    }
    doc->CompactRecords();
    AddSymbolFigures();
    AddOverlayFigures();
    AddAllBlockFigures();
    LocateBlockFigures();
    return 1;
}

namespace {

// Writes one record of a figure or the sheet, dropping a refused write's
// message.
void SxfDrvRecord(CStepDoc& s, Cgyz* recs, int count, int index, double ox, double oy, double f1, double f2)
{
    // Starting at 0 lets a skipped record pass as neither written nor refused.
    int out = 0;
    if (s.WriteRecord(&out, recs, count, index, ox, oy, f1, f2) != 0 && out < 0) s.DropSxfMessage();
}

// The top-level records of a document: groups placed (their members
// stepped over), other packages passed over whole, continuation cells one
// at a time.
void SxfDrvTopLevel(CStepDoc& s, CTovwinDoc* doc, double ox, double oy)
{
    // The pointer and the count are taken once for the whole walk, so the writers must not add to
    // or move this document's records. A last record that runs past the end is met by the walk but
    // turned down by WriteRecord.
    Cgyz* recs = doc->Records();
    const int count = doc->m_nUsedCells;
    for (auto& r : WalkRecords(recs, count).AtPastEnd(PastEnd::MeetLast)) {
        const int type = r.type();
        if (type >= 1 && type <= 63) SxfDrvRecord(s, recs, count, r.at, ox, oy, 1.0, 1.0);
    }
}

// Opens a composite figure; the records written next go into it until another assembly is opened.
// On a negative result the message is already dropped, so callers just return. The flag is 4 for
// blocks, 3 for groups, and 1 or 2 for symbols and whole drawings.
int SxfDrvFigure(CStepDoc& s, const char* name, int flag)
{
    SxfFigureDefinition f;
    SetSxfName(f.name, name);
    f.flag = flag;
    const int r = s.SxfWriteAssemblyName(kSxfCompositeFigure, &f);
    if (r < 0) s.DropSxfMessage();
    return r;
}

}  // namespace

int CStepDoc::WriteBlockFigure(const SxfFigureEntry& entry)
{
    const int r = SxfDrvFigure(*this, entry.name, 4);
    if (r < 0) return r;
    // The records come as a separate array owned by this call, already made ready for the figure,
    // which is why they are written at origin 0, 0.
    std::vector<Cgyz> figure = BlockFigureRecords(entry.owner, *entry.block);
    Cgyz* recs = figure.data();
    const int count = static_cast<int>(figure.size());
    for (auto& w : WalkRecords(recs, count).AtPastEnd(PastEnd::MeetLast)) {
        const int type = w.type();
        if (type == kPrimPackage) {
            // Packages inside a block are opened and their members written straight into the
            // block's figure, instead of being placed as figures of their own.
            w.StepIn();
            continue;
        }
        // The two scale values of the placement go along as f1 and f2 for the dimensions and
        // leaders in the block.
        if (type >= 1 && type <= 63)
            SxfDrvRecord(*this, recs, count, w.at, 0, 0, entry.placement[3], entry.placement[4]);
    }
    return r;
}

int CStepDoc::WriteDocumentGroups(CTovwinDoc* doc, double ox, double oy)
{
    Cgyz* recs = doc->Records();
    for (auto& w : WalkRecords(recs, doc->m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        // Plain groups at the top level are enough here: the call goes down into the groups they
        // contain.
        if (w.type() == kPrimPackage && CellU8(w.rec, package_record::kKind) == kPackagePlain) {
            const int res = WriteGroupFigureTree(doc, w.at, ox, oy);
            if (res < 0) return res;
        }
    }
    return 0;
}

// Inner groups come first, so a figure is in the file before the outer figure that places it. A
// negative result stops the whole tree.
int CStepDoc::WriteGroupFigureTree(CTovwinDoc* doc, int index, double ox, double oy)
{
    Cgyz* recs = doc->Records();
    const int count = doc->m_nUsedCells;
    int n = sxf_write::Cells(recs + index);
    // A group that claims more cells than the document has left is cut to what is there: index 8
    // with 5 cells in a count of 10 gives 2.
    if (index + n > count) n = count - index;
    // Groups nested deeper than any drawing holds (a damaged file) get no
    // figures of their own; their placements are then refused and counted.
    static thread_local int depth = 0;
    if (depth < 200) {
        ++depth;
        for (auto& m : WalkMembers(recs + index, n).AtPastEnd(PastEnd::MeetLast)) {
            if (m.type() == kPrimPackage && CellU8(m.rec, package_record::kKind) == kPackagePlain) {
                // Member offsets count from the group, so a member at 3 in a group at index 5 is
                // record 8 of the document.
                const int res = WriteGroupFigureTree(doc, index + m.at, ox, oy);
                if (res < 0) {
                    // This early way out has to lower the depth as well, or later groups on this
                    // thread would reach the limit too soon.
                    --depth;
                    return res;
                }
            }
        }
        --depth;
    }
    char name[kLongNameBufferBytes] = {};
    if (!doc->GetRecordLongNameAt(index, name) || !name[0]) {
        // A group without a name gets one such as "SXF_GROUP:0". It is stored with the record
        // because WriteGroupFigure reads it back from there, and the counter runs on across the
        // documents of one export.
        std::snprintf(name, sizeof name, "SXF_GROUP:%d", m_nGroupNameCounter++);
        doc->SetRecordLongNameAt(index, name);
        recs = doc->Records();
        SetCellU8(recs + index, package_record::kFlag, CellU8(recs + index, package_record::kFlag) | 0x04);
    }
    return WriteGroupFigure(doc, index, ox, oy);
}

int CStepDoc::WriteGroupFigure(CTovwinDoc* doc, int index, double ox, double oy)
{
    char name[kLongNameBufferBytes] = {};
    if (!doc->GetRecordLongNameAt(index, name)) name[0] = 0;
    const int r = SxfDrvFigure(*this, name, 3);
    if (r < 0) return r;
    CTovwinDoc* saved = m_pTargetDoc;
    // WriteTextRecord takes its document from m_pTargetDoc, so it has to be the one the group's
    // records come from. The refusal above returns before the change and has nothing to put back.
    m_pTargetDoc = doc;
    Cgyz* recs = doc->Records();
    const int count = doc->m_nUsedCells;
    int n = sxf_write::Cells(recs + index);
    if (index + n > count) n = count - index;
    for (auto& m : WalkMembers(recs + index, n).AtPastEnd(PastEnd::MeetLast)) {
        const int type = m.type();
        // The whole array and its full count are passed with an index into it, since WriteRecord
        // checks a record against the array and not against the group.
        if (type >= 1 && type <= 63) SxfDrvRecord(*this, recs, count, index + m.at, ox, oy, 1.0, 1.0);
    }
    m_pTargetDoc = saved;
    return r;
}

void CStepDoc::MainDocumentOrigin(double* ox, double* oy) const
{
    // With symbols expanded, the drawing's figure keeps its own coordinates and WriteSheet shifts
    // the placement instead. Otherwise records go straight to the sheet and are measured from the
    // paper's lower left corner.
    if (m_nSymbolConv) {
        *ox = *oy = 0;
        return;
    }
    SxfDrvPaperOrigin(m_pMainDoc, ox, oy);
}

int CStepDoc::WriteSymbolFigure(const SxfFigureEntry& entry, int flag)
{
    const int r = SxfDrvFigure(*this, entry.name, flag);
    if (r < 0) return r;
    // Written at its own origin; where it lies on the sheet comes from the entry's placement in
    // WriteSheet.
    SxfDrvTopLevel(*this, entry.doc, 0, 0);
    return r;
}

int CStepDoc::WriteDrawingFigure()
{
    const int r = SxfDrvFigure(*this, SxfDrvDrawingName().c_str(), 1);
    if (r < 0) return r;
    double ox = 0, oy = 0;
    MainDocumentOrigin(&ox, &oy);
    SxfDrvTopLevel(*this, m_pMainDoc, ox, oy);
    return r;
}

// Figures go out before whatever places them: curves, blocks, groups, the picture, symbols,
// overlays and last the whole drawing. The loops tell entries by kind: 4 a block, 1 and 2 a
// symbol, 3 an overlay. A refused figure ends its own loop, and the later stages still run.
int CStepDoc::WriteFigures()
{
    m_nGroupNameCounter = 0;
    WriteAllCurves();
    for (const SxfFigureEntry& e : m_Figures) {
        if (e.kind != 4 || !e.block || !e.owner) continue;
        // Blocks may come from symbol or overlay drawings, so the document used for their texts
        // follows the entry's owner and is set back after the loop.
        m_pTargetDoc = e.owner;
        const int r = WriteBlockFigure(e);
        if (r < 0) break;
    }
    m_pTargetDoc = m_pMainDoc;
    double ox = 0, oy = 0;
    MainDocumentOrigin(&ox, &oy);
    WriteDocumentGroups(m_pMainDoc, ox, oy);
    for (const SxfFigureEntry& e : m_Figures) {
        if (!e.doc) continue;
        m_pTargetDoc = e.doc;
        // Origin 0, 0 here has to agree with the one WriteSymbolFigure uses, or the groups of a
        // symbol would be shifted against its other records.
        WriteDocumentGroups(e.doc, 0, 0);
    }
    m_pTargetDoc = m_pMainDoc;
    WriteRasterFigure(ox, oy);
    // After an expansion the symbols are ordinary records of the drawing and need no figures.
    if (!m_nSymbolConv) {
        for (const SxfFigureEntry& e : m_Figures) {
            if ((e.kind != 1 && e.kind != 2) || !e.doc) continue;
            m_pTargetDoc = e.doc;
            const int r = WriteSymbolFigure(e, e.kind == 2 ? 2 : 1);
            if (r < 0) break;
        }
        m_pTargetDoc = m_pMainDoc;
    }
    if (m_bOverlayConv) {
        for (const SxfFigureEntry& e : m_Figures) {
            if (e.kind != 3 || !e.doc) continue;
            m_pTargetDoc = e.doc;
            const int r = WriteSymbolFigure(e, 1);
            if (r < 0) break;
        }
        m_pTargetDoc = m_pMainDoc;
    }
    // Last, because this figure places the block and group figures written above.
    if (m_nSymbolConv) WriteDrawingFigure();
    return 0;
}

int CStepDoc::WriteSheet()
{
    CTovwinDoc* doc = m_pMainDoc;
    m_pTargetDoc = doc;
    SxfSheet sheet;
    SetSxfName(sheet.name, doc->GetTitle().empty() ? SxfDrvFileStem(m_strTargetPath) : doc->GetTitle());
    // Paper types 1 to 5 become 0 to 4, so 3 gives 2; anything else, such as 0 or 7, becomes 9,
    // and the size is then read from x and y.
    sheet.type = doc->m_nPaperType >= 1 && doc->m_nPaperType <= 5 ? doc->m_nPaperType - 1 : 9;
    sheet.orient = doc->m_nPaperDir == 0 ? 1 : 0;
    // The conversion cuts off the fraction: a width of 297.9 is written as 297.
    sheet.x = static_cast<int>(doc->m_dPaperWidth);
    sheet.y = static_cast<int>(doc->m_dPaperHeight);
    if (SxfWriteAssemblyName(kSxfSheet, &sheet) < 0) {
        DropSxfMessage();
        return 0;
    }
    const double s = doc->m_dScale != 0 ? doc->m_dScale : 1.0;
    double ox = 0, oy = 0;
    SxfDrvPaperOrigin(doc, &ox, &oy);
    auto place = [&](const SxfFigureEntry& e) {
        SxfFigurePlacement f;
        f.layer = 0;
        SetSxfName(f.name, e.name);
        // From drawing units to paper: a placement at x 500 with the paper's left edge at 100 and
        // scale 0.01 lands at (500 - 100) * 0.01 = 4.
        f.x = (e.placement[0] - ox) * s;
        f.y = (e.placement[1] - oy) * s;
        f.angle = sxf_write::Angle(e.placement[8]);
        f.ratio_x = s * e.placement[3];
        f.ratio_y = s * e.placement[4];
        if (SxfWriteNextFeature("SFIG_LOCATE", &f) < 0) DropSxfMessage();
    };
    if (m_nSymbolConv) {
        // The figure keeps the drawing's coordinates; its origin goes where
        // the drawing's origin lies on the paper, so that the sheet is the
        // same and a reader can give the drawing back its place.
        SxfFigurePlacement f;
        f.layer = 0;
        SetSxfName(f.name, SxfDrvDrawingName());
        // With ox = -2000 and s = 0.01 the figure is placed at x 20. Its point 500 then lies at
        // 500 * 0.01 + 20 = 25, the same as (500 + 2000) * 0.01.
        f.x = -ox * s;
        f.y = -oy * s;
        f.angle = 0;
        f.ratio_x = f.ratio_y = s;
        if (SxfWriteNextFeature("SFIG_LOCATE", &f) < 0) DropSxfMessage();
    } else {
        for (const SxfFigureEntry& e : m_Figures)
            if ((e.kind == 1 || e.kind == 2) && e.doc) place(e);
        // Records go out here without a scale factor. That holds because WriteSxf leaves the
        // symbol conversion off only for a drawing at scale 1.
        SxfDrvTopLevel(*this, doc, ox, oy);
    }
    if (m_bOverlayConv)
        for (const SxfFigureEntry& e : m_Figures)
            if (e.kind == 3 && e.doc) place(e);
    return 1;
}

// Returns 1 when the file is written and closed, otherwise 0. The preparation expands, explodes
// and deletes records in the main document itself, so after the call it no longer holds what it
// held before. Without a main document the result is 0 and no error code is set.
int CStepDoc::WriteSxf(const char* path)
{
    CTovwinDoc* doc = m_pMainDoc;
    if (!doc) return 0;
    m_strTargetPath = path ? path : "";
    m_nReportCount = 0;
    m_bMadeNearest = false;
    // The symbol copies of this export live in its own folder, removed
    // whatever the result.
    struct CopyFolder {
        // Held by reference, so the destructor sees the folder name as it stands on return, even
        // when it was filled in after the guard was made.
        std::string& folder;
        ~CopyFolder()
        {
            if (!folder.empty()) platform::remove_folder_tree(folder, true, true);
            // Cleared so that the name of a removed folder does not stay behind in the object.
            folder.clear();
        }
    } copies{m_strSymbolCopyFolder};
    LoadSettings();
    // Comes after LoadSettings so that the scale has the last word over the stored setting.
    if (doc->m_dScale != 1.0) m_nSymbolConv = 1;
    doc->LeaveLayout();
    m_dWriteTolerance[2] = 0.0;
    m_nWriteLevel = 2;
    m_nWriteMode = 1;
    if (!AllocExportTables()) {
        doc->m_nLastError = kSxfDrvErrNoMemory;
        return 0;
    }
    InitPredefinedColours();
    // Placements that share a file need their own copies before PrepareExport lists the symbol
    // figures; with expansion on, there are no such figures.
    if (!m_nSymbolConv) SplitSharedSymbolFiles();
    ExplodeMirroredBlockRefsAll();
    PrepareExport();
    // Needs the complete list from PrepareExport and must run before a name is written, as figures
    // and placements find each other by name.
    MakeUniqueFigureNames(m_Figures.data(), static_cast<int>(m_Figures.size()));
    FilterImages();
    DeleteUnsupportedEverywhere();
    // Counted after the filters and deletions, so records that will not be written do not hide an
    // empty export. Stopping here also leaves the target path unopened.
    if (CountAllExportable() <= 0) {
        doc->m_nLastError = kSxfDrvErrNothing;
        return 0;
    }
    MakeAllGroupNamesUnique();
    // The folder is tested first, and the file is opened only when that succeeds; both failures
    // give the same code.
    if (!platform::is_writable_folder(SxfDrvParentFolder(m_strTargetPath)) || !OpenSxfForWrite(m_strTargetPath.c_str())) {
        doc->m_nLastError = kSxfDrvErrCreate;
        return 0;
    }
    // The tables come first, then the figures, then the sheet that places them.
    WriteSxfTables();
    WriteFigures();
    WriteSheet();
    if (sxf_write::g_beforeClose) sxf_write::g_beforeClose(*this);
    // Closing can fail too, and the export counts as done only after it succeeds.
    if (!CloseSxf()) {
        doc->m_nLastError = kSxfDrvErrWrite;
        return 0;
    }
    // Records the file layer refused are not in the file: the caller says so.
    if (m_nReportCount > 0) doc->m_nSaveNotice |= kSaveNoticeLeftOut;
    if (m_bMadeNearest) doc->m_nSaveNotice |= kSaveNoticeMadeNearest;
    return 1;
}

int SaveSxfDrawing(CTovwinDoc& doc, const char* path, int /*p21*/)
{
    // Running out of memory anywhere in the export ends as an ordinary failure with its code.
    // Unwinding runs the guard in WriteSxf, so the folder of symbol copies is removed on this way
    // out as well.
    try {
        std::unique_ptr<CStepDoc> s = CStepDoc::ForDocument(&doc, path);
        if (!s) {
            doc.m_nLastError = kSxfDrvErrNoMemory;
            return 0;
        }
        return s->WriteSxf(path);
    } catch (const std::bad_alloc&) {
        doc.m_nLastError = kSxfDrvErrNoMemory;
    }
    return 0;
}
