// Texts of engine drawings: measuring system-font texts character by
// character (set beside the window system's own measuring of the same
// strings in the same font; the target is at most twice its time), dates
// written by pictures (beside strftime of the same fields; at most three
// times its time), the view's outlines of mixed vector-font and system-font
// texts (beside the window system's advances of the same strings; at most
// three times its time), the display breaking of rectangle texts with the
// kinsoku rules, and vector-font texts stroked into an image (beside the
// window system filling the same strings at the same size: a reported
// ratio, the engine strokes where the twin fills); the time from loading
// the engine library to its first document (GyzNew), which the program
// pays on every conversion, in a fresh process each time (under 150 ms).
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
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

#include <memory>

#include "engine/api/app/engine_app.h"
#include "engine/api/exports/gyzcad.h"
#include "engine/text/date_pictures.h"
#include "engine/text/text_fonts.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/vector_font.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/image_dc.h"
#include "platform/gfx/gui_application.h"
#include "platform/process/library_symbols.h"
#include "platform/text/cp932.h"

namespace {

// The child of the start-up measure: this program started again with the
// engine's path and a pipe in its environment loads the engine, asks for a
// document, writes the seconds that took into the pipe and ends before
// anything else runs.
[[maybe_unused]] const bool kEngineStartChild = [] {
    const char* fd = std::getenv("QV_BENCH_ENGINE_START_FD");
    const char* library = std::getenv("QV_BENCH_ENGINE_START_LIBRARY");
    // An ordinary run has neither variable set, so the initializer returns at once and the program
    // goes on to its benchmarks.
    if (!fd || !library) return false;
    // The clock starts inside the new process, so fork, exec and the program's own loading are
    // left out. What counts is dlopen, the symbol lookups and the first GyzNew.
    const auto t0 = std::chrono::steady_clock::now();
    // Stays -1 when the library does not load, GyzNew is not found or no document comes back; the
    // parent takes a negative value as failure.
    double seconds = -1;
    // RTLD_NOW binds the library's functions during the load, so that cost is inside the measured
    // time and not spread over later calls.
    if (void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL)) {
        auto create = reinterpret_cast<decltype(&GyzNew)>(dlsym(handle, "GyzNew"));
        auto remove = reinterpret_cast<decltype(&GyzDelete)>(dlsym(handle, "GyzDelete"));
        GyzDocument* doc = create ? create() : nullptr;
        // Read before the document is deleted, so the deletion is not counted.
        if (doc) seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (doc && remove) remove(doc);
    }
    // The double travels as raw bytes, which works because both ends of the pipe are the same
    // program.
    const ssize_t written = write(std::atoi(fd), &seconds, sizeof seconds);
    // _exit leaves without running destructors or exit handlers, and since this is the initializer
    // of a global, main is never reached in the child.
    _exit(written == sizeof seconds ? 0 : 1);
}();

constexpr int kEngineTextBenchTexts = 10000;

// 20 mixed characters: kana, kanji, digits and Latin letters.
std::string EngineTextBenchString(int i)
{
    // The number always has four digits, so every string has the same length, 26 bytes in CP932.
    // It starts again after 9,000 texts: 0 and 9000 both give 1000.
    return platform::utf8_to_cp932("平面図ｱｲ No." + std::to_string(1000 + i % 9000) + " 縦横 abcd");
}

std::vector<std::vector<Cgyz>> EngineTextBenchRecords()
{
    const std::string face = platform::utf8_to_cp932("ＭＳ Ｐゴシック");
    std::vector<std::vector<Cgyz>> records;
    for (int i = 0; i < kEngineTextBenchTexts; ++i) {
        const std::string text = EngineTextBenchString(i);
        // One cell for every full 48 bytes of text and four more: 26 bytes give 26 / 48 + 4 = 4
        // cells.
        std::vector<Cgyz> r(text.size() / 48 + 4);
        std::memset(r.data(), 0, r.size() * sizeof(Cgyz));
        SetCellU8(r.data(), kCellType, kPrimText);
        SetTextRecordChars(r.data(), text.c_str());
        SetCellF64(r.data(), text_record::kHeight, 350);
        // Together with the character set and the font name, this is what EngineTextBenchRecord
        // sets when asked for a system font.
        CellBytes(r.data())[text_record::kFontType] = 1;
        CellBytes(r.data())[text_record::kCharSet] = 128;
        SetFixedText(CellBytes(r.data()) + text_record::kFontName, 32, face);
        records.push_back(std::move(r));
    }
    return records;
}

// The GUI application comes first, then the font list, then the records; all of it happens before
// the loop, so only the measuring is timed.
void BM_EngineMeasureTextRecords(benchmark::State& state)
{
    platform::ensure_gui_application();
    BuildSystemFontList();
    const auto records = EngineTextBenchRecords();
    for (auto _ : state) {
        double sum = 0;
        for (const auto& r : records) {
            double width = 0, trailing = 0;
            // The width and the trailing space come back separately; only the width goes into the
            // sum, which exists to keep the work from being optimized away.
            MeasureTextRecord(&EngineTextDC(), r.data(), 1.0, &width, &trailing);
            sum += width;
        }
        benchmark::DoNotOptimize(sum);
    }
    // The rate is texts per second, and kInvert turns it into seconds per text: 50,000 texts in
    // 0.5 s are 100,000 a second, shown as 10 microseconds.
    state.counters["time_per_text"] = benchmark::Counter(static_cast<double>(kEngineTextBenchTexts) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineMeasureTextRecords)->Unit(benchmark::kMillisecond);

// The yardstick for BM_EngineMeasureTextRecords: the same strings, converted back from CP932
// before the loop so that the conversion is not timed.
void BM_EngineMeasureTextsWithQt(benchmark::State& state)
{
    platform::ensure_gui_application();
    QFont font("IPAPGothic");
    font.setPixelSize(500);
    // Without kerning the advance of a string does not depend on which letters are neighbours,
    // which is closer to measuring character by character.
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

// The times are an hour apart, so 100,000 of them span about 4,167 days and every field except
// minutes and seconds changes along the way. The summed lengths keep the strings in use.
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

// Formats the same instants with the matching fields. localtime_r is inside the loop because
// turning seconds into calendar fields is part of the job being compared.
void BM_EngineDatesWithStrftime(benchmark::State& state)
{
    for (auto _ : state) {
        std::size_t n = 0;
        char buffer[64];
        for (int i = 0; i < kEngineDateBenchCalls; ++i) {
            const std::time_t t = static_cast<std::time_t>(1700000000 + 3600LL * i);
            std::tm tm {};
            localtime_r(&t, &tm);
            // A date such as 2023/11/14 22:13:20 has 19 characters, well within the buffer;
            // strftime returns 0 when the text does not fit.
            n += std::strftime(buffer, sizeof buffer, "%Y/%m/%d %H:%M:%S", &tm);
        }
        benchmark::DoNotOptimize(n);
    }
    state.counters["time_per_date"] = benchmark::Counter(static_cast<double>(kEngineDateBenchCalls) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineDatesWithStrftime)->Unit(benchmark::kMillisecond);

// Marks this program's image for own_file_path; its value is not used.
const int kEngineStartAnchor = 0;

// Each iteration starts this program again with two environment variables set. kEngineStartChild
// in the new process sees them, does the measuring and writes the seconds into the pipe, while the
// parent waits in read. A fresh process each time means that no engine is already loaded.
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
            // The write end stays open across exec because pipe sets no close-on-exec flag, so the
            // new program can use it by its number.
            setenv("QV_BENCH_ENGINE_START_FD", std::to_string(fds[1]).c_str(), 1);
            setenv("QV_BENCH_ENGINE_START_LIBRARY", library.c_str(), 1);
            // /proc/self/exe is the running program itself, whatever its path. execl passes on the
            // current environment, with the two variables in it, and needs a real null pointer to
            // end its arguments.
            execl("/proc/self/exe", "qv_bench", static_cast<char*>(nullptr));
            // Reached only when exec fails. Ending here closes the child's write end, so the
            // parent reads 0 bytes and reports the error.
            _exit(127);
        }
        // The parent has to drop its own write end before reading; otherwise a child that died
        // without writing would leave read waiting for an end of file that never comes.
        close(fds[1]);
        double seconds = -1;
        // Eight bytes are far below the size up to which pipe writes are atomic, so one read gets
        // the whole double.
        const ssize_t got = read(fds[0], &seconds, sizeof seconds);
        close(fds[0]);
        int status = 0;
        // Collects the child so that repeated iterations leave no zombies. The status is not
        // looked at; what came through the pipe decides.
        waitpid(child, &status, 0);
        if (got != sizeof seconds || seconds < 0) {
            state.SkipWithError("the engine did not start in the child");
            return;
        }
        // Reports the child's own figure instead of the time the parent spent on the loop body,
        // which is what UseManualTime below asks for.
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_EngineStartToFirstDocument)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
constexpr int kEngineOutlineBenchTexts = 100000;
constexpr int kEngineBreakBenchTexts = 10000;
constexpr int kEngineDrawBenchTexts = 10000;

// A document with its view, 1 pixel a drawing unit on 800 x 600.
struct EngineTextBenchView {
    std::unique_ptr<CTovwinDoc> doc;
    // Borrowed from doc, which is why nothing here deletes it; it must not be used after doc is
    // gone.
    CTovwinView* view = nullptr;
    EngineTextBenchView()
    {
        // The application, the view installation and the vector font come before the document, so
        // everything is in place when its view is picked up.
        platform::ensure_gui_application();
        InstallEngineView();
        LoadVectorFont();
        doc = CTovwinDoc::CreateObject();
        doc->ResetDocument(400);
        view = doc->m_pView;
        view->SetViewPort(0, 0, 800, 600);
        view->ComputeWindow(0, 0, 800, 600, 0);
    }
};

// One text record at a base point of (20, 300). With system false the font fields keep their
// zeros, and that is how the benchmarks ask for the vector font. The face name is converted once
// and kept for later calls.
std::vector<Cgyz> EngineTextBenchRecord(const std::string& text, bool system, double height)
{
    static const std::string face = platform::utf8_to_cp932("ＭＳ Ｐゴシック");
    std::vector<Cgyz> r(text.size() / 48 + 4);
    std::memset(r.data(), 0, r.size() * sizeof(Cgyz));
    SetCellU8(r.data(), kCellType, kPrimText);
    SetCellU8(r.data(), kCellColor, 1);
    SetTextRecordChars(r.data(), text.c_str());
    SetCellF64(r.data(), text_record::kBaseX, 20);
    SetCellF64(r.data(), text_record::kBaseY, 300);
    SetCellF64(r.data(), text_record::kHeight, height);
    if (system) {
        CellBytes(r.data())[text_record::kFontType] = 1;
        CellBytes(r.data())[text_record::kCharSet] = 128;
        SetFixedText(CellBytes(r.data()) + text_record::kFontName, 32, face);
    }
    return r;
}

// Odd records use the system font and even ones the vector font, so each pass outlines 50,000 of
// each kind, alternating.
void BM_EngineTextOutlines(benchmark::State& state)
{
    EngineTextBenchView bench;
    engineSettings.m_bSimpleFont = 0;
    std::vector<std::vector<Cgyz>> records;
    for (int i = 0; i < kEngineOutlineBenchTexts; ++i)
        records.push_back(EngineTextBenchRecord(EngineTextBenchString(i), i % 2 == 1, 350));
    for (auto _ : state) {
        double sum = 0;
        for (const auto& r : records) {
            double xs[5], ys[5];
            bench.view->GetTextOutline(r.data(), xs, ys);
            // One coordinate of the outline is enough to keep the call from being optimized away.
            sum += xs[2];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["time_per_text"] = benchmark::Counter(static_cast<double>(kEngineOutlineBenchTexts) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineTextOutlines)->Unit(benchmark::kMillisecond);

// The yardstick for BM_EngineTextOutlines: plain advances of the same 100,000 strings, all in one
// font, with the conversion to QString done beforehand.
void BM_EngineTextOutlinesWithQt(benchmark::State& state)
{
    platform::ensure_gui_application();
    QFont font("IPAPGothic");
    font.setPixelSize(500);
    font.setKerning(false);
    const QFontMetricsF metrics(font);
    std::vector<QString> strings;
    for (int i = 0; i < kEngineOutlineBenchTexts; ++i)
        strings.push_back(QString::fromStdString(platform::cp932_to_utf8(EngineTextBenchString(i))));
    for (auto _ : state) {
        double sum = 0;
        for (const QString& s : strings) sum += metrics.horizontalAdvance(s);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["time_per_text"] = benchmark::Counter(static_cast<double>(kEngineOutlineBenchTexts) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineTextOutlinesWithQt)->Unit(benchmark::kMillisecond);

void BM_EngineRectangleTextBreaking(benchmark::State& state)
{
    EngineTextBenchView bench;
    std::vector<std::vector<Cgyz>> records;
    const std::string sentence = platform::utf8_to_cp932("矩形文字は枠の幅で折り返し、「禁則」の規則で行頭と行末を整える。");
    for (int i = 0; i < kEngineBreakBenchTexts; ++i) {
        std::string text;
        while (text.size() < 200) text += sentence;
        text.resize(200);
        // Cutting at a byte count can leave the first half of a two-byte character at the end.
        // CP932 lead bytes start at 0x81, so a last byte from there up becomes x, and the text
        // never ends in half a character.
        if (static_cast<unsigned char>(text.back()) >= 0x81) text.back() = 'x';
        auto r = EngineTextBenchRecord(text, false, 10);
        SetCellF64(r.data(), text_record::kWidth, 10);
        SetCellF64(r.data(), text_record::kSpacing, 1);
        // Frame widths run from 150 to 199 and then repeat, so lines break at different places
        // from record to record, although the sentence is the same.
        SetCellF64(r.data(), text_record::kFrameWidth, 150 + i % 50);
        CellBytes(r.data())[text_record::kRectFlag] = 1;
        records.push_back(std::move(r));
    }
    // Kept outside the loops and only cleared for each text: the vector holds on to its memory, so
    // repeated allocation does not blur the time for the breaking.
    std::vector<Cgyz> out;
    for (auto _ : state) {
        std::size_t cells = 0;
        for (const auto& r : records) {
            out.clear();
            cells += static_cast<std::size_t>(bench.doc->ExpandTextForDisplay(r.data(), out, nullptr));
        }
        benchmark::DoNotOptimize(cells);
    }
    state.counters["time_per_text"] = benchmark::Counter(static_cast<double>(kEngineBreakBenchTexts) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineRectangleTextBreaking)->Unit(benchmark::kMillisecond);

// All texts are drawn over each other at the same base point of one image, which is not cleared
// between passes; the time is for stroking alone.
void BM_EngineVectorTextDrawing(benchmark::State& state)
{
    EngineTextBenchView bench;
    platform::ImageDC image(800, 600);
    std::vector<std::vector<Cgyz>> records;
    for (int i = 0; i < kEngineDrawBenchTexts; ++i)
        records.push_back(EngineTextBenchRecord(EngineTextBenchString(i), false, 24));
    for (auto _ : state) {
        for (const auto& r : records) bench.view->DrawVectorText(&image, r.data(), 0, 0, 1, 0, 0, 0);
        // Reading a pixel near the base point (20, 300) uses the finished image.
        benchmark::DoNotOptimize(image.get_pixel(30, 290));
    }
    state.counters["time_per_text"] = benchmark::Counter(static_cast<double>(kEngineDrawBenchTexts) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineVectorTextDrawing)->Unit(benchmark::kMillisecond);

// The yardstick for BM_EngineVectorTextDrawing: the same strings at the same position. The 24
// pixels match the record height of 24 because the bench view shows one unit as one pixel.
void BM_EngineVectorTextDrawingWithQt(benchmark::State& state)
{
    platform::ensure_gui_application();
    QImage image(800, 600, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before anything is drawn on it.
    image.fill(Qt::white);
    QFont font("IPAPGothic");
    font.setPixelSize(24);
    std::vector<QString> strings;
    for (int i = 0; i < kEngineDrawBenchTexts; ++i)
        strings.push_back(QString::fromStdString(platform::cp932_to_utf8(EngineTextBenchString(i))));
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(font);
        for (const QString& s : strings) painter.drawText(20, 300, s);
        // The painter is ended before the pixel is read, so all drawing has reached the image by
        // then and counts in the time.
        painter.end();
        benchmark::DoNotOptimize(image.pixel(30, 290));
    }
    state.counters["time_per_text"] = benchmark::Counter(static_cast<double>(kEngineDrawBenchTexts) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineVectorTextDrawingWithQt)->Unit(benchmark::kMillisecond);

}  // namespace
