/*
 * Gathers candidate points from records A and B, then moves the line3d ends of C onto them. One
 * PointList is filled in a fixed order: starts from A, starts from B, crossings of A's edges with
 * B's faces, then of B's edges with A's. A crossing is first found on the face's endless plane and
 * then held to the edge's length and the polygon's inside. C is written only once the gathering
 * has succeeded.
 */
#include "engine/geometry/space/face_crossings.h"

#include <cmath>
#include <cstddef>

#include "engine/records/record_walk.h"
#include "engine/support/engine_memory.h"
#include "engine/geometry/plane/distances.h"
#include "engine/geometry/space/plane_normals.h"
#include "engine/geometry/space/polygon_rings.h"
#include "engine/geometry/space/polygons_3d.h"

using polygon_rings::Point3;

namespace {

// Points collected in the engine's memory; grows by 50 when fewer than 10
// places are free.
class PointList {
public:
    bool Reserve(std::size_t n) { return block_.Resize(n * sizeof(Point3)); }
    bool Add(const Point3& p)
    {
        // Growing relies on Resize keeping the points already stored. With 50 places the 42nd Add
        // asks for 100, as 41 points leave only 9 free.
        if (Capacity() - count_ < 10 && !Reserve(Capacity() + 50)) return false;
        data()[count_++] = p;
        return true;
    }
    std::size_t size() const { return count_; }
    const Point3& operator[](std::size_t i) const { return data()[i]; }

private:
    std::size_t Capacity() const { return block_.size() / sizeof(Point3); }
    Point3* data() { return reinterpret_cast<Point3*>(block_.data()); }
    const Point3* data() const { return reinterpret_cast<const Point3*>(block_.data()); }

    engine::ByteBlock block_;
    std::size_t count_ = 0;
};

bool IsLine3D(const Cgyz* cell) { return PrimType(cell) == kPrimLine3D; }

bool FaceCrossingsInsidePolygon(const Point3& p, const Cgyz* polygon)
{
    if (PrimType(polygon) == kPrimPolyline3D) return PointInClosedPolyline3D(p.x, p.y, p.z, polygon, 0) == 1;
    // A 3D polygon with holes: inside the first ring, outside the others.
    bool outer = true;
    for (auto& ring : WalkMembers(polygon).AtPastEnd(PastEnd::MeetLast)) {
        if (ring.type() != kPrimPolyline3D) continue;
        const bool inside = PointInClosedPolyline3D(p.x, p.y, p.z, ring.rec, 0) == 1;
        // The first ring must contain the point and each later one must not, so one comparison
        // serves both. An answer other than 1 from the ring test counts as not inside.
        if (outer != inside) return false;
        outer = false;
    }
    // Still true only if no 3D polyline was met; a polygon without rings contains nothing.
    return !outer;
}

// Crossings of every line3d edge of `edges` with the polygons of
// `faces` (polyline3d and hole3d records met in a flat scan of its cells).
bool AddCrossings(const Cgyz* edges, const Cgyz* faces, PointList& points)
{
    const int edge_end = polygon_rings::Cells(edges), face_end = polygon_rings::Cells(faces);
    for (int i = 1; i < edge_end; ++i) {
        if (!IsLine3D(edges + i)) continue;
        const Point3 s = polygon_rings::Line3DStart(edges + i), e = polygon_rings::Line3DEnd(edges + i);
        Point3 d{e.x - s.x, e.y - s.y, e.z - s.z};
        NormalizeVector3D(&d.x, &d.y, &d.z);
        for (auto& face : WalkRecords(faces, face_end).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* polygon = face.rec;
            const uint8_t type = PrimType(polygon);
            if (type != kPrimPolyline3D && type != kPrimHole3D) {
                face.StepIn();  // other cells one by one
                continue;
            }
            const Cgyz* ring = polygon_rings::ChooseRing(polygon);
            const Cgyz* first = ring ? polygon_rings::FirstLine3D(ring) : nullptr;
            Point3 n;
            // The plane needs a normal and a point on it, the start of the ring's first line3d
            // cell; a face lacking either is skipped.
            if (!first || !PolylineNormal(polygon, &n.x, &n.y, &n.z)) continue;
            NormalizeVector3D(&n.x, &n.y, &n.z);
            const Point3 a = polygon_rings::Line3DStart(first);
            Point3 x;
            // An edge from (2, 1, 0) to (2, 3, 2) meets a face at z = 1 in (2, 2, 1). An edge
            // exactly parallel to the plane yields no point, even when it lies in the plane.
            if (!IntersectLinePlane3D(a.x, a.y, a.z, n.x, n.y, n.z, s.x, s.y, s.z, d.x, d.y, d.z, &x.x, &x.y, &x.z))
                continue;
            // The plane was met by the endless line through the edge, so t keeps only points
            // between its ends, both included.
            const double t = ProjectParamOnLine3D(x.x, x.y, x.z, s.x, s.y, s.z, e.x, e.y, e.z);
            if (t < 0.0 || t > 1.0 || !FaceCrossingsInsidePolygon(x, polygon)) continue;
            if (!points.Add(x)) return false;
        }
    }
    return true;
}

// Takes starts only: in a closed ring each edge's end is the next one's start, but the last end of
// an open chain is not collected.
bool AddStartPoints(const Cgyz* record, PointList& points)
{
    const int end = polygon_rings::Cells(record);
    for (int i = 1; i < end; ++i)
        if (IsLine3D(record + i) && !points.Add(polygon_rings::Line3DStart(record + i))) return false;
    return true;
}

// Moves the point at `offset` of the cell to the nearest collected point
// within the tolerance.
void FaceCrossingsSnap(Cgyz* cell, int offset, const PointList& points, double tolerance)
{
    const double x = CellF64(cell, offset), y = CellF64(cell, offset + 8), z = CellF64(cell, offset + 16);
    std::size_t best = points.size();
    double best_d2 = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double dx = points[k].x - x, dy = points[k].y - y, dz = points[k].z - z;
        const double d2 = dx * dx + dy * dy + dz * dz;
        // The strict comparison keeps the earliest point on equal distances, so a vertex wins over
        // a crossing that is just as near.
        if (best == points.size() || d2 < best_d2) best = k, best_d2 = d2;
    }
    // Distances are compared squared: with a tolerance of 0.05 a point 0.01 away (0.0001 against
    // 0.0025) is taken and one 0.1 away (0.01) is not.
    if (best == points.size() || !(best_d2 <= tolerance * tolerance)) return;
    SetCellF64(cell, offset, points[best].x);
    SetCellF64(cell, offset + 8, points[best].y);
    SetCellF64(cell, offset + 16, points[best].z);
}

}  // namespace

int SnapEdgesToFaceCrossings3D(const Cgyz* a, const Cgyz* b, Cgyz* c, double tolerance)
{
    if (!a || !b || !c) return 0;
    PointList points;
    const std::size_t room = 3 * static_cast<std::size_t>(polygon_rings::Cells(a)) +
                             3 * static_cast<std::size_t>(polygon_rings::Cells(b)) + 100;
    // The room is a first estimate, not a limit, since Add grows the list when there are more
    // crossings.
    if (!points.Reserve(room)) return -1;
    if (!AddStartPoints(a, points) || !AddStartPoints(b, points)) return -1;
    if (!AddCrossings(a, b, points) || !AddCrossings(b, a, points)) return -1;
    const int end = polygon_rings::Cells(c);
    for (int i = 1; i < end; ++i) {
        if (!IsLine3D(c + i)) continue;
        FaceCrossingsSnap(c + i, 16, points, tolerance);
        FaceCrossingsSnap(c + i, 40, points, tolerance);
    }
    return 0;
}
