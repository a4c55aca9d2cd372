// The vault: a half cylinder whose arch stands over the reference edge and
// runs across the whole footprint, clipped to the prism over the footprint.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/api/roof/easy_roof.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/distances.h"

namespace {

constexpr double kRoofVaultPi = 3.14159265358979323846;

// The 2K + 1 points of an arch of radius r about (0, axis), from (-r, axis)
// over the crown to (r, axis), each a step from the one before; false when
// two circles do not meet.
bool RoofVaultArch(double r, double axis, int k, double step, std::vector<double>& a, std::vector<double>& h)
{
    // For k = 3 there are 7 points: the feet at 0 and 6 and the crown at 3.
    const std::size_t n = static_cast<std::size_t>(2 * k + 1);
    a.assign(n, 0.0);
    h.assign(n, 0.0);
    // The feet and the crown are set exactly and only the points between are stepped. The step is
    // an arc length used as a chord, so each one turns slightly too far: with r = 1000 and k = 3
    // it turns 30.35 degrees, and the last piece up to the crown takes the remaining 29.29.
    a[0] = -r, h[0] = axis;
    a[n - 1] = r, h[n - 1] = axis;
    a[static_cast<std::size_t>(k)] = 0, h[static_cast<std::size_t>(k)] = axis + r;
    for (int side = 0; side < 2; ++side) {
        for (int i = 1; i < k; ++i) {
            // Each side climbs from its own foot: with n = 7, i = 1 fills point 1 from 0 and then
            // point 5 from 6.
            const std::size_t at = side == 0 ? static_cast<std::size_t>(i) : n - 1 - static_cast<std::size_t>(i);
            const std::size_t from = side == 0 ? at - 1 : at + 1;
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            const int hits = IntersectCircles2D(0, axis, r, a[from], h[from], step, &x1, &y1, &x2, &y2);
            if (hits < 1) return false;
            // Of two meeting points the higher one leads on towards the crown; the other leads
            // back down.
            if (hits == 2 && y2 > y1) x1 = x2, y1 = y2;
            a[at] = x1, h[at] = y1;
        }
    }
    return true;
}

}  // namespace

std::vector<Cgyz> CEasyRoof::MakePrism(double up) const
{
    std::vector<Cgyz> prism;
    const std::size_t package = StartFace(prism, kPrimPackage);
    SetCellU8(&prism[package], 17, 3);
    for (const RoofEdge& e : Edge) AddSideFace(prism, e.start, e.end, up);
    const std::size_t top = StartFace(prism, kPrimPolyline3D);
    for (const RoofEdge& e : Edge) {
        RoofPoint s = e.start, en = e.end;
        s.z += up, en.z += up;
        AddFaceCell(prism, s, en);
    }
    FinishFace(prism, top);
    const std::size_t bottom = StartFace(prism, kPrimPolyline3D);
    // The bottom runs against the top, so that the two faces look opposite ways.
    for (std::size_t k = Edge.size(); k-- > 0;) AddFaceCell(prism, Edge[k].end, Edge[k].start);
    FinishFace(prism, bottom);
    FinishFace(prism, package);
    return prism;
}

std::vector<Cgyz> CEasyRoof::MakeVaultRoof(int pass)
{
    const int n = static_cast<int>(Edge.size());
    if (Tumamen < 0 || Tumamen >= n) return {};
    const double f = ScaleFactor();
    const double r = Radius * f, height = Height * f, t = Thec * f;
    if (!(r > 0)) return {};
    const RoofEdge ref = Edge[static_cast<std::size_t>(Tumamen)];
    const double len = std::hypot(ref.end.x - ref.start.x, ref.end.y - ref.start.y);
    if (!(len > 0)) return {};
    const double ux = (ref.end.x - ref.start.x) / len, uy = (ref.end.y - ref.start.y) / len;
    // r points to the right of the edge's direction and l to the left: for an edge along +x they
    // are (0, -1) and (0, 1).
    const double rx = uy, ry = -ux, lx = -uy, ly = ux;
    // The depth of the footprint on either side of the reference edge.
    double dR = 0, dL = 0;
    for (int k = 0; k < n; ++k) {
        if (k == Tumamen) continue;
        for (const RoofPoint* p : {&Edge[static_cast<std::size_t>(k)].start, &Edge[static_cast<std::size_t>(k)].end}) {
            double d = 0;
            if (!RoofDistanceToLine(*p, ref.start, ref.end, &d)) return {};
            // The distance has no sign, so the side is found by trying both. For an edge from (0,
            // 0) to (10, 0) and a point (6, 4), d is 4, toR is 10 and toL is 6, so the point
            // counts for the left.
            const double toR = std::hypot(p->x - (ref.start.x + d * rx), p->y - (ref.start.y + d * ry));
            const double toL = std::hypot(p->x - (ref.start.x + d * lx), p->y - (ref.start.y + d * ly));
            if (toR < toL) dR = std::max(dR, d);
            else dL = std::max(dL, d);
        }
    }
    // The crown's foot on the reference edge's line.
    double cx = 0, cy = 0;
    Work[0] = TopPos[0], Work[1] = TopPos[1], Work[2] = TopPos[2];
    if (!PerpendicularFoot2D(TopPos[0], TopPos[1], ref.start.x, ref.start.y, ref.end.x, ref.end.y, &cx, &cy)) return {};
    // k is the number of pieces in a quarter circle, with odd settings rounded up: 5 and 6 both
    // give 3.
    int k = (VaultSteps + 1) / 2;
    const double quarter = r * kRoofVaultPi / 2;
    // Too long a step raises k: a quarter of 1570.8 with a largest step of 300 gives k = 6 and a
    // step of 261.8.
    if (k <= 0 || quarter / k > VaultMaxStep) k = static_cast<int>(std::ceil(quarter / VaultMaxStep));
    if (k < 1 || k > 4000) return {};
    const double step = quarter / k;
    std::vector<double> oa, oh, ia, ih;
    // The axis lies at height - r so that the crown comes out at height; a height below r puts the
    // feet under the reference edge's level.
    if (!RoofVaultArch(r, height - r, k, step, oa, oh)) return {};
    // A thickness outside 0 to r leaves a single surface here, whereas MakeDomeRoof returns
    // nothing when it reaches the radius.
    const bool thick = bThec == 1 && t > 0 && t < r;
    // The same k and a step scaled with the radius put inner point i at the same angle as outer
    // point i, which the faces below rely on.
    if (thick && !RoofVaultArch(r - t, height - r, k, (r - t) * kRoofVaultPi / 2 / k, ia, ih)) return {};
    // a runs along the reference edge from the crown's foot, h upward from the edge's start, and
    // (ox, oy) shifts the point across the footprint.
    auto at = [&](double a, double h, double ox, double oy) {
        return RoofPoint{cx + a * ux + ox, cy + a * uy + oy, ref.start.z + h};
    };
    const double oRx = dR * rx, oRy = dR * ry, oLx = dL * lx, oLy = dL * ly;
    std::vector<Cgyz> vault;
    const std::size_t package = StartFace(vault, kPrimPackage);
    SetCellU8(&vault[package], 17, 3);
    auto quad = [&](const RoofPoint& p, const RoofPoint& q, const RoofPoint& s, const RoofPoint& w) {
        const std::size_t face = StartFace(vault, kPrimPolyline3D);
        AddFaceCell(vault, p, q);
        AddFaceCell(vault, q, s);
        AddFaceCell(vault, s, w);
        AddFaceCell(vault, w, p);
        FinishFace(vault, face);
    };
    const std::size_t segs = static_cast<std::size_t>(2 * k);
    for (std::size_t i = 0; i < segs; ++i)
        quad(at(oa[i], oh[i], oRx, oRy), at(oa[i + 1], oh[i + 1], oRx, oRy), at(oa[i + 1], oh[i + 1], oLx, oLy),
             at(oa[i], oh[i], oLx, oLy));
    if (thick) {
        // The corners go round the other way from the outer faces, so these look towards the axis.
        for (std::size_t i = 0; i < segs; ++i)
            quad(at(ia[i], ih[i], oRx, oRy), at(ia[i], ih[i], oLx, oLy), at(ia[i + 1], ih[i + 1], oLx, oLy),
                 at(ia[i + 1], ih[i + 1], oRx, oRy));
        // The two end bands between the arches.
        for (int side = 0; side < 2; ++side) {
            const double ox = side == 0 ? oLx : oRx, oy = side == 0 ? oLy : oRy;
            // One closed ring: out along the outer arch and back along the inner, 14 corners for k
            // = 3. It is reversed for the right end so that the two ends look away from each
            // other.
            std::vector<RoofPoint> ring;
            for (std::size_t i = 0; i <= segs; ++i) ring.push_back(at(oa[i], oh[i], ox, oy));
            for (std::size_t i = segs + 1; i-- > 0;) ring.push_back(at(ia[i], ih[i], ox, oy));
            if (side == 1) std::reverse(ring.begin(), ring.end());
            const std::size_t face = StartFace(vault, kPrimPolyline3D);
            for (std::size_t i = 0; i < ring.size(); ++i) AddFaceCell(vault, ring[i], ring[(i + 1) % ring.size()]);
            FinishFace(vault, face);
        }
        // The springings across the depth.
        quad(at(oa[0], oh[0], oRx, oRy), at(oa[0], oh[0], oLx, oLy), at(ia[0], ih[0], oLx, oLy),
             at(ia[0], ih[0], oRx, oRy));
        // Left and right change places against the quad above because the wall lies on the other
        // side here; both springings thus look down.
        quad(at(oa[segs], oh[segs], oLx, oLy), at(oa[segs], oh[segs], oRx, oRy), at(ia[segs], ih[segs], oRx, oRy),
             at(ia[segs], ih[segs], oLx, oLy));
    }
    if (vault.size() > 65535) return {};
    FinishFace(vault, package);
    if (pass == 1) return vault;
    // The prism is three times the vault's height, so its top stays clear of the crown while its
    // sides trim the vault to the footprint.
    return RoofBoolean(vault, MakePrism(3 * height), 1);
}
