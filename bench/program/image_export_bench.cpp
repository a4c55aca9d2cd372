// Image export of a 100,000-primitive drawing at 4000 x 2700 pixels, 24
// bits: the drawing rendered once, then packed into a kit image and written
// as PNG and JPEG by our codecs, against the window system's QImageWriter
// writing the same pixels.  Reported as milliseconds per file for both and
// their ratio (ours / QImageWriter).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QImageWriter>
#include <QString>

#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "main/drawlib/display/display.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"
#include "platform/imaging/kit_image.h"
#include "platform/imaging/kit_writers.h"
#include "platform/process/random_source.h"

namespace {

// Two benchmarks, PNG and JPEG, share one rendered picture and hand it to compare, which encodes
// it twice per pass, once through the kit writers and once through Qt. The picture is built on the
// first call of rendered(), before the timed loop, so drawing never counts as encoding. The
// library's own time per pass covers both encoders together; only the counters, fed by ms_since,
// tell them apart.
constexpr int kWidth = 4000;
constexpr int kHeight = 2700;
constexpr int kImageExportBenchPrimitives = 100000;

// The drawing rendered once: 90,000 lines and 10,000 texts.
struct Rendered {
    platform::ImageDC dc{kWidth, kHeight};
    Rendered()
    {
        platform::ensure_gui_application();
        ZumenHandle h = ymor_open();
        ZumenRecord* z = ymor_lock(h);
        // The fixed seed starts the generator at the same point in each run, so timings of
        // different runs stay comparable.
        platform::random_seed(2468);
        auto unit = [] { return platform::random_next() / 32768.0; };
        for (int i = 0; i < kImageExportBenchPrimitives * 9 / 10; ++i) {
            const double x = unit() * 400000, y = unit() * 270000;
            xtov_line_set_d(z, nullptr, -z->last_end, 1, 1, 1 + i % 9, 1 + i % 8, x, y, x + unit() * 8000 - 4000,
                            y + unit() * 8000 - 4000, 0);
        }
        for (int i = 0; i < kImageExportBenchPrimitives / 10; ++i)
            xtov_text_set_attr(z, -z->last_end, 2, 1, 1 + i % 9, 1, unit() * 400000, unit() * 270000, 300, 400,
                               50, 0, 0, 0, i % 2 ? "A-12" : "Plan", 0);
        // The world area of 400000 x 270000 lands on 4000 x 2700 pixels, about 100 units a pixel.
        // The last corner is inclusive, hence the minus 1.
        xtov_make_window_d(z, 0, 0, 0, 400000, 270000, 0, 0, kWidth - 1, kHeight - 1);
        xtov_gdisp(z, &dc, 0, 13, 0);
        // The drawing can go once it is displayed: the benchmarks read only the pixels held by dc.
        ymor_unlock(h);
        ymor_close(h);
    }
    const std::uint32_t* pixels() const { return dc.surface().pixels(); }
};

Rendered& rendered()
{
    static Rendered r;
    return r;
}

// The process id keeps runs at the same time apart: for process 1234, ".png" gives a name ending
// in 1234.png and "qt.png" one ending in 1234qt.png.
std::string scratch(const char* name) { return "/tmp/qv_image_export_bench_" + std::to_string(::getpid()) + name; }

double ms_since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void compare(benchmark::State& state, platform::KitFormat format, const char* qt_format, const char* extension)
{
    Rendered& r = rendered();
    const std::string ours = scratch(extension), theirs = scratch((std::string("qt") + extension).c_str());
    double ours_ms = 0, qt_ms = 0;
    for (auto _ : state) {
        // Our time includes creating, filling and freeing the 24-bit image, not just the encoding.
        auto t0 = std::chrono::steady_clock::now();
        platform::MemHandle image = platform::kit_create_image(kWidth, kHeight, 24, 255, 255, 255);
        void* dib = platform::mem_lock(image);
        platform::KitImageInfo info;
        platform::kit_image_info(dib, platform::mem_size(image), info);
        platform::kit_pixels_to_dib(r.pixels(), dib, info, 0xFFFFFF);
        platform::mem_unlock(image);
        benchmark::DoNotOptimize(platform::kit_save_image(image, ours, format, 75));
        platform::kit_free_image(image);
        ours_ms += ms_since(t0);

        t0 = std::chrono::steady_clock::now();
        // This constructor wraps the rendered pixels without copying them, so they must outlive
        // qimage; the static Rendered sees to that.
        const QImage qimage(reinterpret_cast<const uchar*>(r.pixels()), kWidth, kHeight, QImage::Format_RGB32);
        QImageWriter writer(QString::fromStdString(theirs), qt_format);
        writer.setQuality(75);
        // The conversion to 24 bits is timed too, matching the packing step on our side.
        benchmark::DoNotOptimize(writer.write(qimage.convertToFormat(QImage::Format_RGB888)));
        qt_ms += ms_since(t0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_ours"] = ours_ms / n;
    state.counters["ms_qimagewriter"] = qt_ms / n;
    // A ratio of totals: 600 ms against 400 ms gives 1.5, so above 1 means ours is slower.
    state.counters["ratio"] = qt_ms > 0 ? ours_ms / qt_ms : 0;
    std::remove(ours.c_str());
    std::remove(theirs.c_str());
}

void BM_ExportPng24(benchmark::State& state) { compare(state, platform::KitFormat::Png, "png", ".png"); }
BENCHMARK(BM_ExportPng24)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportJpeg24(benchmark::State& state) { compare(state, platform::KitFormat::Jpeg, "jpeg", ".jpg"); }
BENCHMARK(BM_ExportJpeg24)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
