// Gyp drawing files are the older format users still open: reading any bytes
// must never crash, and a refused file must leave the drawing as it was.
#include <cstdint>
#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ScopedDrawing d;
    xtov_line_set(d.get(), 0, 1, 2, 3, 4);
    const std::string before = drawing_dump(d.get());
    if (!xtov_read_bytes(d.get(), ".GYP", data, size, 0)) {
        if (drawing_dump(d.get()) != before) __builtin_trap();
        return 0;
    }
    (void)drawing_dump(d.get());
    // Writing it back may be refused (values beyond 16 bits) but never crashes.
    std::string again;
    (void)xtov_write_bytes(d.get(), ".GYP", 0, 0, again);
    return 0;
}
