// Pasted images drawn by the display, as MAKE_BMP_DATA leaves them:
//  - one 4000 x 3000 JPEG filling a 1600 x 1200 view, per repaint, against
//    QImage::scaled (smooth) plus QPainter::drawImage of the same picture,
//    decoded once, into an image of the view's size (ratio ours / Qt; the
//    display keeps the decoded picture between repaints, aim below 1.5);
//  - 10, 100 and 1,000 pasted 640 x 480 images of one size in view, time
//    per repaint and the growth exponent from 10 to 1,000 (aim below 1.1).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "main/drawlib/display/display.h"
#include "main/drawlib/display/view_window.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/files/format/codec/slot_words.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"
#include "platform/imaging/kit_image.h"
#include "platform/imaging/kit_writers.h"

namespace {

constexpr int kPlacementViewWidth = 1600;
constexpr int kPlacementViewHeight = 1200;

std::string placement_scratch(const std::string& name)
{
    return "/tmp/qv_image_placement_bench_" + std::to_string(::getpid()) + name;
}

double placement_ms(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A picture with a little content (stripes), written by our JPEG writer.
bool placement_picture(const std::string& path, int w, int h)
{
    platform::MemHandle image = platform::kit_create_image(w, h, 24, 240, 240, 255);
    if (image == nullptr) return false;
    void* dib = platform::mem_lock(image);
    platform::KitImageInfo info;
    platform::kit_image_info(dib, platform::mem_size(image), info);
    std::vector<std::uint32_t> pixels = platform::kit_dib_to_pixels(dib, info);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; x += 64)
            for (int k = 0; k < 16 && x + k < w; ++k) pixels[static_cast<size_t>(y) * w + x + k] = 0xFFC04000u + (y & 255);
    platform::kit_pixels_to_dib(pixels.data(), dib, info, 0xF0F0FF);
    platform::mem_unlock(image);
    const bool ok = platform::kit_save_image(image, path, platform::KitFormat::Jpeg, 85);
    platform::kit_free_image(image);
    return ok;
}

// A pasted image element (flags 0) naming the stored path.
void placement_element(ZumenRecord* z, const std::string& stored, int x, int y, int w, int h)
{
    const int element_slots = 3 + static_cast<int>(stored.size()) / 12 + 1;
    const int i = xtov_yoyaku(z, 0, element_slots);
    if (i < 0) return;
    int32_t* const* a = z->slot_array;
    for (int k = 0; k < element_slots; ++k)
        for (int word = 0; word < 7; ++word) a[word][i + k] = 0;
    a[0][i] = (KIND_MULTI << 8) | 1;
    a[1][i] = 1;
    a[2][i] = (1 << 8) | 1;
    a[3][i] = x;
    a[4][i] = y;
    a[0][i + 1] = SLOT_CONTINUATION;
    a[1][i + 1] = element_slots;
    a[2][i + 1] = 1;
    a[4][i + 1] = 0xFFB0;
    a[5][i + 1] = w;
    a[6][i + 1] = h;
    a[0][i + 2] = SLOT_CONTINUATION;
    xtov_set_char_dat(z, i + 3, stored.c_str());
}

struct PlacementDrawing {
    ZumenHandle h = ymor_open();
    ZumenRecord* z = ymor_lock(h);
    PlacementDrawing()
    {
        z->image_enable = 1;
        for (int i = 0; i < 256; ++i) z->disp_layer[i] = 1;
        xtov_make_window_d(z, 0, 0, 0, 4000, 3000, 0, 0, kPlacementViewWidth - 1, kPlacementViewHeight - 1);
    }
    ~PlacementDrawing()
    {
        ymor_unlock(h);
        ymor_close(h);
    }
    double repaint_ms(benchmark::State& state, platform::ImageDC& dc)
    {
        dc.fill(0xFFFFFF);
        xtov_gdisp(z, &dc, 0, 13, 2);  // the picture decoded into the cache
        double ms = 0;
        for (auto _ : state) {
            dc.fill(0xFFFFFF);
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(xtov_gdisp(z, &dc, 0, 13, 2));
            ms += placement_ms(t0);
        }
        return ms / static_cast<double>(state.iterations());
    }
};

void BM_ImagePlacementAgainstQt(benchmark::State& state)
{
    platform::ensure_gui_application();
    const std::string path = placement_scratch("big.jpg");
    if (!placement_picture(path, 4000, 3000)) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    PlacementDrawing d;
    placement_element(d.z, platform::to_stored_path(path), 0, 0, 4000, 3000);
    platform::ImageDC dc(kPlacementViewWidth, kPlacementViewHeight);
    const double ours = d.repaint_ms(state, dc);
    // Qt: decoded once, scaled and drawn per repaint.
    const QImage picture(QString::fromStdString(path));
    QImage view(kPlacementViewWidth, kPlacementViewHeight, QImage::Format_RGB32);
    double qt = 0;
    const int rounds = 5;
    for (int n = 0; n < rounds; ++n) {
        view.fill(Qt::white);
        const auto t0 = std::chrono::steady_clock::now();
        const QImage scaled =
            picture.scaled(kPlacementViewWidth, kPlacementViewHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter p(&view);
        p.drawImage(0, 0, scaled);
        p.end();
        qt += placement_ms(t0);
    }
    qt /= rounds;
    state.counters["ours_ms"] = ours;
    state.counters["qt_ms"] = qt;
    state.counters["ratio"] = qt > 0 ? ours / qt : 0;
    std::remove(path.c_str());
}
BENCHMARK(BM_ImagePlacementAgainstQt)->Unit(benchmark::kMillisecond)->Iterations(5);

double g_placement_ms_10 = 0;

void BM_ImagePlacementGrowth(benchmark::State& state)
{
    platform::ensure_gui_application();
    const std::string path = placement_scratch("small.jpg");
    if (!placement_picture(path, 640, 480)) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    const std::string stored = platform::to_stored_path(path);
    platform::ImageDC dc(kPlacementViewWidth, kPlacementViewHeight);
    const int count = static_cast<int>(state.range(0));
    PlacementDrawing d;
    // Images of one size (64 x 48 pixels on the view) in rows across it.
    for (int n = 0; n < count; ++n) placement_element(d.z, stored, (n % 25) * 160, (n / 25 % 20) * 150, 160, 120);
    const double ms = d.repaint_ms(state, dc);
    state.counters["ms_per_repaint"] = ms;
    if (count == 10) g_placement_ms_10 = ms;
    if (count == 1000 && g_placement_ms_10 > 0) state.counters["exponent"] = std::log10(ms / g_placement_ms_10) / 2;
    std::remove(path.c_str());
}
BENCHMARK(BM_ImagePlacementGrowth)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
