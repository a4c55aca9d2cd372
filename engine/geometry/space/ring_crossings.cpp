#include "engine/geometry/space/ring_crossings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/geometry/plane/curve_intersections.h"

namespace triangulation {
namespace {

// a + b as the rounded sum and what rounding left out.
inline void RingTwoSum(double a, double b, double* s, double* e)
{
    *s = a + b;
    const double bv = *s - a, av = *s - bv;
    *e = (a - av) + (b - bv);
}

// A sum of doubles kept without loss: components that do not overlap, the
// largest last (grown one term at a time).
struct RingExactSum {
    double part[40];
    int n = 0;
    void Add(double b)
    {
        double q = b;
        int m = 0;
        for (int k = 0; k < n; ++k) {
            double s, e;
            RingTwoSum(q, part[k], &s, &e);
            if (e != 0.0) part[m++] = e;
            q = s;
        }
        if (q != 0.0) part[m++] = q;
        n = m;
    }
    int Sign() const { return n == 0 ? 0 : (part[n - 1] > 0 ? 1 : -1); }
};

// x * y as the rounded product and its error (exact by the fused multiply).
inline void RingAddProduct(RingExactSum* sum, double x, double y, double sign)
{
    const double p = x * y;
    const double e = std::fma(x, y, -p);
    sum->Add(sign * p);
    sum->Add(sign * e);
}

}  // namespace

int ExactTurn(double ax, double ay, double bx, double by, double cx, double cy)
{
    const double l = (bx - ax) * (cy - ay), r = (by - ay) * (cx - ax);
    const double det = l - r;
    // The rounding of the plain sum can change its sign only below this.
    const double bound = 1e-15 * (std::fabs(l) + std::fabs(r));
    if (det > bound) return 1;
    if (det < -bound) return -1;
    // (bx - ax)(cy - ay) - (by - ay)(cx - ax) expanded into products of
    // the coordinates themselves, each summed without loss.
    RingExactSum s;
    RingAddProduct(&s, bx, cy, 1), RingAddProduct(&s, bx, ay, -1), RingAddProduct(&s, ax, cy, -1);
    RingAddProduct(&s, ax, ay, 1);
    RingAddProduct(&s, by, cx, -1), RingAddProduct(&s, by, ax, 1), RingAddProduct(&s, ay, cx, 1);
    RingAddProduct(&s, ay, ax, -1);
    return s.Sign();
}

bool SegmentsMeetExactly(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d)
{
    const int o1 = ExactTurn(a.x, a.y, b.x, b.y, c.x, c.y), o2 = ExactTurn(a.x, a.y, b.x, b.y, d.x, d.y);
    if (o1 * o2 > 0) return false;
    const int o3 = ExactTurn(c.x, c.y, d.x, d.y, a.x, a.y), o4 = ExactTurn(c.x, c.y, d.x, d.y, b.x, b.y);
    if (o3 * o4 > 0) return false;
    if (o1 != 0 || o2 != 0 || o3 != 0 || o4 != 0) return true;
    // All four on one line: they meet where their boxes do.
    return std::max(a.x, b.x) >= std::min(c.x, d.x) && std::max(c.x, d.x) >= std::min(a.x, b.x) &&
           std::max(a.y, b.y) >= std::min(c.y, d.y) && std::max(c.y, d.y) >= std::min(a.y, b.y);
}

namespace {

// Below this sine of the angle between them (against the product of the
// directions' lengths summed by component, which is never smaller than
// the plain one) two edges are taken as parallel.  Above it the crossing
// IntersectLines2D works out lies within 1e-9 of the polygon's size of
// where it truly is, well inside the margin.
constexpr double kRingParallel = 1e-6;

}  // namespace

bool RingEdgePairMeets(const std::vector<Vertex>& v, int a, int b, int c, int d)
{
    if (c == a || c == b || d == a || d == b) return false;
    const Vertex &p1 = v[static_cast<std::size_t>(a)], &p2 = v[static_cast<std::size_t>(b)];
    const Vertex &p3 = v[static_cast<std::size_t>(c)], &p4 = v[static_cast<std::size_t>(d)];
    const double d1x = p2.x - p1.x, d1y = p2.y - p1.y, d2x = p4.x - p3.x, d2y = p4.y - p3.y;
    const double den = d1y * d2x - d1x * d2y;
    if (std::fabs(den) <= kRingParallel * (std::fabs(d1x) + std::fabs(d1y)) * (std::fabs(d2x) + std::fabs(d2y)))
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
