// Paths relative to a drawing come from files of anywhere: both pairs of
// conversions answer within their buffers for any bytes (overlong paths,
// lone lead bytes, "\\" alone, drive letters, "..").  A relative reference
// always starts with one or two dots.
//
// Input: the base, a zero byte, the path, a zero byte, the override folder.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/document/references/reference_path_pair.h"
#include "engine/formats/table_path_pair.h"

#define RELATIVE_PATHS_CHECK(condition)                                                      \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__,     \
                         __LINE__);                                                          \
            __builtin_trap();                                                                \
        }                                                                                    \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string parts[3];
    int k = 0;
    for (std::size_t i = 0; i < size && k < 3; ++i) {
        if (data[i] == 0) {
            ++k;
            continue;
        }
        if (parts[k].size() < 2000) parts[k] += static_cast<char>(data[i]);
    }
    const std::string& base = parts[0];
    const std::string& path = parts[1];

    // The table pair: growable texts.
    const std::string stored = MakeRelativeTablePath(path, base);
    RELATIVE_PATHS_CHECK(path.empty() == stored.empty());
    (void)MakeAbsoluteTablePath(stored, base);
    (void)MakeAbsoluteTablePath(path, base, parts[2]);
    std::string text = path, head;
    const int separators = CountSeparators(text);
    int taken = 0;
    while (!text.empty()) {
        SplitFirstComponent(text, head);
        ++taken;
    }
    RELATIVE_PATHS_CHECK(taken <= separators + 1);

    // The reference pair: buffers of 260 bytes, guarded.
    constexpr int kGuard = 16;
    char out[260 + kGuard];
    std::memset(out, 0x7E, sizeof out);
    const int related = MakeRelativeReferencePath(base.c_str(), path.c_str(), out);
    for (int g = 0; g < kGuard; ++g) RELATIVE_PATHS_CHECK(out[260 + g] == 0x7E);
    if (related == 1) {
        RELATIVE_PATHS_CHECK(std::memchr(out, 0, 260) != nullptr);
        RELATIVE_PATHS_CHECK(out[0] == '.');
        char back[260 + kGuard];
        std::memset(back, 0x7E, sizeof back);
        MakeAbsoluteReferencePath(base.c_str(), out, back);
        for (int g = 0; g < kGuard; ++g) RELATIVE_PATHS_CHECK(back[260 + g] == 0x7E);
    }
    std::memset(out, 0x7E, sizeof out);
    if (MakeAbsoluteReferencePath(base.c_str(), path.c_str(), out) == 1)
        RELATIVE_PATHS_CHECK(std::memchr(out, 0, 260) != nullptr);
    for (int g = 0; g < kGuard; ++g) RELATIVE_PATHS_CHECK(out[260 + g] == 0x7E);
    return 0;
}
