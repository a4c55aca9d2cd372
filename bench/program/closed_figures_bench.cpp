// Closed-figure measurement of a selection of 100,000 lines (10,000
// squares, and 100 polygons of 1,000 vertices), cut into shuffled and
// partly reversed segments; beside it the polygon library's polygonize
// and area on the same segments, to read the time as a ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "main/commands/measure/closed_figures.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

using measure::Segment;

// Takes its own copy and works from a fixed seed, so the chaining benchmark and the polygon
// library's benchmark get the same segments in the same order within one build, and their times
// can be compared.
std::vector<Segment> shuffled(std::vector<Segment> s)
{
    std::mt19937 rng(5);
    for (Segment& e : s)
        if (rng() % 2) {
            // Both coordinates of the two ends trade places, so only the direction changes; the
            // chaining then cannot rely on segments running head to tail.
            std::swap(e.x1, e.x2);
            std::swap(e.y1, e.y2);
        }
    std::shuffle(s.begin(), s.end(), rng);
    return s;
}

std::vector<Segment> squares()
{
    std::vector<Segment> s;
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) {
            // Side 100 on a pitch of 200 leaves a gap of 100: the square at i = 0 spans 0 to 100,
            // the next starts at 200. No corner is shared, so each square can only close on
            // itself. Four segments for each of 10,000 squares make 40,000.
            const int32_t x = i * 200, y = j * 200, d = 100;
            s.push_back({x, y, x + d, y});
            s.push_back({x + d, y, x + d, y + d});
            s.push_back({x + d, y + d, x, y + d});
            s.push_back({x, y + d, x, y});
        }
    return shuffled(s);
}

std::vector<Segment> polygons()
{
    std::vector<Segment> s;
    std::mt19937 rng(9);
    // The radius stays below half the centre distance of 200000: two facing spikes reach at most
    // 90000 + 90000 = 180000, so neighbouring polygons never touch.
    std::uniform_real_distribution<double> r(30000, 90000);
    for (int p = 0; p < 100; ++p) {
        const double cx = (p % 10) * 200000.0, cy = (p / 10) * 200000.0;
        std::vector<std::pair<int32_t, int32_t>> v;
        for (int k = 0; k < 1000; ++k) {
            const double a = 2 * M_PI * k / 1000, d = r(rng);
            v.emplace_back(static_cast<int32_t>(std::lround(cx + d * std::cos(a))),
                           static_cast<int32_t>(std::lround(cy + d * std::sin(a))));
        }
        // Drops neighbours that rounding made equal, which would give segments of no length. With
        // these numbers neighbours lie at least about 188 units apart (30000 * 2 * pi / 1000), so
        // it matters only if the radius shrinks or the vertex count grows.
        v.erase(std::unique(v.begin(), v.end()), v.end());
        for (size_t k = 0; k < v.size(); ++k) {
            // The modulo closes the ring: with 1000 vertices, k = 999 joins vertex 999 back to
            // vertex 0.
            const auto a = v[k], b = v[(k + 1) % v.size()];
            s.push_back({a.first, a.second, b.first, b.second});
        }
    }
    return shuffled(s);
}

void closed_figures(benchmark::State& state, std::vector<Segment> (*make)())
{
    const std::vector<Segment> input = make();
    for (auto _ : state) {
        // A fresh copy per pass keeps the shuffled input intact whatever the chaining does to its
        // argument. The copy is inside the timed loop and counts towards the result.
        std::vector<Segment> s = input;
        benchmark::DoNotOptimize(measure::chain_closed_figures(s).area);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}
BENCHMARK_CAPTURE(closed_figures, squares, squares)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(closed_figures, polygons, polygons)->Unit(benchmark::kMillisecond);

#ifdef QV_HAVE_GEOS
void polygonize_and_area(benchmark::State& state, std::vector<Segment> (*make)())
{
    const std::vector<Segment> input = make();
    // One context serves all passes; it must outlive every geometry made with it, so it is
    // finished only after the loop. Building and freeing the lines is timed along with the
    // polygonizing.
    GEOSContextHandle_t g = GEOS_init_r();
    for (auto _ : state) {
        std::vector<GEOSGeometry*> lines;
        lines.reserve(input.size());
        for (const Segment& e : input) {
            GEOSCoordSequence* seq = GEOSCoordSeq_create_r(g, 2, 2);
            GEOSCoordSeq_setXY_r(g, seq, 0, e.x1, e.y1);
            GEOSCoordSeq_setXY_r(g, seq, 1, e.x2, e.y2);
            // The line string takes ownership of the coordinate sequence, so the sequence is not
            // destroyed separately.
            lines.push_back(GEOSGeom_createLineString_r(g, seq));
        }
        GEOSGeometry* result =
            GEOSPolygonize_r(g, lines.data(), static_cast<unsigned>(lines.size()));
        double area = 0;
        GEOSArea_r(g, result, &area);
        benchmark::DoNotOptimize(area);
        // The result is a new collection and the input lines still belong to the caller, so both
        // have to be freed in each pass.
        GEOSGeom_destroy_r(g, result);
        for (GEOSGeometry* l : lines) GEOSGeom_destroy_r(g, l);
    }
    GEOS_finish_r(g);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}
BENCHMARK_CAPTURE(polygonize_and_area, squares, squares)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(polygonize_and_area, polygons, polygons)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
