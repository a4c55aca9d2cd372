// Shadow charts of the engine: one day's charts (the hours of shadow) of a
// 50 x 50 grid of points north of the 10 x 10 grid of unit boxes, under the
// winter sun at latitude 35 degrees.  A few charts are checked against
// rays cast every minute before timing.  The CGAL twin
// (shadow_chart_cgal_bench.cpp, built when CGAL is installed) casts those
// rays for every point through an AABB tree of the boxes' triangles;
// compare the times of BM_ShadowChartsOfAPointGrid and
// BM_RayCastShadowsOfAPointGrid for the ratio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/bench_shapes.h"
#include "solid/nodes/winged_edge.h"
#include "solid/sun/shadow_chart_list.h"
#include "solid/sun/solar.h"
#include "solid/testing/wng_test_solids.h"

namespace {

using namespace bench_shapes;

std::unique_ptr<CWNGShiki> BoxGrid() {
    auto group = std::make_unique<CWNGShiki>();
    for (int i = 0; i < kGridSide; ++i) {
        for (int j = 0; j < kGridSide; ++j) {
            const double x = i * kGridStep;
            const double y = j * kGridStep;
            CWNGBody* body = group->AddObject();
            wng_test::Build(body, wng_test::Box(x, y, 0.0, x + 1.0, y + 1.0, 1.0));
            body->SetCondition();
        }
    }
    return group;
}

// Minutes of shadow of a point by rays cast at the sun every minute
// (sampled at the minutes' middles), a slab test per box.
double RayCastHours(const Point2& p) {
    int minutes = 0;
    for (int m = 0; m < 24 * 60; ++m) {
        const Vector3 s = SunDirection(kShadowLatitude, kShadowDeclination, (m + 0.5) / 60.0);
        bool hidden = false;
        for (int i = 0; i < kGridSide && !hidden; ++i) {
            for (int j = 0; j < kGridSide && !hidden; ++j) {
                const double lo[3] = {i * kGridStep, j * kGridStep, 0.0};
                const double o[3] = {p.x, p.y, kShadowPointHeight};
                const double d[3] = {s.x, s.y, s.z};
                double enter = 1e-9, leave = 1e300;
                bool miss = false;
                for (int k = 0; k < 3 && !miss; ++k) {
                    if (std::fabs(d[k]) < 1e-15) {
                        miss = o[k] < lo[k] || o[k] > lo[k] + 1.0;
                        continue;
                    }
                    double t0 = (lo[k] - o[k]) / d[k], t1 = (lo[k] + 1.0 - o[k]) / d[k];
                    if (t0 > t1) std::swap(t0, t1);
                    enter = std::max(enter, t0);
                    leave = std::min(leave, t1);
                }
                hidden = !miss && enter <= leave;
            }
        }
        minutes += hidden ? 1 : 0;
    }
    return minutes / 60.0;
}

void BM_ShadowChartsOfAPointGrid(benchmark::State& state) {
    const std::unique_ptr<CWNGShiki> boxes = BoxGrid();
    const CSolar sun(CCity("grid", kShadowLatitude, 135.0), nullptr, CDegree(0.0));
    CSolar winter(sun);
    winter.SetDeclination(CDegree(kShadowDeclination));
    CShadowChartList root(winter);
    std::vector<CShadowChartList*> points;
    for (int i = 0; i < kShadowGridSide; ++i)
        for (int j = 0; j < kShadowGridSide; ++j) {
            const Point2 p = ShadowPoint(i, j);
            points.push_back(root.AddChartPoint(CVector(p.x, p.y, kShadowPointHeight), 4.0));
        }
    root.MakeShadowChart(boxes.get(), nullptr, nullptr);
    // Every 97th point against the rays (two minutes: one per end).
    for (std::size_t k = 0; k < points.size(); k += 97) {
        const Point2 p = ShadowPoint(static_cast<int>(k) / kShadowGridSide, static_cast<int>(k) % kShadowGridSide);
        const CShadowChart& chart = points[k]->GetpChart()->GetExistance();
        // Each end of an interval may differ by a sampled minute.
        const double tolerance = (2.0 * chart.CountInterval() + 1.0) / 60.0;
        if (std::fabs(chart.GetTotalLength() - RayCastHours(p)) > tolerance)
            state.SkipWithError("charts differ from the rays");
    }
    double hours = 0.0;
    for (auto _ : state) {
        root.MakeShadowChart(boxes.get(), nullptr, nullptr);
        hours = 0.0;
        for (const CShadowChartList* p : points) hours += p->GetpChart()->GetExistance().GetTotalLength();
    }
    state.counters["points"] = static_cast<double>(points.size());
    state.counters["hours"] = hours;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_ShadowChartsOfAPointGrid)->Unit(benchmark::kMillisecond);

}  // namespace
