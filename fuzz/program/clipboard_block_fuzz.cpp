// The private clipboard block comes from another process: any bytes must be
// checked before a slot is copied, and a block that is accepted must paste
// exactly the slots it holds.
#include <cstdint>
#include <cstring>

#include "main/files/exchange/clipboard_exchange.h"
#include "main/drawlib/store/drawing_store.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The paste grows the drawing to the block's size: keep inputs small.
    if (size > (1u << 20)) return 0;
    const int n = clipboard_block_count(data, size);
    if (n != 0 && (size < CLIPBOARD_HEADER_BYTES ||
                   static_cast<size_t>(n) * CLIPBOARD_SLOT_BYTES > size - CLIPBOARD_HEADER_BYTES))
        __builtin_trap();
    static fuzz::ReusedDrawing drawing;
    ZumenRecord* d = drawing.fresh();
    const int target = size > 0 ? data[0] : 0;
    const int pasted = clipboard_block_paste(d, target, data, size);
    if (pasted != (n != 0 ? 1 : 0)) __builtin_trap();
    if (pasted == 1) {
        // The type words of the pasted slots are those of the block.
        uint32_t first = 0;
        std::memcpy(&first, data + CLIPBOARD_HEADER_BYTES, 4);
        if (static_cast<uint32_t>(d->slot_array[0][target]) != first) __builtin_trap();
        if (d->slot_array[0][target + n] != SLOT_END) __builtin_trap();
    }
    return 0;
}
