// The planar booleans take figures from drawings (the areas and shadows of
// the solid engine): any two figures are combined without a crash, and the
// areas of the three booleans agree with each other, as areas of point
// sets do: union + intersection = A + B, and difference = A - intersection.
//
// Input: two convex figures, each a count byte (3..18 points) and a point
// per two bytes on a lattice of 0..63 (the convex hull of the points is the
// figure), and one byte that may make the second figure's corners sit on
// the first's.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/boolean/boolean_kind.h"
#include "solid/geometry/plane_point.h"
#include "solid/planar/wng_drawing.h"

namespace {

void solid_planar_boolean_check(bool ok, const char* what, double a, double b)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s (%.9g against %.9g)\n", what, a, b);
    __builtin_trap();
}

struct PlanarFuzzBytes {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    int next() { return at < size ? data[at++] : 0; }
};

double planar_fuzz_cross(const XY& o, const XY& a, const XY& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, counter-clockwise, without collinear
// corners (Andrew's monotone chain).
std::vector<XY> planar_fuzz_hull(std::vector<XY> p)
{
    std::sort(p.begin(), p.end(), [](const XY& a, const XY& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end(), [](const XY& a, const XY& b) { return a.x == b.x && a.y == b.y; }),
            p.end());
    if (p.size() < 3) return {};
    std::vector<XY> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && planar_fuzz_cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && planar_fuzz_cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    h.resize(k - 1);
    return h.size() >= 3 ? h : std::vector<XY>{};
}

std::vector<XY> planar_fuzz_figure(PlanarFuzzBytes& in)
{
    const int n = 3 + in.next() % 16;
    std::vector<XY> points;
    for (int i = 0; i < n; ++i) {
        const int x = in.next() % 64, y = in.next() % 64;
        points.push_back({static_cast<double>(x), static_cast<double>(y)});
    }
    return planar_fuzz_hull(points);
}

double planar_fuzz_hull_area(const std::vector<XY>& h)
{
    double twice = 0;
    for (size_t i = 0; i < h.size(); ++i) twice += planar_fuzz_cross({0, 0}, h[i], h[(i + 1) % h.size()]);
    return twice / 2;
}

CWNGDrawing* planar_fuzz_polygon(const std::vector<XY>& points)
{
    auto* p = new CWNGDrawing(0x884);
    for (const XY& q : points) p->AddNode(q);
    p->SetDirection();
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlanarFuzzBytes in{data, size};
    std::vector<XY> a = planar_fuzz_figure(in), b = planar_fuzz_figure(in);
    if (a.empty() || b.empty()) return 0;
    // Half a unit off, or on the lattice: corners on corners and edges.
    if (in.next() & 1)
        for (XY& q : b) q.x += 0.5;
    const double area_a = planar_fuzz_hull_area(a), area_b = planar_fuzz_hull_area(b);
    double areas[3] = {0, 0, 0};
    try {
        const std::unique_ptr<CWNGDrawing> fa(planar_fuzz_polygon(a)), fb(planar_fuzz_polygon(b));
        for (int k = 0; k < 3; ++k) {
            const std::unique_ptr<CWNGDrawing> r(fa->MakeBoolean(static_cast<Boolean>(k), fb.get(), 0, 0, nullptr));
            areas[k] = r ? r->GetArea() : 0;
            solid_planar_boolean_check(std::isfinite(areas[k]) && areas[k] >= -1e-9, "an area is a finite number",
                                       areas[k], 0);
        }
        // The operands are left as they were.
        solid_planar_boolean_check(std::fabs(fa->GetArea() - area_a) <= 1e-6, "the first operand keeps its area",
                                   fa->GetArea(), area_a);
    } catch (const CExcept&) {
        return 0;  // a figure the passes refuse
    }
    // Crossings are rounded to the figure unit: a little area may move.
    const double slack = 1e-4 * (area_a + area_b) + 1e-3;
    solid_planar_boolean_check(std::fabs(areas[0] + areas[1] - area_a - area_b) <= slack,
                               "union + intersection is A + B", areas[0] + areas[1], area_a + area_b);
    solid_planar_boolean_check(std::fabs(areas[2] - (area_a - areas[1])) <= slack, "difference is A - intersection",
                               areas[2], area_a - areas[1]);
    solid_planar_boolean_check(areas[1] <= std::min(area_a, area_b) + slack, "the intersection lies in both",
                               areas[1], std::min(area_a, area_b));
    return 0;
}
