// Gyw drawing files come from users, other machines and the converters:
// reading any bytes must never crash, and a refused file must leave the
// drawing as it was.
#include <cstdint>
#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::ReusedDrawing drawing, second;
    static const std::string before = [] {
        ZumenRecord* z = drawing.fresh();
        xtov_line_set(z, 0, 1, 2, 3, 4);
        return drawing_dump(z);
    }();
    ZumenRecord* z = drawing.fresh();
    xtov_line_set(z, 0, 1, 2, 3, 4);
    if (!xtov_read_bytes(z, ".GYW", data, size, 0)) {
        if (drawing_dump(z) != before) __builtin_trap();
        return 0;
    }
    // What was read can be written and read again.
    (void)drawing_dump(z);
    std::string again;
    z->control_text_write = 0;
    if (!xtov_write_bytes(z, ".GYW", 0, 0, again)) __builtin_trap();
    if (!xtov_read_bytes(second.fresh(), ".GYW", reinterpret_cast<const uint8_t*>(again.data()),
                         again.size(), 0))
        __builtin_trap();
    return 0;
}
