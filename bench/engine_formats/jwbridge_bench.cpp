// The JW-CAD converter library's two directions on a drawing of 1,000,000
// lines and 10,000 texts (the jwc string area holds at most 64 KB, so a
// jwc file holds no more texts of this kind), beside reading and writing
// the same drawing as Gyw through the shared codec (the I/O floor; no
// library here reads jwc).  The counters give the ratio to the floor
// ("over_gyw_io"; aim: at most 3) and the process's peak resident memory
// in MB after the run.  The library's file-to-file conversions run in a
// child process, so that their peak resident memory is their own
// ("conversion_MB": the child's peak less that of a child that loads the
// library and converts nothing; aim: 64 MB).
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

// The child: Debian's python3 loads the library the program loads
// (bin/STD_SYS/Jwbridge32.so beside this program) and calls one direct
// form, or none ("idle").  A process started from this one would count this
// one's peak as its own, so the script starts the measured process itself
// and writes that one's peak (kB) to the file "<target>.rss".  The peak in
// MB, or -1 when the conversion failed.
const char kJwbMeasureScript[] =
    "import ctypes, os, sys\n"
    "if len(sys.argv) > 5:\n"
    "    lib = ctypes.CDLL(sys.argv[1])\n"
    "    if sys.argv[2] == 'idle':\n"
    "        sys.exit(0)\n"
    "    sys.exit(0 if getattr(lib, sys.argv[2])(sys.argv[3].encode(), sys.argv[4].encode(), None) == 1 else 3)\n"
    "pid = os.fork()\n"
    "if pid == 0:\n"
    "    os.execv('/usr/bin/python3', ['python3'] + sys.argv + ['run'])\n"
    "_, status, usage = os.wait4(pid, 0)\n"
    "open(sys.argv[4] + '.rss', 'w').write(str(usage.ru_maxrss))\n"
    "sys.exit(os.waitstatus_to_exitcode(status))\n";

double JwbChildPeak(const std::string& script, const char* entry, const std::string& source,
                    const std::string& target)
{
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return -1;
    std::string library(self, static_cast<std::size_t>(n));
    library = library.substr(0, library.find_last_of('/')) + "/STD_SYS/Jwbridge32.so";
    std::string args[] = {"python3", script, library, entry, source, target};
    char* argv[7] = {};
    for (int i = 0; i < 6; ++i) argv[i] = args[i].data();
    char* envp[] = {nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/usr/bin/python3", nullptr, nullptr, argv, envp) != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    std::ifstream rss(target + ".rss");
    double kb = -1;
    if (!(rss >> kb)) return -1;
    std::remove((target + ".rss").c_str());
    return kb / 1024.0;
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
    const std::string script = dir + "/measure.py";
    std::ofstream(script) << kJwbMeasureScript;
    const char* entry = kFromJwc ? "jwbridge_jwc_to_gyw_d" : "jwbridge_gyw_to_jwc_d";
    double peak = 0, idle = 0;
    for (auto _ : state) {
        peak = JwbChildPeak(script, entry, source, target);
        state.PauseTiming();
        idle = JwbChildPeak(script, "idle", source, target);
        state.ResumeTiming();
    }
    std::remove(script.c_str());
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
