// The face finders of the 3D snap modes: the foot of the perpendicular from
// the reference point on a face's plane (12) and the face's centroid (13).
#include <cmath>

#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/distances.h"
#include "engine/geometry/space/plane_normals.h"
#include "engine/records/record_walk.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/snapping/snap_support.h"

namespace {

// The face's first vertex and its unit normal: false without a 3D line
// child or a normal.
bool FacePlane(const Cgyz* face, double p0[3], double n[3])
{
    // The start of the first 3D line child serves as a point on the plane.
    const Cgyz* first = nullptr;
    for (auto& m : WalkMembers(face).AtPastEnd(PastEnd::MeetLast))
        if (m.type() == kPrimLine3D) {
            first = m.rec;
            break;
        }
    if (!first) return false;
    // Offsets 16, 24 and 32 hold the start of a 3D line; FaceCentroid reads its end at 40, 48 and
    // 56.
    p0[0] = CellF64(first, 16), p0[1] = CellF64(first, 24), p0[2] = CellF64(first, 32);
    if (!PolylineNormal(face, &n[0], &n[1], &n[2])) return false;
    NormalizeVector3D(&n[0], &n[1], &n[2]);
    // Adding the components lets one test catch a NaN or infinity in any of them. A zero normal is
    // refused because the callers divide by it.
    return std::isfinite(n[0] + n[1] + n[2]) && (n[0] != 0 || n[1] != 0 || n[2] != 0);
}

}  // namespace

// Unwraps a package part and then a 3D hole until a 3D polyline is left, and returns null if none
// is reached. The result points into rec's own cells, so it lives only as long as they do.
const Cgyz* SnapFacePolyline(const Cgyz* rec, int sub)
{
    if (!rec) return nullptr;
    const int n = PrimCellCount(rec);
    if (PrimType(rec) == kPrimPackage) {
        // The part must start after the package's head cell and end within the package. With n =
        // 10, a part of 3 cells at offset 8 would end at 11 and is refused.
        if (sub <= 0 || sub >= n || sub + PrimCellCount(rec + sub) > n) return nullptr;
        rec = rec + sub;
    }
    if (PrimType(rec) == kPrimHole3D) {
        const int m = PrimCellCount(rec);
        if (m < 2 || 1 + PrimCellCount(rec + 1) > m) return nullptr;
        rec = rec + 1;
    }
    // A 3D polyline counts as a face only if bit 0 of its byte 17 is set.
    if (PrimType(rec) != kPrimPolyline3D || !(CellU8(rec, 17) & 0x01)) return nullptr;
    return rec;
}

// Projects the face onto two axes, sums a fan of triangles from p0 there, and recovers the third
// coordinate from the plane equation. A null face returns 0, so callers can pass on the result of
// SnapFacePolyline unchecked.
int FaceCentroid(const Cgyz* face, double* x, double* y, double* z)
{
    double p0[3], n[3];
    if (!face || !FacePlane(face, p0, n)) return 0;
    const double c = n[0] * p0[0] + n[1] * p0[1] + n[2] * p0[2];
    // The coordinate dropped: the one the normal leans to most.
    int drop;
    if (std::fabs(n[2]) > std::fabs(n[0]) && std::fabs(n[2]) > std::fabs(n[1])) drop = 2;
    else if (std::fabs(n[0]) > std::fabs(n[1])) drop = 0;
    else drop = 1;
    // iu and iv are the two axes that remain, in rising order.
    const int iu = drop == 0 ? 1 : 0, iv = drop == 2 ? 1 : 2;
    double W = 0, U = 0, V = 0;
    for (auto& m : WalkMembers(face).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* e = m.rec;
        if (PrimType(e) != kPrimLine3D) continue;
        const double a[3] = {CellF64(e, 16), CellF64(e, 24), CellF64(e, 32)};
        const double b[3] = {CellF64(e, 40), CellF64(e, 48), CellF64(e, 56)};
        // w is twice the signed area of the triangle p0, a, b. For the square (0,0), (2,0), (2,2),
        // (0,2) the two edges away from p0 give 4 each, so W = 8, U = 24, and U / (3 * W) = 1.
        // Either winding works, since the sign cancels in the division.
        const double w = (a[iu] - p0[iu]) * (b[iv] - p0[iv]) - (b[iu] - p0[iu]) * (a[iv] - p0[iv]);
        W += w;
        U += w * (a[iu] + b[iu] + p0[iu]);
        V += w * (a[iv] + b[iv] + p0[iv]);
    }
    // A face without area in its plane has no centroid.
    if (W == 0 || !std::isfinite(W)) return 0;
    double out[3];
    out[iu] = U / (3 * W);
    out[iv] = V / (3 * W);
    // Solves n·p = c for the dropped coordinate. Dropping the largest normal component keeps this
    // divisor away from 0.
    out[drop] = (c - n[iu] * out[iu] - n[iv] * out[iv]) / n[drop];
    *x = out[0];
    *y = out[1];
    *z = out[2];
    return 1;
}

// Drops the document's reference point onto the plane of the face. The pick only served to find
// the face, and the foot may lie outside the face's outline.
int CTovwinView::FacePerpendicularFoot(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY,
                                       double* outZ)
{
    (void)x, (void)y;
    const Cgyz* face = SnapFacePolyline(rec, sub);
    double p0[3], n[3];
    if (!face || !m_pDocument || !FacePlane(face, p0, n)) return 0;
    const double* R = m_pDocument->m_dSnapReference;
    const double nn = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    // For n = (0,0,1), p0 = (0,0,5) and R = (1,2,0), f is 5 and the foot is (1,2,5). Dividing by
    // nn keeps this right even if n is not exactly of unit length.
    const double f = -(n[0] * (R[0] - p0[0]) + n[1] * (R[1] - p0[1]) + n[2] * (R[2] - p0[2])) / nn;
    *outX = R[0] + f * n[0];
    *outY = R[1] + f * n[1];
    *outZ = R[2] + f * n[2];
    return 1;
}

int CTovwinView::FaceCentroidFinder(const Cgyz* rec, int sub, double x, double y, double* outX, double* outY,
                                    double* outZ)
{
    (void)x, (void)y;
    return FaceCentroid(SnapFacePolyline(rec, sub), outX, outY, outZ);
}
