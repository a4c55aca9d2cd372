// Whether the edges of a polygon's rings meet one another anywhere but at
// the vertex two neighbouring edges share: the check that tells the
// triangulation's face walks whether the rings' faces can be followed.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/space/diagonal_search.h"

namespace triangulation {

// The sign (-1, 0, 1) of the turn a -> b -> c, exactly.
int ExactTurn(double ax, double ay, double bx, double by, double cx, double cy);

// Whether the closed segments a-b and c-d share a point, exactly.
bool SegmentsMeetExactly(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);

// Whether the edges from a to b and from c to d meet.  A pair with an end
// in common does not.  A pair whose directions are within rounding of
// parallel is settled exactly (SegmentsMeetExactly); any other pair meets
// when the crossing of the two lines, as IntersectLines2D works it out,
// lies on both, and that rounded crossing lies within about 1e-9 of the
// vertices' spread of where the lines truly cross.  So every pair that
// meets has boxes that, grown by 1e-8 of the spread, overlap, and a search
// that tries all such pairs gets an answer that does not depend on which
// other pairs it looks at.
// (Inline: the ring check tries it for every pair of nearby edges.)
inline bool RingEdgePairMeets(const std::vector<Vertex>& v, int a, int b, int c, int d)
{
    if (c == a || c == b || d == a || d == b) return false;
    const Vertex &p1 = v[static_cast<std::size_t>(a)], &p2 = v[static_cast<std::size_t>(b)];
    const Vertex &p3 = v[static_cast<std::size_t>(c)], &p4 = v[static_cast<std::size_t>(d)];
    const double d1x = p2.x - p1.x, d1y = p2.y - p1.y, d2x = p4.x - p3.x, d2y = p4.y - p3.y;
    const double den = d1y * d2x - d1x * d2y;
    // Below this sine of the angle between them (against the product of
    // the directions' lengths summed by component, never smaller than the
    // plain one) two edges are taken as parallel.  Above it the crossing
    // IntersectLines2D works out lies within 1e-9 of the polygon's size of
    // where it truly is.
    constexpr double kParallel = 1e-6;
    if (std::fabs(den) <= kParallel * (std::fabs(d1x) + std::fabs(d1y)) * (std::fabs(d2x) + std::fabs(d2y)))
        return SegmentsMeetExactly(p1, p2, p3, p4);
    // The pairs whose lines plainly meet outside either edge, told by the
    // signs and sizes of the terms IntersectLines2D divides (a quotient
    // below 0 not so small that it comes out 0, or above 2).
    const double tn = d2x * (p3.y - p1.y) - d2y * (p3.x - p1.x);
    const double un = d1x * (p3.y - p1.y) - d1y * (p3.x - p1.x);
    const double ad = std::fabs(den);
    auto outside = [ad, den](double n) {
        const double an = std::fabs(n);
        return an > 2 * ad || (n != 0.0 && (n < 0) != (den < 0) && an > ad * 1e-200);
    };
    if (outside(tn) || outside(un)) return false;
    double x, y;
    return IntersectLines2D(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, &x, &y, 0, 0) == 1;
}


}  // namespace triangulation
