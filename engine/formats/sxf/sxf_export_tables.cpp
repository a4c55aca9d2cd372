// The export's tables: which layers, colours, line types, widths and fonts
// the exported records use, their SXF names, and the seven tables written
// with the numbers the library gave kept per engine number.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "engine/records/block_table.h"
#include "engine/records/record_walk.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/long_name_table.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf/sxf_block_references.h"
#include "engine/geometry/regions/hatch_fills.h"
#include "platform/text/ascii_case.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Turns the engine's attribute numbers into SXF table entries. AllocExportTables sizes the code
// tables; WriteSxfTables then has CollectAttributeUsage walk the exported documents and their
// referenced blocks, marking used numbers in flag arrays. Each marked number gets an entry through
// SxfWriteTable, or shares an equal one, and the number returned is kept beside it. Layers,
// colours, line types and widths left without a number fall back to a default, normally the first
// one accepted of that kind. The colour scan also edits records: RGB fills become indexed ones.
struct SxfExpColour {
    const char* name;
    int r, g, b;
};
// Entry = engine colour number.
const SxfExpColour kSxfExpColours[17] = {
    {"", 0, 0, 0},
    {"blue", 0, 0, 255},        {"red", 255, 0, 0},          {"magenta", 255, 0, 255},    {"green", 0, 255, 0},
    {"cyan", 0, 255, 255},      {"yellow", 255, 255, 0},     {"white", 255, 255, 255},    {"lightgray", 192, 192, 192},
    {"deeppink", 192, 0, 128},  {"brown", 192, 128, 64},     {"orange", 255, 128, 0},     {"lightgreen", 128, 192, 128},
    {"lightblue", 0, 128, 255}, {"lavender", 128, 64, 255},  {"darkgray", 128, 128, 128}, {"black", 0, 0, 0},
};

// The lengths use the scale of the document's line type entries, which WriteSxfTables divides by
// 100 for user patterns: 600 stands for a pitch of 6.0. Only the first count lengths belong to the
// pattern.
struct SxfExpPattern {
    const char* name;
    int count;
    uint16_t lengths[10];
};
// Entries are found by name, so their order carries no number. "continuous" has no lengths and
// therefore matches a document entry whose first length is 0.
const SxfExpPattern kSxfExpPatterns[15] = {
    {"continuous", 0, {}},
    {"dashed", 2, {600, 150}},
    {"dashed spaced", 2, {600, 600}},
    {"long dashed dotted", 4, {1200, 150, 25, 150}},
    {"long dashed double-dotted", 6, {1200, 150, 25, 150, 25, 150}},
    {"long dashed triplicate-dotted", 8, {1200, 150, 25, 150, 25, 150, 25, 150}},
    {"dotted", 2, {25, 150}},
    {"chain", 4, {1200, 150, 350, 150}},
    {"chain double dash", 6, {1200, 150, 350, 150, 350, 150}},
    {"dashed dotted", 4, {600, 150, 25, 150}},
    {"double-dashed dotted", 6, {600, 150, 600, 150, 25, 150}},
    {"dashed double-dotted", 6, {600, 150, 25, 150, 25, 150}},
    {"double-dashed double-dotted", 8, {600, 150, 600, 150, 25, 150, 25, 150}},
    {"dashed triplicate-dotted", 8, {600, 150, 25, 150, 25, 150, 25, 150}},
    {"double-dashed triplicate-dotted", 10, {600, 150, 600, 150, 25, 150, 25, 150, 25, 150}},
};

// Red sits in the low byte, then green, then blue. The top byte is masked off so that values can
// be compared directly with colours put together from their three parts.
uint32_t SxfExpDocRgb(const CTovwinDoc* doc, int c)
{
    return static_cast<uint32_t>(LoadI32LE(doc->ColorEntry(c) + color_entry::kDisplay)) & 0xFFFFFFu;
}

// Byte 13 is read as signed, so a deleted record (0x80 or 0xFF there) comes out negative and is
// left out, as is one with byte 12 above 0. Types from 1 to 63 are records; the rest are not
// taken.
bool SxfExpTaken(const Cgyz* rec)
{
    const int type = PrimType(rec);
    return type >= 1 && type <= 63 && CellI8(rec, 13) >= 0 && CellI8(rec, 12) <= 0;
}

// A stored count of 0 is read as 1, since a record occupies at least its own cell.
int SxfExpCells(const Cgyz* rec)
{
    const int n = CellU16(rec, kCellCount);
    return n < 1 ? 1 : n;
}

// A stray continuation cell is stepped over by its count word, as the
// tables have always counted cells.
template <class Walked>
void SxfExpStep(Walked& r)
{
    if (r.type() >= kCellFirstKind) r.StepByCountWord();
}

// The arrays behind flags must have 257 entries, 0 to 256. An index outside that range is dropped
// without notice.
void SxfExpMark(uint8_t* flags, int index)
{
    if (index >= 0 && index <= 256) flags[index] = 1;
}

// The members of an extended polygon or a package (cells 1 .. count - 1),
// each with the cells left to it; a count past the available cells (a
// damaged record) is cut there.
template <class F>
void SxfExpMembers(const Cgyz* rec, int available, F&& each)
{
    const int count = std::min(SxfExpCells(rec), available);
    for (auto& member : WalkMembers(rec, count).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* m = member.rec;
        const int type = PrimType(m);
        // A member is told how many cells remain in its owner: at cell 4 of 10 it may use 6. A
        // nested record with a damaged count is thus cut at its owner's end.
        if (type >= 1 && type <= 63) each(m, count - member.at);
        SxfExpStep(member);
    }
}

// Each pass marks one kind of number, because the flags carry no kind themselves: index 3 is layer
// 3 in one pass and colour 3 in the next.
enum SxfExpWhat { kSxfExpLayer, kSxfExpColour, kSxfExpLineType, kSxfExpWidth };

// One record's marks of one kind, by its type.
void SxfExpMarkRecord(const Cgyz* rec, int available, uint8_t* flags, SxfExpWhat what, int depth)
{
    // Nesting deeper than this is given up, so a damaged record cannot drive the recursion on
    // without end.
    if (depth > 32) return;
    const int type = PrimType(rec);
    // The colour is stored in one byte, which cannot hold 256; a stored 0 therefore stands for
    // colour 256 and is marked there.
    auto colour = [&](const Cgyz* r) { SxfExpMark(flags, CellU8(r, kCellColor) == 0 ? 256 : CellU8(r, kCellColor)); };
    switch (type) {
    case kPrimPoint:
    case kPrimText:
    case kPrimNumText:
        // Points and texts add a layer and a colour only; the line type and width passes get
        // nothing from them.
        if (what == kSxfExpLayer) SxfExpMark(flags, PrimGetLayer(rec));
        else if (what == kSxfExpColour) colour(rec);
        break;
    case kPrimLine:
    case kPrimCircle:
    case kPrimArc:
    case kPrimEllipse:
    case kPrimEArc:
    case kPrimPolyline:
    case kPrimDimension:
    case kPrimLeader:
        if (what == kSxfExpLayer) SxfExpMark(flags, PrimGetLayer(rec));
        else if (what == kSxfExpColour) colour(rec);
        else if (what == kSxfExpLineType) SxfExpMark(flags, CellU8(rec, kCellLineType));
        else SxfExpMark(flags, CellU8(rec, kCellWidth));
        break;
    case kPrimBlock:
        // A block reference counts for the layer pass alone, and layer 0 on it is not marked,
        // unlike layer 0 on a line or a text. What the block draws is marked when its definition
        // is walked.
        if (what == kSxfExpLayer && PrimGetLayer(rec) != 0) SxfExpMark(flags, PrimGetLayer(rec));
        break;
    case kPrimExtPoly:
        // The layer comes from the polygon's head; colour, line type and width come from its
        // members.
        if (what == kSxfExpLayer) SxfExpMark(flags, PrimGetLayer(rec));
        else SxfExpMembers(rec, available, [&](const Cgyz* m, int left) { SxfExpMarkRecord(m, left, flags, what, depth + 1); });
        break;
    case kPrimHatch: {
        if (what == kSxfExpLayer) break;
        const int kind = CellU8(rec, hatch_record::kFillKind);
        const int count = std::min(SxfExpCells(rec), available);
        // Stays false when no pattern name is found or when the name is one of the first two hatch
        // symbols. The cells of such a hatch then mark their colour but no line type or width.
        bool patternLines = false;
        if (kind == 1) {
            // Room for a name running through every cell left.
            std::string name(static_cast<std::size_t>(available + 2) * 48 + 1, '\0');
            if (GetPatternDefName(rec, name.data()) == 1)
                patternLines = std::strcmp(name.c_str(), CStepDoc::kHatchSymbolNames[0]) != 0 &&
                               std::strcmp(name.c_str(), CStepDoc::kHatchSymbolNames[1]) != 0;
        }
        for (int i = 1; i < count; ++i) {
            const Cgyz* c = rec + i;
            const int t = PrimType(c);
            // The fill kind decides which cells count: type 75 for kind 0 and type 76 for kind 1.
            // Under another kind no cell matches and the hatch marks nothing.
            if ((kind == 0 && t == 75) || (kind == 1 && t == 76)) {
                if (what == kSxfExpColour) colour(c);
                else if (kind == 0 || patternLines) SxfExpMark(flags, CellU8(c, what == kSxfExpLineType ? kCellLineType : kCellWidth));
            }
        }
        break;
    }
    case kPrimImage:
        // An image has only its layer to give. In the other passes it marks number 1, so that
        // entry 1 of the colour, line type and width tables counts as used for it.
        if (what == kSxfExpLayer) SxfExpMark(flags, PrimGetLayer(rec));
        else SxfExpMark(flags, 1);
        break;
    case kPrimPackage: {
        // Only a package of kind 0 lets its members be marked. Another kind adds at most the layer
        // of its head, and that only when it is not 0.
        const int kind = CellU8(rec, package_record::kKind);
        if (what == kSxfExpLayer) {
            if (PrimGetLayer(rec) != 0) SxfExpMark(flags, PrimGetLayer(rec));
            if (kind == 0) SxfExpMembers(rec, available, [&](const Cgyz* m, int left) { SxfExpMarkRecord(m, left, flags, what, depth + 1); });
        } else if (kind == 0 && SxfExpCells(rec) >= 2) {
            SxfExpMembers(rec, available, [&](const Cgyz* m, int left) { SxfExpMarkRecord(m, left, flags, what, depth + 1); });
        }
        break;
    }
    default: break;
    }
}

// The records of the document at top level and of the block definitions
// its drawing references.
template <class F>
void SxfExpWalkDocument(CStepDoc& s, CTovwinDoc* doc, const SxfBlockReferences* given, F&& each)
{
    // Callers that hold the references already pass them in, which saves a walk for each scan.
    // Otherwise they are collected here, and the optional keeps them alive until the function
    // returns.
    std::optional<SxfBlockReferences> own;
    if (!given) given = &own.emplace(*doc);
    const Cgyz* a = doc->Records();
    if (a) {
        for (auto& r : WalkRecords(a, doc->m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
            // The count of cells left goes along with the record, so that a damaged count can be
            // cut at the end of the array.
            if (SxfExpTaken(r.rec)) each(r.rec, doc->m_nUsedCells - r.at);
            SxfExpStep(r);
        }
    }
    char name[kLongNameBufferBytes];
    for (int b = 0; b < doc->m_nBlocks; ++b) {
        BlockDefinition& block = doc->m_Blocks.data()[b];
        // A definition without a name, or one that nothing references, adds no marks.
        if (!doc->GetLongName(kLongNameBlock, block.header, name) || !given->Referenced(name)) continue;
        // As the figure is written: what it draws by block in its
        // references' colour.
        const std::vector<Cgyz> figure = s.BlockFigureRecords(doc, block);
        // The pointer leads into the local copy, so figure has to live as long as the loop.
        // Changes made to these cells would not reach the document.
        const Cgyz* cells = figure.data();
        const int used = static_cast<int>(figure.size());
        for (auto& r : WalkRecords(cells, used).AtPastEnd(PastEnd::MeetLast)) {
            const int type = r.type();
            // In a definition the type alone decides; bytes 12 and 13 are tested for top-level
            // records only.
            if (type >= 1 && type <= 63) each(r.rec, used - r.at);
            SxfExpStep(r);
        }
    }
}

}  // namespace

// The choices for all blocks of a document are worked out at the first request and kept under the
// document's pointer, since each scan asks again for every referenced block. CollectAttributeUsage
// empties the store, so choices made before it are not used after it.
std::vector<Cgyz> CStepDoc::BlockFigureRecords(CTovwinDoc* doc, const BlockDefinition& block)
{
    auto found = m_BlockChoices.find(doc);
    if (found == m_BlockChoices.end()) found = m_BlockChoices.emplace(doc, ChooseAllBlockAttributes(*doc)).first;
    const std::vector<BlockAttributeChoice>& choices = found->second;
    // The block's number is its distance from the start of the document's block array, so the
    // argument must be an element of that array and not a copy. A number beyond the stored choices
    // gets a default choice.
    const std::ptrdiff_t b = &block - doc->m_Blocks.data();
    const BlockAttributeChoice choice =
        b >= 0 && b < static_cast<std::ptrdiff_t>(choices.size()) ? choices[static_cast<size_t>(b)] : BlockAttributeChoice{};
    return SxfBlockFigureRecords(block, choice);
}

// The main document comes first, then the figures' documents in the order of the list, each once
// even when several figures share it.
std::vector<CTovwinDoc*> CStepDoc::ExportedDocuments() const
{
    std::vector<CTovwinDoc*> docs;
    if (m_pMainDoc) docs.push_back(m_pMainDoc);
    for (const SxfFigureEntry& f : m_Figures) {
        // A figure without a document starts as seen, which keeps null pointers out of the result.
        bool seen = !f.doc;
        for (CTovwinDoc* d : docs) seen = seen || d == f.doc;
        if (!seen) docs.push_back(f.doc);
    }
    return docs;
}

// Must succeed before WriteSxfTables, which returns without writing when a table is too small. The
// first four tables are indexed by engine number, 0 to 256, hence 257 entries; fonts are filled in
// order and counted by m_nFontCount. Calling it again resets them all, and 0 means that memory ran
// out.
int CStepDoc::AllocExportTables()
{
    try {
        m_Layers.assign(257, SxfLayerCode{});
        m_LineTypes.assign(257, SxfLineTypeCode{});
        m_Colours.assign(257, SxfColourCode{});
        m_Widths.assign(257, SxfWidthCode{});
        m_Fonts.assign(1025, SxfFontCode{});
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_nFontCount = 0;
    return 1;
}

// Gives a colour its SXF name only where the document still shows exactly that value. Brown (192,
// 128, 64) becomes 0x4080C0; if entry 10 holds anything else its name stays empty, and
// WriteSxfTables sends it as a user colour. The names must be set before that call.
void CStepDoc::InitPredefinedColours()
{
    for (SxfColourCode& c : m_Colours) c = SxfColourCode{};
    if (!m_pMainDoc || m_Colours.size() < 17) return;
    for (int e = 1; e <= 16; ++e) {
        const SxfExpColour& p = kSxfExpColours[e];
        const uint32_t rgb = static_cast<uint32_t>(p.r | (p.g << 8) | (p.b << 16));
        if (SxfExpDocRgb(m_pMainDoc, e) != rgb) continue;
        CopyNameLimited(p.name, m_Colours[e].name, 257);
        m_Colours[e].rgb = rgb;
    }
}

// Folds the library's result into 1 or 0. A 1 does not promise that the path can be written: with
// a missing folder the open still succeeds and CloseSxf reports the failure.
int CStepDoc::OpenSxfForWrite(const char* path)
{
    m_strTargetPath = path ? path : "";
    const int r = SxfOpen(path, 1, m_dWriteTolerance[0], m_dWriteTolerance[1], m_dWriteTolerance[2], m_nWriteLevel, m_nWriteMode,
                          "", "", "GYZCAD9");
    return r < 0 ? 0 : 1;
}

int CStepDoc::CloseSxf() { return SxfClose() < 0 ? 0 : 1; }

// As in the three scans below, flags needs 257 entries and is only added to, so the caller clears
// it. A null refs makes the walk collect the references itself.
void CStepDoc::ScanLayers(CTovwinDoc* doc, uint8_t* flags, const SxfBlockReferences* refs)
{
    SxfExpWalkDocument(*this, doc, refs, [&](const Cgyz* rec, int left) { SxfExpMarkRecord(rec, left, flags, kSxfExpLayer, 0); });
}
void CStepDoc::ScanColours(CTovwinDoc* doc, uint8_t* flags, const SxfBlockReferences* refs)
{
    SxfExpWalkDocument(*this, doc, refs, [&](const Cgyz* rec, int left) { SxfExpMarkRecord(rec, left, flags, kSxfExpColour, 0); });
    // Fills need a pass of their own, because this one may rewrite records while the walk above
    // only reads them.
    ScanFillColours(doc, flags, refs);
}
void CStepDoc::ScanLineTypes(CTovwinDoc* doc, uint8_t* flags, const SxfBlockReferences* refs)
{
    SxfExpWalkDocument(*this, doc, refs, [&](const Cgyz* rec, int left) { SxfExpMarkRecord(rec, left, flags, kSxfExpLineType, 0); });
}
void CStepDoc::ScanLineWidths(CTovwinDoc* doc, uint8_t* flags, const SxfBlockReferences* refs)
{
    SxfExpWalkDocument(*this, doc, refs, [&](const Cgyz* rec, int left) { SxfExpMarkRecord(rec, left, flags, kSxfExpWidth, 0); });
}

// Returns the index of the colour in m_UserColours, adding it when it is new, or -1 when memory
// runs out. Equal values share one entry, so the nearest document colour is searched once for
// each.
int CStepDoc::AddUserColour(uint32_t rgb)
{
    for (std::size_t i = 0; i < m_UserColours.size(); ++i)
        if (m_UserColours[i].rgb == rgb) return static_cast<int>(i);
    try {
        // Room grows by 50 once fewer than 5 places are left: with 50 places, the call that finds
        // 46 colours raises it to 100. The capacity is raised only after reserve has succeeded, so
        // a failed allocation leaves it right.
        if (m_nUserColourCapacity - static_cast<int>(m_UserColours.size()) < 5) {
            m_UserColours.reserve(static_cast<std::size_t>(m_nUserColourCapacity + 50));
            m_nUserColourCapacity += 50;
        }
        SxfUserColour c;
        c.rgb = rgb;
        const int k = NearestDocColour(rgb, 1, 256);
        // 0 stands for no match, since the document's colours are searched from 1.
        c.nearest = k < 0 ? 0 : k;
        m_UserColours.push_back(c);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return static_cast<int>(m_UserColours.size() - 1);
}

// Compares by the sum of the squared differences of red, green and blue: (250, 0, 0) lies 25 from
// (255, 0, 0). On a tie the lower number wins. Both ends of the range count, numbers above 256 are
// not searched, and an empty range or a missing main document gives -1.
int CStepDoc::NearestDocColour(uint32_t rgb, int first, int last) const
{
    if (first > last || !m_pMainDoc) return -1;
    int best = -1;
    long long bestDistance = 0;
    for (int c = first; c <= last && c <= 256; ++c) {
        const uint32_t d = SxfExpDocRgb(m_pMainDoc, c);
        const long long dr = static_cast<int>(d & 0xFF) - static_cast<int>(rgb & 0xFF);
        const long long dg = static_cast<int>((d >> 8) & 0xFF) - static_cast<int>((rgb >> 8) & 0xFF);
        const long long db = static_cast<int>((d >> 16) & 0xFF) - static_cast<int>((rgb >> 16) & 0xFF);
        const long long distance = dr * dr + dg * dg + db * db;
        if (best < 0 || distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

namespace {

// Fill colours of the closed records of one array: indexed fills are
// marked, RGB fills (and the white of code 258) become their nearest
// document colour.
void SxfExpFillsOf(CStepDoc& s, Cgyz* cells, int used, uint8_t* flags)
{
    for (auto& r : WalkRecords(cells, used).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* rec = r.rec;
        const int type = PrimType(rec);
        const int n = CellU16(rec, kCellCount);
        SxfExpStep(r);
        if (type == kPrimPackage) {
            const int kind = CellU8(rec, 16);
            // Stepping in makes the members come up in this same loop as records of their own.
            // Packages of kinds 3 and 4 are passed over whole, so fills inside them are neither
            // marked nor changed.
            if (kind != 3 && kind != 4) r.StepIn();
            continue;
        }
        if (type >= 1 && type <= 63 && n != 0 && SxfExpTaken(rec)) {
            // Only a closed outline can carry a fill. A polyline is closed when the lowest bit of
            // byte 17 is set; circles, ellipses and extended polygons are closed by nature.
            const bool closed = (type == kPrimPolyline && (CellU8(rec, 17) & 1)) || type == kPrimCircle || type == kPrimEllipse ||
                                type == kPrimExtPoly;
            if (closed && CellU16(rec, 28) == 0 && CellU16(rec, 20) == 0) {
                const int code = PrimGetFillColor(rec);
                if (code >= 1 && code <= 256) {
                    SxfExpMark(flags, code);
                } else if (code == 257 || code == 258) {
                    const uint32_t rgb = code == 258 ? 0xFFFFFFu : static_cast<uint32_t>(PrimGetFillRGB(rec)) & 0xFFFFFFu;
                    const int k = s.AddUserColour(rgb);
                    // With no memory (-1) or no match (0) the record keeps its RGB fill and
                    // nothing is marked.
                    if (k >= 0 && s.m_UserColours[static_cast<std::size_t>(k)].nearest > 0) {
                        const int nearest = s.m_UserColours[static_cast<std::size_t>(k)].nearest;
                        // This changes the record in the document itself, so whatever reads it
                        // later meets an indexed fill. The number refers to the main document's
                        // colours, the table that WriteSxfTables sends, even when the record
                        // belongs to a figure's document.
                        PrimSetFillColor(rec, nearest, 0);
                        SxfExpMark(flags, nearest);
                    }
                }
            }
        }
    }
}

}  // namespace

void CStepDoc::ScanFillColours(CTovwinDoc* doc, uint8_t* flags, const SxfBlockReferences* refs)
{
    SxfExpFillsOf(*this, doc->Records(), doc->m_nUsedCells, flags);
    std::optional<SxfBlockReferences> own;
    if (!refs) refs = &own.emplace(*doc);
    char name[kLongNameBufferBytes];
    for (int b = 0; b < doc->m_nBlocks; ++b) {
        BlockDefinition& block = doc->m_Blocks.data()[b];
        if (!doc->GetLongName(kLongNameBlock, block.header, name) || !refs->Referenced(name)) continue;
        // Works on the definition's own cells rather than on the copy from BlockFigureRecords,
        // because the replaced fill colours have to stay.
        SxfExpFillsOf(*this, block.Records(), block.Used(), flags);
    }
}

void CStepDoc::CollectAttributeUsage()
{
    // The store is keyed by pointer, and the documents may have changed since it was filled, so
    // the choices are made anew for this export.
    m_BlockChoices.clear();
    std::memset(m_UsedLayers, 0, sizeof m_UsedLayers);
    std::memset(m_UsedColours, 0, sizeof m_UsedColours);
    std::memset(m_UsedLineTypes, 0, sizeof m_UsedLineTypes);
    std::memset(m_UsedWidths, 0, sizeof m_UsedWidths);
    const std::vector<CTovwinDoc*> docs = ExportedDocuments();
    // The scans change fill colours only, so each document's references
    // are taken once for all of them.
    std::vector<SxfBlockReferences> refs;
    // refs and docs run in parallel: refs[d] belongs to docs[d] in the four loops below. Reserving
    // first keeps the name lists from being moved as the vector grows.
    refs.reserve(docs.size());
    for (CTovwinDoc* doc : docs) refs.emplace_back(*doc);
    uint8_t flags[257];
    for (std::size_t d = 0; d < docs.size(); ++d) {
        CTovwinDoc* doc = docs[d];
        std::memset(flags, 0, sizeof flags);
        ScanLayers(doc, flags, &refs[d]);
        // The flags are cleared for each document and then merged, so a number used by one
        // document alone still gets its entry.
        for (int i = 0; i <= 256; ++i) m_UsedLayers[i] |= flags[i];
    }
    for (std::size_t d = 0; d < docs.size(); ++d) {
        CTovwinDoc* doc = docs[d];
        std::memset(flags, 0, sizeof flags);
        ScanColours(doc, flags, &refs[d]);
        for (int i = 1; i <= 256; ++i) m_UsedColours[i] |= flags[i];
    }
    for (std::size_t d = 0; d < docs.size(); ++d) {
        CTovwinDoc* doc = docs[d];
        std::memset(flags, 0, sizeof flags);
        ScanLineTypes(doc, flags, &refs[d]);
        // Only numbers 1 to 32 are carried over. The scan accepts any byte, so a record with line
        // type 40 marks flags[40], which goes no further.
        for (int i = 1; i <= 32; ++i) m_UsedLineTypes[i] |= flags[i];
    }
    for (std::size_t d = 0; d < docs.size(); ++d) {
        CTovwinDoc* doc = docs[d];
        std::memset(flags, 0, sizeof flags);
        ScanLineWidths(doc, flags, &refs[d]);
        // Widths start at 0, unlike colours and line types, because WriteSxfTables sends an entry
        // for width 0 too.
        for (int i = 0; i <= 16; ++i) m_UsedWidths[i] |= flags[i];
    }
}

// The comparison is exact, case included: "dashed" is found and "Dashed" is not.
bool CStepDoc::IsPredefinedLineTypeName(const char* name)
{
    if (!name) return false;
    for (const SxfExpPattern& p : kSxfExpPatterns)
        if (std::strcmp(name, p.name) == 0) return true;
    return false;
}

// Asks whether the document's entry has the very pattern that SXF gives this name. The lengths end
// at the first 0 or after 13. An entry of 600, 150 matches "dashed"; one of 600, 600 has the same
// count but differs at the second length. An unknown name gives false.
bool CStepDoc::MatchesPredefinedLineType(const char* name, const uint8_t* docLineType)
{
    if (!name || !docLineType) return false;
    for (const SxfExpPattern& p : kSxfExpPatterns) {
        if (std::strcmp(name, p.name) != 0) continue;
        int n = 0;
        while (n < 13 && LoadU16LE(docLineType + line_type_entry::kLengths + 2 * n) != 0) ++n;
        if (n != p.count) return false;
        for (int k = 0; k < n; ++k)
            if (LoadU16LE(docLineType + line_type_entry::kLengths + 2 * k) != p.lengths[k]) return false;
        return true;
    }
    return false;
}

// Returns the number, 1 to 32, that already holds this name, or -1. Entries without a name are
// passed over, so an empty name finds nothing.
int CStepDoc::FindLineTypeName(const char* name) const
{
    if (!name) return -1;
    for (int i = 1; i <= 32 && i < static_cast<int>(m_LineTypes.size()); ++i)
        if (m_LineTypes[i].name[0] && std::strcmp(m_LineTypes[i].name, name) == 0) return i;
    return -1;
}

// Adds to the list it is given and keeps the order of first appearance, so calls for several
// documents build one list without duplicates.
void CStepDoc::CollectFontNames(CTovwinDoc* doc, std::vector<std::string>& names)
{
    // Texts of the records, of the dimensions and leaders among them and
    // of the block definitions, which go out as figures.
    char name[kLongNameBufferBytes];
    auto walk = [&](const Cgyz* a, int count) {
        for (auto& r : WalkRecords(a, count).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* rec = r.rec;
            const int type = PrimType(rec);
            // The texts of these records are members, so the walk has to go inside to meet them.
            if (type == kPrimPackage || type == kPrimDimension || type == kPrimLeader) r.StepIn();
            SxfExpStep(r);
            if (type == kPrimText || type == kPrimNumText) {
                name[0] = 0;
                if (!doc->GetRecordLongName(rec, name)) name[0] = 0;
                std::string n(name);
                // The engine draws a stroke-font text in its vector font,
                // whatever shape font of a DWG drawing its face names.
                if ((n.empty() && CellU8(rec, 72) != 1) || CellU8(rec, 72) == 0) n = "TOV-CAD";
                bool listed = false;
                for (const std::string& k : names) listed = listed || k == n;
                if (!listed) names.push_back(n);
            }
        }
    };
    walk(doc->Records(), doc->m_nUsedCells);
    for (int b = 0; b < doc->m_nBlocks && b < doc->BlockCapacity(); ++b) {
        const BlockDefinition& block = doc->m_Blocks.data()[b];
        walk(block.Records(), std::min(block.Used(), block.Capacity()));
    }
}

void CStepDoc::CollectAllFontNames()
{
    m_FontNames.clear();
    for (CTovwinDoc* doc : ExportedDocuments()) CollectFontNames(doc, m_FontNames);
}

// Gives the number the library returned for the text's font. It relies on the font table that
// WriteSxfTables fills last. A font that was refused answers 1, the first font; a null text or a
// name that was not collected gives -1.
int CStepDoc::FindTextFontId(const Cgyz* text, CTovwinDoc* doc)
{
    if (!text) return -1;
    if (!doc) doc = m_pMainDoc;
    char name[kLongNameBufferBytes] = {};
    if (!doc || !doc->GetRecordLongName(text, name)) name[0] = 0;
    std::string n(name);
    if ((n.empty() && CellU8(text, 72) != 1) || CellU8(text, 72) == 0) n = "TOV-CAD";
    for (int i = 0; i < m_nFontCount && i < static_cast<int>(m_Fonts.size()); ++i)
        if (n == m_Fonts[static_cast<std::size_t>(i)].name) return m_Fonts[static_cast<std::size_t>(i)].code > 0 ? m_Fonts[static_cast<std::size_t>(i)].code : 1;
    // A font beyond the table's 1024 entries: the first font.
    for (const std::string& k : m_FontNames)
        if (k == n) return 1;
    return -1;
}

// Sends layers, colours, line types, widths and fonts in that order, after finding out what is
// used. It needs the tables of AllocExportTables and, for named colours, InitPredefinedColours;
// without a main document or the full tables it returns and writes nothing.
void CStepDoc::WriteSxfTables()
{
    CTovwinDoc* doc = m_pMainDoc;
    if (!doc || m_Layers.size() < 257 || m_LineTypes.size() < 257 || m_Colours.size() < 257 || m_Widths.size() < 257) return;
    CollectAttributeUsage();

    // ---- Layers ----
    for (int i = 0; i <= 256; ++i) {
        SxfLayerCode& l = m_Layers[static_cast<std::size_t>(i)];
        l = SxfLayerCode{};
        if (!m_UsedLayers[i]) continue;
        const std::string_view name = FixedText(doc->LayerEntry(i) + layer_entry::kName, layer_entry::kNameBytes);
        // A layer without a name goes out under its number: layer 12 becomes "12".
        if (name.empty()) std::snprintf(l.name, sizeof l.name, "%d", i);
        else CopyNameLimited(std::string(name).c_str(), l.name, 257);
    }
    for (int i = 0; i <= 256; ++i) {
        SxfLayerCode& l = m_Layers[static_cast<std::size_t>(i)];
        if (!l.name[0]) continue;
        const std::string original(l.name);
        int counter = 0;
        for (int j = 0; j < i;) {
            if (m_Layers[static_cast<std::size_t>(j)].name[0] && platform::equal_cp932_nocase(m_Layers[static_cast<std::size_t>(j)].name, l.name)) {
                char buffer[300];
                // The suffix is always put on the original name, so counters do not pile up. With
                // "A" and "A(1)" on lower layers, a further "A" first becomes "A(1)", clashes
                // again and ends as "A(2)".
                std::snprintf(buffer, sizeof buffer, "%s(%d)", original.c_str(), ++counter);
                CopyNameLimited(buffer, l.name, 257);
                // The new name may equal one that was already passed, so the comparison starts
                // over from layer 0.
                j = 0;
                // Ends the search for a name so long that the cut to 256 bytes takes its suffix
                // off again, which would clash for ever.
                if (counter > 1000) break;
                continue;
            }
            ++j;
        }
    }
    auto writeLayer = [&](int i) {
        SxfTableEntry e;
        e.type = kSxfLayer;
        SetSxfName(e.layer.name, m_Layers[static_cast<std::size_t>(i)].name);
        e.layer.lflag = (doc->LayerEntry(i)[layer_entry::kFlags] & kLayerHidden) ? 0 : 1;
        const int r = SxfWriteTable(kSxfLayer, &e);
        m_Layers[static_cast<std::size_t>(i)].code = r;
        m_Layers[static_cast<std::size_t>(i)].display = e.layer.lflag;
        // The first layer accepted becomes the default for the numbers that get none.
        if (r > 0 && m_nDefaultLayer == 0) m_nDefaultLayer = r;
        return r;
    };
    for (int i = 1; i <= 256; ++i)
        if (m_UsedLayers[i]) writeLayer(i);
    // Layer 0 goes last, so that the default comes from a numbered layer where there is one; if
    // layer 0 is refused it takes that default.
    if (m_UsedLayers[0] && writeLayer(0) < 0) m_Layers[0].code = m_nDefaultLayer;
    for (SxfLayerCode& l : m_Layers)
        if (l.code == 0) l.code = m_nDefaultLayer;

    // ---- Colours ----
    for (int i = 1; i <= 16; ++i) {
        SxfColourCode& c = m_Colours[static_cast<std::size_t>(i)];
        // An empty name means that the document shows another value under this number. The loop
        // after writeUser sends those as user colours, so the predefined ones all go first.
        if (!m_UsedColours[i] || !c.name[0]) continue;
        SxfTableEntry e;
        e.type = kSxfPredefinedColour;
        SetSxfName(e.predefinedColour.name, c.name);
        c.engine = SxfWriteTable(kSxfPredefinedColour, &e);
        if (c.engine > 0 && m_nDefaultColour == 0) m_nDefaultColour = c.engine;
    }
    auto writeUser = [&](int i, uint32_t rgb) {
        SxfTableEntry e;
        e.type = kSxfUserColour;
        e.userColour.red = static_cast<int>(rgb & 0xFF);
        e.userColour.green = static_cast<int>((rgb >> 8) & 0xFF);
        e.userColour.blue = static_cast<int>((rgb >> 16) & 0xFF);
        m_Colours[static_cast<std::size_t>(i)].rgb = rgb;
        return SxfWriteTable(kSxfUserColour, &e);
    };
    for (int i = 1; i <= 16; ++i) {
        SxfColourCode& c = m_Colours[static_cast<std::size_t>(i)];
        if (!m_UsedColours[i] || c.name[0]) continue;
        c.engine = writeUser(i, SxfExpDocRgb(doc, i));
        if (c.engine > 0 && m_nDefaultColour == 0) m_nDefaultColour = c.engine;
    }
    for (int i = 17; i <= 256; ++i) {
        if (!m_UsedColours[i]) continue;
        SxfColourCode& c = m_Colours[static_cast<std::size_t>(i)];
        const uint32_t rgb = SxfExpDocRgb(doc, i);
        const int r = writeUser(i, rgb);
        if (r < 0) {
            // A refused colour borrows the number of the nearest lower one. That one may be unused
            // and still hold 0, in which case the loop below puts in the default.
            const int k = NearestDocColour(rgb, 1, i - 1);
            c.engine = k >= 1 ? m_Colours[static_cast<std::size_t>(k)].engine : m_nDefaultColour;
        } else {
            c.engine = r;
            if (m_nDefaultColour == 0) m_nDefaultColour = r;
        }
    }
    for (SxfColourCode& c : m_Colours)
        if (c.engine == 0) c.engine = m_nDefaultColour;

    // ---- Line types ----
    for (int i = 1; i <= 32; ++i) {
        if (!m_UsedLineTypes[i]) continue;
        const std::string name(FixedText(doc->LineTypeEntry(i) + line_type_entry::kName, 256));
        // The name alone decides here: an entry that bears a predefined name goes out as that line
        // type without a look at its lengths.
        if (IsPredefinedLineTypeName(name.c_str())) CopyNameLimited(name.c_str(), m_LineTypes[static_cast<std::size_t>(i)].name, 257);
    }
    // Names to try for numbers 1 to 5 when the document's own name did not settle it. Number 4
    // with 600, 150, 25, 150 fails "chain", whose first length is 1200, and matches "dashed
    // dotted".
    static const char* const byPosition[6][2] = {
        {nullptr, nullptr}, {"continuous", nullptr}, {"dashed", nullptr}, {"dotted", nullptr},
        {"chain", "dashed dotted"}, {"chain double dash", "dashed double-dotted"},
    };
    for (int i = 1; i <= 5; ++i) {
        SxfLineTypeCode& l = m_LineTypes[static_cast<std::size_t>(i)];
        if (!m_UsedLineTypes[i] || l.name[0]) continue;
        for (const char* candidate : byPosition[i]) {
            // A predefined name already held by another number is not given twice; such an entry
            // is sent as a user line type below.
            if (!candidate || HasLineTypeName(candidate) || !MatchesPredefinedLineType(candidate, doc->LineTypeEntry(i))) continue;
            CopyNameLimited(candidate, l.name, 257);
            break;
        }
    }
    for (int i = 1; i <= 32; ++i) {
        SxfLineTypeCode& l = m_LineTypes[static_cast<std::size_t>(i)];
        if (!m_UsedLineTypes[i] || !l.name[0]) continue;
        SxfTableEntry e;
        e.type = kSxfPredefinedLineType;
        SetSxfName(e.predefinedLineType.name, l.name);
        // Predefined types go before the user ones because copyFirst below borrows the number that
        // line type 1 gets here.
        l.engine = SxfWriteTable(kSxfPredefinedLineType, &e);
        if (l.engine > 0 && m_nDefaultLineType == 0) m_nDefaultLineType = l.engine;
    }
    static const char* const kindNames[5] = {"continuous_%d", "dashed_%d", "dotted_%d", "chain_%d", "chain double dash_%d"};
    for (int i = 1; i <= 32; ++i) {
        SxfLineTypeCode& l = m_LineTypes[static_cast<std::size_t>(i)];
        if (!m_UsedLineTypes[i] || l.name[0]) continue;
        const uint8_t* entry = doc->LineTypeEntry(i);
        int n = 0;
        while (n < 13 && LoadU16LE(entry + line_type_entry::kLengths + 2 * n) != 0) ++n;
        // Stands in for a pattern that cannot be sent, by taking over line type 1's number and
        // name. If line type 1 has no number either, the 0 copied here becomes the default after
        // the loop.
        auto copyFirst = [&] {
            l.engine = m_LineTypes[1].engine;
            CopyNameLimited(m_LineTypes[1].name, l.name, 257);
        };
        // A pattern needs at least a dash and a gap; with fewer lengths there is nothing to
        // repeat.
        if (n < 2) {
            copyFirst();
            continue;
        }
        // At most 8 lengths are sent, and the cut comes before the test for an odd count, which it
        // may settle.
        if (n > 8) n = 8;
        const std::string docName(FixedText(entry + line_type_entry::kName, 256));
        if (!docName.empty()) {
            CopyNameLimited(docName.c_str(), l.name, 257);
        } else {
            const int kind = LoadU16LE(entry + line_type_entry::kKind);
            // Made from the kind and the number, which keeps such names apart: kind 1 at number 7
            // gives "dashed_7". A kind above 4 is named as continuous.
            std::snprintf(l.name, sizeof l.name, kindNames[kind >= 0 && kind <= 4 ? kind : 0], i);
        }
        SxfTableEntry e;
        e.type = kSxfUserLineType;
        SetSxfName(e.userLineType.name, l.name);
        for (int k = 0; k < n; ++k) e.userLineType.pitch[k] = LoadU16LE(entry + line_type_entry::kLengths + 2 * k) / 100.0;
        // An odd pattern ends in a dash that runs straight into the first dash of the next repeat,
        // so the two are joined: 600, 150, 300 becomes 9.0, 1.5 with two segments.
        if (n % 2) {
            e.userLineType.pitch[0] += e.userLineType.pitch[n - 1];
            e.userLineType.pitch[n - 1] = 0;
            --n;
        }
        e.userLineType.segment = n;
        l.segments = n;
        for (int k = 0; k < n; ++k) l.lengths[k] = e.userLineType.pitch[k];
        const int r = SxfWriteTable(kSxfUserLineType, &e);
        if (r < 0) {
            copyFirst();
        } else {
            l.engine = r;
            if (m_nDefaultLineType == 0) m_nDefaultLineType = r;
        }
    }
    for (SxfLineTypeCode& l : m_LineTypes)
        if (l.engine == 0) l.engine = m_nDefaultLineType;

    // ---- Widths ----
    static const uint16_t firstPass[9] = {13, 18, 25, 35, 50, 70, 100, 140, 200};
    // Gives number i a written width. An equal width under a lower number shares its code, so no
    // entry is sent twice; otherwise a new one is sent, and on refusal the nearest width among the
    // lower numbers lends its code. The exact comparison works because equal stored values give
    // equal quotients by 100.
    auto writeWidth = [&](int i, double width) {
        for (int j = 1; j < i; ++j)
            if (m_Widths[static_cast<std::size_t>(j)].code != 0 && m_Widths[static_cast<std::size_t>(j)].width == width) {
                m_Widths[static_cast<std::size_t>(i)].code = m_Widths[static_cast<std::size_t>(j)].code;
                m_Widths[static_cast<std::size_t>(i)].width = width;
                return;
            }
        m_Widths[static_cast<std::size_t>(i)].width = width;
        SxfTableEntry e;
        e.type = kSxfLineWidth;
        e.width.width = width;
        const int r = SxfWriteTable(kSxfLineWidth, &e);
        if (r > 0) {
            m_Widths[static_cast<std::size_t>(i)].code = r;
            if (m_nDefaultWidth == 0) m_nDefaultWidth = r;
            return;
        }
        int best = -1;
        double bestDistance = 0;
        for (int j = 1; j < i; ++j) {
            if (m_Widths[static_cast<std::size_t>(j)].width <= 0) continue;
            const double d = std::fabs(m_Widths[static_cast<std::size_t>(j)].width - width);
            if (best < 0 || d < bestDistance) {
                best = j;
                bestDistance = d;
            }
        }
        // With no lower width to borrow from, number 1 takes code 1; another number stays at 0 and
        // gets the default at the end.
        m_Widths[static_cast<std::size_t>(i)].code = best >= 1 ? m_Widths[static_cast<std::size_t>(best)].code : (i == 1 ? 1 : 0);
        if (m_Widths[static_cast<std::size_t>(i)].code > 0 && m_nDefaultWidth == 0) m_nDefaultWidth = m_Widths[static_cast<std::size_t>(i)].code;
    };
    for (int i = 1; i <= 16; ++i) {
        if (!m_UsedWidths[i]) continue;
        const uint16_t code = LoadU16LE(doc->WidthEntry(i) + width_entry::kValue);
        // Widths on this list go out before the rest, so the default comes from one of them when
        // one is used. A stored 25 is sent as 0.25.
        for (uint16_t c : firstPass)
            if (c == code) writeWidth(i, code / 100.0);
    }
    for (int i = 1; i <= 16; ++i) {
        if (!m_UsedWidths[i] || m_Widths[static_cast<std::size_t>(i)].code != 0) continue;
        const uint16_t code = LoadU16LE(doc->WidthEntry(i) + width_entry::kValue);
        // Takes what the first pass left without a code. A stored 0 is sent as 0.01.
        writeWidth(i, (code == 0 ? 1 : code) / 100.0);
    }
    // Width 0 is an entry of the document's table as the others are (the
    // members of a jww drawing's block definitions keep it): it goes out
    // as the width it holds, under the number of a written width of that
    // value when there is one.  Without it a drawing whose only widths are
    // 0 had no width to give its features, and the file layer refused them.
    if (m_UsedWidths[0] && m_Widths[0].code == 0) {
        const uint16_t code = LoadU16LE(doc->WidthEntry(0) + width_entry::kValue);
        const double width = (code == 0 ? 1 : code) / 100.0;
        for (int j = 1; j <= 16 && m_Widths[0].code == 0; ++j)
            if (m_Widths[static_cast<std::size_t>(j)].code != 0 && m_Widths[static_cast<std::size_t>(j)].width == width)
                m_Widths[0] = m_Widths[static_cast<std::size_t>(j)];
        if (m_Widths[0].code == 0) writeWidth(0, width);
    }
    for (SxfWidthCode& w : m_Widths)
        if (w.code < 1) w.code = m_nDefaultWidth;

    // ---- Fonts ----
    CollectAllFontNames();
    m_nFontCount = 0;
    for (const std::string& name : m_FontNames) {
        // Names beyond the table's room are not sent; FindTextFontId answers 1 for them.
        if (m_nFontCount >= static_cast<int>(m_Fonts.size())) break;
        SxfTableEntry e;
        e.type = kSxfTextFont;
        SetSxfName(e.font.name, name);
        // The entry is used up even if the library refuses the font, so the table keeps the order
        // of m_FontNames.
        SxfFontCode& f = m_Fonts[static_cast<std::size_t>(m_nFontCount++)];
        f.code = SxfWriteTable(kSxfTextFont, &e);
        CopyNameLimited(name.c_str(), f.name, 257);
    }
}
