// Pointing in a large drawing: the general snap for one point (run on every
// pointer move while Shift shows the stepped point) in modes 1 (nearest
// point), 5 (crossing of lines) and 12 (crossing or point), on 100,000
// lines and 10,000 arcs; and the drawing part of a drag preview (rubber
// mode 12): 10,000 primitives of which the first 500 ("DRAG_MAX") are
// drawn and erased with exclusive-or on a 1920 x 1080 view, per pointer
// move against a 16 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "main/drawlib/display/display.h"
#include "main/drawlib/display/view_window.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/shell/pointing/snap_by_mode.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"

namespace {

// Crosses of two lines, 50,000 of them on a 10-unit grid (100,000 lines),
// and 10,000 circles of radius 4 on a 40-unit grid over the same area.
struct SnapDrawing {
    ZumenHandle h = ymor_open();
    ZumenRecord* z = ymor_lock(h);
    SnapDrawing(int crosses, int arcs)
    {
        for (int i = 0; i < crosses; ++i) {
            const double cx = i % 250 * 10.0, cy = i / 250 * 10.0;
            xtov_set_line(z, nullptr, 0, 0, cx - 3, cy - 3, cx + 3, cy + 3, 1, 1, 1, 1);
            xtov_set_line(z, nullptr, 0, 0, cx - 3, cy + 3, cx + 3, cy - 3, 1, 1, 1, 1);
        }
        for (int i = 0; i < arcs; ++i)
            xtov_set_arc(z, nullptr, 0, 0, i % 63 * 40.0 + 5, i / 63 * 40.0 + 5, 4, 0, 360, 1, 1, 1, 1);
    }
    ~SnapDrawing()
    {
        ymor_unlock(h);
        ymor_close(h);
    }
};

void BM_SnapPointByMode(benchmark::State& state)
{
    static SnapDrawing d(50000, 10000);
    const int mode = static_cast<int>(state.range(0));
    double us = 0;
    for (auto _ : state) {
        double ox, oy;
        int a, b;
        const auto t0 = std::chrono::steady_clock::now();
        snap_point_by_mode(d.z, 0, 1251.3, 1003.7, 0, 0, mode, &ox, &oy, 8.0, &a, &b);
        us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(ox);
        benchmark::DoNotOptimize(oy);
    }
    state.counters["us_per_call"] = us / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SnapPointByMode)->Arg(1)->Arg(5)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_DragPreviewMove(benchmark::State& state)
{
    platform::ensure_gui_application();
    static SnapDrawing d(5000, 0);  // 10,000 lines
    xtov_make_window_d(d.z, 0, 0, 0, 2500, 1406, 0, 0, 1919, 1079);
    platform::ImageDC dc(1920, 1080);
    dc.fill(0x000000);
    double ms = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Erase the preview at the old place and draw it at the new one.
        for (int pass = 0; pass < 2; ++pass) {
            d.z->draw_limit = 500;
            d.z->draw_counter = 0;
            benchmark::DoNotOptimize(xtov_gdisp(d.z, &dc, 0, 7, 0));
        }
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    d.z->draw_limit = 0;
    state.counters["ms_per_move"] = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DragPreviewMove)->Unit(benchmark::kMillisecond);

}  // namespace
