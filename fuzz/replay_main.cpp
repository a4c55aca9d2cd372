// Runs one fuzz target of this program (named by the first argument) over
// every file of the folders or files given after it (the seed corpus), so
// that the targets are exercised by the ordinary test run without
// libFuzzer.  In a fuzz build (QV_FUZZ_DRIVER) the program called as
// "<target>_fuzz" (the links fuzz/CMakeLists.txt makes) is that target's
// libFuzzer program instead, and takes libFuzzer's arguments.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/replay_targets.h"

#ifdef QV_FUZZ_DRIVER
extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*callback)(const uint8_t* data, size_t size));
#endif

namespace {

// The target a link's name "<target>_fuzz" stands for, or null.
const FuzzReplayTarget* replay_target_of_program_name(const char* program)
{
    std::string name = std::filesystem::path(program ? program : "").filename().string();
    const std::string suffix = "_fuzz";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return nullptr;
    name.resize(name.size() - suffix.size());
    for (const FuzzReplayTarget* t = kFuzzReplayTargets; t->name; ++t)
        if (name == t->name) return t;
    return nullptr;
}

void run_file(int (*run)(const uint8_t*, size_t), const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (const FuzzReplayTarget* fuzzed = replay_target_of_program_name(argv[0])) {
#ifdef QV_FUZZ_DRIVER
        return LLVMFuzzerRunDriver(&argc, &argv, fuzzed->run);
#else
        std::fprintf(stderr, "%s: built without libFuzzer (scripts/fuzz builds it with)\n", fuzzed->name);
        return 2;
#endif
    }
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
