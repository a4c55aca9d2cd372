// The table of a replay program's fuzz targets (fuzz/CMakeLists.txt makes
// it for each program), ending with a null entry.
#pragma once

#include <cstddef>
#include <cstdint>

struct FuzzReplayTarget {
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
};

extern const FuzzReplayTarget kFuzzReplayTargets[];
