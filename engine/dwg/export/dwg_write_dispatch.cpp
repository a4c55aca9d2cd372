// One engine record made into kit entities: the dispatch by record type
// with its options, and the simple entities made here (points, lines,
// circles, arcs, ellipses, block references); a line or arc and its text
// paired by their dimension id become one dimension.  The kinds of
// records that other exports write (dimensions, leaders, images,
// viewports) go through a table of handlers; a kind without one is left
// out.
#include <cmath>

#include "engine/support/engine_settings.h"
#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_record_handlers.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_building.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/space/polygon_triangulation.h"
#include "engine/geometry/space/polygons_3d.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kDwgDispatchPi = 3.14159265358979323846;
constexpr double kDwgDispatchDeg = kDwgDispatchPi / 180.0;

// A closed polyline of three or four straight sides, thin, continuous and
// of its fill's colour: a SOLID of it draws its outline too.
bool DwgDispatchSolidDrawsOutline(const Cgyz* rec, int count)
{
    if (!(CellU8(rec, polyline_record::kFlags) & 1) || PrimGetFillColor(rec) != PrimGetColor(rec)) return false;
    if (PrimGetLineType(rec) != 1 || PrimGetLineWidth(rec) > 1) return false;
    int sides = 0;
    for (int k = 1; k < count; ++k) {
        if (PrimType(rec + k) != kPrimLine) return false;
        ++sides;
    }
    return sides == 3 || sides == 4;
}
constexpr int kDwgDispatchMaxDepth = 400;

DwgRecordHandler g_dwgRecordHandlers[64] = {};

template <class T>
T* dwgdispatch_new(CDwgWrite& w, OdDbDatabase& db, const Cgyz* rec)
{
    T* e = kitCreate<T>(db);
    w.SetEntityAttributes(rec, e);
    return e;
}

double dwgdispatch_angle_tolerance()
{
    const double t = engineSettings.m_dAngleTolerance;
    return t > 0 ? t : 1e-9;
}

// Exports every member record that follows the head up to its cell count.
void dwgdispatch_members(CDwgWrite& w, Cgyz* records, int cells, int head, OdDbBlockTableRecord* owner)
{
    const int end = std::min(cells, head + PrimCellCount(records + head));
    for (auto& r : WalkRecords(records, head + 1, end).AtPastEnd(PastEnd::MeetLast)) {
        const int t = r.type();
        if (t >= 1 && t <= 63) w.ExportRecord(records, end, r.at, owner);
        else r.StepIn();
    }
}

void dwgdispatch_area(CDwgWrite& w, RecordArea& area, int count, OdDbBlockTableRecord* owner)
{
    Cgyz* a = area.data();
    for (auto& r : WalkRecords(a, count).AtPastEnd(PastEnd::MeetLast)) {
        const int t = r.type();
        if (t >= 1 && t <= 63) w.ExportRecord(a, count, r.at, owner);
    }
}

// The hatch record of a hatch key among the cells, or -1.
int dwgdispatch_hatch_of(Cgyz* records, int cells, int key)
{
    for (auto& r : WalkRecords(records, cells))
        if (r.type() == kPrimHatch && CellU16(r.rec, hatch_record::kKey) == key) return r.at;
    return -1;
}

// Whether a hatch package holds the bands of a gradient: the polygon of
// its key is filled by a hatch of fill kind 2.
bool dwgdispatch_gradient_package(Cgyz* records, int cells, const Cgyz* package)
{
    const int key = CellU16(package, package_record::kKey);
    if (key == 0) return false;
    for (auto& r : WalkRecords(records, cells)) {
        if (r.type() != kPrimExtPoly || CellU16(r.rec, kCellKey) != key) continue;
        const int hatchKey = CellU16(r.rec, extpoly_record::kHatchNo);
        const int hatch = hatchKey != 0 ? dwgdispatch_hatch_of(records, cells, hatchKey) : -1;
        return hatch >= 0 && CellU8(records + hatch, hatch_record::kFillKind) == 2;
    }
    return false;
}

}  // namespace

void SetDwgRecordHandler(int type, DwgRecordHandler handler)
{
    if (type >= 0 && type < 64) g_dwgRecordHandlers[type] = handler;
}

DwgRecordHandler GetDwgRecordHandler(int type) { return type >= 0 && type < 64 ? g_dwgRecordHandlers[type] : nullptr; }

int CDwgWrite::WriteEllipse(const Cgyz* rec, OdDbBlockTableRecord* owner, bool arc)
{
    OdDbDatabase& db = Db();
    const double cx = CellF64(rec, ellipse_record::kCenterX), cy = CellF64(rec, ellipse_record::kCenterY),
                 z = CellF64(rec, ellipse_record::kZ);
    double rx = CellF64(rec, ellipse_record::kRadiusX), ry = CellF64(rec, ellipse_record::kRadiusY),
           rot = CellF64(rec, ellipse_record::kRotation);
    double start = arc ? CellF64(rec, ellipse_record::kStartAngle) : 0,
           end = arc ? CellF64(rec, ellipse_record::kEndAngle) : 360;
    if (rx < ry) {
        std::swap(rx, ry);
        rot += 90;
        NormalizeAngleDeg(&rot);
        if (arc) {
            start -= 90;
            end -= 90;
            NormalizeAngleDeg(&start);
            NormalizeAngleDeg(&end);
        }
    }
    if (rx <= 0) return 0;
    const OdGeVector3d major{rx * std::cos(rot * kDwgDispatchDeg), rx * std::sin(rot * kDwgDispatchDeg), 0};
    if (!arc) {
        auto* e = dwgdispatch_new<OdDbEllipse>(*this, db, rec);
        e->set({cx, cy, z}, {0, 0, 1}, major, ry / rx);
        kitAppendEntity(owner, e);
        return 1;
    }
    // The record's angles are the ellipse's parameters already (the engine
    // draws them so, and the import keeps the file's parameters).
    NormalizeAngleDeg(&start);
    NormalizeAngleDeg(&end);
    const double tol = dwgdispatch_angle_tolerance();
    if (std::fabs(start - 360) < tol) start = 0;
    if (std::fabs(end - 360) < tol) end = 0;
    if (end < start) end += 360;
    if (end - start < tol) return 0;
    if (end - start < 0.0001) {
        double x1, y1, x2, y2;
        EllipsePoint2D(cx, cy, rx, ry, rot, start, &x1, &y1);
        EllipsePoint2D(cx, cy, rx, ry, rot, end, &x2, &y2);
        auto* l = dwgdispatch_new<OdDbLine>(*this, db, rec);
        l->setStartPoint({x1, y1, z});
        l->setEndPoint({x2, y2, z});
        kitAppendEntity(owner, l);
        return 1;
    }
    auto* e = dwgdispatch_new<OdDbEllipse>(*this, db, rec);
    e->set({cx, cy, z}, {0, 0, 1}, major, ry / rx, start * kDwgDispatchDeg, end * kDwgDispatchDeg);
    kitAppendEntity(owner, e);
    return 1;
}

int CDwgWrite::ExportRecord(Cgyz* records, int cells, int index, OdDbBlockTableRecord* owner)
{
    Cgyz* rec = records + index;
    OdDbDatabase& db = Db();
    const int type = CellU8(rec, kCellType);
    const int count = PrimCellCount(rec);
    if (index + count > cells + 1) return 0;  // a record cut by its array
    // Packages inside packages: deeper than any drawing nests them, the
    // inner ones are left out (the stack stays bounded).
    if (depth_ >= kDwgDispatchMaxDepth) {
        ++nSkippedRecords;
        return 0;
    }
    struct DepthScope {
        int& d;
        explicit DepthScope(int& v) : d(v) { ++d; }
        ~DepthScope() { --d; }
    } depth(depth_);
    switch (type) {
    case kPrimPoint: {
        auto* p = dwgdispatch_new<OdDbPoint>(*this, db, rec);
        p->setPosition(
            {CellF64(rec, point_record::kX), CellF64(rec, point_record::kY), CellF64(rec, point_record::kZ)});
        kitAppendEntity(owner, p);
        break;
    }
    case kPrimLine: {
        if (bDimLineToDim && CellU16(rec, kCellDimId) != 0 && ExportDimensionPair(records, cells, index, owner)) break;
        auto* l = dwgdispatch_new<OdDbLine>(*this, db, rec);
        const double z = CellF64(rec, line_record::kZ);
        l->setStartPoint({CellF64(rec, line_record::kStartX), CellF64(rec, line_record::kStartY), z});
        l->setEndPoint({CellF64(rec, line_record::kEndX), CellF64(rec, line_record::kEndY), z});
        kitAppendEntity(owner, l);
        break;
    }
    case kPrimCircle: {
        if (count < 2) break;
        if (PrimGetFillColor(rec)) {
            ExportSolidFill(rec, owner);
            if (CellU8(rec, circle_record::kFillFlags) & 2) break;
        }
        auto* c = dwgdispatch_new<OdDbCircle>(*this, db, rec);
        c->setCenter({CellF64(rec, circle_record::kCenterX), CellF64(rec, circle_record::kCenterY),
                      CellF64(rec, circle_record::kZ)});
        c->setRadius(CellF64(rec, circle_record::kRadius));
        kitAppendEntity(owner, c);
        break;
    }
    case kPrimArc: {
        if (count < 2) break;
        if (bDimLineToDim && CellU16(rec, kCellDimId) != 0 && ExportDimensionPair(records, cells, index, owner)) break;
        auto* a = dwgdispatch_new<OdDbArc>(*this, db, rec);
        a->setCenter(
            {CellF64(rec, arc_record::kCenterX), CellF64(rec, arc_record::kCenterY), CellF64(rec, arc_record::kZ)});
        a->setRadius(CellF64(rec, arc_record::kRadius));
        a->setStartAngle(CellF64(rec, arc_record::kStartAngle) * kDwgDispatchDeg);
        a->setEndAngle(CellF64(rec, arc_record::kEndAngle) * kDwgDispatchDeg);
        kitAppendEntity(owner, a);
        break;
    }
    case kPrimText:
    case kPrimNumText:
        // A text has its head, its style cell and its string cells: four
        // at least (a record cut shorter is no text to write).
        if (count < 4) break;
        if (bDimLineToDim && CellU16(rec, kCellDimId) != 0 && ExportDimensionPair(records, cells, index, owner)) break;
        WriteTextRecord(rec, owner);
        break;
    case kPrimBlock: {
        if (count < 2) break;
        char name[1024] = {};
        const char* longName = pDocument->GetRecordLongName(rec, name);
        OdDbObjectId block;
        if (!longName || !FindBlockId(longName, &block) || block.isNull()) break;
        auto* r = dwgdispatch_new<OdDbBlockReference>(*this, db, rec);
        r->setBlockTableRecord(block);
        r->setPosition({CellF64(rec, block_record::kBaseX), CellF64(rec, block_record::kBaseY),
                        CellF64(rec, block_record::kBaseZ)});
        r->setScaleFactors({CellF64(rec, block_record::kScaleX), CellF64(rec, block_record::kScaleY), 1.0});
        r->setRotation(CellF64(rec, block_record::kRotation) * kDwgDispatchDeg);
        kitAppendEntity(owner, r);
        break;
    }
    case kPrimEllipse:
        if (count < 2) break;
        if (PrimGetFillColor(rec)) {
            ExportSolidFill(rec, owner);
            if (CellU8(rec, ellipse_record::kFillFlags) & 2) break;
        }
        WriteEllipse(rec, owner, false);
        break;
    case kPrimEArc:
        if (count < 2) break;
        WriteEllipse(rec, owner, true);
        break;
    case kPrimPolyline: {
        const int kind = CellU8(rec, polyline_record::kKind);
        const bool noOutline = (CellU8(rec, polyline_record::kFlags) & 2) != 0;
        if (kind == 0) {
            if (PrimGetFillColor(rec)) {
                ExportSolidFill(rec, owner);
                if (noOutline) break;
                // R10 and R12 have the fill as a SOLID, whose edges are the
                // outline of a three- or four-cornered one of the fill's
                // colour: it is not written again (read back, the SOLID is
                // the filled polyline with its outline once more).
                if (pDwgDoc && pDwgDoc->nVersionIndex <= 1 && DwgDispatchSolidDrawsOutline(rec, count)) break;
            }
            WritePolyline(rec, owner);
        } else if (kind >= 2 && kind <= 4) {
            if (PrimGetFillColor(rec)) {
                RecordArea approx = pDocument->CurveToPolyline(rec);
                if (approx) ExportSolidFill(approx.data(), owner);
                if (noOutline) break;
            }
            // A SPLINE from R13 on; before, a polyline of the curve (or,
            // asked for, the spline-fit polyline of a B-spline).
            if (bSplineFitPolyline) {
                if (kind == 4 || !WriteSplinePolyline(rec, owner)) WriteCurveApproximation(rec, owner);
            } else if (Version() < 2 || !WriteSpline(rec, owner)) {
                WriteCurveApproximation(rec, owner);
            }
        }
        break;
    }
    case kPrimExtPoly: {
        const int key = CellU16(rec, extpoly_record::kHatchNo);
        const bool noOutline = (CellU8(rec, extpoly_record::kFlags) & 2) != 0;
        if (key != 0) {
            const int hatch = dwgdispatch_hatch_of(records, cells, key);
            // A gradient is a HATCH of its gradient from R2004 on, whether
            // hatches go out as their lines or not; before, its bands (or
            // its outline alone) stand for it.
            if (hatch >= 0 && CellU8(records + hatch, hatch_record::kFillKind) == 2) {
                if (Version() >= 5) {
                    ExportGradientHatch(rec, records + hatch, owner);
                    if (!noOutline) WritePolygonOutlines(rec, owner);
                    break;
                }
                ++nGradientsToNearest;
            }
            // A hatch goes out as the lines of its package (every one with
            // "bExplodeHatch", else a pattern hatch; a gradient before R2004
            // as its outline): the nearest the records let the file hold.
            if (bExplodeHatch) {
                if (pDwgDoc) pDwgDoc->hatchesAsLines = true;
                break;
            }
            if (hatch >= 0) {
                if (pDwgDoc && CellU8(records + hatch, hatch_record::kFillKind) != 0) pDwgDoc->hatchesAsLines = true;
                ExportPolygonHatch(rec, records + hatch, owner);
                if (noOutline || CellU8(records + hatch, hatch_record::kFillKind) == 1) break;
            }
        } else if (PrimGetFillColor(rec)) {
            ExportSolidFill(rec, owner);
            if (noOutline) break;
        }
        WritePolygonOutlines(rec, owner);
        break;
    }
    case kPrimPolyline3D: {
        const bool closed = (CellU8(rec, polyline3d_record::kClosed) & 1) != 0;
        if (!closed) {
            Write3dPolyline(rec, owner);
            break;
        }
        if (count < 4) break;
        if (count <= 5) {
            Write3dFace(rec, owner);
            break;
        }
        if (bDivPolyTri || (bDivConcavedTri && IsConcavePolygon3D(rec))) {
            int n = 0;
            RecordArea tri = TriangulatePolygon3D(&n, rec, 2, 1);
            if (tri && n > 0) {
                dwgdispatch_area(*this, tri, n, owner);
                break;
            }
        }
        Write3dPolyline(rec, owner);
        break;
    }
    case kPrimLine3D: {
        auto* l = dwgdispatch_new<OdDbLine>(*this, db, rec);
        l->setStartPoint({CellF64(rec, line3d_record::kStartX), CellF64(rec, line3d_record::kStartY),
                          CellF64(rec, line3d_record::kStartZ)});
        l->setEndPoint({CellF64(rec, line3d_record::kEndX), CellF64(rec, line3d_record::kEndY),
                        CellF64(rec, line3d_record::kEndZ)});
        kitAppendEntity(owner, l);
        break;
    }
    case kPrimHole3D: {
        if (bDivHoleTri) {
            int n = 0;
            RecordArea tri = TriangulatePolygon3D(&n, rec, 2, 1);
            if (tri && n > 0) {
                dwgdispatch_area(*this, tri, n, owner);
                break;
            }
        }
        dwgdispatch_members(*this, records, cells, index, owner);
        break;
    }
    case kPrimPackage: {
        const int kind = CellU8(rec, package_record::kKind);
        if (kind == 1 || kind == 3 || kind == 4) break;
        if (kind == 5 && !bExplodeHatch) break;
        // A gradient's bands, when its HATCH holds it.
        if (kind == 5 && Version() >= 5 && dwgdispatch_gradient_package(records, cells, rec)) break;
        if (kind == 0) {
            char name[1024] = {};
            const char* longName = pDocument->GetRecordLongName(rec, name);
            if (longName && std::string(longName) == "VantreelAnimation") break;
        }
        dwgdispatch_members(*this, records, cells, index, owner);
        break;
    }
    default:
        if (DwgRecordHandler h = GetDwgRecordHandler(type)) h(*this, records, cells, index, owner);
        else ++nSkippedRecords;
        break;
    }
    return 0;
}
