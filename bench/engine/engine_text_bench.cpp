// Texts of engine drawings: measuring system-font texts character by
// character (set beside the window system's own measuring of the same
// strings in the same font; the target is at most twice its time) and
// dates written by pictures (beside strftime of the same fields; at most
// three times its time); the time from loading the engine library to its
// first document (GyzNew), which the program pays on every conversion, in
// a fresh process each time (under 150 ms).
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <cstring>
#include <ctime>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/api/exports/gyzcad.h"
#include "engine/api/text/date_pictures.h"
#include "engine/api/text/text_fonts.h"
#include "engine/document/text_record_fields.h"
#include "platform/gfx/gui_application.h"
#include "platform/system/library_symbols.h"
#include "platform/text/cp932.h"

namespace {

// The child of the start-up measure: this program started again with the
// engine's path and a pipe in its environment loads the engine, asks for a
// document, writes the seconds that took into the pipe and ends before
// anything else runs.
[[maybe_unused]] const bool kEngineStartChild = [] {
    const char* fd = std::getenv("QV_BENCH_ENGINE_START_FD");
    const char* library = std::getenv("QV_BENCH_ENGINE_START_LIBRARY");
    if (!fd || !library) return false;
    const auto t0 = std::chrono::steady_clock::now();
    double seconds = -1;
    if (void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL)) {
        auto create = reinterpret_cast<decltype(&GyzNew)>(dlsym(handle, "GyzNew"));
        auto remove = reinterpret_cast<decltype(&GyzDelete)>(dlsym(handle, "GyzDelete"));
        GyzDocument* doc = create ? create() : nullptr;
        if (doc) seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (doc && remove) remove(doc);
    }
    const ssize_t written = write(std::atoi(fd), &seconds, sizeof seconds);
    _exit(written == sizeof seconds ? 0 : 1);
}();

constexpr int kEngineTextBenchTexts = 10000;

// 20 mixed characters: kana, kanji, digits and Latin letters.
std::string EngineTextBenchString(int i)
{
    return platform::utf8_to_cp932("平面図ｱｲ No." + std::to_string(1000 + i % 9000) + " 縦横 abcd");
}

std::vector<std::vector<Cgyz>> EngineTextBenchRecords()
{
    const std::string face = platform::utf8_to_cp932("ＭＳ Ｐゴシック");
    std::vector<std::vector<Cgyz>> records;
    for (int i = 0; i < kEngineTextBenchTexts; ++i) {
        const std::string text = EngineTextBenchString(i);
        std::vector<Cgyz> r(text.size() / 48 + 4);
        std::memset(r.data(), 0, r.size() * sizeof(Cgyz));
        SetCellU8(r.data(), kCellType, kPrimText);
        SetTextRecordChars(r.data(), text.c_str());
        SetCellF64(r.data(), text_record::kHeight, 350);
        CellBytes(r.data())[text_record::kFontType] = 1;
        CellBytes(r.data())[text_record::kCharSet] = 128;
        SetFixedText(CellBytes(r.data()) + text_record::kFontName, 32, face);
        records.push_back(std::move(r));
    }
    return records;
}

void BM_EngineMeasureTextRecords(benchmark::State& state)
{
    platform::ensure_gui_application();
    BuildSystemFontList();
    const auto records = EngineTextBenchRecords();
    for (auto _ : state) {
        double sum = 0;
        for (const auto& r : records) {
            double width = 0, trailing = 0;
            MeasureTextRecord(&EngineTextDC(), r.data(), 1.0, &width, &trailing);
            sum += width;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["time_per_text"] = benchmark::Counter(static_cast<double>(kEngineTextBenchTexts) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineMeasureTextRecords)->Unit(benchmark::kMillisecond);

void BM_EngineMeasureTextsWithQt(benchmark::State& state)
{
    platform::ensure_gui_application();
    QFont font("IPAPGothic");
    font.setPixelSize(500);
    font.setKerning(false);
    const QFontMetricsF metrics(font);
    std::vector<QString> strings;
    for (int i = 0; i < kEngineTextBenchTexts; ++i)
        strings.push_back(QString::fromStdString(platform::cp932_to_utf8(EngineTextBenchString(i))));
    for (auto _ : state) {
        double sum = 0;
        for (const QString& s : strings) sum += metrics.horizontalAdvance(s);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["time_per_text"] = benchmark::Counter(static_cast<double>(kEngineTextBenchTexts) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineMeasureTextsWithQt)->Unit(benchmark::kMillisecond);

constexpr int kEngineDateBenchCalls = 100000;

void BM_EngineDatePictures(benchmark::State& state)
{
    for (auto _ : state) {
        std::size_t n = 0;
        for (int i = 0; i < kEngineDateBenchCalls; ++i)
            n += FormatDateTimePattern(1700000000 + 3600LL * i, "yyyy/mm/dd hh:nn:ss").size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["time_per_date"] = benchmark::Counter(static_cast<double>(kEngineDateBenchCalls) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineDatePictures)->Unit(benchmark::kMillisecond);

void BM_EngineDatesWithStrftime(benchmark::State& state)
{
    for (auto _ : state) {
        std::size_t n = 0;
        char buffer[64];
        for (int i = 0; i < kEngineDateBenchCalls; ++i) {
            const std::time_t t = static_cast<std::time_t>(1700000000 + 3600LL * i);
            std::tm tm {};
            localtime_r(&t, &tm);
            n += std::strftime(buffer, sizeof buffer, "%Y/%m/%d %H:%M:%S", &tm);
        }
        benchmark::DoNotOptimize(n);
    }
    state.counters["time_per_date"] = benchmark::Counter(static_cast<double>(kEngineDateBenchCalls) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineDatesWithStrftime)->Unit(benchmark::kMillisecond);

const int kEngineStartAnchor = 0;

void BM_EngineStartToFirstDocument(benchmark::State& state)
{
    const std::string self = platform::own_file_path(&kEngineStartAnchor);
    const std::string library = self.substr(0, self.rfind('/')) + "/STD_SYS/gyzcad.so";
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            setenv("QV_BENCH_ENGINE_START_FD", std::to_string(fds[1]).c_str(), 1);
            setenv("QV_BENCH_ENGINE_START_LIBRARY", library.c_str(), 1);
            execl("/proc/self/exe", "qv_bench", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        double seconds = -1;
        const ssize_t got = read(fds[0], &seconds, sizeof seconds);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (got != sizeof seconds || seconds < 0) {
            state.SkipWithError("the engine did not start in the child");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_EngineStartToFirstDocument)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
