// The JW-CAD converter library's two directions on a drawing of 1,000,000
// lines and 10,000 texts (the jwc string area holds at most 64 KB, so a
// jwc file holds no more texts of this kind), beside reading and writing
// the same drawing as Gyw through the shared codec (the I/O floor; no
// library here reads jwc).  The counters give the ratio to the floor
// ("over_gyw_io"; aim: at most 3) and the process's peak resident memory
// in MB after the run.  The file-to-file conversions of the library run
// in a child process of this program, so that their peak resident memory
// is their own ("conversion_MB": the child's peak less that of a child
// that converts nothing; aim: 64 MB).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "jwbridge/convert/gyw_to_jwc.h"
#include "jwbridge/convert/jwc_to_gyw.h"
#include "jwbridge/entries/file_conversions.h"
#include "main/files/format/codec/drawing_image.h"
#include "main/files/format/codec/jwc_image.h"
#include "main/files/format/codec/slot_words.h"

namespace {

constexpr int kJwbBenchLines = 1000000;
constexpr int kJwbBenchTexts = 10000;

struct JwbBenchFiles {
    std::string gyw, jwc;
};

const JwbBenchFiles& JwbBenchInput()
{
    static const JwbBenchFiles files = [] {
        const std::size_t count = kJwbBenchLines + 3 * static_cast<std::size_t>(kJwbBenchTexts) + 1;
        GywImage g;
        g.resize(count);
        std::size_t i = 0;
        for (int n = 0; n < kJwbBenchLines; ++n, ++i) {
            const int32_t w[7] = {512 + 1 + n % 200, 1, 256 + 1, n % 5000 * 1000, n / 5000 * 1000,
                                  n % 5000 * 1000 + 400, n / 5000 * 1000 + 300};
            for (int k = 0; k < 7; ++k) g.at(k, i) = w[k];
        }
        for (int n = 0; n < kJwbBenchTexts; ++n) {
            const int32_t head[7] = {5 * 256 + 1, 1, 256 * 2 + 1, n % 100 * 8000, n / 100 * 8000, 3, 0};
            const int32_t cont[7] = {SLOT_CONTINUATION, 125000, 250000, 0, 0, 0, 0};
            const int32_t chars[7] = {SLOT_CONTINUATION, 'A', 'B', 'C', 0, 0, 0};
            for (int k = 0; k < 7; ++k) g.at(k, i) = head[k], g.at(k, i + 1) = cont[k], g.at(k, i + 2) = chars[k];
            i += 3;
        }
        g.at(0, i) = SLOT_END;
        g.header[0] = 5;
        g.header[1] = 0.001;
        g.header[59] = 100;
        JwbBenchFiles f;
        f.gyw = gyw_image_bytes(g);
        JwcImage jwc;
        gyw_to_jwc(g, GywToJwcOptions(), jwc);
        f.jwc = jwc_image_bytes(jwc);
        return f;
    }();
    return files;
}

double JwbSeconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double JwbGywFloor()
{
    const std::string& bytes = JwbBenchInput().gyw;
    const auto t0 = std::chrono::steady_clock::now();
    GywImage g;
    read_gyw_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), g);
    const std::string out = gyw_image_bytes(g);
    benchmark::DoNotOptimize(out.data());
    return JwbSeconds(t0);
}

double JwbJwcToGyw()
{
    const std::string& bytes = JwbBenchInput().jwc;
    const auto t0 = std::chrono::steady_clock::now();
    JwcImage jwc;
    read_jwc_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), jwc);
    GywImage g;
    jwc_to_gyw(jwc, JwcToGywOptions(), g);
    const std::string out = gyw_image_bytes(g);
    benchmark::DoNotOptimize(out.data());
    return JwbSeconds(t0);
}

double JwbGywToJwc()
{
    const std::string& bytes = JwbBenchInput().gyw;
    const auto t0 = std::chrono::steady_clock::now();
    GywImage g;
    read_gyw_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), g);
    JwcImage jwc;
    gyw_to_jwc(g, GywToJwcOptions(), jwc);
    const std::string out = jwc_image_bytes(jwc);
    benchmark::DoNotOptimize(out.data());
    return JwbSeconds(t0);
}

double JwbPeakMegabytes()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

template <double (*Run)()>
void JwbBenchDirection(benchmark::State& state)
{
    JwbBenchInput();
    double t = 0, floor = 0;
    for (auto _ : state) {
        t += Run();
        state.PauseTiming();
        floor += JwbGywFloor();
        state.ResumeTiming();
    }
    state.counters["over_gyw_io"] = floor > 0 ? t / floor : 0;
    state.counters["peak_MB"] = JwbPeakMegabytes();
}

// The child's side: "QV_JWB_BENCH_JOB" names the direction, the source and
// the target, one per line; the process converts and ends before any
// benchmark runs.
[[maybe_unused]] const bool kJwbChildDone = [] {
    const char* job = std::getenv("QV_JWB_BENCH_JOB");
    if (!job) return false;
    std::string kind, source, target;
    const std::string text = job;
    const std::size_t a = text.find('\n'), b = text.find('\n', a + 1);
    if (a != std::string::npos && b != std::string::npos) {
        kind = text.substr(0, a);
        source = text.substr(a + 1, b - a - 1);
        target = text.substr(b + 1);
    }
    int ok = 1;
    if (kind == "jwc") ok = jwbridge_jwc_file_to_gyw(source.c_str(), target.c_str(), JwcToGywOptions());
    if (kind == "gyw") ok = jwbridge_gyw_file_to_jwc(source.c_str(), target.c_str(), GywToJwcOptions());
    std::_Exit(ok == 1 ? 0 : 3);
}();

// The child's peak resident memory in MB, or -1 when it failed.
double JwbChildPeak(const std::string& job)
{
    const std::string env = "QV_JWB_BENCH_JOB=" + job;
    char* argv[] = {const_cast<char*>("qv_bench"), nullptr};
    char* envp[] = {const_cast<char*>(env.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp) != 0) return -1;
    int status = 0;
    rusage u {};
    if (wait4(pid, &status, 0, &u) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

template <bool kFromJwc>
void JwbBenchFileMemory(benchmark::State& state)
{
    char folder[] = "/tmp/qv-jwb-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = folder;
    const std::string source = dir + (kFromJwc ? "/in.jwc" : "/in.gyw");
    const std::string target = dir + (kFromJwc ? "/out.gyw" : "/out.jwc");
    {
        const std::string& bytes = kFromJwc ? JwbBenchInput().jwc : JwbBenchInput().gyw;
        std::ofstream(source, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string job = std::string(kFromJwc ? "jwc" : "gyw") + "\n" + source + "\n" + target;
    double peak = 0, idle = 0;
    for (auto _ : state) {
        peak = JwbChildPeak(job);
        state.PauseTiming();
        idle = JwbChildPeak("none\n\n");
        state.ResumeTiming();
    }
    std::remove(source.c_str());
    std::remove(target.c_str());
    ::rmdir(folder);
    if (peak < 0 || idle < 0) {
        state.SkipWithError("the conversion failed");
        return;
    }
    state.counters["child_peak_MB"] = peak;
    state.counters["conversion_MB"] = peak - idle;
}

void BM_JwBridgeJwcFileToGyw(benchmark::State& state) { JwbBenchFileMemory<true>(state); }
BENCHMARK(BM_JwBridgeJwcFileToGyw)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_JwBridgeGywFileToJwc(benchmark::State& state) { JwbBenchFileMemory<false>(state); }
BENCHMARK(BM_JwBridgeGywFileToJwc)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_JwBridgeJwcToGyw(benchmark::State& state) { JwbBenchDirection<JwbJwcToGyw>(state); }
BENCHMARK(BM_JwBridgeJwcToGyw)->Unit(benchmark::kMillisecond);
void BM_JwBridgeGywToJwc(benchmark::State& state) { JwbBenchDirection<JwbGywToJwc>(state); }
BENCHMARK(BM_JwBridgeGywToJwc)->Unit(benchmark::kMillisecond);

}  // namespace
