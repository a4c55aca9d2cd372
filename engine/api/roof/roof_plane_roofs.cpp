// The two plane roofs: the shed roof (one plane sloping from a reference
// edge) and the flat roof with a parapet around it.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/api/roof/easy_roof.h"
#include "engine/document/tovwin_doc.h"

namespace {

RoofPoint RoofPlaneUp(RoofPoint p, double dz)
{
    p.z += dz;
    return p;
}

}  // namespace

std::size_t CEasyRoof::StartFace(std::vector<Cgyz>& block, uint8_t type) const
{
    Cgyz head{};
    Doc->ApplyCurrentAttribute(&head);
    SetCellU8(&head, kCellType, type);
    if (type == kPrimPolyline3D) SetCellU8(&head, 17, 1);
    block.push_back(head);
    return block.size() - 1;
}

void CEasyRoof::FinishFace(std::vector<Cgyz>& block, std::size_t head) const
{
    PrimSetCellCount(&block[head], static_cast<int>(block.size() - head));
}

void CEasyRoof::AddSideFace(std::vector<Cgyz>& block, const RoofPoint& s, const RoofPoint& e, double up) const
{
    const std::size_t head = StartFace(block, kPrimPolyline3D);
    AddFaceCell(block, s, e);
    AddFaceCell(block, e, RoofPlaneUp(e, up));
    AddFaceCell(block, RoofPlaneUp(e, up), RoofPlaneUp(s, up));
    AddFaceCell(block, RoofPlaneUp(s, up), s);
    FinishFace(block, head);
}

std::vector<Cgyz> CEasyRoof::MakeShedRoof()
{
    const int n = static_cast<int>(Edge.size());
    // A reference edge that is not one of the footprint's builds nothing.
    if (Tumamen < 0 || Tumamen >= n) return {};
    const double rise = Koubai / 10.0;
    const RoofEdge ref = Edge[static_cast<std::size_t>(Tumamen)];  // a copy: the edges get new heights below
    const double dx = ref.end.x - ref.start.x, dy = ref.end.y - ref.start.y;
    RoofPoint q = ref.start;
    if (Vector == 1) q.x = ref.start.x - dy, q.y = ref.start.y + dx;
    else q.x = ref.start.x + dy, q.y = ref.start.y - dx;
    Work[0] = ref.start.x, Work[1] = ref.start.y, Work[2] = q.x, Work[3] = q.y;
    if (RoofIsParallelDir(ref.start, ref.end, ref.start, q)) return {};
    double m = 0;
    if (!RoofDistanceToLine(q, ref.start, ref.end, &m)) return {};
    q.z = ref.start.z - m * rise;
    // The plane through the edge and the point above q.
    const double ux = ref.end.x - ref.start.x, uy = ref.end.y - ref.start.y, uz = ref.end.z - ref.start.z;
    const double vx = q.x - ref.start.x, vy = q.y - ref.start.y, vz = q.z - ref.start.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    if (nz == 0.0) return {};
    auto planeZ = [&](const RoofPoint& p) {
        return ref.start.z - (nx * (p.x - ref.start.x) + ny * (p.y - ref.start.y)) / nz;
    };
    double lowest = 1e300;
    for (const RoofEdge& e : Edge) lowest = std::min({lowest, planeZ(e.start) - e.start.z, planeZ(e.end) - e.end.z});
    const double drop = bNoki == 1 && Noki > 0 ? Noki * rise : 0.0;
    for (RoofEdge& e : Edge) {
        e.start.z = planeZ(e.start) - lowest - drop;
        e.end.z = planeZ(e.end) - lowest - drop;
    }
    std::vector<Cgyz> block;
    const std::size_t package = StartFace(block, kPrimPackage);
    SetCellU8(&block[package], 17, 3);
    const std::size_t face = StartFace(block, kPrimPolyline3D);
    for (const RoofEdge& e : Edge) AddFaceCell(block, e.start, e.end);
    FinishFace(block, face);
    if (bThec == 1 && Thec > 0) {
        for (std::size_t k = face + 1; k < block.size(); ++k) {
            SetCellF64(&block[k], 32, CellF64(&block[k], 32) + Thec);
            SetCellF64(&block[k], 56, CellF64(&block[k], 56) + Thec);
        }
        const std::size_t lower = StartFace(block, kPrimPolyline3D);
        for (int k = n - 1; k >= 0; --k) AddFaceCell(block, Edge[static_cast<std::size_t>(k)].end, Edge[static_cast<std::size_t>(k)].start);
        FinishFace(block, lower);
        for (const RoofEdge& e : Edge) AddSideFace(block, e.start, e.end, Thec);
    }
    if (block.size() > 65535) return {};
    FinishFace(block, package);
    return block;
}

std::vector<Cgyz> CEasyRoof::MakeFlatRoof()
{
    const int n = static_cast<int>(Edge.size());
    const double h = Height, d = Thec;
    const bool thick = bThec == 1 && d > 0;
    const std::vector<RoofEdge> outer = Edge;
    std::vector<Cgyz> block;
    const std::size_t package = StartFace(block, kPrimPackage);
    SetCellU8(&block[package], 17, 3);
    for (const RoofEdge& e : outer) AddSideFace(block, e.start, e.end, h);
    const std::size_t base = StartFace(block, kPrimPolyline3D);
    if (thick)
        for (int k = n - 1; k >= 0; --k) AddFaceCell(block, outer[static_cast<std::size_t>(k)].end, outer[static_cast<std::size_t>(k)].start);
    else
        for (const RoofEdge& e : outer) AddFaceCell(block, e.start, e.end);
    FinishFace(block, base);
    if (thick) {
        // The inner face of the parapet; a failed offset keeps the outline.
        OffsetEdges(-d);
        for (RoofEdge& e : Edge) e.start.z += d, e.end.z += d;
        for (int k = 0; k < n; ++k) {
            const RoofEdge& e = Edge[static_cast<std::size_t>(k)];
            const RoofEdge& o = outer[static_cast<std::size_t>(k)];
            const RoofPoint s = e.start, en = e.end;
            RoofPoint sTop = s, eTop = en;
            sTop.z = o.start.z + h;
            eTop.z = o.end.z + h;
            const std::size_t wall = StartFace(block, kPrimPolyline3D);
            AddFaceCell(block, en, s);
            AddFaceCell(block, s, sTop);
            AddFaceCell(block, sTop, eTop);
            AddFaceCell(block, eTop, en);
            FinishFace(block, wall);
        }
        const std::size_t ring = StartFace(block, kPrimHole3D);
        SetCellU16(&block[ring], 16, 1);
        const std::size_t top = StartFace(block, kPrimPolyline3D);
        for (const RoofEdge& o : outer) AddFaceCell(block, RoofPlaneUp(o.start, h), RoofPlaneUp(o.end, h));
        FinishFace(block, top);
        const double ringZ = outer[0].start.z + h;
        const std::size_t hole = StartFace(block, kPrimPolyline3D);
        for (int k = n - 1; k >= 0; --k) {
            RoofPoint a = Edge[static_cast<std::size_t>(k)].end, b = Edge[static_cast<std::size_t>(k)].start;
            a.z = ringZ, b.z = ringZ;
            AddFaceCell(block, a, b);
        }
        FinishFace(block, hole);
        FinishFace(block, ring);
        const std::size_t slab = StartFace(block, kPrimPolyline3D);
        for (const RoofEdge& e : Edge) AddFaceCell(block, e.start, e.end);
        FinishFace(block, slab);
    }
    if (block.size() > 65535) return {};
    FinishFace(block, package);
    return block;
}
