// Pictures of engine drawings: a 4000 x 3000 24-bit picture written and read
// as PNG, TIFF and JPEG by the raster image's codecs, each set beside the
// window system's own writer and reader of the same pixels (QImage::save
// and QImage loading); the target is at most 1.3 times their time.  TIFF
// is read beside libtiff's whole-picture reader as well.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>
#include <cstring>
#include <string>

#include "engine/support/codecs/dib_bitmap.h"
#include "platform/files/file_system.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_files.h"

namespace {

constexpr int kDibBenchWidth = 4000;
constexpr int kDibBenchHeight = 3000;

// A plan-like picture: white paper, a grid of dark lines, a few soft
// coloured areas.
CDIBitmap& DibBenchPicture()
{
    static CDIBitmap picture;
    if (picture.Empty()) {
        picture.CreateBlank(&EngineDibDevice(), kDibBenchWidth, kDibBenchHeight, 24, 11811, 11811, 0, 0, 0);
        for (int y = 0; y < kDibBenchHeight; ++y) {
            uint8_t* row = picture.Bits() + static_cast<std::size_t>(kDibBenchHeight - 1 - y) * picture.Stride();
            for (int x = 0; x < kDibBenchWidth; ++x) {
                uint8_t r = 255, g = 255, b = 255;
                if (x % 250 < 3 || y % 250 < 3) r = g = b = 20;
                else if ((x / 500 + y / 500) % 3 == 0) r = static_cast<uint8_t>(200 + (x % 50)), g = 230, b = static_cast<uint8_t>(180 + (y % 70));
                row[3 * x] = b, row[3 * x + 1] = g, row[3 * x + 2] = r;
            }
        }
    }
    return picture;
}

// The same pixels as an image of the window system.
const QImage& DibBenchImage()
{
    static QImage image;
    if (image.isNull()) {
        platform::ensure_gui_application();
        CDIBitmap& p = DibBenchPicture();
        image = QImage(kDibBenchWidth, kDibBenchHeight, QImage::Format_RGB888);
        for (int y = 0; y < kDibBenchHeight; ++y) {
            const uint8_t* row = p.Bits() + static_cast<std::size_t>(kDibBenchHeight - 1 - y) * p.Stride();
            uint8_t* out = image.scanLine(y);
            for (int x = 0; x < kDibBenchWidth; ++x)
                out[3 * x] = row[3 * x + 2], out[3 * x + 1] = row[3 * x + 1], out[3 * x + 2] = row[3 * x];
        }
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
    }
    return image;
}

const char* const kDibBenchExtensions[] = {".png", ".tif", ".jpg"};
const char* const kDibBenchQtFormats[] = {"PNG", "TIFF", "JPG"};

std::string DibBenchPath(int format, bool qt)
{
    return platform::private_temp_folder() + (qt ? "dib_bench_qt" : "dib_bench") + kDibBenchExtensions[format];
}

void BM_EngineDibWrite(benchmark::State& state)
{
    const int format = static_cast<int>(state.range(0));
    CDIBitmap& picture = DibBenchPicture();
    const std::string path = DibBenchPath(format, false);
    for (auto _ : state) benchmark::DoNotOptimize(picture.WriteFile(path));
    state.SetLabel(kDibBenchExtensions[format]);
}
BENCHMARK(BM_EngineDibWrite)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineDibWriteWithQt(benchmark::State& state)
{
    const int format = static_cast<int>(state.range(0));
    const QImage& image = DibBenchImage();
    const QString path = QString::fromStdString(DibBenchPath(format, true));
    // JPEG at the engine's quality; PNG and TIFF at Qt's defaults.
    const int quality = format == 2 ? 75 : -1;
    if (!QImageWriter::supportedImageFormats().contains(QByteArray(kDibBenchQtFormats[format]).toLower())) {
        state.SkipWithError("the window system has no writer of this format here");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(image.save(path, kDibBenchQtFormats[format], quality));
    state.SetLabel(kDibBenchExtensions[format]);
}
BENCHMARK(BM_EngineDibWriteWithQt)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineDibRead(benchmark::State& state)
{
    const int format = static_cast<int>(state.range(0));
    const std::string path = DibBenchPath(format, false);
    DibBenchPicture().WriteFile(path);
    for (auto _ : state) {
        CDIBitmap back;
        benchmark::DoNotOptimize(back.ReadFile(&EngineDibDevice(), path));
    }
    state.SetLabel(kDibBenchExtensions[format]);
}
BENCHMARK(BM_EngineDibRead)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineDibReadWithQt(benchmark::State& state)
{
    const int format = static_cast<int>(state.range(0));
    // The file the engine wrote, so both read the same bytes.
    DibBenchImage();
    const std::string file = DibBenchPath(format, false);
    DibBenchPicture().WriteFile(file);
    const QString path = QString::fromStdString(file);
    if (!QImageReader::supportedImageFormats().contains(QByteArray(kDibBenchQtFormats[format]).toLower())) {
        state.SkipWithError("the window system has no reader of this format here");
        return;
    }
    for (auto _ : state) {
        QImage back(path);
        benchmark::DoNotOptimize(back.isNull());
    }
    state.SetLabel(kDibBenchExtensions[format]);
}
BENCHMARK(BM_EngineDibReadWithQt)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

// TIFF beside libtiff's whole-picture reader, which the platform's image
// loader uses (the window system has no TIFF reader of its own here).
void BM_EngineDibReadTiffWithLoader(benchmark::State& state)
{
    const std::string path = DibBenchPath(1, false);
    DibBenchPicture().WriteFile(path);
    for (auto _ : state) benchmark::DoNotOptimize(platform::load_image_file(path, platform::ImageFileKind::Tiff));
}
BENCHMARK(BM_EngineDibReadTiffWithLoader)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
