// The face through four possibly twisted points.
#include <cmath>

#include "solid/construction/construction_guard.h"
#include "solid/geometry/coordinate_frame.h"
#include "solid/geometry/segment_relations.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"

using construction::BodyAdditionGuard;

namespace {

// Edge visibility of the inner edges of a twisted face.
constexpr int kInnerEdge = 2;

// Drops the height over the frame's plane, so the result stands for the point only when that
// height is negligible. P1 and P3 lie in the plane by construction, and P2 is tested before this
// is called.
XY InPlane(const CCoodinate& frame, const CVector& p) {
    const CVector q = frame.translateIntoThis(p);
    return XY{q.x, q.y};
}

}  // namespace

// Returns the first face made, or null when P0 and P1 coincide or all four points lie on one line.
// The array is also working storage: the two collinear cases overwrite entries in it.
CWNGFace* CWNGBody::makeTwistedFace(CVector points[4]) {
    if (!points) return nullptr;
    CVector* P = points;
    const double fine = CVector::Tolerance.Get(2);
    const CVector e = P[1] - P[0];
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(e.GetAbsolute() > fine)) return nullptr;
    // Both cross products contain the factor e, so they vanish when P3 (n1) or P2 (n2) is on the
    // line P0 P1. Their lengths are |e| times the distance from that line, not the distance
    // itself.
    const CVector n1 = e * (P[3] - P[0]);
    const CVector n2 = e * (P[2] - P[1]);
    const bool n1_zero = !(n1.GetAbsolute() > fine);
    const bool n2_zero = !(n2.GetAbsolute() > fine);
    if (n1_zero && n2_zero) return nullptr;
    if (n1_zero) {
        // P3 lies on the line P0 P1: the triangle P3 P1 P2.
        P[0] = P[3];
        return makePolygon(3, P);
    }
    if (n2_zero) {
        // P2 lies on the line P0 P1: the triangle P0 P2 P3.
        P[1] = P[2];
        // P[1] must have taken P2 before this line overwrites P[2].
        P[2] = P[3];
        return makePolygon(3, P);
    }

    // P0 is the origin, P0 P1 the x direction and n1 the normal, so P2 is the one corner that can
    // leave the plane. The collinear cases had to go first, because n1 must not be zero here.
    const CCoodinate frame(P[0], e, CVector(), n1);
    return construction::RunMaker(this, [&](BodyAdditionGuard& guard) -> CWNGFace* {
        CWNGFace* result = nullptr;
        auto make = [&](const CVector& a, const CVector& b, const CVector& c) {
            const CVector tri[3] = {a, b, c};
            CWNGFace* f = makePolygon(3, tri);
            if (!result) result = f;
            return f;
        };

        if (std::fabs(frame.translateIntoThis(P[2]).z) > 1e-6) {
            // Not coplanar: four triangles round the centroid.
            const CVector m = (P[0] + P[1] + P[2] + P[3]) / 4.0;
            for (int i = 0; i < 4; ++i) {
                CWNGFace* f = make(P[i], P[(i + 1) % 4], m);
                if (!f) continue;
                // The triangle starts at P[i], so its first edge is the outline edge, and the
                // neighbours fore and aft are the two that touch the centroid.
                CWNGEdge* along = f->getChldLoop()->getChldEdge();
                along->getForeEdge()->setVisibility(kInnerEdge);
                along->getBackEdge()->setVisibility(kInnerEdge);
            }
            guard.Commit();
            return result;
        }

        const XY A = InPlane(frame, P[1]);
        const XY C = InPlane(frame, P[2]);
        const XY D = InPlane(frame, P[3]);
        const XY V = XYsubtract(D, A);
        const double q = XYGetOuterProduct(V, C);
        const double p = XYGetOuterProduct(V, A);
        const double r = XYGetOuterProduct(C, A);
        bool split = true;
        // q is zero when the diagonals P0 P2 and P1 P3 are parallel. They then have no crossing to
        // divide for, and split stays true.
        if (std::fabs(q) > 1e-6) {
            // The lines of the diagonals cross at fraction u of the way from P1 to P3 and at 1/s
            // of the way from P0 to P2. For (0,0), (2,0), (2,1), (0,1), q = -4, p = -2 and r = -2
            // give u = 0.5 and s = 2, so one quadrilateral is made.
            const double u = r / q;
            const double s = q / p;
            split = false;
            // u = 1 puts P3 on the line P0 P2, and s = 1 below puts P2 on the line P1 P3; the
            // corner in question is left out.
            if (std::fabs(u - 1.0) <= 1e-6) {
                make(P[0], P[1], P[2]);
            } else if (std::fabs(s - 1.0) <= 1e-6) {
                make(P[0], P[1], P[3]);
            } else if (s - 1.0 > 1e-6 || (p > 1e-6 && u - 1.0 < -1e-6)) {
                result = makePolygon(4, P);
            } else {
                split = true;
            }
        }
        if (split) {
            // A bow-tie: two triangles meeting where the outline crosses.
            XY x{0.0, 0.0};
            auto world = [&](const XY& xy) { return frame.translateIntoWorld(CVector(xy.x, xy.y, 0.0)); };
            // With P2 on the same side of P0 P1 as P3, the sides P3 P0 and P1 P2 are intersected;
            // otherwise P0 P1 and P2 P3 are.
            if (XYGetOuterProduct(A, C) > 1e-6) {
                XYgetCrossXY(D, XY{0.0, 0.0}, A, C, &x);
                const CVector X = world(x);
                make(P[1], X, P[0]);
                make(P[3], X, P[2]);
            } else {
                XYgetCrossXY(XY{0.0, 0.0}, A, C, D, &x);
                const CVector X = world(x);
                make(P[0], X, P[3]);
                make(P[2], X, P[1]);
            }
        }
        guard.Commit();
        return result;
    });
}
