// A drawing file of 50 MB (the size of a DXF file of 200,000 entities) read
// whole, as the DWG and DXF opens read the file they are given.  The file
// stays in the page cache and the allocator hands the memory of the last
// read back, so the time is the read's copies alone: the first touch of
// fresh memory (the first open in a process) is not in it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/files/file_system.h"
#include "platform/files/regular_file_read.h"

namespace {

void BM_RegularFileReadLargeDrawing(benchmark::State& state)
{
    const std::string path = platform::private_temp_folder() + "/regular_file_read_bench.dxf";
    std::string text;
    for (int i = 0; text.size() < (std::size_t{50} << 20); ++i) text += "  0\nLINE\n  8\n0\n 10\n" + std::to_string(i) + "\n";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    for (auto _ : state) {
        std::string bytes;
        if (platform::read_regular_file(path, UINT64_MAX, bytes) != platform::FileReadStatus::kOk || bytes.size() != text.size())
            state.SkipWithError("read");
        benchmark::DoNotOptimize(bytes.data());
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RegularFileReadLargeDrawing)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
