// Texts of engine drawings: measuring system-font texts character by
// character (set beside the window system's own measuring of the same
// strings in the same font; the target is at most twice its time) and
// dates written by pictures (beside strftime of the same fields; at most
// three times its time).
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "engine/api/text/date_pictures.h"
#include "engine/api/text/text_fonts.h"
#include "engine/document/text_record_fields.h"
#include "platform/gfx/gui_application.h"
#include "platform/text/cp932.h"

namespace {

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

}  // namespace
