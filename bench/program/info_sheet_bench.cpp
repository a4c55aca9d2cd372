// The information sheet's redraw per pointer move: the input wait calls it
// on every move, so it must stay far below a 16 ms frame.  Mode 0 shows the
// pointer coordinates (two rows and the distance change at every move);
// mode 3 shows the attributes, which a move does not change (nothing is
// drawn or copied).  The view is 1280 x 800 with one world unit a pixel.
#include <benchmark/benchmark.h>

#include <chrono>

#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_test_support.h"
#include "main/host/table/xproc_fill.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/host/view/view_services.h"
#include "main/host/view/view_surface.h"
#include "main/shell/app/shell_slots.h"
#include "main/shell/panels/panel_slots.h"
#include "main/shell/sheet/info_sheet.h"
#include "main/shell/sheet/sheet_slots.h"
#include "main/shell/surface/view_surface.h"
#include "main/shell/view/view_services_install.h"
#include "platform/gfx/gui_application.h"

namespace {

struct SheetHost {
    host_test::TempInstall* install = nullptr;
    bool ok = false;
    SheetHost()
    {
        platform::ensure_gui_application();
        shell_install_view_services();
        host_add_table_filler(shell_fill_callback_slots);
        install = new host_test::TempInstall();  // kept for the whole run
        host_install_float_bar_services();
        panels_install_hooks();
        sheet_install_hooks();
        host_neighbours().view_surface_dc = [] {
            const Xval* x = host_xval();
            return x != nullptr && x->view_bitmap != nullptr ? static_cast<HostDC>(x->view_bitmap->dc) : HostDC{};
        };
        ok = install->start() == 1;
        if (!ok) return;
        view_surface().resize(1280, 800);
        host_set_view_client_size(1280, 800);
        host_set_view_window(host_current_drawing(), 0, 0, 1279, 799, 0);
        Xval* x = host_xval();
        x->txm_hdist[2] = 24;
        x->txm_char_width[2] = 12;
        x->txm_font_height[2] = 20;
        x->base_x = 100;
        x->base_y = 100;
    }
};

SheetHost& host()
{
    static SheetHost h;
    return h;
}

void BM_InfoSheetRedrawPerMove(benchmark::State& state)
{
    SheetHost& h = host();
    if (!h.ok) {
        state.SkipWithError("the host did not start");
        return;
    }
    Xval* x = host_xval();
    infosheet_set_mode(static_cast<int>(state.range(0)));
    x->infosheet_bar->x = 1000;
    x->infosheet_bar->y = 0;
    infosheet_show();
    double us = 0;
    int step = 0;
    for (auto _ : state) {
        x->cursor_x = 200 + step % 500;
        x->cursor_y = 300 + step % 300;
        ++step;
        const auto t0 = std::chrono::steady_clock::now();
        infosheet_draw(0);
        us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    infosheet_hide();
    state.counters["us_per_move"] = us / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InfoSheetRedrawPerMove)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
