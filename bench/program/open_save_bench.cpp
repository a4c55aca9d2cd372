// Opening a drawing through the open service (slot 275) against a plain
// read of the same file: what the service adds (the repair and compaction
// of the primitives, the file checks) as a ratio of the read itself.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/state/host_test_support.h"
#include "platform/files/win_paths.h"

namespace {

// Seconds of one read into an emptied drawing; 0 when it failed.
template <typename Read>
double timed_read(ZumenRecord* z, int count, Read read)
{
    xtov_new(z);
    const auto t0 = std::chrono::steady_clock::now();
    const int ok = read();
    const auto t1 = std::chrono::steady_clock::now();
    if (ok != 1 || z->last_end < count) return 0;
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_OpenThroughServiceAgainstPlainRead(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    host_test::TempInstall install;
    if (install.start() != 1) {
        state.SkipWithError("the host did not start");
        return;
    }
    const std::string path = platform::to_stored_path(install.user + "large.gyw");
    {
        ScopedDrawing source;
        for (int i = 0; i < count; ++i)
            xtov_set_line(source.get(), nullptr, 0, 0, i % 1000 * 100, i / 1000 * 100, i % 1000 * 100 + 50,
                          i / 1000 * 100 + 50, 1, 1, 1, 1);
        if (xtov_write(source.get(), path.c_str(), 0, -1.0) != 1) {
            state.SkipWithError("the drawing was not written");
            return;
        }
    }
    ScopedDrawing target;
    ZumenRecord* z = target.get();
    auto plain_read = [&] { return xtov_read(z, path.c_str(), 0); };
    // Not the current drawing: the service asks nothing and keeps the name.
    auto service_open = [&] { return file_open_drawing(z, path.c_str(), 0, -1); };
    // The first read grows the drawing's arrays to the file's size; the
    // measured ones reuse them.
    if (timed_read(z, count, plain_read) == 0) {
        state.SkipWithError("the drawing was not read");
        return;
    }
    double plain = 0, service = 0;
    bool service_first = false;
    for (auto _ : state) {
        // The two take turns at going first, so that neither gains from
        // the memory the other just gave back.
        double p, s;
        if (service_first) {
            s = timed_read(z, count, service_open);
            p = timed_read(z, count, plain_read);
        } else {
            p = timed_read(z, count, plain_read);
            s = timed_read(z, count, service_open);
        }
        service_first = !service_first;
        if (p == 0 || s == 0) {
            state.SkipWithError("the drawing was not read");
            break;
        }
        plain += p;
        service += s;
        state.SetIterationTime(s);
    }
    if (plain > 0) state.counters["service_to_plain_read"] = service / plain;
    state.counters["primitives"] = count;
}
BENCHMARK(BM_OpenThroughServiceAgainstPlainRead)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

}  // namespace
