/*
 * Decides whether a point lies inside a closed 3D polyline and whether such a polygon is concave.
 * Both answers walk the cells after the head, one edge per cell, and measure against the unit
 * normal from UnitNormal. The flat inside test needs no normal, as it works on x and y alone.
 * Records are only read.
 */
#include "engine/geometry/space/polygons_3d.h"

#include <cmath>

#include "engine/geometry/plane/distances.h"
#include "engine/geometry/space/plane_normals.h"
#include "engine/geometry/space/polygon_rings.h"

using polygon_rings::Point3;

namespace {

// The unit Newell normal of the record; false when it is zero or the
// record has no ring.
bool UnitNormal(const Cgyz* record, Point3* n)
{
    if (!PolylineNormal(record, &n->x, &n->y, &n->z)) return false;
    NormalizeVector3D(&n->x, &n->y, &n->z);
    return n->x != 0.0 || n->y != 0.0 || n->z != 0.0;
}

}  // namespace

int PointInClosedPolyline3D(double px, double py, double pz, const Cgyz* record, int plane_flag)
{
    if (!record || PrimType(record) != kPrimPolyline3D || !polygon_rings::IsClosed(record)) return 0;
    const int end = polygon_rings::Cells(record);
    double sum = 0;
    if (plane_flag) {
        for (int i = 1; i < end; ++i) {
            const Point3 s = polygon_rings::Line3DStart(record + i), e = polygon_rings::Line3DEnd(record + i);
            const double ax = s.x - px, ay = s.y - py, bx = e.x - px, by = e.y - py;
            // atan2 of these two gives the signed angle the edge spans at the point. For the
            // square (0,0) to (2,2) and the point (1,1), the first edge has cross 2 and dot 0, so
            // pi/2, and four edges make 2 pi. Outside, the angles cancel to about 0.
            const double cross = ax * by - ay * bx, dot = ax * bx + ay * by;
            // Both are zero when the point sits on an end of the edge; atan2 could then return pi
            // for signed zeros.
            if (cross != 0.0 || dot != 0.0) sum += std::atan2(cross, dot);
        }
        return std::fabs(sum) > M_PI ? 1 : 0;
    }
    Point3 n;
    // Without an edge cell, reading record + 1 below would run past the record.
    if (!UnitNormal(record, &n) || end < 2) return 0;
    const Point3 origin = polygon_rings::Line3DStart(record + 1);
    ProjectPointOnPlane(&px, &py, &pz, origin.x, origin.y, origin.z, n.x, n.y, n.z);
    for (int i = 1; i < end; ++i) {
        const Point3 s = polygon_rings::Line3DStart(record + i), e = polygon_rings::Line3DEnd(record + i);
        const double ax = s.x - px, ay = s.y - py, az = s.z - pz;
        const double bx = e.x - px, by = e.y - py, bz = e.z - pz;
        const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
        // A length has no sign, so the side of the normal supplies it. Reversing the polygon flips
        // the normal too.
        double size = std::sqrt(cx * cx + cy * cy + cz * cz);
        if (cx * n.x + cy * n.y + cz * n.z < 0) size = -size;
        const double dot = ax * bx + ay * by + az * bz;
        if (size != 0.0 || dot != 0.0) sum += std::atan2(size, dot);
    }
    return std::fabs(sum) > M_PI ? 1 : 0;
}

int IsConcavePolygon3D(const Cgyz* record)
{
    Point3 n;
    if (!record || !UnitNormal(record, &n)) return 0;
    const int end = polygon_rings::Cells(record);
    const Cgyz* first = nullptr;
    const Cgyz* previous = nullptr;
    // True when the corner at the end of e1, going on to next, turns opposite to the polygon's
    // normal. A straight corner does not count.
    auto turns_against = [&](const Cgyz* e1, Point3 next) {
        const Point3 a = polygon_rings::Line3DStart(e1), b = polygon_rings::Line3DEnd(e1);
        Point3 t;
        PlaneNormal3D(a.x, a.y, a.z, b.x, b.y, b.z, next.x, next.y, next.z, &t.x, &t.y, &t.z);
        NormalizeVector3D(&t.x, &t.y, &t.z);
        return t.x * n.x + t.y * n.y + t.z * n.z < 0;
    };
    for (int i = 1; i < end; ++i) {
        const Cgyz* edge = record + i;
        if (PrimType(edge) != kPrimLine3D) continue;
        if (!first) first = edge;
        if (previous && turns_against(previous, polygon_rings::Line3DEnd(edge))) return 1;
        previous = edge;
    }
    // The loop never tests the corner where the last edge runs into the first. A single edge has
    // no such corner.
    if (previous && previous != first && turns_against(previous, polygon_rings::Line3DEnd(first))) return 1;
    return 0;
}
