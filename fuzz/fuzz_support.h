// What several fuzz targets share: a drawing kept for the whole process, and
// a scratch file for readers that take a path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "main/base/basic_utils.h"
#include "main/drawlib/store/drawing_store.h"
#include "platform/files/file_system.h"

// Stops the run with the failed condition named, so that a finding says
// which promise of the reader it broke.
#define FUZZ_CHECK(condition)                                                              \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__,   \
                         __LINE__);                                                        \
            __builtin_trap();                                                              \
        }                                                                                  \
    } while (0)

namespace fuzz {

// A drawing that a target reads into, input after input.  Opening a drawing
// allocates its slot arrays and 512 layer-name strings, which costs more
// than reading most inputs; fresh() instead puts the same drawing back into
// the state of a newly opened one (xtov_reopen from an untouched drawing
// opened at start).  So each input sees the same drawing, whatever came
// before.
class ReusedDrawing {
public:
    ReusedDrawing()
        : pristine_handle_(ymor_open()), work_handle_(ymor_open()),
          pristine_(ymor_lock(pristine_handle_)), work_(ymor_lock(work_handle_))
    {
    }
    ReusedDrawing(const ReusedDrawing&) = delete;
    ReusedDrawing& operator=(const ReusedDrawing&) = delete;

    ZumenRecord* fresh()
    {
        if (!xtov_reopen(work_, pristine_)) std::abort();
        return work_;
    }

private:
    ZumenHandle pristine_handle_;
    ZumenHandle work_handle_;
    ZumenRecord* pristine_;
    ZumenRecord* work_;
};

// A file in the process's private temporary folder holding the bytes, for
// readers that open a path.
inline std::string scratch_file(std::string_view name, const uint8_t* data, size_t size)
{
    const std::string path = platform::private_temp_folder() + std::string(name);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

}  // namespace fuzz
