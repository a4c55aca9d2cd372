// Gyp drawing files are the older format users still open: reading any bytes
// must never crash, and a refused file must leave the drawing as it was.
#include <cstdint>
#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::ReusedDrawing drawing;
    static const std::string before = [] {
        ZumenRecord* z = drawing.fresh();
        xtov_line_set(z, 0, 1, 2, 3, 4);
        return drawing_dump(z);
    }();
    ZumenRecord* z = drawing.fresh();
    xtov_line_set(z, 0, 1, 2, 3, 4);
    if (!xtov_read_bytes(z, ".GYP", data, size, 0)) {
        if (drawing_dump(z) != before) __builtin_trap();
        return 0;
    }
    (void)drawing_dump(z);
    // Writing it back may be refused (values beyond 16 bits) but never crashes.
    std::string again;
    (void)xtov_write_bytes(z, ".GYP", 0, 0, again);
    return 0;
}
