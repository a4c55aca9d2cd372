// BMP files come from the system folder, icon pages and users' pictures:
// reading any bytes must never read past them, what is accepted must decode
// and paint within its own block, and the host's bitmap check must say yes
// exactly when the picture loads.
#include <cstdint>
#include <cstring>

#include "main/host/services/bitmap_check.h"
#include "main/shell/bars/dib_helpers.h"
#include "platform/gfx/image_dc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The packed DIB alone, as a block would hold it.
    if (size > 14) {
        DibLayout layout;
        if (dib_layout(data + 14, size - 14, layout)) {
            if (layout.bits_offset + layout.bits_bytes > size - 14) __builtin_trap();
        }
    }
    platform::MemHandle dib = dib_from_file_bytes(data, size);
    int checked_width = 0, checked_height = 0;
    if (host_bitmap_bytes_ok(data, size, &checked_width, &checked_height) != (dib != nullptr))
        __builtin_trap();
    if (dib == nullptr) return 0;
    const void* block = platform::mem_lock(dib);
    const size_t block_size = platform::mem_size(dib);
    DibLayout layout;
    if (!dib_layout(block, block_size, layout)) __builtin_trap();  // accepted, so it checks
    if (layout.bits_offset + layout.bits_bytes != block_size) __builtin_trap();
    if (find_dib_bits(block) != static_cast<const uint8_t*>(block) + layout.bits_offset) __builtin_trap();
    (void)dib_width(block);
    (void)dib_height(block);
    (void)dib_palette_size(block);
    (void)dib_num_colors(block);
    platform::RasterImage image;
    if (!dib_to_image(block, block_size, image)) __builtin_trap();
    if (image.pixels.size() != static_cast<size_t>(image.width) * image.height) __builtin_trap();
    if (image.width != checked_width || image.height != checked_height) __builtin_trap();
    platform::mem_unlock(dib);
    platform::ImageDC dc(16, 16);
    paint_dib(&dc, {0, 0, 16, 16}, dib, {0, 0, image.width, image.height});
    paint_dib(&dc, {2, 2, 2 + image.width, 2 + image.height}, dib, {0, 0, image.width, image.height});
    platform::mem_free(dib);
    return 0;
}
