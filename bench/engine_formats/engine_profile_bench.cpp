// The engine's settings: a full settings file read by the profile load (the
// four exchange sections with every colour, line type and font key, the
// general keys and a temporary folder), and engine settings read and set
// by number as the C interface does for every GyzGetEnviron and
// GyzSetEnviron.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/api/app/engine_environ.h"
#include "engine/api/app/engine_app.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"

namespace {

std::string ProfileBenchText(const std::string& temporaryFolder)
{
    std::string text = "[General]\nTemporaryFolder=" + temporaryFolder + "\nnDrawOrder=1\nbDrawImage3D=1\n";
    char line[96];
    for (const char* section : {"GypWrite", "GywWrite"}) {
        text += std::string("[") + section + "]\n";
        for (int c = 0; c <= 256; ++c) {
            std::snprintf(line, sizeof line, "Color%d=%d\n", c, c % 16 + 1);
            text += line;
        }
        for (int t = 0; t <= 32; ++t) {
            std::snprintf(line, sizeof line, "LType%d=%d\n", t, t % 6);
            text += line;
        }
    }
    for (const char* section : {"GypRead", "GywRead"}) {
        text += std::string("[") + section + "]\nPlotScale=50\nPaperType=4\n";
        for (int k = 0; k < 20; ++k) {
            std::snprintf(line, sizeof line, "FaceName%d=MS Mincho\nCharSet%d=128\nbTovFont%d=0\n", k, k, k);
            text += line;
        }
    }
    text += "[GyzWrite]\nnSaveVersion=9\n[SXF]\nbOCFTextScaleFitBlock=0\n";
    return text;
}

void BM_EngineProfileLoad(benchmark::State& state)
{
    ScopedEngineSettings settings;
    const std::string folder = platform::create_unique_folder(platform::private_temp_folder(), "bench");
    const std::string path = folder + "/GYZCAD.INI";
    platform::write_file_atomic(path, ProfileBenchText(folder));
    theApp.m_strInitPath = path;
    for (auto _ : state) benchmark::DoNotOptimize(theApp.LoadProfile());
    theApp.ReleaseTempFolder();
    platform::remove_folder_tree(folder, true, true);
}
BENCHMARK(BM_EngineProfileLoad)->Unit(benchmark::kMicrosecond);

// One get and one set of an engine setting (the last rows of the table are
// the slowest to find).
void BM_EngineEnvironPair(benchmark::State& state)
{
    ScopedEngineSettings settings;
    const int ids[] = {100, 112, 141, 211, 214};
    double value = 0;
    int k = 0;
    for (auto _ : state) {
        const int id = ids[k++ % 5];
        EngineEnvironGet(id, &value);
        EngineEnvironSet(id, value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_EngineEnvironPair);

}  // namespace
