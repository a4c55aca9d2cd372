#include "engine/geometry/space/ring_crossings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>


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

}  // namespace triangulation
