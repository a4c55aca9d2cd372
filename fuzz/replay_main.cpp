// Runs one fuzz target of this program (named by the first argument) over
// every file of the folders or files given after it (the seed corpus), so
// that the targets are exercised by the ordinary test run without
// libFuzzer.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/replay_targets.h"

namespace {

void run_file(int (*run)(const uint8_t*, size_t), const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv)
{
    const FuzzReplayTarget* target = nullptr;
    for (const FuzzReplayTarget* t = kFuzzReplayTargets; argc > 1 && t->name; ++t)
        if (std::strcmp(t->name, argv[1]) == 0) target = t;
    if (!target) {
        std::fprintf(stderr, "usage: %s TARGET CORPUS...; targets:", argv[0]);
        for (const FuzzReplayTarget* t = kFuzzReplayTargets; t->name; ++t) std::fprintf(stderr, " %s", t->name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    int count = 0;
    for (int i = 2; i < argc; ++i) {
        std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(p))
                if (e.is_regular_file()) {
                    run_file(target->run, e.path());
                    ++count;
                }
        } else {
            run_file(target->run, p);
            ++count;
        }
    }
    // An empty input too: readers must cope with nothing at all.
    target->run(nullptr, 0);
    std::printf("replayed %d inputs of %s\n", count, target->name);
    return 0;
}
