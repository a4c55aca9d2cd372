// Choosing primitives in a large drawing: the area selection (everything
// wholly inside a box) and the crossing window (inside or crossed by the
// box's edges) on 1,000,000 lines, a box over a quarter of them, reported
// in ms per selection.  After each run the block joins the drawing again,
// so every run walks the whole list.
#include <benchmark/benchmark.h>

#include <chrono>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_test_support.h"
#include "main/shell/selection/select_by_mode.h"

namespace {

// 1,000 x 1,000 short lines on a 10-unit grid, every tenth row long enough
// to cross its neighbours' cells.
struct SelectionHost {
    host_test::TempInstall install;
    bool ok = false;
    SelectionHost()
    {
        ok = install.start() == 1;
        ZumenRecord* z = host_current_drawing();
        if (!ok || z == nullptr) return;
        int next = 0;  // the free-slot search starts behind the last line
        for (int row = 0; row < 1000; ++row)
            for (int col = 0; col < 1000; ++col) {
                const double x = col * 10.0, y = row * 10.0;
                const double length = col % 10 == 0 ? 25.0 : 6.0;
                next = xtov_set_line(z, nullptr, 0, -next, x, y, x + length, y + 3, 1 + row % 200,
                                     1, 1, 1) +
                       1;
            }
    }
};

template <typename Select>
void run(benchmark::State& state, Select select)
{
    static SelectionHost host;
    if (!host.ok) {
        state.SkipWithError("the host did not start");
        return;
    }
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    double ms = 0;
    long chosen = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        select();
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        chosen = x->block_last - x->block_first - 1;
        state.PauseTiming();
        z->slot_array[0][x->block_first] = SLOT_FREE;  // the block joins the drawing
        state.ResumeTiming();
    }
    state.counters["ms_per_selection"] = ms / static_cast<double>(state.iterations());
    state.counters["chosen"] = static_cast<double>(chosen);
}

void BM_AreaSelection1M(benchmark::State& state)
{
    run(state, [] { select_inside_box(2500, 2500, 7500, 7500); });
}
BENCHMARK(BM_AreaSelection1M)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CrossingWindow1M(benchmark::State& state)
{
    run(state, [] { select_crossing_box(2505, 2505, 7505, 7505); });
}
BENCHMARK(BM_CrossingWindow1M)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
