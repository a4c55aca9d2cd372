// The hip skeleton of roof kinds 0, 1, 2 and 4: every corner sends a ray
// along its inward bisector; where two rays meet they end and a new ray
// starts along the bisector of the two eaves edges that are left.  Heights
// follow from the distance to the eaves lines and the pitch.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstddef>

#include "engine/api/roof/easy_roof.h"
#include "engine/geometry/plane/curve_intersections.h"

namespace {

constexpr int kRoofSkeletonPasses = 256;

RoofPoint RoofSkeletonAlong(const RoofPoint& p, const double dir[2], double length)
{
    RoofPoint q = p;
    q.x += length * dir[0];
    q.y += length * dir[1];
    return q;
}

bool RoofSkeletonShareEdge(const RoofLine& a, const RoofLine& b)
{
    return a.edgeA == b.edgeA || a.edgeA == b.edgeB || a.edgeB == b.edgeA || a.edgeB == b.edgeB;
}

// Whether the point lies ahead of (or at) the start of a ray: rays grow
// forward only, so a meeting behind a corner is none.
bool RoofSkeletonAhead(const RoofPoint& start, const double dir[2], const RoofPoint& p)
{
    return (p.x - start.x) * dir[0] + (p.y - start.y) * dir[1] > -1e-6;
}

// The bisector of two eaves edges, turned when needed to go on forward from
// the two rays that met: the new ray leaves the meeting point away from
// where they came.
void RoofSkeletonForwardDir(const RoofEdge& a, const RoofEdge& b, const double inA[2], const double inB[2],
                            double dir[2])
{
    RoofCornerBisector(a.end, a.start, b.start, b.end, dir);
    const double la = std::hypot(inA[0], inA[1]), lb = std::hypot(inB[0], inB[1]);
    if (!(la > 0) || !(lb > 0)) return;
    const double fx = inA[0] / la + inB[0] / lb, fy = inA[1] / la + inB[1] / lb;
    if (dir[0] * fx + dir[1] * fy < 0) dir[0] = -dir[0], dir[1] = -dir[1];
}

RoofLine RoofSkeletonRay(const RoofPoint& from, int edgeA, int edgeB, const double dir[2])
{
    RoofLine ray;
    ray.start = from;
    ray.end = RoofSkeletonAlong(from, dir, 1000.0);
    ray.end.z = from.z;
    ray.side = -1;
    ray.edgeA = edgeA;
    ray.edgeB = edgeB;
    ray.open = 1;
    ray.dir[0] = dir[0];
    ray.dir[1] = dir[1];
    return ray;
}

}  // namespace

int CEasyRoof::MakeSkeleton()
{
    const int n = static_cast<int>(Edge.size());
    Line.clear();
    if (n == 0) return 0;
    const double rise = Koubai / 10.0;
    auto edge = [&](int k) -> RoofEdge& { return Edge[static_cast<std::size_t>(((k % n) + n) % n)]; };
    auto wrap = [&](int k) { return ((k % n) + n) % n; };
    // Whether the segment from a to b crosses an edge other than the ones
    // excluded (up to three).
    auto crossesEdges = [&](const RoofPoint& a, const RoofPoint& b, int x0, int x1, int x2) {
        for (int k = 0; k < n; ++k) {
            if (k == x0 || k == x1 || k == x2) continue;
            if (RoofSegmentsCross(a, b, edge(k).start, edge(k).end, nullptr)) return true;
        }
        return false;
    };

    // First pass: hip ends.
    for (int c = 0; c < n; ++c) {
        const int prev = wrap(c - 1), next = wrap(c + 1);
        if (!edge(prev).open || !edge(next).open) continue;
        RoofEdge& e = edge(c);
        RoofPoint p;
        const int hit = RoofIntersectSegments(e.start, RoofSkeletonAlong(e.start, e.startDir, 1000.0), e.end,
                                              RoofSkeletonAlong(e.end, e.endDir, 1000.0), &p);
        if (hit == -1 || !RoofSkeletonAhead(e.start, e.startDir, p) || !RoofSkeletonAhead(e.end, e.endDir, p)) continue;
        // A hip top lies over the footprint.
        if (!InsideFootprint(p.x, p.y)) continue;
        double h = RoofDistance2(e.start, p), j = RoofDistance2(e.end, p);
        {
            const RoofEdge& before = edge(prev);
            RoofPoint q;
            const int r = RoofIntersectSegments(e.start, RoofSkeletonAlong(e.start, e.startDir, 1000.0), before.start,
                                                RoofSkeletonAlong(before.start, before.startDir, 1000.0), &q);
            if ((r == 1 || r == 2) && !crossesEdges(before.start, q, prev, wrap(prev - 1), wrap(prev + 1))) {
                const double dq = RoofDistance2(e.start, q);
                if (dq < h && !RoofNear(dq, h)) h = 0;
            }
        }
        {
            const int after = wrap(c + 2);
            const RoofEdge& beyond = edge(after);
            RoofPoint q;
            const int r = RoofIntersectSegments(e.end, RoofSkeletonAlong(e.end, e.endDir, 1000.0), beyond.start,
                                                RoofSkeletonAlong(beyond.start, beyond.startDir, 1000.0), &q);
            if ((r == 1 || r == 2) && !crossesEdges(beyond.start, q, after, wrap(after - 1), wrap(after + 1))) {
                const double dq = RoofDistance2(e.end, q);
                if (dq < j && !RoofNear(dq, j)) j = 0;
            }
        }
        if (h == 0 || j == 0) continue;
        double d = 0;
        if (!RoofDistanceToLine(p, edge(next).start, edge(next).end, &d)) return 0;
        RoofLine hip1;
        hip1.start = e.start;
        hip1.end = p;
        hip1.end.z = e.start.z + d * rise;
        hip1.side = -1, hip1.edgeA = c, hip1.edgeB = prev, hip1.open = 0;
        hip1.dir[0] = e.startDir[0], hip1.dir[1] = e.startDir[1];
        RoofLine hip2;
        hip2.start = e.end;
        hip2.end = p;
        hip2.end.z = e.end.z + d * rise;
        hip2.side = -1, hip2.edgeA = c, hip2.edgeB = next, hip2.open = 0;
        hip2.dir[0] = e.endDir[0], hip2.dir[1] = e.endDir[1];
        double dir[2];
        RoofSkeletonForwardDir(edge(prev), edge(next), e.startDir, e.endDir, dir);
        RoofPoint top = p;
        top.z = hip2.end.z;
        Line.push_back(hip1);
        Line.push_back(hip2);
        Line.push_back(RoofSkeletonRay(top, prev, next, dir));
        e.open = 0;
    }
    if (Line.empty()) return 0;

    // Corner rays where two open edges meet.
    for (int b = 0; b < n; ++b) {
        if (!edge(b).open || !edge(b + 1).open) continue;
        Line.push_back(RoofSkeletonRay(edge(b).end, b, wrap(b + 1), edge(b).endDir));
    }

    // Duplicates.
    for (std::size_t a = 0; a < Line.size(); ++a) {
        if (Line[a].open) continue;
        for (std::size_t b = a + 1; b < Line.size();) {
            const RoofLine& l = Line[b];
            if (!l.open && l.start.x == Line[a].start.x && l.start.y == Line[a].start.y &&
                l.start.z == Line[a].start.z && RoofNear3(l.end, Line[a].end))
                Line.erase(Line.begin() + static_cast<std::ptrdiff_t>(b));
            else
                ++b;
        }
    }
    const bool keepMeeting = RoofMode == roof_kind::kGable || RoofMode == roof_kind::kHipAndGable;
    for (std::size_t u = 0; u < Line.size(); ++u) {
        if (!Line[u].open) continue;
        for (std::size_t w = 0; w < Line.size(); ++w) {
            if (w == u || !Line[w].open) continue;
            if (!RoofNear2(Line[w].start, Line[u].start) || !RoofSkeletonShareEdge(Line[u], Line[w])) continue;
            if (keepMeeting) {
                Line[u].open = 0;
                Line[u].end = Line[u].start;
                Line.erase(Line.begin() + static_cast<std::ptrdiff_t>(w));
                if (w < u) --u;
            } else {
                const std::size_t hi = u > w ? u : w, lo = u > w ? w : u;
                Line.erase(Line.begin() + static_cast<std::ptrdiff_t>(hi));
                Line.erase(Line.begin() + static_cast<std::ptrdiff_t>(lo));
                u = lo == 0 ? static_cast<std::size_t>(-1) : lo - 1;
            }
            break;
        }
    }

    // The event loop.
    const bool anyPartner = RoofMode == roof_kind::kFourCornered;
    // Whether a segment from s to x crosses an eaves edge other than two
    // (away from s), or a closed line touching neither s nor x.
    auto segmentBlocked = [&](const RoofPoint& s, const RoofPoint& x, int ea, int eb) {
        for (int k = 0; k < n; ++k) {
            if (k == ea || k == eb) continue;
            RoofPoint at;
            if (RoofSegmentsCross(s, x, edge(k).start, edge(k).end, &at) && !RoofNear2(at, s)) return true;
        }
        for (const RoofLine& l : Line) {
            if (l.open) continue;
            if (RoofNear2(l.start, s) || RoofNear2(l.end, s) || RoofNear2(l.start, x) || RoofNear2(l.end, x)) continue;
            if (RoofSegmentsCross(s, x, l.start, l.end, nullptr)) return true;
        }
        return false;
    };
    auto segmentBlockedExact = [&](const RoofPoint& s, const RoofPoint& x, int ea, int eb) {
        for (int k = 0; k < n; ++k) {
            if (k == ea || k == eb) continue;
            RoofPoint at;
            if (RoofSegmentsCross(s, x, edge(k).start, edge(k).end, &at) && !RoofNear2(at, s)) return true;
        }
        for (const RoofLine& l : Line) {
            if (l.open) continue;
            if ((l.start.x == s.x && l.start.y == s.y) || (l.end.x == s.x && l.end.y == s.y)) continue;
            if (RoofSegmentsCross(s, x, l.start, l.end, nullptr)) return true;
        }
        return false;
    };
    for (int pass = 1;; ++pass) {
        if (pass > kRoofSkeletonPasses) return 0;
        for (std::size_t u = 0; u < Line.size(); ++u) {
            if (!Line[u].open) continue;
            bool haveBest = false;
            std::size_t best = 0;
            RoofPoint bestX;
            double bestY = 0;
            bool bestOneLine = false;
            for (std::size_t w = 0; w < Line.size(); ++w) {
                if (w == u || !Line[w].open) continue;
                if (!anyPartner && !RoofSkeletonShareEdge(Line[u], Line[w])) continue;
                if (RoofNear2(Line[w].start, Line[u].start)) {
                    Line[u].edgeB = Line[w].edgeB;
                    Line.erase(Line.begin() + static_cast<std::ptrdiff_t>(w));
                    if (w < u) --u;
                    if (haveBest && w < best) --best;
                    else if (haveBest && w == best) haveBest = false;
                    --w;
                    continue;
                }
                const RoofLine& lu = Line[u];
                const RoofLine& lw = Line[w];
                RoofPoint x;
                if (RoofIntersectSegments(lu.start, lu.end, lw.start, lw.end, &x) == -1) continue;
                if (!RoofSkeletonAhead(lu.start, lu.dir, x) || !RoofSkeletonAhead(lw.start, lw.dir, x)) continue;
                const bool oneLine = RoofIsOnOneLine(lu.start, lu.end, lw.start, lw.end) != 0;
                if (segmentBlocked(lu.start, x, lu.edgeA, lu.edgeB)) continue;
                if (!oneLine && segmentBlocked(lw.start, x, lw.edgeA, lw.edgeB)) continue;
                const double y = RoofDistance2(lu.start, x);
                if (!haveBest || (y < bestY && !RoofNear(y, bestY))) {
                    haveBest = true;
                    best = w;
                    bestX = x;
                    bestY = y;
                    bestOneLine = oneLine;
                }
            }
            if (!haveBest) continue;
            const std::size_t w = best;
            const double jDist = bestOneLine ? bestY : RoofDistance2(Line[w].start, bestX);
            // A nearer meeting of w with a third ray goes first.
            bool dropped = false;
            for (std::size_t i = 0; i < Line.size() && !dropped; ++i) {
                if (i == u || i == w || !Line[i].open) continue;
                if (!RoofSkeletonShareEdge(Line[w], Line[i])) continue;
                RoofPoint m;
                if (RoofIntersectSegments(Line[w].start, Line[w].end, Line[i].start, Line[i].end, &m) == -1) continue;
                if (!RoofSkeletonAhead(Line[w].start, Line[w].dir, m) || !RoofSkeletonAhead(Line[i].start, Line[i].dir, m))
                    continue;
                if (segmentBlockedExact(Line[w].start, m, Line[w].edgeA, Line[w].edgeB)) continue;
                if (segmentBlockedExact(Line[i].start, m, Line[i].edgeA, Line[i].edgeB)) continue;
                const double dm = RoofDistance2(Line[w].start, m);
                if (dm < jDist && !RoofNear(dm, jDist)) dropped = true;
            }
            if (dropped) continue;
            RoofLine& lu = Line[u];
            lu.open = 0;
            lu.end.x = bestX.x;
            lu.end.y = bestX.y;
            if (bestOneLine) {
                lu.end.z = Line[w].start.z;
                Line.erase(Line.begin() + static_cast<std::ptrdiff_t>(w));
                if (w < u) --u;
                continue;
            }
            RoofLine& lw = Line[w];
            int newA, newB;
            if (lu.edgeA == lw.edgeA) newA = lu.edgeB, newB = lw.edgeB;
            else if (lu.edgeA == lw.edgeB) newA = lu.edgeB, newB = lw.edgeA;
            else if (lu.edgeB == lw.edgeA) newA = lu.edgeA, newB = lw.edgeB;
            else newA = lu.edgeA, newB = lw.edgeA;
            double z = lu.start.z;
            {
                const RoofEdge& ea = edge(lu.edgeA);
                const RoofEdge& eb = edge(lu.edgeB);
                double ix = 0, iy = 0;
                if (IntersectLines2D(ea.start.x, ea.start.y, ea.end.x, ea.end.y, eb.start.x, eb.start.y, eb.end.x,
                                     eb.end.y, &ix, &iy, 0, 0.0) != 0) {
                    double d = 0;
                    if (!RoofDistanceToLine(bestX, edge(newA).start, edge(newA).end, &d)) return 0;
                    z = edge(newA).start.z + d * rise;
                }
            }
            lu.end.z = z;
            lw.open = 0;
            lw.end.x = bestX.x;
            lw.end.y = bestX.y;
            lw.end.z = z;
            double dir[2];
            RoofSkeletonForwardDir(edge(newA), edge(newB), lu.dir, lw.dir, dir);
            RoofPoint from = bestX;
            from.z = z;
            Line.push_back(RoofSkeletonRay(from, newA, newB, dir));
        }
        bool left = false;
        for (const RoofLine& l : Line)
            if (l.open && l.edgeA != l.edgeB) left = true;
        if (!left) return 1;
    }
}
