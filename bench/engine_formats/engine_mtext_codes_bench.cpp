// The codes of imported multi-line texts: ConvertMTextCodes in plain mode
// over 100,000 MTEXT strings of about 200 bytes with paragraph, font,
// height, colour, stacking, Unicode and percent codes.  Twin in the same
// run: ezdxf's plain_text() on the same strings (a /usr/bin/python3 child
// timing itself, reported as manual time).  Aim: ten times faster.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/dwg/common/mtext_codes.h"

namespace {

// Converts a fixed set of generated MTEXT strings to plain text in process and compares the speed
// with a Python child working on the same strings. The strings are made once and shared; the child
// gets them through a temporary file, one per line, and hands back its seconds through another.
// That result is cached too, so the child runs at most once per process.
constexpr int kMTextBenchStrings = 100000;

const std::vector<std::string>& mtext_bench_strings()
{
    static const std::vector<std::string> strings = [] {
        std::vector<std::string> out;
        out.reserve(kMTextBenchStrings);
        for (int i = 0; i < kMTextBenchStrings; ++i) {
            // The strings must hold no real line break, since the twin splits its input at them;
            // the \P here is two plain characters. String 305 gets "Room 305", "%%c5" and
            // "\U+00B14", where the 4 is text right behind the code.
            std::string s = "{\\fArial|b1|i0|c0|p34;\\H2.5x;Room " + std::to_string(i) + "}\\P";
            s += "\\A1;Wall thickness %%c" + std::to_string(i % 300) + " \\C3;finish\\P";
            s += "{\\W0.8;\\Q15;slanted and narrowed text of the plan}\\P\\U+00B1" + std::to_string(i % 7);
            s += " mm \\S1/2; a\\{b\\} \\Lunder\\l \\Oover\\o and more words of a note";
            out.push_back(s);
        }
        return out;
    }();
    return strings;
}

struct MTextBenchTwin {
    bool ok = false;
    double seconds = 0;
};

const MTextBenchTwin& mtext_bench_ezdxf()
{
    static const MTextBenchTwin twin = [] {
        MTextBenchTwin t;
        char dir[] = "/tmp/qv_mtext_bench_XXXXXX";
        // mkdtemp replaces the X's in place, which is why dir is a writable array. On failure the
        // twin stays not ok.
        if (!mkdtemp(dir)) return t;
        const std::string in = std::string(dir) + "/in.txt", report = std::string(dir) + "/times.txt";
        {
            std::ofstream f(in, std::ios::binary);
            for (const std::string& s : mtext_bench_strings()) f << s << '\n';
        }
        // The shell takes the program between single quotes, so it may contain none itself. Its
        // [:-1] drops the empty piece after the last line break, and its clock starts after the
        // import and the file read.
        const std::string command =
            "/usr/bin/python3 -c 'import sys, time\n"
            "from ezdxf.tools.text import plain_mtext\n"
            "lines = open(sys.argv[1], encoding=\"utf-8\").read().split(\"\\n\")[:-1]\n"
            "t0 = time.perf_counter()\n"
            "for s in lines: plain_mtext(s)\n"
            "print(time.perf_counter() - t0)' " +
            in + " > " + report + " 2>/dev/null";
        if (std::system(command.c_str()) == 0) {
            std::ifstream r(report);
            t.ok = static_cast<bool>(r >> t.seconds);
        }
        std::remove(in.c_str());
        std::remove(report.c_str());
        // rmdir removes only an empty folder, so both files go first.
        rmdir(dir);
        return t;
    }();
    return twin;
}

void BM_MTextCodesPlain(benchmark::State& state)
{
    const auto& strings = mtext_bench_strings();
    // Summed over all iterations, so the counter grows with their number.
    size_t bytes = 0;
    for (auto _ : state)
        for (const std::string& s : strings) {
            std::string out = ConvertMTextCodes(s, 1);
            bytes += out.size();
            benchmark::DoNotOptimize(out.data());
        }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * kMTextBenchStrings);
}
BENCHMARK(BM_MTextCodesPlain)->Unit(benchmark::kMillisecond);

void BM_MTextCodesEzdxfTwin(benchmark::State& state)
{
    const MTextBenchTwin& t = mtext_bench_ezdxf();
    for (auto _ : state) {
        if (!t.ok) {
            state.SkipWithError("python3-ezdxf is not installed or failed on the strings");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        state.SetIterationTime(t.seconds);
    }
    state.SetItemsProcessed(state.iterations() * kMTextBenchStrings);
}
// The reported time is the child's own figure, without process start; one iteration is enough
// because the cached figure would only repeat.
BENCHMARK(BM_MTextCodesEzdxfTwin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
