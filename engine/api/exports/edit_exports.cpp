// The record edits of the C interface: deleting and copying, moving,
// rotating and scaling by index, range, address, caller array and
// selection, attribute, fill, height and thickness changes, packing,
// joining into polylines and clipping to a rectangle.  Every export that
// changes a document passes the one protection gate (GyzRecordsWritable);
// ranges follow GyzRecordRange; caller arrays are walked within their count.
#include <cmath>
#include <cstring>

#include "engine/api/exports/record_api.h"
#include "engine/document/editing/record_edits.h"
#include "engine/document/references/reference_clip_view.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/geometry/regions/polylinize.h"
#include "engine/geometry/regions/rect_clip.h"
#include "platform/files/memory_blocks.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kEditPi = 3.14159265358979323846;

// A Boolean export on a writable document.
template <class Body>
int32_t EditWritable(GyzDocument* doc, Body&& body) noexcept
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (!GyzRecordsWritable(d)) return 0;
        return body(*d);
    });
}

// A Boolean export on one record head of a writable document.
template <class Body>
int32_t EditRecordAt(GyzDocument* doc, int index, Body&& body) noexcept
{
    return EditWritable(doc, [&](CTovwinDoc& d) -> int32_t {
        if (!GyzIsRecordHead(d, index)) return 0;
        return body(d, d.Records() + index);
    });
}

// A Boolean export on the range of a writable document.
template <class Body>
int32_t EditRange(GyzDocument* doc, int start, int count, Body&& body) noexcept
{
    return EditWritable(doc, [&](CTovwinDoc& d) -> int32_t {
        int b = 0, e = 0;
        if (!GyzRecordRange(d, start, count, &b, &e)) return 0;
        body(d, d.Records() + b, e - b);
        return 1;
    });
}

// Each top-level head of the cells (count cells of a document's range).
template <class Visit>
void EditEachHead(Cgyz* cells, int count, Visit&& visit)
{
    GyzWalkCallerCells(cells, count, visit);
}

// Marks the record at the index deleted; the visible count follows.
void EditMarkDeleted(CTovwinDoc& d, int index)
{
    if (index < 0 || index >= d.m_nUsedCells) return;
    Cgyz* rec = d.Records() + index;
    if (!PrimIsDrawable(rec)) return;
    if (!PrimIsHidden(rec)) d.m_nRecordCount -= PrimCellCount(rec);
    SetCellU8(rec, kCellType, kPrimDeleted);
    SetCellU8(rec, kCellFlag, CellU8(rec, kCellFlag) & ~kFlagSelected);
}

// The records bound to the one at the index, deleted before it.
void EditDeleteRelated(CTovwinDoc& d, int index)
{
    const Cgyz* rec = d.Records() + index;
    const int key20 = CellU16(rec, kCellKey);
    switch (PrimType(rec)) {
    case kPrimBlock:
        EditMarkDeleted(d, d.FindBlockPackage(key20, 0));
        break;
    case kPrimPolyline: {
        const int kind = CellU8(rec, polyline_record::kKind);
        if (kind == kPolyGenerated) EditMarkDeleted(d, d.FindCurveDefinition(key20, 0));
        else if (kind >= kPolyQuadSpline && kind <= kPolyBezier) EditMarkDeleted(d, d.FindCurveApproximation(key20, 0));
        break;
    }
    case kPrimExtPoly:
        EditMarkDeleted(d, d.FindHatchPackage(key20, 0));
        EditMarkDeleted(d, d.FindHatchByKey(CellU16(rec, extpoly_record::kHatchNo), 0));
        break;
    case kPrimHatch: {
        const int poly = d.FindExtPolyByHatchNo(CellU16(rec, hatch_record::kKey), 0);
        if (poly >= 0) {
            const int package = d.FindHatchPackage(CellU16(d.Records() + poly, kCellKey), 0);
            EditMarkDeleted(d, poly);
            EditMarkDeleted(d, package);
        }
        break;
    }
    case kPrimDimension:
        EditMarkDeleted(d, d.FindDimensionPackage(CellU16(rec, kCellDimKey), 0));
        break;
    case kPrimLeader:
        EditMarkDeleted(d, d.FindLeaderPackage(CellU16(rec, kCellDimKey), 0));
        break;
    case kPrimPackage:
        switch (CellU8(rec, package_record::kKind)) {
        case kPackageBlock:
            EditMarkDeleted(d, d.FindBlockReference(key20, 0));
            break;
        case kPackageDimension:
            EditMarkDeleted(d, d.FindDimensionByKey(key20, 0));
            break;
        case kPackageLeader:
            EditMarkDeleted(d, d.FindLeaderByKey(key20, 0));
            break;
        case kPackageHatch: {
            const int poly = d.FindExtPolyByKey(key20, 0);
            if (poly >= 0) {
                const int hatch = d.FindHatchByKey(CellU16(d.Records() + poly, 28), 0);
                EditMarkDeleted(d, poly);
                EditMarkDeleted(d, hatch);
            }
            break;
        }
        default:
            break;
        }
        break;
    default:
        break;
    }
}

// The fill-only bit (bit 1 of the fill flag byte): 1 done, 0 another type.
int EditFillOnly(Cgyz* rec, int on)
{
    int off = 0;
    switch (PrimType(rec)) {
    case kPrimCircle:
    case kPrimEllipse:
        off = 115;
        break;
    case kPrimPolyline:
    case kPrimExtPoly:
        off = 17;
        break;
    default:
        return 0;
    }
    const uint8_t flags = CellU8(rec, off);
    SetCellU8(rec, off, on != 0 ? static_cast<uint8_t>(flags | 2) : static_cast<uint8_t>(flags & ~2));
    return 1;
}

// The height and thickness edits: -1 null, -10 protected, 0 no record.
template <class Body>
int32_t EditValueCall(GyzDocument* doc, Body&& body) noexcept
{
    return GyzGuarded<int32_t>(-1, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return -1;
        if (d->m_bSecured) return -10;
        return body(*d);
    });
}

int32_t EditValueAt(GyzDocument* doc, int index, int (*edit)(Cgyz*, double, int), double value, int extra)
{
    return EditValueCall(doc, [&](CTovwinDoc& d) -> int32_t {
        if (!GyzIsRecordHead(d, index)) return 0;
        return edit(d.Records() + index, value, extra);
    });
}

int32_t EditValueOn(GyzDocument* doc, void* p, int (*edit)(Cgyz*, double, int), double value, int extra)
{
    return EditValueCall(doc, [&](CTovwinDoc&) -> int32_t {
        Cgyz* rec = static_cast<Cgyz*>(p);
        if (rec == nullptr || !PrimIsDrawable(rec)) return 0;
        return edit(rec, value, extra);
    });
}

int EditHeight(Cgyz* rec, double z, int) { return PrimSetHeightThickness(rec, 1, 0, z, 0.0), 1; }
int EditThickness(Cgyz* rec, double t, int) { return PrimSetHeightThickness(rec, 0, 1, 0.0, t), 1; }

// One attribute of every record of a range (children follow).
int32_t EditRangeAttribute(GyzDocument* doc, int start, int count, int which, int value)
{
    return EditRange(doc, start, count, [&](CTovwinDoc& d, Cgyz* cells, int n) {
        EditEachHead(cells, n, [&](Cgyz* rec) {
            d.ChangeRecordAttributes(rec, which == 0, which == 1, which == 2, which == 3, which == 5, which == 4,
                                     value, value, value, value, value, value);
        });
    });
}

// The caller's array of a joining: the engine block behind its locked
// address, which must hold the capacity given.
platform::MemHandle EditCallerBlock(void* cells, int capacity)
{
    platform::MemHandle h = platform::mem_handle_of(cells);
    if (h == nullptr || capacity < 0) return nullptr;
    if (static_cast<std::size_t>(capacity) * sizeof(Cgyz) > platform::mem_size(h)) return nullptr;
    return h;
}

int32_t EditPolyLinize(void** cells, int32_t* count, int32_t* capacity, double tolerance, int32_t fill, int32_t rgb,
                       int32_t closed)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        if (cells == nullptr || count == nullptr || capacity == nullptr || *cells == nullptr) return 0;
        const int n = *count;
        if (n < 0 || n > *capacity) return 0;
        platform::MemHandle h = EditCallerBlock(*cells, *capacity);
        if (h == nullptr) return 0;
        // The records before an end marker must be whole: a count running
        // past the caller's cells is refused before anything is joined.
        const Cgyz* given = static_cast<const Cgyz*>(*cells);
        auto whole = WalkRecords(given, n);
        const int records = whole.RunToStop();
        if (whole.overran()) return 0;
        if (records > 0 && !GyzCellsAreWholeRecords(given, records)) return 0;
        CellArray work;
        if (!work.Allocate(n * 2 + 2)) return 0;
        if (records > 0) std::memcpy(work.data(), given, static_cast<std::size_t>(records) * sizeof(Cgyz));
        SetCellU8(work.data() + records, kCellType, kPrimEnd);
        int result = records;
        if (PolyLinizeRecords(&work, &result, tolerance, fill, rgb, closed) != 1) return 0;
        int cap = *capacity;
        if (result + 1 > cap) {
            while (cap <= result) cap += 1024;
            // The block moves only while it is unlocked: the caller's lock
            // is released, the block resized and locked again for it.
            platform::mem_unlock(h);
            if (platform::mem_realloc(h, static_cast<std::size_t>(cap) * sizeof(Cgyz)) == nullptr) {
                platform::mem_lock(h);
                return 0;
            }
            *cells = platform::mem_lock(h);
            *capacity = cap;
        }
        Cgyz* out = static_cast<Cgyz*>(*cells);
        if (result > 0) std::memcpy(out, work.data(), static_cast<std::size_t>(result) * sizeof(Cgyz));
        if (result < n) std::memset(out + result, 0, static_cast<std::size_t>(n - result) * sizeof(Cgyz));
        if (result < cap) SetCellU8(out + result, kCellType, kPrimEnd);
        *count = result;
        return 1;
    });
}

}  // namespace

extern "C" {

// ---- Deleting and copying ----

int32_t GyzDeletePrimitive(GyzDocument* doc, int32_t index, int32_t withRelated)
{
    return EditRecordAt(doc, index, [&](CTovwinDoc& d, Cgyz*) {
        if (withRelated != 0) EditDeleteRelated(d, index);
        EditMarkDeleted(d, index);
        return 1;
    });
}

int32_t GyzDeleteData(GyzDocument* doc, int32_t start, int32_t count)
{
    return EditWritable(doc, [&](CTovwinDoc& d) -> int32_t {
        int b = 0, e = 0;
        if (!GyzRecordRange(d, start, count, &b, &e)) return 0;
        int deleted = 0;
        for (auto& r : WalkRecords(d.Records(), b, e).AtPastEnd(PastEnd::MeetLast)) {
            if (PrimIsDrawable(r.rec)) {
                EditMarkDeleted(d, r.at);
                ++deleted;
            }
        }
        return deleted;
    });
}

int32_t GyzCopyPrimitive(GyzDocument* doc, int32_t index)
{
    return GyzGuarded<int32_t>(-1, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return -1;
        if (d->m_bSecured) return -10;
        if (index >= d->m_nUsedCells) return -2;
        if (index < 0) return -3;
        const Cgyz* rec = d->Records() + index;
        if (!PrimIsDrawable(rec)) return -4;
        const int n = PrimCellCount(rec);
        if (n > d->m_nUsedCells - index) return -4;
        return d->AppendRecords(n, rec);
    });
}

int32_t GyzCopyData(GyzDocument* doc, int32_t start, int32_t count)
{
    return GyzGuarded<int32_t>(-1, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return -1;
        if (d->m_bSecured) return -10;
        int b = 0, e = 0;
        if (!GyzRecordRange(*d, start, count, &b, &e)) return -2;
        return d->AppendRecords(e - b, d->Records() + b);
    });
}

int32_t GyzCopyPrimitive2(GyzDocument* source, int32_t index, GyzDocument* target)
{
    return GyzGuarded<int32_t>(-1, 0, [&]() -> int32_t {
        CTovwinDoc* s = GyzDocOf(source);
        CTovwinDoc* t = GyzDocOf(target);
        if (s == nullptr) return -1;
        if (t == nullptr) return -2;
        if (s->m_bSecured || t->m_bSecured) return -10;
        if (index >= s->m_nUsedCells) return -3;
        if (index < 0) return -4;
        const Cgyz* rec = s->Records() + index;
        if (!PrimIsDrawable(rec)) return -5;
        const int n = PrimCellCount(rec);
        if (n > s->m_nUsedCells - index) return -5;
        return t->AppendRecords(n, rec);
    });
}

int32_t GyzCopyData2(GyzDocument* source, int32_t start, int32_t count, GyzDocument* target)
{
    return GyzGuarded<int32_t>(-1, 0, [&]() -> int32_t {
        CTovwinDoc* s = GyzDocOf(source);
        CTovwinDoc* t = GyzDocOf(target);
        if (s == nullptr) return -1;
        if (t == nullptr) return -2;
        if (s->m_bSecured || t->m_bSecured) return -10;
        int b = 0, e = 0;
        if (!GyzRecordRange(*s, start, count, &b, &e)) return -3;
        return t->AppendRecords(e - b, s->Records() + b);
    });
}

int32_t GyzDeletePrimitivePtr(void* p)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        if (p == nullptr) return 0;
        Cgyz* rec = static_cast<Cgyz*>(p);
        if (PrimIsDrawable(rec)) SetCellU8(rec, kCellType, kPrimDeleted);
        return 1;
    });
}

int32_t GyzDeletePrimitiveArray(void* cells, int32_t count)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        if (cells == nullptr || count <= 0) return 0;
        GyzWalkCallerCells(static_cast<Cgyz*>(cells), count,
                           [](Cgyz* rec) { SetCellU8(rec, kCellType, kPrimDeleted); });
        return 1;
    });
}

// ---- Moving, rotating and scaling by index ----

int32_t GyzMovePrimitive2D(GyzDocument* doc, int32_t index, double dx, double dy)
{
    return EditRecordAt(doc, index, [&](CTovwinDoc& d, Cgyz*) { return d.MoveRecordAt(index, dx, dy, 0.0); });
}

int32_t GyzMovePrimitive3D(GyzDocument* doc, int32_t index, double dx, double dy, double dz)
{
    return EditRecordAt(doc, index, [&](CTovwinDoc& d, Cgyz*) { return d.MoveRecordAt(index, dx, dy, dz); });
}

int32_t GyzRotatePrimitive2D(GyzDocument* doc, int32_t index, double cx, double cy, double angle)
{
    const double r = angle / 180.0 * kEditPi;
    return EditRecordAt(doc, index, [&](CTovwinDoc& d, Cgyz*) {
        return d.RotateRecordAt(index, cx, cy, 0.0, angle, std::cos(r), std::sin(r));
    });
}

int32_t GyzRotatePrimitive3DX(GyzDocument* doc, int32_t index, double cx, double cy, double cz, double angle)
{
    const double r = angle / 180.0 * kEditPi;
    return EditRecordAt(doc, index, [&](CTovwinDoc& d, Cgyz*) {
        return d.RotateRecordAtX(index, cx, cy, cz, angle, std::cos(r), std::sin(r));
    });
}

int32_t GyzRotatePrimitive3DY(GyzDocument* doc, int32_t index, double cx, double cy, double cz, double angle)
{
    const double r = angle / 180.0 * kEditPi;
    return EditRecordAt(doc, index, [&](CTovwinDoc& d, Cgyz*) {
        return d.RotateRecordAtY(index, cx, cy, cz, angle, std::cos(r), std::sin(r));
    });
}

int32_t GyzRotatePrimitive3DZ(GyzDocument* doc, int32_t index, double cx, double cy, double cz, double angle)
{
    const double r = angle / 180.0 * kEditPi;
    return EditRecordAt(doc, index, [&](CTovwinDoc& d, Cgyz*) {
        return d.RotateRecordAtZ(index, cx, cy, cz, angle, std::cos(r), std::sin(r));
    });
}

int32_t GyzScalePrimitive2D(GyzDocument* doc, int32_t index, double cx, double cy, double sx, double sy)
{
    return EditRecordAt(doc, index, [&](CTovwinDoc& d, Cgyz*) {
        return d.ScaleRecordAt(index, cx, cy, 0.0, sx, sy, 1.0, 0);
    });
}

int32_t GyzScalePrimitive3D(GyzDocument* doc, int32_t index, double cx, double cy, double cz, double sx, double sy,
                            double sz)
{
    return EditRecordAt(doc, index, [&](CTovwinDoc& d, Cgyz*) {
        return d.ScaleRecordAt(index, cx, cy, cz, sx, sy, sz, 0);
    });
}

// ---- By range ----

int32_t GyzMoveData2D(GyzDocument* doc, int32_t start, int32_t count, double dx, double dy)
{
    return EditRange(doc, start, count, [&](CTovwinDoc&, Cgyz* c, int n) { PrimArrayMove(c, n, dx, dy, 0.0); });
}

int32_t GyzMoveData3D(GyzDocument* doc, int32_t start, int32_t count, double dx, double dy, double dz)
{
    return EditRange(doc, start, count, [&](CTovwinDoc&, Cgyz* c, int n) { PrimArrayMove(c, n, dx, dy, dz); });
}

int32_t GyzRotateData2D(GyzDocument* doc, int32_t start, int32_t count, double cx, double cy, double angle)
{
    const double r = angle / 180.0 * kEditPi;
    return EditRange(doc, start, count, [&](CTovwinDoc&, Cgyz* c, int n) {
        PrimArrayRotate(c, n, cx, cy, 0.0, angle, std::cos(r), std::sin(r));
    });
}

int32_t GyzRotateData3DX(GyzDocument* doc, int32_t start, int32_t count, double cx, double cy, double cz,
                         double angle)
{
    const double r = angle / 180.0 * kEditPi;
    return EditRange(doc, start, count, [&](CTovwinDoc&, Cgyz* c, int n) {
        PrimArrayRotateX(c, n, cx, cy, cz, angle, std::cos(r), std::sin(r));
    });
}

int32_t GyzRotateData3DY(GyzDocument* doc, int32_t start, int32_t count, double cx, double cy, double cz,
                         double angle)
{
    const double r = angle / 180.0 * kEditPi;
    return EditRange(doc, start, count, [&](CTovwinDoc&, Cgyz* c, int n) {
        PrimArrayRotateY(c, n, cx, cy, cz, angle, std::cos(r), std::sin(r));
    });
}

int32_t GyzRotateData3DZ(GyzDocument* doc, int32_t start, int32_t count, double cx, double cy, double cz,
                         double angle)
{
    const double r = angle / 180.0 * kEditPi;
    return EditRange(doc, start, count, [&](CTovwinDoc&, Cgyz* c, int n) {
        PrimArrayRotateZ(c, n, cx, cy, cz, angle, std::cos(r), std::sin(r));
    });
}

int32_t GyzScaleData2D(GyzDocument* doc, int32_t start, int32_t count, double cx, double cy, double sx, double sy)
{
    return EditRange(doc, start, count, [&](CTovwinDoc&, Cgyz* c, int n) {
        PrimArrayScale(c, n, cx, cy, 0.0, sx, sy, 1.0, 0, 0);
    });
}

int32_t GyzScaleData3D(GyzDocument* doc, int32_t start, int32_t count, double cx, double cy, double cz, double sx,
                       double sy, double sz)
{
    return EditRange(doc, start, count, [&](CTovwinDoc&, Cgyz* c, int n) {
        PrimArrayScale(c, n, cx, cy, cz, sx, sy, sz, 0, 0);
    });
}

// ---- By address and by caller array ----

int32_t GyzMovePrimitive2DPtr(void* p, double dx, double dy)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        if (p == nullptr) return 0;
        Cgyz* rec = static_cast<Cgyz*>(p);
        if (PrimIsDrawable(rec)) PrimMove(rec, dx, dy, 0.0);
        return 1;
    });
}

int32_t GyzRotatePrimitive2DPtr(void* p, double cx, double cy, double angle)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        if (p == nullptr) return 0;
        const double r = angle / 180.0 * kEditPi;
        Cgyz* rec = static_cast<Cgyz*>(p);
        if (PrimIsDrawable(rec)) PrimRotate(rec, cx, cy, 0.0, angle, std::cos(r), std::sin(r));
        return 1;
    });
}

int32_t GyzScalePrimitive2DPtr(void* p, double cx, double cy, double sx, double sy)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        if (p == nullptr) return 0;
        Cgyz* rec = static_cast<Cgyz*>(p);
        if (PrimIsDrawable(rec)) PrimScale(rec, cx, cy, 0.0, sx, sy, 1.0, 0, 0);
        return 1;
    });
}

int32_t GyzMovePrimitive2DArray(void* cells, int32_t count, double dx, double dy)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        if (cells == nullptr || count <= 0) return 0;
        GyzWalkCallerCells(static_cast<Cgyz*>(cells), count, [&](Cgyz* rec) { PrimMove(rec, dx, dy, 0.0); });
        return 1;
    });
}

int32_t GyzRotatePrimitive2DArray(void* cells, int32_t count, double cx, double cy, double angle)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        if (cells == nullptr || count <= 0) return 0;
        const double r = angle / 180.0 * kEditPi;
        const double c = std::cos(r), s = std::sin(r);
        GyzWalkCallerCells(static_cast<Cgyz*>(cells), count,
                           [&](Cgyz* rec) { PrimRotate(rec, cx, cy, 0.0, angle, c, s); });
        return 1;
    });
}

int32_t GyzScalePrimitive2DArray(void* cells, int32_t count, double cx, double cy, double sx, double sy)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        if (cells == nullptr || count <= 0) return 0;
        GyzWalkCallerCells(static_cast<Cgyz*>(cells), count,
                           [&](Cgyz* rec) { PrimScale(rec, cx, cy, 0.0, sx, sy, 1.0, 0, 0); });
        return 1;
    });
}

// ---- Attributes, fill, height and thickness ----

int32_t GyzChangeLayerData(GyzDocument* doc, int32_t start, int32_t count, int32_t layer)
{
    return EditRangeAttribute(doc, start, count, 0, layer);
}

int32_t GyzChangeColorData(GyzDocument* doc, int32_t start, int32_t count, int32_t color)
{
    return EditRangeAttribute(doc, start, count, 1, color);
}

int32_t GyzChangeLTypeData(GyzDocument* doc, int32_t start, int32_t count, int32_t ltype)
{
    return EditRangeAttribute(doc, start, count, 2, ltype);
}

int32_t GyzChangeWidthData(GyzDocument* doc, int32_t start, int32_t count, int32_t width)
{
    return EditRangeAttribute(doc, start, count, 3, width);
}

int32_t GyzChangeGroupData(GyzDocument* doc, int32_t start, int32_t count, int32_t group)
{
    return EditRangeAttribute(doc, start, count, 4, group);
}

int32_t GyzChangeMaterialData(GyzDocument* doc, int32_t start, int32_t count, int32_t material)
{
    return EditRangeAttribute(doc, start, count, 5, material);
}

int32_t GyzChangeFillColorData(GyzDocument* doc, int32_t start, int32_t count, int32_t fill, int32_t rgb)
{
    return EditRange(doc, start, count, [&](CTovwinDoc&, Cgyz* cells, int n) {
        EditEachHead(cells, n, [&](Cgyz* rec) { PrimChangeFillColor(rec, 1, fill, rgb); });
    });
}

int32_t GyzChangeHeight(GyzDocument* doc, int32_t index, double z)
{
    return EditValueAt(doc, index, EditHeight, z, 0);
}

int32_t GyzChangeThickness(GyzDocument* doc, int32_t index, double thickness)
{
    return EditValueAt(doc, index, EditThickness, thickness, 0);
}

int32_t GyzChangeHeightPrimitive(GyzDocument* doc, void* p, double z)
{
    return EditValueOn(doc, p, EditHeight, z, 0);
}

int32_t GyzChangeThicknessPrimitive(GyzDocument* doc, void* p, double thickness)
{
    return EditValueOn(doc, p, EditThickness, thickness, 0);
}

int32_t GyzChangeFillColor(GyzDocument* doc, int32_t index, int32_t fill, int32_t rgb)
{
    return EditValueCall(doc, [&](CTovwinDoc& d) -> int32_t {
        if (!GyzIsRecordHead(d, index)) return 0;
        return PrimChangeFillColor(d.Records() + index, 1, fill, rgb), 1;
    });
}

int32_t GyzChangeFillColorPrimitive(GyzDocument* doc, void* p, int32_t fill, int32_t rgb)
{
    return EditValueCall(doc, [&](CTovwinDoc&) -> int32_t {
        Cgyz* rec = static_cast<Cgyz*>(p);
        if (rec == nullptr || !PrimIsDrawable(rec)) return 0;
        return PrimChangeFillColor(rec, 1, fill, rgb), 1;
    });
}

int32_t GyzChangeFillOnly(GyzDocument* doc, int32_t index, int32_t on)
{
    return EditValueCall(doc, [&](CTovwinDoc& d) -> int32_t {
        if (!GyzIsRecordHead(d, index)) return 0;
        return EditFillOnly(d.Records() + index, on);
    });
}

int32_t GyzChangeFillOnlyPrimitive(GyzDocument* doc, void* p, int32_t on)
{
    return EditValueCall(doc, [&](CTovwinDoc&) -> int32_t {
        Cgyz* rec = static_cast<Cgyz*>(p);
        if (rec == nullptr || !PrimIsDrawable(rec)) return 0;
        return EditFillOnly(rec, on);
    });
}

int32_t GyzGetAttribute(GyzDocument* doc, int32_t index, int32_t* type, int32_t* flags, int32_t* layer,
                        int32_t* color, int32_t* ltype, int32_t* width, int32_t* group, int32_t* material,
                        int32_t* fill, int32_t wantRgb)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || !GyzIsRecordHead(*d, index)) return 0;
        const Cgyz* rec = d->Records() + index;
        if (type) *type = PrimType(rec);
        if (flags) *flags = CellU8(rec, kCellFlag);
        if (layer) *layer = PrimGetLayer(rec);
        if (color) *color = PrimGetColor(rec);
        if (ltype) *ltype = PrimGetLineType(rec);
        if (width) *width = PrimGetLineWidth(rec);
        if (group) *group = PrimGetGroup(rec);
        if (material) *material = PrimGetMaterial(rec);
        if (fill) *fill = wantRgb != 0 ? PrimGetFillRGB(rec) : PrimGetFillColor(rec);
        return 1;
    });
}

int32_t GyzSetAttribute(GyzDocument* doc, int32_t index, int32_t type, int32_t flags, int32_t layer, int32_t color,
                        int32_t ltype, int32_t width, int32_t group, int32_t material, int32_t fill, int32_t rgb)
{
    return EditRecordAt(doc, index, [&](CTovwinDoc&, Cgyz* rec) -> int32_t {
        // A head stays a head: another type byte would change how the
        // array is walked.
        if (type > 63) return 0;
        if (type >= 0) SetCellU8(rec, kCellType, static_cast<uint8_t>(type));
        if (flags >= 0) SetCellU8(rec, kCellFlag, static_cast<uint8_t>(flags));
        if (layer >= 0) PrimSetLayer(layer, rec);
        if (color >= 0) PrimSetColor(color, rec);
        if (ltype >= 0) PrimSetLineType(ltype, rec);
        if (width >= 0) PrimSetLineWidth(width, rec);
        if (group >= 0) PrimSetGroup(group, rec);
        if (material >= 0) PrimSetMaterial(material, rec);
        if (fill >= 0) PrimSetFillColor(rec, fill, rgb);
        return 1;
    });
}

// ---- Selection ----

int32_t GyzDeleteSelectedData(GyzDocument* doc, double, double, double, int32_t start)
{
    return EditWritable(doc, [&](CTovwinDoc& d) { return d.DeleteSelected(start), 1; });
}

int32_t GyzMoveSelectedData(GyzDocument* doc, double dx, double dy, double dz, int32_t start)
{
    return EditWritable(doc, [&](CTovwinDoc& d) { return d.MoveSelected(dx, dy, dz, start), 1; });
}

int32_t GyzRotateSelectedData(GyzDocument* doc, double cx, double cy, double cz, double angle, double c, double s,
                              int32_t start)
{
    return EditWritable(doc, [&](CTovwinDoc& d) { return d.RotateSelected(cx, cy, cz, angle, c, s, start), 1; });
}

int32_t GyzScaleSelectedData(GyzDocument* doc, double cx, double cy, double cz, double sx, double sy, double sz,
                             int32_t mode, int32_t start)
{
    return EditWritable(doc, [&](CTovwinDoc& d) { return d.ScaleSelected(cx, cy, cz, sx, sy, sz, start, mode), 1; });
}

int32_t GyzSetFlagSelectedData(GyzDocument* doc, int32_t bits, int32_t on, int32_t start)
{
    return EditWritable(doc, [&](CTovwinDoc& d) { return d.ChangeFlagsOfSelected(bits, on, start), 1; });
}

int32_t GyzPackSelectedData(GyzDocument* doc, int32_t* first, int32_t* count)
{
    return EditWritable(doc, [&](CTovwinDoc& d) -> int32_t {
        if (first == nullptr || count == nullptr || d.Records() == nullptr || d.m_nUsedCells <= 0) return 0;
        d.CompactRecords();
        if (d.CountSelected() == 0) {
            *first = d.m_nUsedCells;
            *count = 0;
            return 1;
        }
        int f = 0, n = 0;
        if (d.GatherSelectedRecords(&f, &n) != 1) return 0;
        *first = f;
        *count = n;
        return 1;
    });
}

int32_t GyzCountSelectedData(GyzDocument* doc)
{
    return GyzGuarded<int32_t>(-1, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        return d == nullptr ? -1 : d->CountSelected();
    });
}

// ---- Whole-document and array utilities ----

int32_t GyzPackData(GyzDocument* doc)
{
    return EditWritable(doc, [&](CTovwinDoc& d) {
        d.RepairRecords(0, 0);
        d.CompactRecords();
        return 1;
    });
}

int32_t GyzPolyLinizeData(void** cells, int32_t* count, int32_t* capacity, double tolerance, int32_t fill,
                          int32_t rgb, int32_t closed)
{
    return EditPolyLinize(cells, count, capacity, tolerance, fill, rgb, closed);
}

int32_t GyzPolyLinizeData2(void** cells, int32_t* count, int32_t* capacity, double tolerance, int32_t fill,
                           int32_t rgb, int32_t closed)
{
    return EditPolyLinize(cells, count, capacity, tolerance, fill, rgb, closed);
}

int32_t GyzClipRectArray(GyzDocument* doc, const void* cells, int32_t count, double x1, double y1, double x2,
                         double y2, void** outCells, int32_t* outCount)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || cells == nullptr || count <= 0 || outCells == nullptr || outCount == nullptr) return 0;
        if (*outCells != nullptr) {
            // The array of a previous call: unlocked and freed.
            platform::MemHandle old = platform::mem_handle_of(*outCells);
            if (old == nullptr) return 0;
            platform::mem_unlock(old);
            platform::mem_free(old);
            *outCells = nullptr;
        }
        *outCount = 0;
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        // The caller's cells up to their count, closed by an end marker.
        RecordArea source;
        if (!source.Allocate(count + 1)) return 0;
        std::memcpy(source.data(), cells, static_cast<std::size_t>(count) * sizeof(Cgyz));
        SetCellU8(source.data() + count, kCellType, kPrimEnd);
        const int n = WalkRecords(source.data(), count).RunToStop();
        SetCellU8(source.data() + n, kCellType, kPrimEnd);
        DocumentClipView view(*d);
        RecordArea cut;
        int cutCount = 0;
        if (ClipRecordArrayToRect(&view, source.data(), n, x1, y1, x2, y2, &cut, &cutCount) != 0) return 0;
        const int total = cut ? cutCount : 0;
        GyzHandle h = GyzCellsToBlock(cut.data(), total, 1);
        if (h == nullptr) return 0;
        platform::MemHandle mh = reinterpret_cast<platform::MemHandle>(h);
        Cgyz* out = static_cast<Cgyz*>(platform::mem_lock(mh));
        SetCellU8(out + total, kCellType, kPrimEnd);
        *outCells = out;
        *outCount = total;
        return 1;
    });
}

}  // extern "C"
