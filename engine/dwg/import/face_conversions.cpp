// The conversions of the four-cornered entities and of splines: solids and
// traces become filled closed polylines in their plane, 3D faces closed 2D
// or 3D polylines with their invisible edges, splines curve definitions of
// their curve (Bezier spans, kind 4; a spline given by fit points only the
// curve through them, kind 3 through its points), or with "bSplineCurve" 0
// by their control polygons (a spline given by fit points only gets the
// control points of the uniform cubic B-spline through them).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/conversion_protocol.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/ocs_matrix.h"
#include "engine/exchange/od_error.h"
#include "engine/geometry/plane/nurbs_beziers.h"
#include "engine/geometry/plane/spline_points.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

bool face_same(const OdGePoint3d& a, const OdGePoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

void face_head(Cgyz* h, uint8_t type, int cells)
{
    std::memset(h, 0, sizeof(Cgyz));
    SetCellU8(h, kCellType, type);
    SetCellU16(h, kCellCount, static_cast<uint16_t>(cells));
    SetCellU8(h, 17, 1);
}

// A solid or trace: corners 0, 1, 3, 2 (0, 1, 3 when the fourth repeats
// the third), in the plane of its normal.
void face_solid(CTovwinDoc* doc, CDwgRead* r, OdDbEntity* e, int* count, Cgyz** cells, int* capacity)
{
    OdGePoint3d c[4];
    for (int i = 0; i < 4; ++i) c[i] = e->point(10 + i);
    const OdGeVector3d nv = e->normal();
    double normal[3] = {nv.x, nv.y, nv.z}, m[3][3];
    const int cls = BuildOcsMatrix(normal, m);
    r->SetOcsMatrix(&m[0][0]);
    const double thickness = e->real(39);
    const int n = face_same(c[3], c[2]) ? 3 : 4;
    // The corners are points of the entity's plane: mirrored under -Z; a
    // tilted plane is placed afterwards.
    const double* b = r->basePoint;
    auto px = [&](const OdGePoint3d& p) { return cls == 1 ? -p.x - b[0] : cls == 2 ? p.x : p.x - b[0]; };
    auto py = [&](const OdGePoint3d& p) { return cls == 2 ? p.y : p.y - b[1]; };
    const double z = cls == 1 ? -c[0].z - b[2] : cls == 2 ? c[0].z : c[0].z - b[2];
    Cgyz* h = *cells;
    face_head(h, kPrimPolyline, n + 1);
    r->ApplyEntityAttributes(h, e);
    // Filled in its own colour, the head's (the layer's colour for an
    // entity by layer, as its outline has it); 256 when the head's byte is 0.
    // A true colour the fill keeps as it is (the outline takes its nearest).
    const int colour = CellU8(h, kCellColor) == 0 ? 256 : CellU8(h, kCellColor);
    const int64_t rgb = e->trueColor();
    if (rgb >= 0 && (!e->find(62) || (e->colorIndex() != 0 && e->colorIndex() != 256)))
        PrimSetFillColor(h, 257, static_cast<int>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16)));
    else
        PrimSetFillColor(h, colour, 0);
    SetCellU8(h, 17, static_cast<uint8_t>(CellU8(h, 17) | 4));
    SetCellF64(h, 48, z);
    SetCellF64(h, 56, thickness);
    const int order4[5] = {0, 1, 3, 2, 0};
    const int order3[4] = {0, 1, 3, 0};
    const int* order = n == 4 ? order4 : order3;
    for (int s = 0; s < n; ++s) {
        Cgyz* cell = h + 1 + s;
        const OdGePoint3d& p = c[order[s]];
        const OdGePoint3d& q = c[order[s + 1]];
        doc->MakeLine(cell, px(p), py(p), px(q), py(q), z, thickness);
        SetCellU8(cell, kCellFlag, kFlagChild);
        r->ApplyEntityAttributes(cell, e);
    }
    *count = n + 1;
    if (cls != 2) return;
    RecordArea area = doc->ExtrudeRecord(h);
    if (!area) return;
    const int k = PrimCellCount(area.data());
    if (k + 10 > *capacity && !DwgGrowWorkArray(cells, capacity, k + 10)) return;
    std::memcpy(*cells, area.data(), static_cast<size_t>(k) * sizeof(Cgyz));
    r->LineCellsOcsToWcs(*cells);
    for (int j = 0; j < k; ++j)
        if (CellU8(*cells + j, kCellType) == kPrimLine3D)
            for (int p = 0; p < 2; ++p)
                for (int a = 0; a < 3; ++a)
                    SetCellF64(*cells + j, 16 + 24 * p + 8 * a, CellF64(*cells + j, 16 + 24 * p + 8 * a) - b[a]);
    *count = k;
}

}  // namespace

void OdDbSolid_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    if (!kitCast<OdDbSolid>(entity)) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    face_solid(pDocument, pConverter, entity, count, cells, capacity);
}

void OdDbTrace_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    if (!kitCast<OdDbTrace>(entity)) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    face_solid(pDocument, pConverter, entity, count, cells, capacity);
}

void OdDb3DFace_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int*)
{
    auto* e = kitCast<OdDbFace>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    CDwgRead* r = pConverter;
    OdGePoint3d c[4];
    for (int i = 0; i < 4; ++i) c[i] = e->point(10 + i);
    const int n = face_same(c[3], c[2]) ? 3 : 4;
    const bool flat = r->b3DLine2D != 0;
    const double* b = r->basePoint;
    // The invisible edges (group 70: bit i the edge from corner i); a
    // triangle's closing edge runs from its repeated corner 3, bit 3 (bit 2
    // is the edge of no length between corners 2 and 3).
    const int64_t invisible = e->integer(70);
    Cgyz* h = *cells;
    face_head(h, flat ? kPrimPolyline : kPrimPolyline3D, n + 1);
    r->ApplyEntityAttributes(h, e);
    for (int s = 0; s < n; ++s) {
        const OdGePoint3d& p = c[s];
        const OdGePoint3d& q = c[s + 1 < n ? s + 1 : 0];
        Cgyz* cell = h + 1 + s;
        uint8_t flag = kFlagChild;
        if (flat) {
            pDocument->MakeLine(cell, p.x - b[0], p.y - b[1], q.x - b[0], q.y - b[1], 0, 0);
        } else {
            pDocument->MakeLine3D(cell, p.x - b[0], p.y - b[1], p.z - b[2], q.x - b[0], q.y - b[1], q.z - b[2]);
            const int bit = n == 3 && s == 2 ? 3 : s;
            if (invisible & (int64_t{1} << bit)) flag |= line3d_record::kInvisibleEdge;
        }
        SetCellU8(cell, kCellFlag, flag);
        r->ApplyEntityAttributes(cell, e);
    }
    *count = n + 1;
}

namespace {

// The divisions of each span of a spline's curve definition: enough that
// its polyline looks like the curve.
constexpr int kSplineSpanDivisions = 16;

// The spline's groups: degree, flags, knots, weights, control and fit
// points; a helix's axis and start point follow its spline data under
// codes of their own.
struct SplineGroups {
    int degree = 3;
    int64_t flags = 0;
    std::vector<double> knots, weights;
    std::vector<NurbsPoint> controls, fits;
};

SplineGroups spline_groups(OdDbSpline* e)
{
    SplineGroups s;
    s.degree = static_cast<int>(e->integer(71, 3));
    s.flags = e->integer(70);
    for (size_t k = 0; k < e->groupCount(); ++k) {
        const KitGroup& g = e->group(k);
        if (g.code == 100 && e->text(g) == OdString(u"AcDbHelix")) break;
        switch (g.code) {
        case 40: s.knots.push_back(g.real); break;
        case 41: s.weights.push_back(g.real); break;
        case 10: s.controls.push_back({g.real, 0, 0}); break;
        case 20: if (!s.controls.empty()) s.controls.back().y = g.real; break;
        case 30: if (!s.controls.empty()) s.controls.back().z = g.real; break;
        case 11: s.fits.push_back({g.real, 0, 0}); break;
        case 21: if (!s.fits.empty()) s.fits.back().y = g.real; break;
        case 31: if (!s.fits.empty()) s.fits.back().z = g.real; break;
        default: break;
        }
    }
    if (s.weights.size() != s.controls.size()) s.weights.clear();
    return s;
}

// The head and the line cells of a curve definition of the points (x, y
// pairs less the base point), each of the entity's attributes; false when
// the work array cannot take them.
bool spline_definition(CTovwinDoc* doc, CDwgRead* r, const OdDbEntity* e, int kind, uint8_t flags,
                       const std::vector<NurbsPoint>& points, bool chained, double z, int* count, Cgyz** cells,
                       int* capacity)
{
    const size_t lines = chained ? points.size() - 1 : points.size() / 2;
    if (lines + 1 > 0xFFFF) throw OdError(eOutOfMemory, "spline too large for a record");
    const int need = static_cast<int>(lines) + 1;
    if (need + 1001 >= *capacity && !DwgGrowWorkArray(cells, capacity, need + 5120)) return false;
    const double* b = r->basePoint;
    Cgyz* h = *cells;
    face_head(h, kPrimPolyline, need);
    SetCellU8(h, 16, static_cast<uint8_t>(kind));
    SetCellU8(h, 17, flags);
    SetCellU8(h, 19, kSplineSpanDivisions);
    SetCellF64(h, 48, z - b[2]);
    r->ApplyEntityAttributes(h, e);
    for (size_t i = 0; i < lines; ++i) {
        const NurbsPoint& p = chained ? points[i] : points[2 * i];
        const NurbsPoint& q = chained ? points[i + 1] : points[2 * i + 1];
        Cgyz* c = h + 1 + i;
        doc->MakeLine(c, p.x - b[0], p.y - b[1], q.x - b[0], q.y - b[1], z - b[2], 0);
        SetCellU8(c, kCellFlag, kFlagChild);
        r->ApplyEntityAttributes(c, e);
    }
    *count = need;
    return true;
}

// The height of a spline in the plane, its points' first.
double spline_height(const std::vector<NurbsPoint>& points) { return points.empty() ? 0 : points.front().z; }

}  // namespace

void OdDbSpline_Encoder::Encode(OdDbEntity* entity, int* count, Cgyz** cells, int* capacity)
{
    auto* e = kitCast<OdDbSpline>(entity);
    if (!e) throw OdError(eNotThatKindOfClass, "Not that kind of class");
    CDwgRead* r = pConverter;
    const SplineGroups s = spline_groups(e);
    const bool closed = (s.flags & 1) != 0;
    if (r->bSplineCurve) {
        if (!s.controls.empty()) {
            // The curve as cubic Bezier spans: exact up to degree 3 (not
            // rational), else within a ten-millionth of its size.
            double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
            for (const NurbsPoint& p : s.controls) {
                const double v[3] = {p.x, p.y, p.z};
                for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], v[a]), hi[a] = std::max(hi[a], v[a]);
            }
            const double size = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], 1e-6});
            std::vector<NurbsPoint> beziers;
            if (NurbsToCubicBeziers(s.degree, s.knots, s.controls, s.weights, size * 1e-7, &beziers, 30000)) {
                // Each span's two lines: start to first control, second
                // control to end.
                std::vector<NurbsPoint> pairs;
                for (size_t k = 0; k + 3 < beziers.size(); k += 3)
                    pairs.insert(pairs.end(), {beziers[k], beziers[k + 1], beziers[k + 2], beziers[k + 3]});
                spline_definition(pDocument, r, e, kPolyBezier, 0, pairs, false, spline_height(s.controls), count,
                                  cells, capacity);
                return;
            }
        } else if (s.fits.size() >= 2) {
            // Through its fit points: a curve through the points (a closed
            // one ends on its first point again).
            std::vector<NurbsPoint> points = s.fits;
            const NurbsPoint& f = points.front();
            const NurbsPoint& l = points.back();
            if (closed && (f.x != l.x || f.y != l.y)) points.push_back(f);
            spline_definition(pDocument, r, e, kPolyCubicSpline, static_cast<uint8_t>(0x10 | (closed ? 1 : 0)), points,
                              true, spline_height(s.fits), count, cells, capacity);
            return;
        }
    }
    // By the control polygon (or the control points of the uniform cubic
    // B-spline through the fit points).
    std::vector<double> cx, cy, fx, fy;
    for (const NurbsPoint& p : s.controls) cx.push_back(p.x), cy.push_back(p.y);
    for (const NurbsPoint& p : s.fits) fx.push_back(p.x), fy.push_back(p.y);
    std::vector<double> xs, ys;
    bool closingLine = false;
    if (!cx.empty()) {
        xs = cx;
        ys = cy;
    } else if (!fx.empty()) {
        int used = static_cast<int>(fx.size());
        if (closed && used > 1) --used;  // the repeated end point
        xs.assign(static_cast<size_t>(used), 0);
        ys.assign(static_cast<size_t>(used), 0);
        int m = 0;
        BSplineControlPoints(used, fx.data(), fy.data(), closed ? 1 : 0, &m, xs.data(), ys.data(), 0.001);
        xs.resize(static_cast<size_t>(m));
        ys.resize(static_cast<size_t>(m));
        closingLine = closed && m >= 2;
    } else {
        return;
    }
    const size_t lines = xs.size() - 1 + (closingLine ? 1 : 0);
    const size_t need = lines + 1;
    if (need > 0xFFFF) throw OdError(eOutOfMemory, "spline too large for a record");
    if (static_cast<int>(need) + 1001 >= *capacity && !DwgGrowWorkArray(cells, capacity, static_cast<int>(need) + 5120))
        return;
    const double* b = r->basePoint;
    Cgyz* h = *cells;
    face_head(h, kPrimPolyline, static_cast<int>(need));
    SetCellU8(h, 16, 3);
    SetCellU8(h, 17, closed ? 1 : 0);
    SetCellU8(h, 19, 1);
    r->ApplyEntityAttributes(h, e);
    int n = 1;
    auto line = [&](size_t i, size_t j) {
        Cgyz* c = *cells + n++;
        pDocument->MakeLine(c, xs[i] - b[0], ys[i] - b[1], xs[j] - b[0], ys[j] - b[1], 0, 0);
        SetCellU8(c, kCellFlag, kFlagChild);
        r->ApplyEntityAttributes(c, e);
    };
    for (size_t i = 0; i + 1 < xs.size(); ++i) line(i, i + 1);
    if (closingLine) line(xs.size() - 1, 0);
    *count = n;
}
