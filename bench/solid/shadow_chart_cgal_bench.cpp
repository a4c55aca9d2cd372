// CGAL twin of BM_ShadowChartsOfAPointGrid: the same points, boxes and sun,
// with the shadow found by casting a ray at the sun every minute through
// an AABB tree of the boxes' triangles.  Built only when CGAL is installed.
#include <benchmark/benchmark.h>

#include <vector>

#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>

#include "bench/bench_shapes.h"

namespace {

using K = CGAL::Simple_cartesian<double>;
using Triangle = K::Triangle_3;
using Point = K::Point_3;
using Iterator = std::vector<Triangle>::const_iterator;
using Primitive = CGAL::AABB_triangle_primitive<K, Iterator>;
using Tree = CGAL::AABB_tree<CGAL::AABB_traits<K, Primitive>>;

using namespace bench_shapes;

// The twelve triangles of each unit box of the grid.
std::vector<Triangle> BoxTriangles() {
    std::vector<Triangle> out;
    for (int i = 0; i < kGridSide; ++i) {
        for (int j = 0; j < kGridSide; ++j) {
            const double x = i * kGridStep, y = j * kGridStep;
            Point c[8];
            for (int k = 0; k < 8; ++k) c[k] = Point(x + (k & 1), y + ((k >> 1) & 1), (k >> 2) & 1);
            const int quads[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
            for (const auto& q : quads) {
                out.emplace_back(c[q[0]], c[q[1]], c[q[2]]);
                out.emplace_back(c[q[0]], c[q[2]], c[q[3]]);
            }
        }
    }
    return out;
}

void BM_RayCastShadowsOfAPointGrid(benchmark::State& state) {
    const std::vector<Triangle> triangles = BoxTriangles();
    Tree tree(triangles.begin(), triangles.end());
    tree.accelerate_distance_queries();
    std::vector<K::Vector_3> suns;
    for (int m = 0; m < 24 * 60; ++m) {
        const Vector3 s = SunDirection(kShadowLatitude, kShadowDeclination, (m + 0.5) / 60.0);
        suns.emplace_back(s.x, s.y, s.z);
    }
    double hours = 0.0;
    for (auto _ : state) {
        int minutes = 0;
        for (int i = 0; i < kShadowGridSide; ++i) {
            for (int j = 0; j < kShadowGridSide; ++j) {
                const Point2 p = ShadowPoint(i, j);
                const Point origin(p.x, p.y, kShadowPointHeight);
                for (const K::Vector_3& s : suns) minutes += tree.do_intersect(K::Ray_3(origin, s)) ? 1 : 0;
            }
        }
        hours = minutes / 60.0;
    }
    state.counters["points"] = kShadowGridSide * kShadowGridSide;
    state.counters["hours"] = hours;
    state.SetItemsProcessed(state.iterations() * kShadowGridSide * kShadowGridSide);
}
BENCHMARK(BM_RayCastShadowsOfAPointGrid)->Unit(benchmark::kMillisecond);

}  // namespace
