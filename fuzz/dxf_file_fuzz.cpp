// DXF files come from other CAD programs: reading any bytes must never
// crash or run away (blocks are expanded against a cap), and a refused file
// must leave the drawing as it was.
#include <cstdint>
#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/dxf/dxf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int start : {0, 1}) {
        ScopedDrawing d;
        xtov_line_set(d.get(), 0, 1, 2, 3, 4);
        const std::string before = drawing_dump(d.get());
        const double unit = d->plot_scale;
        std::string error;
        const int ok = start == 0
                           ? xtov_read_bytes(d.get(), ".DXF", data, size, start)
                           : dxf_read_bytes(d.get(), reinterpret_cast<const char*>(data), size,
                                            start, &error, 20000);
        if (!ok) {
            if (drawing_dump(d.get()) != before || d->plot_scale != unit) __builtin_trap();
            continue;
        }
        (void)drawing_dump(d.get());
        if (start == 1 && d->plot_scale != unit) __builtin_trap();
    }
    return 0;
}
