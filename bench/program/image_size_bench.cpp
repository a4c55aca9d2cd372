// The pixel size of an image file as the image commands ask for it (the
// image-file service, slot 569, without a device context) on 6000 x 4000
// JPEG, PNG and TIFF files, against QImageReader::size() of the same file.
// Reported as microseconds per query for both and their ratio (ours /
// QImageReader); the service reads only the header, so the ratio should
// stay below 2.
#include <benchmark/benchmark.h>

#include <QImageReader>
#include <QString>

#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "main/fileops/images/image_services.h"
#include "main/host/state/host_test_support.h"
#include "main/host/table/xval_fields.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/gui_application.h"
#include "platform/imaging/kit_image.h"
#include "platform/imaging/kit_writers.h"

namespace {

// Each benchmark starts a host on a temporary install, writes one large picture in its format and
// then asks for its size again and again, first through the image service and then through Qt.
// Writing the picture is outside the timed loop, and each query has its own clock reading, so the
// counters separate what the library's time per pass adds together.
constexpr int kImageSizeBenchWidth = 6000;
constexpr int kImageSizeBenchHeight = 4000;

double image_size_bench_us(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void image_size_compare(benchmark::State& state, platform::KitFormat format, const char* extension)
{
    platform::ensure_gui_application();
    host_test::TempInstall install;
    if (install.start() != 1) {
        state.SkipWithError("the host did not start");
        return;
    }
    host_xval()->image_kit_on = 1;
    const std::string path = install.scratch / (std::string("size") + extension);
    platform::MemHandle image =
        platform::kit_create_image(kImageSizeBenchWidth, kImageSizeBenchHeight, 24, 200, 220, 240);
    // The null test comes first, so the writer is never called without an image.
    const bool written = image != nullptr && platform::kit_save_image(image, path, format, 90);
    platform::kit_free_image(image);
    if (!written) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    // The service is given the stored form of the path and Qt the plain one; both name the same
    // file.
    const std::string stored = platform::to_stored_path(path);
    double ours_us = 0, qt_us = 0;
    long queries = 0;
    for (auto _ : state) {
        // Zeroed in each pass, so that a size left by the previous query cannot satisfy the check
        // below.
        int w = 0, h = 0;
        auto t0 = std::chrono::steady_clock::now();
        const int ok = image_draw_file(nullptr, 0, 0, 10, 10, 0, 0, 20, 20, stored.c_str(), &w, &h);
        ours_us += image_size_bench_us(t0);
        // A failed or wrong answer ends the benchmark, since a quick failure would otherwise pass
        // for a fast query. SkipWithError does not leave the loop by itself, hence the return.
        if (ok != 1 || w != kImageSizeBenchWidth || h != kImageSizeBenchHeight) {
            state.SkipWithError("the service gave no size");
            return;
        }
        t0 = std::chrono::steady_clock::now();
        // The reader is built inside the timed part, so each pass opens the file anew and no size
        // is remembered from the pass before.
        QImageReader reader(QString::fromStdString(path));
        const QSize size = reader.size();
        qt_us += image_size_bench_us(t0);
        benchmark::DoNotOptimize(size);
        ++queries;
    }
    // Guards the divisions when no query was completed.
    if (queries > 0) {
        state.counters["ours_us"] = ours_us / queries;
        state.counters["qt_us"] = qt_us / queries;
        state.counters["ratio"] = qt_us > 0 ? ours_us / qt_us : 0;
    }
    std::remove(path.c_str());
}

void BM_ImageSizeJpeg(benchmark::State& state) { image_size_compare(state, platform::KitFormat::Jpeg, ".jpg"); }
void BM_ImageSizePng(benchmark::State& state) { image_size_compare(state, platform::KitFormat::Png, ".png"); }
void BM_ImageSizeTiff(benchmark::State& state) { image_size_compare(state, platform::KitFormat::Tiff, ".tif"); }
// The count is fixed at 50, so the averages rest on 50 queries of each kind.
BENCHMARK(BM_ImageSizeJpeg)->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(BM_ImageSizePng)->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(BM_ImageSizeTiff)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
