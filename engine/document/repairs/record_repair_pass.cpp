// The repair pass every loaded drawing goes through (and the explode passes
// between their rounds): grid spacings and line types made usable, layer
// names cut to whole characters, block definitions measured and freed of
// self-references and dangling references, every record's attributes
// clamped and each record checked by its type.  A record that cannot be
// repaired is marked deleted (type 0); the next compaction drops it.
#include <cmath>
#include <cstring>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/record_links.h"
#include "engine/document/repairs/cell_removal.h"
#include "engine/document/repairs/hatch_polygon_index.h"
#include "engine/document/repairs/repair_writes.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/long_name_table.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Bits that select the repairs; a value of 0 passed by a caller stands for all of them.
// RepairRecord returns 0 for a type whose bit is off. kRepairAttributes is tested only in
// RepairRecords, which clamps layer, line type and width before the check by type.
constexpr int kRepairLines = 0x1;
constexpr int kRepairCurves = 0x2;
constexpr int kRepairTexts = 0x4;
constexpr int kRepairPolylines = 0x10;
constexpr int kRepairBlocks = 0x20;
constexpr int kRepairAttributes = 0x40;
constexpr int kRepairPackages = 0x100;
constexpr int kRepairImages = 0x400;
constexpr int kRepairDimensions = 0x800;
constexpr int kRepairLeaders = 0x1000;
constexpr int kRepairObjProperties = 0x2000;
constexpr int kRepairHatches = 0x4000;
constexpr int kRepairViewports = 0x10000;

// Clears the small remainders that arithmetic leaves around 0. A value that is not a number
// compares false and passes through unchanged.
double RepairPassSnap(double v) { return std::fabs(v) < engineSettings.m_dTolerance ? 0.0 : v; }

// Also called for circles, arcs and ellipses, so it relies on these records keeping height and
// thickness at the same offsets as a line.
void RepairPassSnapHeights(Cgyz* rec)
{
    repairs::PutF64(rec, line_record::kZ, RepairPassSnap(CellF64(rec, line_record::kZ)));
    repairs::PutF64(rec, line_record::kThickness, RepairPassSnap(CellF64(rec, line_record::kThickness)));
}

// An angle brought into 0..360 when it lies outside -A .. 360 + A.
double RepairPassNormalAngle(double a)
{
    const double tol = engineSettings.m_dAngleTolerance;
    // Values within the tolerance of the range are left alone, so an end angle of 360 stays 360
    // and does not turn into 0. Outside it, 370 becomes 10 and -30 becomes 330.
    if (!std::isfinite(a) || (a >= -tol && a <= 360.0 + tol)) return a;
    double r = std::fmod(a, 360.0);
    if (r < 0) r += 360.0;
    return r;
}

// Anticlockwise sweep between two angles already brought into 0..360. From 350 to 10 the
// difference is -340, which gives 20.
double RepairPassSpan(double start, double end)
{
    double span = end - start;
    if (span < 0) span += 360.0;
    return span;
}

// Clears bits 3 and 4 (0x08 and 0x10) of the flag byte and keeps the others. An arc that stays an
// arc loses only 0x08.
void RepairPassClearFlagBits34(Cgyz* rec) { repairs::PutU8(rec, kCellFlag, CellU8(rec, kCellFlag) & ~0x18); }

// Marks the record deleted; 1-cell records need no more.
void RepairPassDelete(Cgyz* rec) { SetCellU8(rec, kCellType, kPrimDeleted); }

void RepairPassLine(Cgyz* rec)
{
    const double dx = CellF64(rec, line_record::kEndX) - CellF64(rec, line_record::kStartX),
                 dy = CellF64(rec, line_record::kEndY) - CellF64(rec, line_record::kStartY);
    // The negated comparison also catches coordinates that are not numbers, and the test for exact
    // zeros holds even with a tolerance of 0.
    if ((dx == 0 && dy == 0) || !(std::hypot(dx, dy) >= engineSettings.m_dTolerance)) {
        RepairPassDelete(rec);
        return;
    }
    RepairPassClearFlagBits34(rec);
    RepairPassSnapHeights(rec);
}

// A record of at least two cells whose second cell is a continuation; a
// shorter one is deleted with count 1.
bool RepairPassHasTwoCells(Cgyz* rec, int available)
{
    // Must run before anything touches rec + 1: both the record's own count and the cells left in
    // the array have to allow a second cell.
    if (PrimCellCount(rec) >= 2 && available >= 2) return true;
    RepairPassDelete(rec);
    PrimSetCellCount(rec, 1);
    return false;
}

void RepairPassCircle(Cgyz* rec, int available)
{
    if (!RepairPassHasTwoCells(rec, available)) return;
    if (!(CellF64(rec, circle_record::kRadius) >= engineSettings.m_dTolerance)) {
        RepairPassDelete(rec);
        return;
    }
    // A second cell with a different type could be taken for the head of another record by code
    // that goes cell by cell.
    repairs::PutU8(rec + 1, kCellType, kKindContinue);
    repairs::PutF64(rec, circle_record::kStartAngle, 0.0);
    repairs::PutF64(rec, circle_record::kEndAngle, 360.0);
    RepairPassClearFlagBits34(rec);
    RepairPassSnapHeights(rec);
}

// An arc ends in one of four ways: deleted when it has no radius or no sweep, turned into a circle
// when it covers 0 to 360, kept with its angles normalised, or replaced by its chord when the
// sweep is below the angle tolerance.
void RepairPassArc(Cgyz* rec, int available)
{
    if (!RepairPassHasTwoCells(rec, available)) return;
    const double tolL = engineSettings.m_dTolerance, tolA = engineSettings.m_dAngleTolerance;
    const double r = CellF64(rec, arc_record::kRadius), start = CellF64(rec, arc_record::kStartAngle),
                 end = CellF64(rec, arc_record::kEndAngle);
    if (!(r >= tolL) || start == end) {
        RepairPassDelete(rec);
        return;
    }
    // Tested on the angles as stored, before they are normalised.
    if (std::fabs(start) <= tolA && std::fabs(end - 360.0) <= tolA) {
        SetCellU8(rec, kCellType, kPrimCircle);
        SetCellF64(rec, circle_record::kStartAngle, 0.0);
        SetCellF64(rec, circle_record::kEndAngle, 360.0);
        // The fill fields belong to the circle layout. They are zeroed so that whatever the arc
        // held in those bytes is not read as a fill.
        SetCellU8(rec, circle_record::kFillIndex, 0);
        SetCellU8(rec, circle_record::kMark, 0);
        SetCellU8(rec, circle_record::kFillTp, 0);
        SetCellU8(rec, circle_record::kFillFlags, 0);
        SetCellI32(rec, circle_record::kFillRgb, 0);
        SetCellU8(rec + 1, kCellType, kKindContinue);
        RepairPassClearFlagBits34(rec);
        RepairPassSnapHeights(rec);
        return;
    }
    const double s = RepairPassNormalAngle(start), e = RepairPassNormalAngle(end);
    // Stored angles of 350 and 370 become 350 and 10, a sweep of 20, and the arc stays.
    if (RepairPassSpan(s, e) >= tolA) {
        repairs::PutU8(rec + 1, kCellType, kKindContinue);
        repairs::PutF64(rec, arc_record::kStartAngle, s);
        repairs::PutF64(rec, arc_record::kEndAngle, e);
        repairs::PutU8(rec, kCellFlag, CellU8(rec, kCellFlag) & ~0x08);
        RepairPassSnapHeights(rec);
        return;
    }
    // A sweep this small can still be long on a large radius: 0.001 degrees at radius 1,000,000 is
    // about 17. Such an arc is kept as a straight line, and only a chord below the length
    // tolerance is deleted.
    const double cx = CellF64(rec, arc_record::kCenterX), cy = CellF64(rec, arc_record::kCenterY);
    const double a = s * M_PI / 180.0, b = e * M_PI / 180.0;
    const double x1 = cx + r * std::cos(a), y1 = cy + r * std::sin(a);
    const double x2 = cx + r * std::cos(b), y2 = cy + r * std::sin(b);
    if (!(std::hypot(x2 - x1, y2 - y1) >= tolL)) {
        RepairPassDelete(rec);
        return;
    }
    // Both end points are worked out before this, since the line's coordinates are written over
    // the arc's centre in the same bytes.
    SetCellU8(rec, kCellType, kPrimLine);
    PrimSetCellCount(rec, 1);
    SetCellU8(rec, kCellFlag, 0);
    SetCellF64(rec, line_record::kStartX, x1);
    SetCellF64(rec, line_record::kStartY, y1);
    SetCellF64(rec, line_record::kEndX, x2);
    SetCellF64(rec, line_record::kEndY, y2);
    // The record now has one cell, so its former second cell must become a record of its own for
    // walks to step over.
    repairs::MarkDeletedCell(rec + 1);
}

// arc tells whether the record came in as an elliptical arc. It is turned off when the sweep
// proves to be a full turn, so that the exact angles 0 and 360 are written at the end as for any
// whole ellipse.
void RepairPassEllipse(Cgyz* rec, int available, bool arc)
{
    if (!RepairPassHasTwoCells(rec, available)) return;
    const double tolL = engineSettings.m_dTolerance, tolA = engineSettings.m_dAngleTolerance;
    if (!(CellF64(rec, ellipse_record::kRadiusX) >= tolL) || !(CellF64(rec, ellipse_record::kRadiusY) >= tolL)) {
        RepairPassDelete(rec);
        return;
    }
    repairs::PutU8(rec + 1, kCellType, kKindContinue);
    if (arc) {
        const double start = CellF64(rec, ellipse_record::kStartAngle), end = CellF64(rec, ellipse_record::kEndAngle);
        if (std::fabs(start) <= tolA && std::fabs(end - 360.0) <= tolA) {
            SetCellU8(rec, kCellType, kPrimEllipse);
            arc = false;
        } else {
            const double s = RepairPassNormalAngle(start), e = RepairPassNormalAngle(end);
            // Unlike a circular arc, an elliptical one with too small a sweep is deleted, not
            // replaced by its chord.
            if (!(RepairPassSpan(s, e) >= tolA)) {
                RepairPassDelete(rec);
                return;
            }
            repairs::PutF64(rec, ellipse_record::kStartAngle, s);
            repairs::PutF64(rec, ellipse_record::kEndAngle, e);
        }
    }
    if (!arc) {
        repairs::PutF64(rec, ellipse_record::kStartAngle, 0.0);
        repairs::PutF64(rec, ellipse_record::kEndAngle, 360.0);
    }
    RepairPassSnapHeights(rec);
}

// Layer names keep whole Shift-JIS characters and printable single bytes.
bool RepairPassIsLead(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// 0x7F is left out of the range of second bytes in Shift-JIS.
bool RepairPassIsTrail(uint8_t c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }
// ASCII from the space to the tilde, and the half-width katakana 0xA1..0xDF, which take one byte
// each.
bool RepairPassIsPrintable(uint8_t c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF); }

// Builds the name afresh in a zeroed buffer and copies it back whole, so the bytes behind the name
// become 0 and the last byte always ends it. size must not exceed layer_entry::kNameBytes, the
// length of that buffer.
void RepairPassLayerName(uint8_t* name, int size)
{
    uint8_t out[layer_entry::kNameBytes] = {};
    int n = 0;
    for (int i = 0; i < size && name[i] != 0 && n < size - 1;) {
        const uint8_t c = name[i];
        if (RepairPassIsLead(c)) {
            // Half a character at the end of the name, or one whose second byte would take the
            // place of the closing 0, ends the name before it.
            if (i + 1 >= size || !RepairPassIsTrail(name[i + 1]) || n + 2 > size - 1) break;
            out[n++] = c;
            out[n++] = name[i + 1];
            i += 2;
            continue;
        }
        // An unprintable byte is dropped and the rest closes up: 0x41 0x07 0x42 becomes "AB".
        if (RepairPassIsPrintable(c)) out[n++] = c;
        ++i;
    }
    std::memcpy(name, out, static_cast<std::size_t>(size));
}

// box holds the three minima, then the three maxima. Until any is set its contents are only a
// placeholder, so the first usable extent replaces them instead of being joined to them.
void RepairPassUnionBox(double box[6], const double lo[3], const double hi[3], bool& any)
{
    // Inverted extents are left out, and so are those with a value that is not a number, since
    // such comparisons are false. Infinite ones are caught below.
    if (!(lo[0] <= hi[0] && lo[1] <= hi[1] && lo[2] <= hi[2])) return;
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(lo[k]) || !std::isfinite(hi[k])) return;
    }
    for (int k = 0; k < 3; ++k) {
        box[k] = any ? std::fmin(box[k], lo[k]) : lo[k];
        box[3 + k] = any ? std::fmax(box[3 + k], hi[k]) : hi[k];
    }
    any = true;
}

}  // namespace

// Returns the record's cell count after the repair, or 0 when nothing was done: index out of
// range, a type whose bit is off, or a type with no check. A deleted record still gives its count,
// so the result does not tell whether the record survived.
int CTovwinDoc::RepairRecord(int bits, Cgyz* cells, int count, int index)
{
    if (!cells || index < 0 || index >= count) return 0;
    if (bits == 0) bits = ~0;
    Cgyz* rec = cells + index;
    const int available = count - index;
    // A head that claims more cells than the array holds is cut off here.
    if (PrimType(rec) < kCellFirstKind && PrimCellCount(rec) > available) {
        RepairPassDelete(rec);
        PrimSetCellCount(rec, 1);
        return 1;
    }
    // A whole line or curve the pass deletes has no size (a line of no
    // length, a circle of no radius ...): the open tells that it went.
    const uint8_t shapeType = PrimType(rec);
    // Noted before the repair, which may change type and count. A curve that lacks its second cell
    // is damaged rather than empty and raises no notice.
    const bool wholeShape = shapeType == kPrimLine || (PrimCellCount(rec) >= 2 && available >= 2);
    // The destructor does the check, so it covers each way out of the switch below and sees the
    // type the repair left behind.
    struct ShapeGoneNotice {
        CTovwinDoc& doc;
        Cgyz* rec;
        bool whole;
        uint8_t type;
        ~ShapeGoneNotice()
        {
            const bool shape = type == kPrimLine || type == kPrimCircle || type == kPrimArc || type == kPrimEllipse ||
                               type == kPrimEArc;
            if (shape && whole && PrimType(rec) == kPrimDeleted) doc.m_nOpenNotice |= kOpenNoticeEmptyShapesLeftOut;
        }
    } shapeGone{*this, rec, wholeShape, shapeType};
    switch (PrimType(rec)) {
    case kPrimLine:
        if (!(bits & kRepairLines)) return 0;
        RepairPassLine(rec);
        break;
    case kPrimCircle:
        if (!(bits & kRepairCurves)) return 0;
        RepairPassCircle(rec, available);
        break;
    case kPrimArc:
        if (!(bits & kRepairCurves)) return 0;
        RepairPassArc(rec, available);
        break;
    case kPrimEllipse:
    case kPrimEArc:
        if (!(bits & kRepairCurves)) return 0;
        RepairPassEllipse(rec, available, PrimType(rec) == kPrimEArc);
        break;
    case kPrimBlock: {
        if (!(bits & kRepairBlocks)) return 0;
        char name[kLongNameBufferBytes] = {};
        const BlockDefinition* def = GetRecordLongName(rec, name) ? GetBlockDefinition(name) : nullptr;
        // A reference is of no use when its name cannot be read, when no definition has that name,
        // or when the definition holds no cells.
        if (!def || def->Used() <= 0) RepairPassDelete(rec);
        break;
    }
    case kPrimText:
    case kPrimNumText:
        if (!(bits & kRepairTexts)) return 0;
        // CheckTextRecord is given only an index and no array, so it is called only when cells is
        // the document's own.
        if (cells == Records()) CheckTextRecord(index);
        break;
    case kPrimPolyline:
        if (!(bits & kRepairPolylines)) return 0;
        RepairPolyline(rec);
        break;
    case kPrimExtPoly:
        if (!(bits & kRepairPolylines)) return 0;
        RepairExtPoly(rec);
        break;
    case kPrimPolyline3D:
        if (!(bits & kRepairPolylines)) return 0;
        CleanPolyline3D(rec);
        break;
    case kPrimHole3D:
        if (!(bits & kRepairPolylines)) return 0;
        CleanHole3D(rec);
        break;
    case kPrimHatch:
        if (!(bits & kRepairHatches)) return 0;
        RepairHatch(cells, count, index);
        break;
    case kPrimDimension:
        if (!(bits & kRepairDimensions)) return 0;
        SyncDimensionArrows(cells, count, index);
        break;
    case kPrimLeader:
        if (!(bits & kRepairLeaders)) return 0;
        SyncLeaderArrow(cells, count, index);
        break;
    case kPrimObjProperty:
        if (!(bits & kRepairObjProperties)) return 0;
        CheckCompoundCurveMark(cells, count, index);
        break;
    case kPrimViewport:
        if (!(bits & kRepairViewports)) return 0;
        CheckViewport(cells, count, index);
        break;
    case kPrimImage:
        if (!(bits & kRepairImages)) return 0;
        // The drawing size from the picture (unchanged when it cannot be had).
        if (PrimCellCount(rec) >= 3) UpdateImageExtent(rec);
        break;
    case kPrimPackage: {
        if (!(bits & kRepairPackages)) return 0;
        const uint8_t kind = CellU8(rec, package_record::kKind);
        if (kind != kPackagePlain && kind != kPackageBlock) return 0;
        // Children first, then the package: records the child repairs mark as deleted are squeezed
        // out by the CleanPackage call that follows, and a package left empty goes with them.
        RepairPackage(bits, cells, count, index);
        // Compaction lowers the count, and the index needs the old one to know which range of
        // cells to gather again.
        const int before = PrimCellCount(rec);
        // The pointer is null when no RepairRecords pass is running, so a single record can be
        // repaired without an index.
        if (CleanPackage(rec) > 0 && m_pHatchPolygons) m_pHatchPolygons->PackageCompacted(cells, index, before);
        break;
    }
    default:
        return 0;
    }
    return PrimCellCount(rec);
}

// Returns the sum of the RepairRecord results of the direct children. Nested packages are reached
// through RepairRecord, which calls back here.
int CTovwinDoc::RepairPackage(int bits, Cgyz* cells, int count, int index)
{
    if (!cells || index < 0 || index >= count) return 0;
    Cgyz* pkg = cells + index;
    if (PrimType(pkg) != kPrimPackage) return 0;
    const uint8_t kind = CellU8(pkg, package_record::kKind);
    if (kind != kPackagePlain && kind != kPackageBlock) return 0;
    const int end = std::min(count, index + PrimCellCount(pkg));
    int sum = 0;
    // A record's repair never moves the cells behind it: each is stepped
    // over by the count it had.
    for (auto& r : WalkRecords(cells, index + 1, end).AtPastEnd(PastEnd::MeetLast)) {
        if (r.type() >= kCellFirstKind || r.type() == kPrimDeleted) continue;
        // The package's end is passed as the array's count, so a child that claims cells beyond
        // its package is cut off just like one running past the array.
        sum += RepairRecord(bits, cells, end, r.at);
    }
    return sum;
}

// Tables come before records: block definitions are put in order first, because a block reference
// is judged by whether its definition exists and holds cells. The result is the number of used
// cells, or 0 with no array.
int CTovwinDoc::RepairRecords(int bits, int start)
{
    if (bits == 0) bits = ~0;
    // Grid spacings.
    for (int k = 0; k < 2; ++k)
        if (!(m_dGridSpacing[k] > 0)) m_dGridSpacing[k] = 1000.0;

    if (bits & kRepairBlocks) RepairBlockDefinitions();

    // Line types 0..32 whose pattern has no second length.
    for (int t = 0; t <= 32 && t < kLineTypeCount; ++t) {
        uint8_t* e = m_LineTypes[t];
        // The lengths are 16-bit values, so + 2 is the second one. Without it there is no pattern
        // to repeat, and the entry is reset to kind 0 with its lengths at 0.
        if (LoadU16LE(e + line_type_entry::kLengths + 2) == 0) {
            StoreU16LE(e + line_type_entry::kKind, 0);
            std::memset(e + line_type_entry::kLengths, 0, 2 * line_type_entry::kMaxLengths);
        }
    }
    for (int l = 0; l < kLayerCount; ++l) RepairPassLayerName(m_Layers[l] + layer_entry::kName, layer_entry::kNameBytes);

    Cgyz* cells = Records();
    if (!cells) return 0;
    const int count = m_nUsedCells;
    // The hatches find their polygons in an index gathered once (a pass
    // started inside this one leaves the outer index to gather again).
    repairs::HatchPolygonIndex polygons;
    // The index is a local of this call, so the document's pointer must be set back before it
    // goes; the destructor does so on leaving, restoring the outer pass's index if there was one.
    struct HatchPolygonsScope {
        CTovwinDoc& doc;
        repairs::HatchPolygonIndex* outer;
        ~HatchPolygonsScope() { doc.m_pHatchPolygons = outer; }
    } scope{*this, m_pHatchPolygons};
    if (scope.outer) scope.outer->Invalidate();
    m_pHatchPolygons = &polygons;
    // A record cut off for claiming more cells than are left leaves its
    // cells to be checked one by one (a deleted one past the end goes with
    // all behind it in the compaction); every other record is stepped over
    // by the count it had before its repair.
    for (auto& r : WalkRecords(cells, start, count).AtPastEnd(PastEnd::CellByCell)) {
        Cgyz* rec = r.rec;
        const int i = r.at;
        // The type before the repair, used again below: a record already deleted on arrival is not
        // repaired.
        const uint8_t type = PrimType(rec);
        if (type >= kCellFirstKind) continue;
        if (type != kPrimDeleted && (bits & kRepairAttributes)) {
            // The layer is in the low nine bits of the word, and numbers above 256 are set to 256
            // with the upper bits kept: 0x03F0 becomes 0x0300. Symbols, packages and block
            // references are not limited here.
            if (type != kPrimSymbol && type != kPrimPackage && type != kPrimBlock && PrimGetLayer(rec) > 256)
                SetCellU16(rec, kCellLayerWord, static_cast<uint16_t>((CellU16(rec, kCellLayerWord) & ~0x1FF) | 256));
            const uint8_t lt = CellU8(rec, kCellLineType);
            // Line types run from 1 to 32 and widths from 1 to 16; anything else, 0 included,
            // becomes 1.
            if (lt == 0 || lt > 32) SetCellU8(rec, kCellLineType, 1);
            const uint8_t w = CellU8(rec, kCellWidth);
            if (w == 0 || w > 16) SetCellU8(rec, kCellWidth, 1);
        }
        if (type != kPrimDeleted) RepairRecord(bits, cells, count, i);
        else if (r.past()) r.StepOver(r.cells);
    }
    return m_nUsedCells;
}

// The order matters: the cell runs are mended before they are walked, the boxes measured,
// self-referring definitions dropped, and only then are references looked up, so that those to a
// definition just dropped are found dangling and go too.
void CTovwinDoc::RepairBlockDefinitions()
{
    // Every definition steps whole to its end before anything walks it.
    MendBlockRecordRuns();
    const int measured = m_bMeasureByView;
    m_bMeasureByView = 0;
    for (int b = 0; b < m_nBlocks; ++b) {
        BlockDefinition& def = m_Blocks[b];
        // Starts as the box from (-1,-1,0) to (1,1,0), which is also what a definition without a
        // measurable record keeps.
        double box[6] = {-1, -1, 0, 1, 1, 0};
        bool any = false;
        const Cgyz* a = def.Records();
        // The used count comes with the definition, so it is held to the capacity to keep the walk
        // within the allocated cells; with no cells at all it is 0.
        const int used = a ? std::min(def.Used(), def.Capacity()) : 0;
        for (auto& r : WalkRecords(a, used).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* rec = r.rec;
            // Records that run past the end are not measured, as the rest of their cells are not
            // there to read.
            if (PrimType(rec) != kPrimDeleted && PrimType(rec) < kCellFirstKind && !r.past()) {
                double lo[3], hi[3];
                GetRecordExtents(rec, &lo[0], &lo[1], &lo[2], &hi[0], &hi[1], &hi[2], 0, 0, 0);
                RepairPassUnionBox(box, lo, hi, any);
            }
        }
        if (!any) {
            const double empty[6] = {-1, -1, 0, 1, 1, 0};
            std::memcpy(box, empty, sizeof box);
        }
        // Minimum and maximum are each stored as three consecutive doubles, x, y, z, 8 bytes
        // apart.
        for (int k = 0; k < 3; ++k) {
            StoreF64LE(def.header + block_def::kMin + 8 * k, box[k]);
            StoreF64LE(def.header + block_def::kMax + 8 * k, box[3 + k]);
        }
    }
    // A definition that refers to itself goes unless something uses it (its
    // expansion cuts the cycle).
    DeleteUnusedSelfReferringBlocks();
    // References to blocks that do not exist go; block packages inside a
    // definition become plain packages.
    for (int b = 0; b < m_nBlocks; ++b) {
        BlockDefinition& def = m_Blocks[b];
        Cgyz* a = def.Records();
        const int used = a ? std::min(def.Used(), def.Capacity()) : 0;
        bool deleted = false;
        char name[kLongNameBufferBytes];
        // Goes into plain packages too, so a dangling reference nested in one is found as well.
        PrimWalk(a, 0, used, PrimStep::IntoPlain, [&](int i) {
            Cgyz* rec = a + i;
            if (PrimType(rec) == kPrimBlock) {
                name[0] = 0;
                if (!GetRecordLongName(rec, name) || FindBlockDefinition(name) < 0) {
                    SetCellU8(rec, kCellType, kPrimDeleted);
                    deleted = true;
                }
            } else if (PrimType(rec) == kPrimPackage && CellU8(rec, package_record::kKind) == kPackageBlock) {
                SetCellU8(rec, package_record::kKind, kPackagePlain);
                // The key goes together with the block kind, so that the plain package no longer
                // carries a block's key.
                SetCellU16(rec, kCellKey, 0);
            }
            return true;
        });
        // Compaction waits until the walk is over, since it moves cells that the walk still
        // addresses by index. Definitions that lost nothing are left alone.
        if (deleted) CompactBlockRecords(def);
    }
    (void)measured;
    m_bMeasureByView = 1;
}

// Bits 0 selects every repair, and start 0 begins at the first cell of the document.
void RepairRecordsAfterLoad(CTovwinDoc& doc) { doc.RepairRecords(0, 0); }
