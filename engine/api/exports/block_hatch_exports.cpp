// Blocks, tables, area tables and hatches of the C interface: block
// definitions registered from the records at the end of a drawing and
// placed by references, tables of texts and triangle-method area tables
// handed out as blocks of records, and hatches: a closed record turned into
// an extended polygon, a hatch record built from a pattern text and seven
// values, and the two bound by a hatch package or expanded into lines.
// Hatch pattern definitions of the document are managed here too.
//
// A hatch export that fails after it appended something takes it all back:
// the drawing is as it was before the call.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/document/references/file_caches.h"
#include "engine/api/exports/record_api.h"
#include "engine/document/table_sheets.h"
#include "engine/document/area_table/area_table.h"
#include "engine/document/area_table/sansya_param.h"
#include "engine/geometry/gyz_buf.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/support/long_name_table.h"
#include "platform/files/memory_blocks.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Serves ArcDivisionCount twice: as the half circle in the division formula and as the bound below
// which a reduced radius gets the least division.
constexpr double kHatchPi = 3.14159265358979323846;
// Longest pattern text kept, in bytes. At 48 bytes a cell, 503 bytes take 503 / 48 + 1 = 11 cells,
// and the fixed array in HatchMakeRecord is sized from this same constant, so the two must change
// together.
constexpr int kHatchTextLimit = 503;

// A record maker's call: -1 null, -10 protected.
template <class Body>
int32_t HatchMakerCall(GyzDocument* doc, Body&& body) noexcept
{
    // Both refusals come before the body runs, so a body gets a live, unprotected document by
    // reference and needs no test of its own. Bodies use further negative codes, which should stay
    // distinct from -10.
    return GyzGuarded<int32_t>(-1, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return -1;
        if (d->m_bSecured) return -10;
        return body(*d);
    });
}

// A polyline cell placed in a polygon: closed and plain.
void HatchPlainPolyline(Cgyz* cell)
{
    // The cell count is left alone, so the caller must have set or copied it already. Clearing the
    // key matters for a curve's approximation, which would otherwise carry its source's key into
    // the polygon; the fill fields are cleared so that no fill of the source comes along.
    SetCellU8(cell, kCellFlag, 0);
    SetCellU16(cell, kCellHidden, 0);
    SetCellU8(cell, polyline_record::kKind, kPolyPlain);
    SetCellU8(cell, polyline_record::kFlags, kPolyClosed);
    SetCellU8(cell, polyline_record::kFillIndex, 0);
    SetCellU16(cell, kCellKey, 0);
    SetCellU8(cell, polyline_record::kFillTp, 0);
    SetCellI32(cell, polyline_record::kFillRgb, 0);
}

// The extended polygon of the closed record at the index appended: its
// index; -1 the append (or a curve's approximation) failed, -2 no memory,
// -3 no polyline of an ellipse, -4 a record that cannot carry a hatch, -5
// an ellipse too small to divide.
int HatchMakePolygon(CTovwinDoc& d, int index, int flags)
{
    // The index comes straight from the C caller, so it must be proved to be a record head before
    // a pointer is formed from it and its cell count is read.
    if (!GyzIsRecordHead(d, index)) return -4;
    const Cgyz* src = d.Records() + index;
    const int srcCells = PrimCellCount(src);
    // The record's own count is checked against the cells that remain, because the copies below
    // read that many cells. With 100 cells used and index 98, a count of 3 is refused.
    if (srcCells > d.m_nUsedCells - index) return -4;
    // The polygon is put together in a buffer of its own, since src points into the document's
    // records and the append at the end writes to them.
    RecordArea area;
    Cgyz head{};
    PrimCopyAttributes(&head, src);
    SetCellU8(&head, kCellType, kPrimExtPoly);
    int cells = 0;
    switch (PrimType(src)) {
    // A circle becomes a polygon of two half arcs in 6 cells: the polygon head, a polyline head,
    // and two arcs of 2 cells each. The polyline counts itself and its arcs, hence 1 + 2 x 2 = 5.
    case kPrimCircle: {
        if (srcCells < 2 || !area.Allocate(6)) return -2;
        Cgyz* c = area.data();
        c[0] = head;
        Cgyz poly{};
        PrimCopyAttributes(&poly, src);
        SetCellU8(&poly, kCellType, kPrimPolyline);
        PrimSetCellCount(&poly, 5);
        HatchPlainPolyline(&poly);
        SetCellU16(&poly, kCellDimId, 0);
        c[1] = poly;
        // Each arc starts as a copy of the circle's two cells, so centre and radius need no
        // conversion. The child flag marks it as part of the polyline, and the angles run from 0
        // to 180 and from 180 to 360, which closes the outline.
        for (int half = 0; half < 2; ++half) {
            Cgyz* arc = c + 2 + 2 * half;
            arc[0] = src[0];
            arc[1] = src[1];
            SetCellU8(arc, kCellType, kPrimArc);
            SetCellU8(arc, kCellFlag, kFlagChild);
            SetCellU16(arc, kCellHidden, 0);
            SetCellF64(arc, arc_record::kStartAngle, half == 0 ? 0.0 : 180.0);
            SetCellF64(arc, arc_record::kEndAngle, half == 0 ? 180.0 : 360.0);
        }
        cells = 6;
        break;
    }
    case kPrimEllipse: {
        // ArcDivisionCount answers either -1 or a number from 12 to 360, so this test catches the
        // -1 of an ellipse without a positive radius.
        const int n =
            ArcDivisionCount(d, CellF64(src, ellipse_record::kRadiusX), CellF64(src, ellipse_record::kRadiusY), 0.05);
        if (n < 3) return -5;
        RecordArea poly = EllipseToPolylineAlloc(src, n);
        if (!poly || poly.count() < 1) return -3;
        // One cell more than the polyline, for the polygon head that goes in front of it.
        if (!area.Allocate(poly.count() + 1)) return -2;
        area.data()[0] = head;
        std::memcpy(area.data() + 1, poly.data(), static_cast<std::size_t>(poly.count()) * sizeof(Cgyz));
        HatchPlainPolyline(area.data() + 1);
        cells = poly.count() + 1;
        break;
    }
    case kPrimPolyline: {
        const Cgyz* line = src;
        int lineCells = srcCells;
        const int kind = CellU8(src, polyline_record::kKind);
        // A curved polyline cannot bound the hatch by its control points, so the approximation
        // stored under the same key is used in its place. Without one there is nothing to copy and
        // the answer is -1.
        if (kind >= kPolyQuadSpline && kind <= kPolyBezier) {
            const int approx = d.FindCurveApproximation(CellU16(src, kCellKey), 0);
            if (approx < 0) return -1;
            line = d.Records() + approx;
            lineCells = PrimCellCount(line);
            // The approximation is another record with its own count, so the earlier check of the
            // source does not cover it.
            if (lineCells > d.m_nUsedCells - approx) return -1;
        }
        // The polygon head counts itself as well as the outline, and 65535 is the largest count 16
        // bits hold: an outline of 65534 cells still fits, one of 65535 does not.
        if (lineCells + 1 > 65535 || !area.Allocate(lineCells + 1)) return -2;
        area.data()[0] = head;
        std::memcpy(area.data() + 1, line, static_cast<std::size_t>(lineCells) * sizeof(Cgyz));
        HatchPlainPolyline(area.data() + 1);
        cells = lineCells + 1;
        break;
    }
    // The record is already an extended polygon, so it is copied whole with the outlines inside it
    // and only its head is reset. Hatch and property numbers go to 0 so that the copy is not bound
    // to the hatch of its source.
    case kPrimExtPoly: {
        if (!area.Allocate(srcCells)) return -2;
        std::memcpy(area.data(), src, static_cast<std::size_t>(srcCells) * sizeof(Cgyz));
        Cgyz* h = area.data();
        SetCellU8(h, kCellFlag, 0);
        SetCellU16(h, kCellHidden, 0);
        SetCellU8(h, extpoly_record::kKind, 0);
        SetCellU8(h, extpoly_record::kFlags, kPolyClosed);
        SetCellU8(h, extpoly_record::kFillIndex, 0);
        SetCellU16(h, kCellKey, 0);
        SetCellU8(h, extpoly_record::kFillTp, 0);
        SetCellI32(h, extpoly_record::kFillRgb, 0);
        SetCellU16(h, extpoly_record::kHatchNo, 0);
        SetCellU16(h, extpoly_record::kPropertyNo, 0);
        cells = srcCells;
        break;
    }
    default:
        return -4;
    }
    Cgyz* h = area.data();
    // The head was copied from the source's attributes in most cases, so the count is set here for
    // every kind, once the final number of cells is known.
    PrimSetCellCount(h, cells);
    // Only the bit of value 2 passes from the caller's flags into the polygon. The bit of value 1
    // asks for removal of the source and is handled by the exports.
    SetCellU8(h, extpoly_record::kFlags, static_cast<uint8_t>(CellU8(h, extpoly_record::kFlags) | (flags & 2)));
    return d.AppendRecords(cells, h);
}

// The hatch record appended: its index, -2 no key, -1 the append failed.
int HatchMakeRecord(CTovwinDoc& d, const char* pattern, const double v[7])
{
    // The key is what ties polygon and hatch together later, so it is found first; zero or less
    // means none is free, and nothing has been appended by then.
    const int key = d.FirstFreeHatchKey(1);
    if (key <= 0) return -2;
    std::size_t length = pattern != nullptr ? std::strlen(pattern) : 0;
    if (length > static_cast<std::size_t>(kHatchTextLimit)) length = kHatchTextLimit;
    // A text that fills its cells exactly still gets one more, empty cell, so a zero byte always
    // follows the text. 100 bytes take 3 cells (48, 48 and 4 bytes); 48 bytes take 2. A null
    // pattern counts as length 0 and takes one cell.
    const int textCells = static_cast<int>(length) / 48 + 1;
    const int cells = 3 + textCells;
    // Zero filled, so that unused text bytes and fields not set below are written as zeros. The
    // size is that of the longest text: 3 + 10 + 1 = 14 cells.
    Cgyz c[3 + kHatchTextLimit / 48 + 1] = {};
    for (int k = 0; k < 2; ++k) d.ApplyCurrentAttribute(c + k);
    SetCellU8(c, kCellType, kPrimHatch);
    PrimSetCellCount(c, cells);
    SetCellU8(c, hatch_record::kFillKind, 1);
    SetCellU16(c, hatch_record::kKey, static_cast<uint16_t>(key));
    SetCellU8(c + 1, kCellType, 76);
    // This second count covers the second cell and all that follow it, without the record head. A
    // text of 100 bytes gives 6 cells in the head and 5 here.
    SetCellU16(c + 1, kCellCount, static_cast<uint16_t>(cells - 1));
    // The seven values are not stored in their order: the first two are the origin, the third and
    // fourth the pitches, the fifth and sixth the scales, and the last is the angle. The angle is
    // used three times, as rotation, as first direction and, plus 90, as second: 30 gives the
    // directions 30 and 120.
    SetCellF64(c, hatch_pattern_fill::kOriginX, v[0]);
    SetCellF64(c, hatch_pattern_fill::kOriginY, v[1]);
    SetCellF64(c, hatch_pattern_fill::kPitch1, v[2]);
    SetCellF64(c, hatch_pattern_fill::kDirection1, v[6]);
    SetCellF64(c, hatch_pattern_fill::kPitch2, v[3]);
    SetCellF64(c, hatch_pattern_fill::kDirection2, v[6] + 90.0);
    SetCellU8(c + 2, kCellType, 77);
    SetCellF64(c, hatch_pattern_fill::kScaleX, v[4]);
    SetCellF64(c, hatch_pattern_fill::kScaleY, v[5]);
    SetCellF64(c, hatch_pattern_fill::kRotation, v[6]);
    for (int k = 0; k < textCells; ++k) {
        Cgyz* t = c + 3 + k;
        SetCellU8(t, kCellType, k == 0 ? 78 : kKindContinue);
        const std::size_t from = static_cast<std::size_t>(k) * 48;
        // The inner minimum keeps the unsigned subtraction from wrapping below zero. For an empty
        // last cell n is 0 and the copy is skipped, which also keeps a null pattern from being
        // read.
        const std::size_t n = std::min<std::size_t>(48, length - std::min(length, from));
        if (n > 0) std::memcpy(CellBytes(t) + 16, pattern + from, n);
    }
    return d.AppendRecords(cells, c);
}

// Steps 1 to 3 of both hatch exports and the key and layer binding: 0 with
// the polygon and hatch indices, else the export's code.
int HatchPrepare(CTovwinDoc& d, int index, const char* pattern, int flags, const double v[7], int* poly, int* hatch)
{
    *poly = HatchMakePolygon(d, index, flags);
    // The finer codes of HatchMakePolygon end here: whatever went wrong with the polygon, the
    // export answers -2. Taking back what was appended is left to the caller, which holds the
    // counts from before.
    if (*poly < 0) return -2;
    *hatch = HatchMakeRecord(d, pattern, v);
    if (*hatch < 0) return -3;
    // The pointer is fetched only after both appends, and the two records are known by index until
    // then, so it holds even if an append moves the records.
    Cgyz* a = d.Records();
    SetCellU16(a + *poly, extpoly_record::kHatchNo, CellU16(a + *hatch, hatch_record::kKey));
    // The polygon took its layer from the source record while the hatch was made with the current
    // attributes; copying the layer over keeps both on the source's layer.
    PrimSetLayer(PrimGetLayer(a + *poly), a + *hatch);
    return 0;
}

int32_t HatchRegisterBlock(GyzDocument* doc, int32_t start, const char* name, double bx, double by, double bz,
                           int32_t replace, int space)
{
    // Definition by selection: the records from start to the end are flagged as selected just
    // before DefineBlock. The same SelectAll call runs before and after it, whether or not the
    // definition succeeds, and no earlier selection is put back.
    return HatchMakerCall(doc, [&](CTovwinDoc& d) -> int32_t {
        if (start < 0) start = 0;
        if (start >= d.m_nUsedCells || name == nullptr || *name == '\0') return -1;
        // The name is tested before the selection is touched, so -2 changes nothing. A replace
        // value other than 0 skips the test and leaves an existing definition of that name to
        // DefineBlock.
        if (replace == 0 && d.FindBlockDefinition(name) >= 0) return -2;
        d.SelectAll(0, 0, 1);
        d.ChangeFlagsFrom(start, kFlagSelected, 1);
        const int ok = d.DefineBlock(start, name, bx, by, bz, space);
        d.SelectAll(0, 0, 1);
        if (ok != 1) return -1;
        return d.FindBlockDefinition(name);
    });
}

}  // namespace

// Finds how many chords divide a full circle so that none strays from the arc by more than the
// tolerance. The larger radius is used, scaled by the document, so an ellipse is divided as finely
// as its widest part needs. The answer is -1 without a positive radius, else 12 to 360.
int ArcDivisionCount(const CTovwinDoc& doc, double rx, double ry, double tolerance)
{
    double r = std::max(rx, ry);
    if (!(r > 0)) return -1;
    r *= doc.m_dScale;
    const double d = r - tolerance;
    if (d < kHatchPi) return 12;
    // The angle h is half of one chord's angle, from a right triangle with hypotenuse r and side r
    // - tolerance. For r = 100 and tolerance 0.05 it is about 0.0316, and pi / h = 99.3 gives 99
    // divisions; r = 10 gives 31.
    const double h = std::atan2(std::sqrt(r * r - d * d), d);
    // When the tolerance is lost in rounding against a huge radius, h becomes 0 and the division
    // below would have no finite result; the most divisions are used instead. The negated
    // comparison also catches a value that is not a number.
    if (!(h > 0)) return 360;
    const double n = std::trunc(2 * kHatchPi / (2 * h));
    if (!(n <= 360)) return 360;
    if (n <= 11) return 12;
    return static_cast<int>(n);
}

extern "C" {

// ---- Blocks ----

int32_t GyzRegisterBlock2D(GyzDocument* doc, int32_t start, const char* name, double bx, double by, int32_t replace)
{
    // The flat form: base height 0 and space 0, where the 3D form passes its own height and space
    // 1.
    return HatchRegisterBlock(doc, start, name, bx, by, 0.0, replace, 0);
}

int32_t GyzRegisterBlock3D(GyzDocument* doc, int32_t start, const char* name, double bx, double by, double bz,
                           int32_t replace)
{
    return HatchRegisterBlock(doc, start, name, bx, by, bz, replace, 1);
}

int32_t GyzInsertBlock2D(GyzDocument* doc, const char* name, double x, double y, double sx, double sy, double angle)
{
    // The name must already be defined, since otherwise a reference to nothing would be appended.
    // The new reference is relinked by its index only when adding it worked; a negative answer
    // goes back to the caller unchanged.
    return HatchMakerCall(doc, [&](CTovwinDoc& d) -> int32_t {
        if (name == nullptr || *name == '\0' || d.FindBlockDefinition(name) < 0) return -1;
        const int index = d.AddBlockReference(name, x, y, 0.0, sx, sy, angle);
        if (index >= 0) d.RelinkBlockReference(index);
        return index;
    });
}

int32_t GyzInsertBlock3D(GyzDocument* doc, const char* name, double v1, double v2, double v3, double v4, double v5,
                         double v6, double v7, double v8, double v9)
{
    return HatchMakerCall(doc, [&](CTovwinDoc& d) -> int32_t {
        if (name == nullptr || *name == '\0' || d.FindBlockDefinition(name) < 0) return -1;
        // The last four values do not go on in the order of the parameters: AddBlockReference3D
        // takes v9, v7, v8 and then v6. Keep this order when either signature changes.
        const int index = d.AddBlockReference3D(name, v1, v2, v3, v4, v5, v9, v7, v8, v6);
        if (index >= 0) d.RelinkBlockReference(index);
        return index;
    });
}

int32_t GyzGetBlockName(GyzDocument* doc, int32_t number, char* buffer)
{
    // Valid numbers run from 0 to the block count less one. The long name is given when the
    // document has one for this block, else the short name; the buffer must hold
    // kGyzBlockNameBytes. Protected drawings are not refused here, as nothing is changed.
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || buffer == nullptr || number < 0 || number >= d->m_nBlocks) return 0;
        const std::string shortName(d->m_Blocks[number].Name());
        char longName[kLongNameBufferBytes] = {};
        const char* shown = d->GetLongName(kLongNameBlock, shortName.c_str(), longName) ? longName : shortName.c_str();
        GyzCopyText(buffer, kGyzBlockNameBytes, shown);
        return 1;
    });
}

int32_t GyzGetBlockNo(GyzDocument* doc, const char* name)
{
    return GyzGuarded<int32_t>(-1, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || name == nullptr) return -1;
        return d->FindBlockDefinition(name);
    });
}

// ---- Tables and area tables ----

void* GyzMakeTableSeet(GyzDocument* doc, int32_t count, int32_t columns, const char* text, const void* style,
                       int32_t textMode, int32_t packageOption, const char* identifier, double x, double y,
                       int32_t* cells, double* right, double* bottom, int32_t* status)
{
    return GyzGuarded<void*>(nullptr, 0, [&]() -> void* {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || text == nullptr || style == nullptr) return nullptr;
        TEXT_STYLE st;
        // The style is copied byte by byte, so the caller's pointer needs no alignment, but it
        // must point to a full TEXT_STYLE.
        std::memcpy(st.bytes, style, sizeof st.bytes);
        engineSettings.m_dTextAngle = 0.0;
        std::string name = identifier != nullptr ? identifier : "";
        int n = 0, code = 0;
        double r = 0, b = 0;
        Cgyz* records = MakeTableSheet(*d, count, columns, text, st, textMode, packageOption, name, x, y, &n, &r, &b,
                                       &code);
        // The outputs are optional and are written before the null test, so a failed table still
        // reports its status, with 0 cells.
        if (cells) *cells = records ? n : 0;
        if (right) *right = r;
        if (bottom) *bottom = b;
        if (status) *status = code;
        if (records == nullptr) return nullptr;
        GyzHandle h = GyzCellsToBlock(records, n, 1);
        // The caller gets a block of its own, so the engine's records are released here whether or
        // not the copy could be made.
        engine::FreeBlock(records);
        if (h != nullptr) {
            Cgyz* out = static_cast<Cgyz*>(platform::mem_lock(reinterpret_cast<platform::MemHandle>(h)));
            // An end cell is written behind the last record, at position n, so the block must have
            // room for n + 1 cells. The reported count stays n and leaves the end cell out.
            SetCellU8(out + n, kCellType, kPrimEnd);
            platform::mem_unlock(reinterpret_cast<platform::MemHandle>(h));
        }
        return h;
    });
}

int32_t GyzMakeSansyaKyuuseki(GyzDocument* doc, const double* xs, const double* ys, int32_t count,
                              const void* settings, GyzHandle* drawing, GyzHandle* table, int32_t* drawingCells,
                              int32_t* tableCells, double* total)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        // The handles and counts are cleared before any test, so that a caller who gets nothing
        // back does not use stale values. The total is written only after the table was made.
        if (drawing) *drawing = nullptr;
        if (table) *table = nullptr;
        if (drawingCells) *drawingCells = 0;
        if (tableCells) *tableCells = 0;
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || settings == nullptr || xs == nullptr || ys == nullptr) return 0;
        SANSYA_PARAM param;
        std::memcpy(&param, settings, sizeof param);
        Cgyz* drawn = nullptr;
        Cgyz* records = nullptr;
        int nd = 0, nt = 0;
        double sum = 0;
        // The arguments choose the engine's own function of this name, which works on cells and a
        // document object, and not the export below.
        if (MakeSansyaKyuuseki(d, xs, ys, count, &param, &drawn, &records, &nd, &nt, &sum) != 0) return 0;
        // The drawing stays the workspace's; the caller gets copies of both.
        if (drawing && drawn && nd > 0) *drawing = GyzCellsToBlock(drawn, nd, 1);
        if (table && records && nt > 0) *table = GyzCellsToBlock(records, nt, 1);
        if (records) engine::FreeBlock(records);
        // A count is reported only together with its block. If the caller passes no table handle,
        // or the copy fails, the table count is 0 even though records were made.
        if (drawingCells) *drawingCells = drawing && *drawing ? nd : 0;
        if (tableCells) *tableCells = table && *table ? nt : 0;
        if (total) *total = sum;
        return 0;
    });
}

int32_t MakeSansyaKyuuseki(GyzDocument* doc, const double* xs, const double* ys, int32_t count, const void* settings,
                           GyzHandle* drawing, GyzHandle* table, int32_t* drawingCells, int32_t* tableCells,
                           double* total)
{
    return GyzMakeSansyaKyuuseki(doc, xs, ys, count, settings, drawing, table, drawingCells, tableCells, total);
}

// ---- Hatches ----

int32_t GyzSetHatchPattern(GyzDocument* doc, int32_t index, const char* pattern, int32_t flags, double v1, double v2,
                           double v3, double v4, double v5, double v6, double v7, int32_t* out)
{
    // The caller's array must hold three numbers. They are set to -1 before the document is looked
    // at, so each failure, a null document included, leaves -1 in all three.
    if (out != nullptr) out[0] = out[1] = out[2] = -1;
    return HatchMakerCall(doc, [&](CTovwinDoc& d) -> int32_t {
        const double v[7] = {v1, v2, v3, v4, v5, v6, v7};
        // Both counts are taken before the first append, as the roll-back needs the state from
        // before the polygon.
        const int used = d.m_nUsedCells, records = d.m_nRecordCount;
        int poly = -1, hatch = -1;
        const int code = HatchPrepare(d, index, pattern, flags, v, &poly, &hatch);
        int package = code == 0 ? d.RelinkHatchPackage(poly) : -1;
        // One exit for all failures: HatchPrepare's own -2 or -3 is passed on, and -4 stands for a
        // package that could not be bound.
        if (code != 0 || package < 0) {
            GyzRollBackRecords(d, used, records);
            return code != 0 ? code : -4;
        }
        // The source goes only after the package is bound, so a failure leaves it in place. Its
        // cells are marked as deleted and not taken out, which keeps the three returned indices
        // valid. A hidden record is not part of the record count and must not be subtracted.
        if (flags & 1) {
            Cgyz* src = d.Records() + index;
            if (!PrimIsHidden(src)) d.m_nRecordCount -= PrimCellCount(src);
            SetCellU8(src, kCellType, kPrimDeleted);
        }
        if (out != nullptr) out[0] = poly, out[1] = hatch, out[2] = package;
        return package;
    });
}

int32_t GyzSetHatchPatternDirect(GyzDocument* doc, int32_t index, const char* pattern, int32_t flags, double v1,
                                 double v2, double v3, double v4, double v5, double v6, double v7)
{
    return HatchMakerCall(doc, [&](CTovwinDoc& d) -> int32_t {
        const double v[7] = {v1, v2, v3, v4, v5, v6, v7};
        const int used = d.m_nUsedCells, records = d.m_nRecordCount;
        int poly = -1, hatch = -1;
        // The start is the same as in GyzSetHatchPattern, but here polygon and hatch serve only to
        // generate the lines.
        const int code = HatchPrepare(d, index, pattern, flags, v, &poly, &hatch);
        if (code != 0) {
            GyzRollBackRecords(d, used, records);
            return code;
        }
        CGyzBuf lines;
        int first = -1;
        // A hatch that yields no lines counts as a failure, just like a generator that refuses:
        // first stays -1 and the answer is -4.
        if (d.GenerateHatchAt(poly, hatch, lines) == 1 && lines.m_nCount > 0)
            first = d.AppendRecords(lines.m_nCount, lines.m_pRec);
        if (first < 0) {
            GyzRollBackRecords(d, used, records);
            return -4;
        }
        // The polygon and the hatch were only the means: they go.
        Cgyz* a = d.Records();
        // The cell counts are read before the types are overwritten, while both are still ordinary
        // records. Marking them leaves their cells in place, so the index of the first line, which
        // lies behind them, stays right.
        d.m_nRecordCount -= PrimCellCount(a + poly) + PrimCellCount(a + hatch);
        SetCellU8(a + poly, kCellType, kPrimDeleted);
        SetCellU8(a + hatch, kCellType, kPrimDeleted);
        if (flags & 1) {
            Cgyz* src = a + index;
            if (!PrimIsHidden(src)) d.m_nRecordCount -= PrimCellCount(src);
            SetCellU8(src, kCellType, kPrimDeleted);
        }
        return first;
    });
}

int32_t GyzRegisterHatchPatternDef(GyzDocument* doc, int32_t n, const void* cells, const char* name, double bx,
                                   double by)
{
    return HatchMakerCall(doc, [&](CTovwinDoc& d) -> int32_t {
        const Cgyz* c = static_cast<const Cgyz*>(cells);
        // The cells come from the caller, so they are checked to form whole records before the
        // document takes them. Any refusal, a missing name included, is -2; success gives the
        // number found by the name.
        if (name == nullptr || *name == '\0' || !GyzCellsAreWholeRecords(c, n)) return -2;
        if (d.RegisterHatchPatternDef(n, c, name, bx, by) != 1) return -2;
        return d.FindHatchPatternByName(name);
    });
}

int32_t GyzRegisterHatchPatternDefFile(GyzDocument* doc, const char* path, const char* name, double bx, double by)
{
    return HatchMakerCall(doc, [&](CTovwinDoc& d) -> int32_t {
        if (path == nullptr || *path == '\0') return -3;
        // The pattern drawing is opened unseen and kept off the recent list. A path that does not
        // open gives -3 even if the name is unusable too, as the name is tested later.
        CTovwinDoc* aux = theApp.OpenAuxDocument(path, 0, 0, 0);
        if (aux == nullptr) return -3;
        int result = -2;
        if (name != nullptr && *name != '\0' && aux->m_nUsedCells > 0 &&
            d.RegisterHatchPatternDef(aux->m_nUsedCells, aux->Records(), name, bx, by) == 1)
            result = d.FindHatchPatternByName(name);
        // The result is held in a variable and not returned at once, so the drawing is closed on
        // success and on refusal alike. It must stay open until the registration is over, because
        // the cells passed are its own.
        CloseAuxDocument(aux);
        return result;
    });
}

int32_t GyzGetHatchPatternDefNo(GyzDocument* doc, const char* name)
{
    return GyzGuarded<int32_t>(-1, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || name == nullptr) return -1;
        return d->FindHatchPatternByName(name);
    });
}

int32_t GyzDeleteHatchPatternDef(GyzDocument* doc, const char* name)
{
    // Unlike the registering exports, this one answers 0 for a null document, a refused one, a
    // missing name and a failed deletion alike; 1 means the definition was deleted.
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (!GyzRecordsWritable(d) || name == nullptr || *name == '\0') return 0;
        return d->DeleteHatchPatternDef(name) == 1 ? 1 : 0;
    });
}

int32_t GyzDeleteAllHatchPatternDef(GyzDocument* doc)
{
    // A null document gives -1 and a protected one -10; otherwise the document's own answer is
    // passed on.
    return HatchMakerCall(doc, [&](CTovwinDoc& d) { return d.DeleteAllHatchPatternDefs(); });
}

void* GyzGetHatchPatternDefPtrName(GyzDocument* doc, const char* name)
{
    return GyzGuarded<void*>(nullptr, 0, [&]() -> void* {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || name == nullptr) return nullptr;
        HatchPatternEntry* e = d->GetHatchPattern(name);
        // The header held by the document is handed out, not a copy, so the caller must not free
        // it or rely on it after the definitions change.
        return e ? e->header : nullptr;
    });
}

void* GyzGetHatchPatternDefPtrNo(GyzDocument* doc, int32_t n)
{
    return GyzGuarded<void*>(nullptr, 0, [&]() -> void* {
        CTovwinDoc* d = GyzDocOf(doc);
        // Numbers run from 0 to GyzGetHatchPatternDefCount less one; anything else gives null. The
        // pointer is the document's own, as with the lookup by name.
        if (d == nullptr || n < 0 || n >= d->m_nHatchPatterns) return nullptr;
        return d->m_HatchPatterns[n].header;
    });
}

int32_t GyzGetHatchPatternDefCount(GyzDocument* doc)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        return d == nullptr ? 0 : d->m_nHatchPatterns;
    });
}

}  // extern "C"
