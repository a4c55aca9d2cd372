// One band of 4676 x 1102 pixels of an A4 page at 400 dpi through the print
// routine (display options, band mapping, header texts off) against the
// view's own redraw of an image of the same size with the same mapping, for
// a drawing of 100,000 lines.  Aim: the band at most 1.3 x the redraw.
#include <benchmark/benchmark.h>

#include "main/drawlib/display/display.h"
#include "main/drawlib/display/view_window.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_test_support.h"
#include "main/print/output/print_routine.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"
#include "platform/process/random_source.h"

namespace {

// Starts the host once and fills its current drawing with the lines that both benchmarks draw, so
// the two times differ by drawing path and not by content.
struct BandBenchHost {
    host_test::TempInstall* install = nullptr;
    bool ok = false;
    BandBenchHost()
    {
        platform::ensure_gui_application();
        install = new host_test::TempInstall();
        ok = install->start() == 1;
        // On a failed start the drawing stays untouched and ok stays false; each benchmark tests
        // ok before using the host.
        if (!ok) return;
        ZumenRecord* z = host_current_drawing();
        xtov_new(z);
        z->plot_scale = 1;
        z->print_scale = 1400;
        // A fixed seed gives the same lines on every run, which keeps timings comparable.
        platform::random_seed(97531);
        auto unit = [] { return platform::random_next() / 32768.0; };
        for (int i = 0; i < 100000; ++i) {
            const double x = unit() * 400000, y = unit() * 270000;
            xtov_line_set_d(z, nullptr, -z->last_end, 1, 1, 1 + i % 9, 1 + i % 8, x, y, x + unit() * 8000 - 4000,
                            y + unit() * 8000 - 4000, 0);
        }
        Xval* x = host_xval();
        x->print_bairitu_sw = 0;
        x->v2_genten = 0;
        x->print_rotate_sw = 0;
        x->print_date_sw = x->print_file_name_sw = x->print_gakusei_sw = 0;
    }
};

BandBenchHost& band_host()
{
    // Built on the first call, before either timing loop, and then shared.
    static BandBenchHost h;
    return h;
}

// The page is exactly three bands high: 3 x 1102 = 3306.
constexpr int kBandWidth = 4676, kBandHeight = 1102, kPageHeight = 3306;

void BM_PrintBand(benchmark::State& state)
{
    if (!band_host().ok) {
        state.SkipWithError("the host did not start");
        return;
    }
    platform::ImageDC band(kBandWidth, kBandHeight, 400);
    for (auto _ : state) {
        band.fill(0xFFFFFF);
        // The offset of -1102 shifts the page up by one band, so its rows 1102 to 2203, the middle
        // band, land in the image.
        print_drawing_on_dc(host_current_drawing(), &band, 0, 0, kBandWidth, kPageHeight, kBandWidth, kPageHeight,
                            400, 1, 0, -kBandHeight);
    }
}
BENCHMARK(BM_PrintBand)->Unit(benchmark::kMillisecond);

void BM_ViewRedrawOfABand(benchmark::State& state)
{
    if (!band_host().ok) {
        state.SkipWithError("the host did not start");
        return;
    }
    ZumenRecord* z = host_current_drawing();
    // Pixels per drawing unit, about 0.01125; the 1400 must match the print_scale set in the host,
    // or the two benchmarks would cover different areas.
    const double p = 400 / 25.4 / 1400;
    platform::ImageDC image(kBandWidth, kBandHeight, 400);
    // The window spans the middle band in drawing units: 1102 / p is about 97,970, so y runs from
    // there to about 195,930. Pixel corners are inclusive, hence the - 1.
    xtov_make_window_d(z, 0, 0, kBandHeight / p, kBandWidth / p, 2 * kBandHeight / p, 0, 0, kBandWidth - 1,
                       kBandHeight - 1);
    for (auto _ : state) {
        // Cleared inside the timed loop, as the band is, so both times include the fill.
        image.fill(0xFFFFFF);
        xtov_gdisp(z, &image, 0, 13, 0);
    }
}
BENCHMARK(BM_ViewRedrawOfABand)->Unit(benchmark::kMillisecond);

}  // namespace
