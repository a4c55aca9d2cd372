// The fills of a jww export: jww has no polygons, so a filled polyline of
// more corners or a filled extended polygon (an outline with holes) goes
// out as the triangles of the engine's triangulation, each a solid.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/jww/jww_doc.h"
#include "engine/geometry/space/polygon_triangulation.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"

namespace {

// The most cells of one face with holes (a record's cell count).
constexpr std::size_t kJwwFillCellLimit = 65534;

// A polyline's lines as a 3D polygon; empty when it has fewer than three.
std::vector<Cgyz> JwwOutPolygon3D(const Cgyz* src)
{
    const int m = PrimCellCount(src);
    std::vector<Cgyz> poly(static_cast<std::size_t>(m) + 1);
    std::memset(poly.data(), 0, poly.size() * sizeof(Cgyz));
    poly[0] = src[0];
    SetCellU8(&poly[0], kCellType, kPrimPolyline3D);
    int k = 1;
    for (auto& c : WalkMembers(src, m).AtPastEnd(PastEnd::MeetLast)) {
        if (c.type() != kPrimLine) continue;
        Cgyz& e = poly[static_cast<std::size_t>(k++)];
        e = *c.rec;
        SetCellU8(&e, kCellType, kPrimLine3D);
        SetCellU16(&e, kCellCount, 1);
        const double x1 = CellF64(c.rec, line_record::kStartX), y1 = CellF64(c.rec, line_record::kStartY);
        const double x2 = CellF64(c.rec, line_record::kEndX), y2 = CellF64(c.rec, line_record::kEndY);
        SetCellF64(&e, line3d_record::kStartX, x1);
        SetCellF64(&e, line3d_record::kStartY, y1);
        SetCellF64(&e, line3d_record::kStartZ, 0);
        SetCellF64(&e, line3d_record::kEndX, x2);
        SetCellF64(&e, line3d_record::kEndY, y2);
        SetCellF64(&e, line3d_record::kEndZ, 0);
    }
    if (k < 4) return {};
    SetCellU16(&poly[0], kCellCount, static_cast<std::uint16_t>(k));
    return poly;
}

}  // namespace

// Any other filled polyline: its arcs made lines, the outline as a 3D
// polygon divided into triangles, each a solid.
void CJwwDoc::JwwOutFillTriangles(const Cgyz* rec, int n, int avail)
{
    if (n < 2 || avail < n) return;
    RecordArea straight;
    const Cgyz* src = rec;
    if (m_pDoc->HasArcSegment(rec)) {
        straight = m_pDoc->LinearizePolyline(rec, 0);
        if (straight.count() <= 1) return;
        src = straight.data();
    }
    std::vector<Cgyz> poly = JwwOutPolygon3D(src);
    if (poly.empty()) return;
    int cellsOut = 0;
    RecordArea tris = TriangulatePolygon3D(&cellsOut, poly.data(), 0, 1);
    if (tris) JwwOutTriangleSolids(rec, tris.data(), cellsOut);
}

// Each triangle (a 3D polyline of three edges) as a solid of the record's
// attributes and fill, its third point repeated.
void CJwwDoc::JwwOutTriangleSolids(const Cgyz* rec, const Cgyz* tris, int cells)
{
    for (int t = 0; t + 3 < cells; t += 4) {
        const Cgyz* tri = tris + t;
        auto so = std::make_shared<CDataSolid>();
        SetJwwCommonFields(rec, *so, false);
        so->penWidth = static_cast<std::uint16_t>(JwwPenWidthOf(rec, so->penColor));
        JwwApplyFill(rec, *so);
        // The start of each edge.
        double* xs[3] = {&so->x1, &so->x2, &so->x3};
        double* ys[3] = {&so->y1, &so->y2, &so->y3};
        for (int k = 0; k < 3; ++k) {
            *xs[k] = JwwOutX(CellF64(tri + 1 + k, line3d_record::kStartX));
            *ys[k] = JwwOutY(CellF64(tri + 1 + k, line3d_record::kStartY));
        }
        so->x4 = so->x3, so->y4 = so->y3;
        m_DataList.push_back(so);
    }
}

bool CJwwDoc::ExtPolyToHolePolygon(const Cgyz* poly, int avail, std::vector<Cgyz>& out) const
{
    out.clear();
    const int count = PrimCellCount(poly);
    if (count < 2 || count > avail) return false;
    Cgyz head{};
    PrimCopyAttributes(&head, poly);
    SetCellU8(&head, kCellType, kPrimHole3D);
    out.push_back(head);
    int rings = 0;
    for (auto& m : WalkMembers(poly, count).ToMarker().AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* c = m.rec;
        const int type = m.type();
        // A member running past the polygon is taken as far as the polygon goes.
        const int n = std::min(m.cells, count - m.at);
        if (type != kPrimPolyline) continue;
        // A flat closed copy of the member, its arcs made lines.
        RecordArea flat;
        if (m_pDoc->HasArcSegment(c)) {
            flat = m_pDoc->LinearizePolyline(c, engineSettings.m_nDivision);
        } else if (flat.Allocate(n + 1)) {
            std::memcpy(flat.data(), c, static_cast<std::size_t>(n) * sizeof(Cgyz));
            PrimSetCellCount(flat.data(), n);
            flat.set_count(n);
        }
        if (!flat) return false;
        SetCellF64(flat.data(), polyline_record::kThickness, 0);
        SetCellU8(flat.data(), polyline_record::kKind, kPolyPlain);
        SetCellU8(flat.data(), polyline_record::kFlags,
                  static_cast<uint8_t>(CellU8(flat.data(), polyline_record::kFlags) | kPolyClosed));
        RecordArea ring = m_pDoc->ExtrudePolyline(flat.data());
        if (!ring || ring.count() < 4) continue;  // fewer than three edges: no ring
        if (rings > 0) {
            double nx = 0, ny = 0, nz = 0;
            m_pDoc->PolygonNormal(ring.data(), &nx, &ny, &nz);
            if (nz > 0) m_pDoc->ReverseLinePolyline(ring.data());
        }
        ++rings;
        out.insert(out.end(), ring.data(), ring.data() + ring.count());
    }
    if (rings == 0 || out.size() > kJwwFillCellLimit) {
        out.clear();
        return false;
    }
    PrimSetCellCount(out.data(), static_cast<int>(out.size()));
    SetCellU16(out.data(), hole3d_record::kHoles, static_cast<uint16_t>(rings - 1));
    return true;
}

// A filled extended polygon: its face with holes divided into triangles.
void CJwwDoc::JwwOutHoleTriangles(const Cgyz* rec, int avail)
{
    std::vector<Cgyz> face;
    if (!ExtPolyToHolePolygon(rec, avail, face)) return;
    int cellsOut = 0;
    RecordArea tris = TriangulatePolygon3D(&cellsOut, face.data(), 0, 1);
    if (tris) JwwOutTriangleSolids(rec, tris.data(), cellsOut);
}
