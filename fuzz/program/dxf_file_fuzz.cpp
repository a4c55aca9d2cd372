// DXF files come from other CAD programs: reading any bytes must never
// crash or run away (blocks are expanded against a cap), and a refused file
// must leave the drawing as it was.
#include <cstdint>
#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/dxf/dxf_reader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::ReusedDrawing drawing;
    static const std::string before = [] {
        ZumenRecord* z = drawing.fresh();
        xtov_line_set(z, 0, 1, 2, 3, 4);
        return drawing_dump(z);
    }();
    for (int start : {0, 1}) {
        ZumenRecord* z = drawing.fresh();
        xtov_line_set(z, 0, 1, 2, 3, 4);
        const double unit = z->plot_scale;
        std::string error;
        const int ok = start == 0
                           ? xtov_read_bytes(z, ".DXF", data, size, start)
                           : dxf_read_bytes(z, reinterpret_cast<const char*>(data), size,
                                            start, &error, 20000);
        if (!ok) {
            if (drawing_dump(z) != before || z->plot_scale != unit) __builtin_trap();
            continue;
        }
        (void)drawing_dump(z);
        if (start == 1 && z->plot_scale != unit) __builtin_trap();
    }
    return 0;
}
