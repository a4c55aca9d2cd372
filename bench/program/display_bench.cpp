// Full redraw of a large drawing into a 1920 x 1080 image: 1,000,000 lines
// and 100,000 texts, in face fonts and in stroke fonts.  Reported as
// milliseconds per redraw.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unistd.h>

#include "main/drawlib/display/display.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/stroke_fonts.h"
#include "main/drawlib/text/text_display.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"
#include "platform/process/random_source.h"
#include "platform/files/win_paths.h"

namespace {

// The system folder beside the benchmark program (build/<dir>/bin/STD_SYS).
std::string system_folder()
{
    char exe[4096] = {};
    // readlink writes no terminating zero, hence the string is built from the returned length. If
    // it fails, "./x" stands in and the folder becomes "./STD_SYS/".
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string dir = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string("./x");
    return dir.substr(0, dir.find_last_of('/')) + "/STD_SYS/";
}

constexpr int kDisplayBenchLines = 1000000;
constexpr int kTexts = 100000;

// Owns one drawing for its whole life. Members are initialised in declaration order, so h must
// stay ahead of z, which is locked from it; the destructor goes the other way, unlocking before
// closing.
struct BigDrawing {
    ZumenHandle h = ymor_open();
    ZumenRecord* z = ymor_lock(h);
    BigDrawing(int lines, int texts)
    {
        platform::ensure_gui_application();
        // Reseeding per drawing, with the lines made before the texts, gives the three benchmarks
        // the same million lines, so the difference between their times comes from the texts.
        platform::random_seed(12345);
        auto unit = [] { return platform::random_next() / 32768.0; };
        for (int i = 0; i < lines; ++i) {
            const double x = unit() * 190000, y = unit() * 107000;
            // The two cycling values run 1 to 9 and 1 to 8; as 9 and 8 share no factor, all 72
            // pairs turn up.
            xtov_line_set_d(z, nullptr, -z->last_end, 1, 1, 1 + i % 9, 1 + i % 8, x, y,
                            x + unit() * 8000 - 4000, y + unit() * 8000 - 4000, 0);
        }
        for (int i = 0; i < texts; ++i)
            xtov_text_set_attr(z, -z->last_end, 2, 1, 1 + i % 9, 1, unit() * 190000, unit() * 107000,
                               300, 400, 50, 0, 0, 0, i % 2 ? "A-12" : "Plan", 0);
        // 192000 x 108000 units on 1920 x 1080 pixels is about 100 units per pixel, so a line's
        // offset of up to 4000 units each way is some 40 pixels.
        xtov_make_window_d(z, 0, 0, 0, 192000, 108000, 0, 0, 1919, 1079);
    }
    ~BigDrawing()
    {
        ymor_unlock(h);
        ymor_close(h);
    }
};

void redraw(benchmark::State& state, BigDrawing& d)
{
    platform::ImageDC dc(1920, 1080);
    double ms = 0;
    for (auto _ : state) {
        // Wiping the image comes before the clock starts, so ms_per_redraw leaves it out, while
        // the library's own time for the pass includes it.
        dc.fill(0xFFFFFF);
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(xtov_gdisp(d.z, &dc, 0, 13, 0));
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["ms_per_redraw"] = ms / static_cast<double>(state.iterations());
}

void BM_RedrawLinesAndFaceTexts(benchmark::State& state)
{
    // Static, so the costly filling happens once, ahead of the timed loop, and is not repeated if
    // the library calls the function again.
    static BigDrawing d(kDisplayBenchLines, kTexts);
    redraw(state, d);
}
BENCHMARK(BM_RedrawLinesAndFaceTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RedrawLinesAndStrokeTexts(benchmark::State& state)
{
    static BigDrawing d(kDisplayBenchLines, kTexts);
    static TovFontHandle fonts = [] {
        TovFontHandle h = tovfont_open();
        const std::string folder = platform::to_stored_path(system_folder());
        tovfont_load_ank(h, folder.c_str());
        tovfont_load_kanji(h, folder.c_str());
        return h;
    }();
    // The locked pointer has to stay valid while the redraw uses the fonts, so the unlock comes
    // last. Each call locks and stores it anew rather than relying on the pointer from an earlier
    // call.
    d.z->font_store = tovfont_lock(fonts);
    // Slots 0 to 15 all get the same stroke font, so the outcome does not hang on which of them a
    // text uses.
    for (int s = 0; s < 16; ++s) xtov_set_text_font(d.z, s, "ROMANS.ank");
    redraw(state, d);
    tovfont_unlock(fonts);
}
BENCHMARK(BM_RedrawLinesAndStrokeTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RedrawLinesOnly(benchmark::State& state)
{
    static BigDrawing d(kDisplayBenchLines, 0);
    redraw(state, d);
}
BENCHMARK(BM_RedrawLinesOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
