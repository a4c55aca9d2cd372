// A jww archive of 200,000 records (lines, circles and texts) and 300 block
// definitions written and read, in MB/s and records per second.  No library
// here reads jww; the twin in the same run is the jwc file codec on the same
// elements, and the counter "jww_over_jwc" is their ratio of times.  Aim:
// within 2 times the jwc codec (a jww record carries more).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/formats/jww/jww_doc.h"
#include "main/files/format/codec/jwc_image.h"

namespace {

// Measures reading and rewriting a jww archive held in memory, with a jwc image of equally many
// lines, circles and texts as the yardstick. JwwBenchFile and JwwBenchJwcFile each build their
// bytes once and keep them for the whole process. The round functions decode these bytes, encode
// the result again and return their own clocked seconds, with no engine document in between. The
// archive benchmark alternates the two rounds and derives its rates and the ratio from them.
constexpr int kJwwBenchLines = 180000;
constexpr int kJwwBenchCircles = 10000;
constexpr int kJwwBenchTexts = 10000;  // a jwc string area holds at most 64 KB
constexpr int kJwwBenchRecords = kJwwBenchLines + kJwwBenchCircles + kJwwBenchTexts;
constexpr int kJwwBenchBlocks = 300;

void JwwBenchFill(CJwwDoc& doc)
{
    doc.m_pHead = std::make_unique<CJwwHead>();
    doc.m_pHead->version = 600;
    for (int i = 0; i < kJwwBenchLines; ++i) {
        auto line = std::make_shared<CDataSen>();
        line->startX = i % 5000 * 10.0, line->startY = i / 5000 * 10.0;
        line->endX = line->startX + 40, line->endY = line->startY + 30;
        doc.m_DataList.push_back(std::move(line));
    }
    for (int i = 0; i < kJwwBenchCircles; ++i) {
        auto circle = std::make_shared<CDataEnko>();
        circle->centerX = i % 100 * 50.0, circle->centerY = i / 100 * 50.0, circle->radius = 20;
        doc.m_DataList.push_back(std::move(circle));
    }
    for (int i = 0; i < kJwwBenchTexts; ++i) {
        auto text = std::make_shared<CDataMoji>();
        text->startX = i % 100 * 80.0, text->startY = i / 100 * 80.0, text->text = "A1";
        doc.m_DataList.push_back(std::move(text));
    }
    // Blocks are numbered from 0 and named part0 to part299, so numbers and names are unique. Each
    // holds four separate line records left at their default values. The jwc twin gets no such
    // definitions, so these 300 * 5 = 1,500 objects weigh on the jww side alone.
    for (int b = 0; b < kJwwBenchBlocks; ++b) {
        auto block = std::make_shared<CDataList>();
        block->number = static_cast<std::uint32_t>(b);
        block->name = "part" + std::to_string(b);
        for (int k = 0; k < 4; ++k) block->records.push_back(std::make_shared<CDataSen>());
        doc.m_BlockList.push_back(std::move(block));
    }
}

const std::string& JwwBenchFile()
{
    static const std::string bytes = [] {
        CJwwDoc doc;
        JwwBenchFill(doc);
        std::string b;
        doc.JwwBytes(b);
        return b;
    }();
    return bytes;
}

const std::string& JwwBenchJwcFile()
{
    static const std::string bytes = [] {
        JwcImage im;
        char b2[256];
        // The three element counts open this text and come from the same constants as the loops
        // below, so they agree with the records pushed.
        std::snprintf(b2, sizeof b2, "%d,%d,%d,0,0,1,2,1,1,100,0,1,2,1,0,0,3,2,100,0,0,0,1,2,3,9.1,9.1,100,100,0,518,0",
                      kJwwBenchLines, kJwwBenchCircles, kJwwBenchTexts);
        im.blockText[0] = b2;
        im.blockText[1] = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
        for (int i = 0; i < kJwwBenchLines; ++i) {
            JwcLine l;
            // The same rows of 5,000 as in the archive, at a tenth of the size: steps of 1 and
            // offsets of 4 and 3 in place of 10, 40 and 30.
            l.x1 = static_cast<float>(i % 5000), l.y1 = static_cast<float>(i / 5000);
            l.x2 = l.x1 + 4, l.y2 = l.y1 + 3, l.lineType = 1, l.pen = 1;
            im.lines.push_back(l);
        }
        for (int i = 0; i < kJwwBenchCircles; ++i) {
            JwcArc a;
            a.cx = static_cast<float>(i % 100), a.cy = static_cast<float>(i / 100), a.radius = 2;
            a.lineType = 1, a.pen = 1;
            im.arcs.push_back(a);
        }
        for (int i = 0; i < kJwwBenchTexts; ++i) {
            JwcText t;
            t.x1 = static_cast<float>(i % 100), t.y1 = static_cast<float>(i / 100), t.x2 = t.x1 + 1, t.type = 1;
            // The offset is taken before the characters are appended, so it points at the first
            // byte of this text. With three bytes a text, terminator included, text 2 starts at 6.
            t.pointer = static_cast<std::uint32_t>(im.area.size());
            im.texts.push_back(t);
            for (char c : {'A', '1', '\0'}) im.area.push_back(static_cast<std::uint8_t>(c));
        }
        char b4[64];
        // Written last, because it holds the final size of the string area in hexadecimal: 10,000
        // * 3 = 30,000 bytes gives 7530. Four digits reach 65,535, which is 21,845 texts of this
        // length.
        std::snprintf(b4, sizeof b4, "0000:0000,0000:%04X,0,0", static_cast<unsigned>(im.area.size()));
        im.blockText[2] = b4;
        return jwc_image_bytes(im);
    }();
    return bytes;
}

double JwwBenchRound()
{
    const std::string& bytes = JwwBenchFile();
    const auto t0 = std::chrono::steady_clock::now();
    // m_pDoc is not set here: the records go from the bytes into the archive's own lists and back
    // out.
    CJwwDoc in;
    in.ReadJwwBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::string written;
    in.JwwBytes(written);
    benchmark::DoNotOptimize(written.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double JwwBenchJwcRound()
{
    const std::string& bytes = JwwBenchJwcFile();
    const auto t0 = std::chrono::steady_clock::now();
    JwcImage im;
    read_jwc_image(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), im);
    const std::string written = jwc_image_bytes(im);
    benchmark::DoNotOptimize(written.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_EngineJwcCodecSameElements(benchmark::State& state)
{
    // Builds the twin's bytes ahead of the loop, so the first iteration costs the same as the
    // later ones.
    JwwBenchJwcFile();
    for (auto _ : state) benchmark::DoNotOptimize(JwwBenchJwcRound());
    state.counters["records"] = kJwwBenchRecords;
}
BENCHMARK(BM_EngineJwcCodecSameElements)->Unit(benchmark::kMillisecond);

void BM_EngineJwwArchiveReadWrite(benchmark::State& state)
{
    const std::size_t size = JwwBenchFile().size();
    JwwBenchJwcFile();
    double jww = 0, jwc = 0;
    for (auto _ : state) {
        jww += JwwBenchRound();
        state.PauseTiming();
        // Timed by its own clock while the benchmark's timer is paused, which keeps the twin out
        // of MB_per_s and records_per_s.
        jwc += JwwBenchJwcRound();
        state.ResumeTiming();
    }
    // Each round reads and writes the file once.
    state.counters["MB_per_s"] =
        benchmark::Counter(2.0 * size / 1e6 * state.iterations(), benchmark::Counter::kIsRate);
    // A block counts as five, itself and its four lines, so one iteration handles 2 * (200,000 +
    // 1,500) = 403,000 records. kIsRate divides the total by the measured time.
    state.counters["records_per_s"] = benchmark::Counter(
        2.0 * (kJwwBenchRecords + kJwwBenchBlocks * 5) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["jww_over_jwc"] = jwc > 0 ? jww / jwc : 0;
}
BENCHMARK(BM_EngineJwwArchiveReadWrite)->Unit(benchmark::kMillisecond);

}  // namespace
