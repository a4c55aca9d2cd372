// Panning by dragging as a user runs it: DRAGVIEW of the aids plug-in
// DRAGVIEW on a drawing of 100,000 lines, a press, 20 pointer moves and a
// release, in a host without a window.  Each move draws the whole drawing
// shifted into one off-screen bitmap and copies it to the view; the counter
// ms_per_move is the drag's time over its moves, against a frame of 16 ms
// (frame_ratio: ms_per_move / 16, aim 1 or less).  redraw_ms is the host's
// redraw of the same view for comparison.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/input/scripted_session.h"
#include "main/host/table/xproc_fill.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/app/shell_slots.h"
#include "main/shell/panels/panel_slots.h"
#include "platform/system/test_support.h"

namespace {

constexpr int kDragLines = 100000;
constexpr int kDragMoves = 20;

void write_drag_lines(ZumenRecord* z)
{
    z->slot_array[0][0] = SLOT_END;
    z->last_end = 0;
    for (int i = 0; i < kDragLines; ++i) {
        const double x = i % 400 * 1.5, y = i / 400 * 1.8;
        xtov_line_set(z, -z->last_end, x, y, x + 1, y + 1);
    }
}

std::string built_dragview()
{
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? static_cast<size_t>(n) : 0);
    return path.substr(0, path.rfind('/') + 1) + "plugins/aids/DRAGVIEW.so";
}

struct DragHost {
    bool ok = false;
    host_test::ScriptedSession* s = nullptr;
    DragHost()
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        panels_install_hooks();
        host_add_table_filler(shell_fill_callback_slots);
        ok = !platform::test::read_text(built_dragview()).empty();
    }
    bool restart()
    {
        delete s;
        s = new host_test::ScriptedSession;
        if (!s->started()) return false;
        const std::string folder = s->install().program + "plugins/";
        platform::test::make_dir(folder);
        platform::test::make_dir(folder + "aids");
        platform::test::write_text(folder + "aids/DRAGVIEW.so", platform::test::read_text(built_dragview()));
        Xval* x = host_xval();
        if (x->view_bitmap == nullptr) x->view_bitmap = offscreen_new_empty();
        if (x->view_bitmap->dc == nullptr) {
            x->view_bitmap->dc = &s->view();
            x->view_bitmap->width = s->view().width();
            x->view_bitmap->height = s->view().height();
        }
        host_current_drawing()->plot_scale = 1;
        return true;
    }
};

DragHost& drag_host()
{
    static DragHost host;
    return host;
}

void BM_DragPanningPerPointerMove(benchmark::State& state)
{
    DragHost& h = drag_host();
    if (!h.ok) {
        state.SkipWithError("the host or DRAGVIEW is missing");
        return;
    }
    double drag_ms = 0, redraw_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.restart();
        write_drag_lines(host_current_drawing());
        const auto r0 = std::chrono::steady_clock::now();
        host_xproc()->host_redraw_view();
        redraw_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - r0).count();
        h.s->press(200, 200);
        for (int k = 1; k <= kDragMoves; ++k) h.s->move(200 + 5 * k, 200 + 3 * k);
        h.s->release(200 + 5 * kDragMoves, 200 + 3 * kDragMoves).right_click(300, 300);
        h.s->input().settle();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        h.s->run_request("DRAGVIEW", 1, "plugins\\aids\\", "DRAGVIEW.DLL", 0);
        drag_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const double runs = static_cast<double>(state.iterations());
    const double per_move = runs > 0 ? drag_ms / runs / kDragMoves : 0;
    state.counters["ms_per_move"] = per_move;
    state.counters["frame_ratio"] = per_move / 16.0;
    state.counters["redraw_ms"] = runs > 0 ? redraw_ms / runs : 0;
}
BENCHMARK(BM_DragPanningPerPointerMove)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
