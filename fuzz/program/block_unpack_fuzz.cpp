// A packed block of any bytes: taken only when it passes the drawing-file
// checks, and then a sound list with its end marker; refused, the drawing
// stays as it was.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/classroom/link/lan_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::ReusedDrawing drawing;
    ZumenRecord* z = drawing.fresh();
    const std::string before = drawing_dump(z);
    const LanUnpackError e = lan_unpack_drawing(z, data, size, 1 << 22);
    if (e != LanUnpackError::kNone) {
        FUZZ_CHECK(drawing_dump(z) == before);
        return 0;
    }
    FUZZ_CHECK(xtov_find_end(z, 0) == static_cast<int>((size - 4096) / 28) - 1);
    std::string again;
    FUZZ_CHECK(lan_pack_drawing(z, again));
    return 0;
}
