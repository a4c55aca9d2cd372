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
    for (int c = 1; c < m; c += PrimCellCount(src + c) < 1 ? 1 : PrimCellCount(src + c)) {
        if (CellU8(src + c, kCellType) != 2) continue;
        Cgyz& e = poly[static_cast<std::size_t>(k++)];
        e = src[c];
        SetCellU8(&e, kCellType, kPrimLine3D);
        SetCellU16(&e, kCellCount, 1);
        const double x1 = CellF64(src + c, 16), y1 = CellF64(src + c, 24);
        const double x2 = CellF64(src + c, 32), y2 = CellF64(src + c, 40);
        SetCellF64(&e, 16, x1);
        SetCellF64(&e, 24, y1);
        SetCellF64(&e, 32, 0);
        SetCellF64(&e, 40, x2);
        SetCellF64(&e, 48, y2);
        SetCellF64(&e, 56, 0);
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
        so->x1 = JwwOutX(CellF64(tri + 1, 16)), so->y1 = JwwOutY(CellF64(tri + 1, 24));
        so->x2 = JwwOutX(CellF64(tri + 2, 16)), so->y2 = JwwOutY(CellF64(tri + 2, 24));
        so->x3 = JwwOutX(CellF64(tri + 3, 16)), so->y3 = JwwOutY(CellF64(tri + 3, 24));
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
    for (int i = 1; i < count;) {
        const Cgyz* c = poly + i;
        const int type = PrimType(c);
        if (type == kPrimEnd) break;
        const int n = type >= kCellFirstKind ? 1 : std::max(1, std::min(PrimCellCount(c), count - i));
        i += n;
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
