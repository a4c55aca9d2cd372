// Gyw drawing files come from users, other machines and the converters:
// reading any bytes must never crash, and a refused file must leave the
// drawing as it was.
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
    if (!xtov_read_bytes(d.get(), ".GYW", data, size, 0)) {
        if (drawing_dump(d.get()) != before) __builtin_trap();
        return 0;
    }
    // What was read can be written and read again.
    (void)drawing_dump(d.get());
    std::string again;
    d->control_text_write = 0;
    if (!xtov_write_bytes(d.get(), ".GYW", 0, 0, again)) __builtin_trap();
    ScopedDrawing e;
    if (!xtov_read_bytes(e.get(), ".GYW", reinterpret_cast<const uint8_t*>(again.data()),
                         again.size(), 0))
        __builtin_trap();
    return 0;
}
