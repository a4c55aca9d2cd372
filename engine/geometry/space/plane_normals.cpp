/*
 * Computes normals and solves small plane and line problems in plain coordinates. PolylineNormal
 * turns a polygon record into a point sequence in three parallel arrays and hands it to
 * NewellNormal, which sums over neighbouring points. The other routines work on their arguments
 * alone. Degenerate input mostly shows as a zero vector rather than a return of 0, so callers have
 * to look at the normal itself.
 */
#include "engine/geometry/space/plane_normals.h"

#include <cmath>
#include <cstddef>

#include "engine/records/record_walk.h"
#include "engine/support/engine_memory.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/space/polygon_rings.h"

using polygon_rings::Cells;

int NewellNormal(int n, const double* xs, const double* ys, const double* zs, double* nx, double* ny, double* nz)
{
    double x = 0, y = 0, z = 0;
    // Sums over neighbouring pairs only and never joins the last point to the first, hence the
    // repeated point. For the counterclockwise unit square only the edge from (1, 1) to (0, 1)
    // adds to z: (1 - 0) * (1 + 1) = 2.
    for (int i = 0; i + 1 < n; ++i) {
        x += (ys[i] - ys[i + 1]) * (zs[i] + zs[i + 1]);
        y += (zs[i] - zs[i + 1]) * (xs[i] + xs[i + 1]);
        z += (xs[i] - xs[i + 1]) * (ys[i] + ys[i + 1]);
    }
    *nx = x, *ny = y, *nz = z;
    return 1;
}

int PlaneNormal3D(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
                  double* nx, double* ny, double* nz)
{
    // Both edges start at P2, so coinciding points give a zero vector, with 1 still returned.
    const double ax = x3 - x2, ay = y3 - y2, az = z3 - z2;
    const double bx = x1 - x2, by = y1 - y2, bz = z1 - z2;
    *nx = ay * bz - az * by;
    *ny = az * bx - ax * bz;
    *nz = ax * by - ay * bx;
    return 1;
}

namespace {

// Three owned arrays of doubles from the engine's memory.
class PointArrays {
public:
    bool Allocate(std::size_t n)
    {
        return x_.Allocate(n * sizeof(double)) && y_.Allocate(n * sizeof(double)) &&
               z_.Allocate(n * sizeof(double));
    }
    double* x() { return reinterpret_cast<double*>(x_.data()); }
    double* y() { return reinterpret_cast<double*>(y_.data()); }
    double* z() { return reinterpret_cast<double*>(z_.data()); }

private:
    engine::ByteBlock x_, y_, z_;
};

// The first, middle and last angle of an arc member in the ring's order.
void PlaneNormalsArcAngles(const Cgyz* arc, double* first, double* middle, double* last)
{
    const double start = CellF64(arc, 88), end = CellF64(arc, 96);
    const bool reversed = (CellU8(arc, kCellFlag) & kFlagReversed) != 0;
    *first = reversed ? end : start;
    *last = reversed ? start : end;
    // An end not above the start is taken as lying a turn further on: 270 to 90 gives (630 + 90) /
    // 2 = 360, the direction of 0. Equal angles stand for a full circle, with the middle opposite
    // the start. The reversed flag does not change the middle.
    double mid = ((start < end ? end : start + 360) + (start < end ? start : end)) / 2;
    *middle = NormalizeAngleDeg(&mid);
}

void PlaneNormalsArcPoint(const Cgyz* arc, double angle, double* x, double* y, double* z)
{
    PolarPoint2D(CellF64(arc, 16), CellF64(arc, 24), CellF64(arc, 80), angle, x, y);
    *z = 0;
}

}  // namespace

int PolylineNormal(const Cgyz* record, double* nx, double* ny, double* nz)
{
    const Cgyz* ring = polygon_rings::ChooseRing(record);
    if (!ring) return 0;
    const int end = Cells(ring);
    PointArrays p;
    // A line adds one point for its one cell and an arc two for its two cells; the ten extra
    // places cover the starting point and the writes ahead of last.
    if (!p.Allocate(static_cast<std::size_t>(end) + 10)) return 0;
    double *xs = p.x(), *ys = p.y(), *zs = p.z();
    int last = 0;  // position of the last point written
    bool first_member = true;
    double fx = 0, fy = 0, fz = 0;  // the first member's first point
    for (auto& member : WalkMembers(ring, end).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* m = member.rec;
        const int i = member.at;
        switch (PrimType(m)) {
        case kPrimLine:
            // Each member writes its start over the previous member's end, so a shared vertex is
            // stored once and, if the two differ, the later start stands.
            xs[last] = CellF64(m, 16), ys[last] = CellF64(m, 24), zs[last] = 0;
            xs[last + 1] = CellF64(m, 32), ys[last + 1] = CellF64(m, 40), zs[last + 1] = 0;
            break;
        case kPrimLine3D:
            xs[last] = CellF64(m, 16), ys[last] = CellF64(m, 24), zs[last] = CellF64(m, 32);
            xs[last + 1] = CellF64(m, 40), ys[last + 1] = CellF64(m, 48), zs[last + 1] = CellF64(m, 56);
            break;
        case kPrimArc: {
            // The radius and angles are read from that second cell, so an arc cut off by the
            // ring's end must be skipped before they are touched.
            if (i + 1 >= end) continue;  // the arc's second cell is missing
            double a0, am, a1;
            PlaneNormalsArcAngles(m, &a0, &am, &a1);
            PlaneNormalsArcPoint(m, a0, &xs[last], &ys[last], &zs[last]);
            PlaneNormalsArcPoint(m, am, &xs[last + 1], &ys[last + 1], &zs[last + 1]);
            PlaneNormalsArcPoint(m, a1, &xs[last + 2], &ys[last + 2], &zs[last + 2]);
            break;
        }
        default: continue;
        }
        if (first_member) {
            fx = xs[last], fy = ys[last], fz = zs[last];
            first_member = false;
        }
        last += PrimType(m) == kPrimArc ? 2 : 1;
    }
    // The final point is replaced by the very first one, which closes the sequence exactly even
    // where the stored ends differ slightly.
    if (polygon_rings::IsClosed(ring) && !first_member) xs[last] = fx, ys[last] = fy, zs[last] = fz;
    // Four lines leave last at 4 and pass 5 points. Without any usable member last is 0, so the
    // normal is zero though the result is 1.
    return NewellNormal(last + 1, xs, ys, zs, nx, ny, nz);
}

int ProjectPointOnPlane(double* x, double* y, double* z, double ax, double ay, double az, double nx, double ny,
                        double nz)
{
    // Taken from the old coordinates before any of them changes. A normal of length 2 would double
    // both d and the step, moving the point four times as far.
    const double d = (ax - *x) * nx + (ay - *y) * ny + (az - *z) * nz;
    *x += nx * d;
    *y += ny * d;
    *z += nz * d;
    return 1;
}

int IntersectLinePlane3D(double ax, double ay, double az, double nx, double ny, double nz, double lx, double ly,
                         double lz, double dx, double dy, double dz, double* out_x, double* out_y, double* out_z)
{
    const double nd = nx * dx + ny * dy + nz * dz;
    if (nd == 0.0) return 0;
    // This t runs against D, hence the subtraction below. For the plane z = 3 with n = (0, 0, 2),
    // L = (1, 1, 0) and D = (1, 0, 1) it is (0 - 6) / 2 = -3, giving (4, 1, 3); the length of n
    // cancels out.
    const double t = ((nx * lx + ny * ly + nz * lz) - (nx * ax + ny * ay + nz * az)) / nd;
    *out_x = lx - t * dx;
    *out_y = ly - t * dy;
    *out_z = lz - t * dz;
    return 1;
}

double DistancePointLine3D(double px, double py, double pz, double qx, double qy, double qz, double dx, double dy,
                           double dz)
{
    const double dd = dx * dx + dy * dy + dz * dz;
    if (dd == 0.0) return 0.0;
    const double wx = px - qx, wy = py - qy, wz = pz - qz;
    // D x W, then D x (D x W).
    const double cx = dy * wz - dz * wy, cy = dz * wx - dx * wz, cz = dx * wy - dy * wx;
    const double ex = dy * cz - dz * cy, ey = dz * cx - dx * cz, ez = dx * cy - dy * cx;
    // The double product is as long as the distance times the square of D's length, so dividing by
    // dd leaves the distance. With W = (-5, 3, 4) and D = (2, 0, 0) that is 20 / 4 = 5.
    return std::sqrt(ex * ex + ey * ey + ez * ez) / dd;
}
