// The conversions of the simple entities: points, lines, circles, arcs and
// ellipses.  Each reads its entity through the kit's getters (world
// coordinates, radians), stores the entity's OCS in the converter, makes
// its record with the document's makers less the converter's base point,
// applies the entity's attributes and turns the record by its normal: +Z as
// made, -Z mirrored, any other normal as the 3D records of the figure in
// its own plane.
#include <cmath>
#include <cstring>

#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/conversion_protocol.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/ocs_matrix.h"
#include "engine/exchange/od_error.h"
#include "engine/geometry/plane/angles.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kSimplePi = 3.14159265358979323846;
static_assert(ellipse_record::kCenterX.offset == circle_record::kCenterX.offset &&
                  ellipse_record::kCenterY.offset == circle_record::kCenterY.offset &&
                  ellipse_record::kZ.offset == circle_record::kZ.offset,
              "an ellipse's centre and base height lie where a circle's do");

template <class T>
T* simple_cast(OdDbEntity* entity)
{
    T* e = kitCast<T>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    return e;
}

// The entity's OCS stored in the converter; its class.
int simple_ocs(CDwgRead* converter, const OdDbEntity* entity, double normal[3])
{
    const OdGeVector3d n = entity->normal();
    normal[0] = n.x;
    normal[1] = n.y;
    normal[2] = n.z;
    double m[3][3];
    const int cls = BuildOcsMatrix(normal, m);
    converter->SetOcsMatrix(&m[0][0]);
    return cls;
}

double simple_degrees(double radians)
{
    double d = radians / kSimplePi * 180.0;
    NormalizeAngleDeg(&d);
    return d;
}

// A circle, arc or ellipse of a tilted plane: its centre taken into the
// plane, the figure as 3D records in it, their lines taken back to world
// coordinates.  The count of the record delivered.
int simple_replace_by_extruded(CTovwinDoc* doc, CDwgRead* converter, const double normal[3], Cgyz** cells,
                               int* capacity)
{
    // An ellipse's centre and base height lie where a circle's and an arc's do.
    using namespace circle_record;
    Cgyz* rec = *cells;
    const OdGePoint3d c{CellF64(rec, kCenterX), CellF64(rec, kCenterY), CellF64(rec, kZ)};
    const OdGePoint3d p = kitWorldToOcs(OdGeVector3d{normal[0], normal[1], normal[2]}, c);
    SetCellF64(rec, kCenterX, p.x);
    SetCellF64(rec, kCenterY, p.y);
    SetCellF64(rec, kZ, p.z);
    RecordArea area = doc->ExtrudeRecord(rec);
    if (!area) return PrimCellCount(rec);
    const int n = PrimCellCount(area.data());
    if (n >= *capacity && !DwgGrowWorkArray(cells, capacity, n + 10)) return PrimCellCount(*cells);
    std::memcpy(*cells, area.data(), static_cast<size_t>(n) * sizeof(Cgyz));
    converter->LineCellsOcsToWcs(*cells);
    return PrimCellCount(*cells);
}

}  // namespace

void OdDbPoint_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int*)
{
    auto* e = simple_cast<OdDbPoint>(entity);
    CDwgRead* r = pConverter;
    const OdGePoint3d p = e->position();
    (void)e->real(39);
    double normal[3];
    simple_ocs(r, e, normal);
    Cgyz* out = *cells;
    pDocument->MakePoint(out, p.x - r->basePoint[0], p.y - r->basePoint[1], p.z - r->basePoint[2], 0);
    r->ApplyEntityAttributes(out, e);
    *count = PrimCellCount(out);
}

void OdDbLine_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int*)
{
    auto* e = simple_cast<OdDbLine>(entity);
    CDwgRead* r = pConverter;
    const OdGePoint3d a = e->startPoint(), b = e->endPoint();
    const double thickness = e->thickness();
    double normal[3];
    simple_ocs(r, e, normal);
    const double* base = r->basePoint;
    Cgyz* out = *cells;
    if (a.z == b.z || r->b3DLine2D)
        pDocument->MakeLine(out, a.x - base[0], a.y - base[1], b.x - base[0], b.y - base[1], a.z - base[2],
                            thickness);
    else
        pDocument->MakeLine3D(out, a.x - base[0], a.y - base[1], a.z - base[2], b.x - base[0], b.y - base[1],
                              b.z - base[2]);
    r->ApplyEntityAttributes(out, e);
    *count = PrimCellCount(out);
}

void OdDbCircle_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = simple_cast<OdDbCircle>(entity);
    CDwgRead* r = pConverter;
    const OdGePoint3d c = e->center();
    const double radius = e->radius(), thickness = e->real(39);
    double normal[3];
    const int cls = simple_ocs(r, e, normal);
    const double* base = r->basePoint;
    pDocument->MakeCircle(*cells, c.x - base[0], c.y - base[1], radius, c.z - base[2], thickness);
    r->ApplyEntityAttributes(*cells, e);
    *count = cls == 2 ? simple_replace_by_extruded(pDocument, r, normal, cells, capacity) : PrimCellCount(*cells);
}

void OdDbArc_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = simple_cast<OdDbArc>(entity);
    CDwgRead* r = pConverter;
    const OdGePoint3d c = e->center();
    const double radius = e->radius(), thickness = e->real(39);
    double start = simple_degrees(e->startAngle());
    const double endNormalised = simple_degrees(e->endAngle());
    double normal[3];
    const int cls = simple_ocs(r, e, normal);
    const double* base = r->basePoint;
    double end = endNormalised;
    if (end == 0 || std::fabs(end - 360.0) < engineSettings.m_dAngleTolerance) end = 360.0;
    Cgyz* out = *cells;
    pDocument->MakeArc(out, c.x - base[0], c.y - base[1], radius, start, end, c.z - base[2], thickness);
    if (start == 0 && endNormalised == 360.0) SetCellU8(out, kCellType, kPrimCircle);
    if (cls == 1 && CellU8(out, kCellType) == kPrimArc) {
        double s = 180.0 - end, t = 180.0 - start;
        NormalizeAngleDeg(&s);
        NormalizeAngleDeg(&t);
        SetCellF64(out, 88, s);
        SetCellF64(out, 96, t);
    }
    r->ApplyEntityAttributes(out, e);
    *count = cls == 2 ? simple_replace_by_extruded(pDocument, r, normal, cells, capacity) : PrimCellCount(*cells);
}

void OdDbEllipse_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = simple_cast<OdDbEllipse>(entity);
    CDwgRead* r = pConverter;
    const OdGePoint3d c = e->center();
    const OdGeVector3d major = e->majorAxis();
    const double ratio = e->radiusRatio();
    // The kit gives the parameters of the ends (the engine's elliptic arcs
    // keep parameters too).
    double s = e->startAngle(), t = e->endAngle();
    double normal[3];
    const int cls = simple_ocs(r, e, normal);
    const double rx = std::sqrt(major.x * major.x + major.y * major.y + major.z * major.z);
    const double ry = rx * ratio;
    double rotation;
    if (cls == 2) {
        const OdGeVector3d n{normal[0], normal[1], normal[2]};
        const OdGePoint3d o = kitWorldToOcs(n, OdGePoint3d{0, 0, 0});
        const OdGePoint3d m = kitWorldToOcs(n, major);
        rotation = VectorAngleDeg(m.x - o.x, m.y - o.y);
    } else {
        rotation = VectorAngleDeg(major.x, major.y);
    }
    if (cls == 1) {
        const double s0 = s;
        s = -t;
        t = -s0;
    }
    double start = simple_degrees(s), end = simple_degrees(t);
    const double tol = engineSettings.m_dAngleTolerance;
    if (end == 0) end = 360.0;
    if (std::fabs(start) < tol || std::fabs(start - 360.0) < tol) start = 0;
    if (std::fabs(end) < tol || std::fabs(end - 360.0) < tol) end = 360.0;
    if (std::fabs(end - start) < tol) {
        start = 0;
        end = 360.0;
    }
    const double* base = r->basePoint;
    Cgyz* out = *cells;
    if (start == 0 && end == 360.0)
        pDocument->MakeEllipse(out, c.x - base[0], c.y - base[1], rx, ry, rotation, c.z - base[2], 0);
    else
        pDocument->MakeEllipticArc(out, c.x - base[0], c.y - base[1], rx, ry, rotation, start, end, c.z - base[2],
                                   0);
    r->ApplyEntityAttributes(out, e);
    *count = cls == 2 ? simple_replace_by_extruded(pDocument, r, normal, cells, capacity) : PrimCellCount(*cells);
}
