// Packed pictures of the picture cache and the raster images drawn.
#include "engine/view/images/view_image_pictures.h"

#include <cstdlib>
#include <cstring>

#include "engine/document/storage/document_caches.h"
#include "engine/document/tovwin_doc.h"

// Converts pictures both ways between the packed block kept in the picture cache and a raster
// image, and finds the cache entry that owns a given bitmap. Unpacking checks header, colour table
// and rows against the block's size before it copies anything. Packing writes header, table and
// rows back to back, the layout that unpacking reads.
bool ImagePictureFromPacked(const uint8_t* p, std::size_t size, platform::DeviceContext* dc, CDIBitmap& out)
{
    out.Clear();
    if (!p || size < 40) return false;
    const uint32_t header = LoadU32LE(p);
    if (header < 40 || header > size) return false;
    const int width = LoadI32LE(p + 4), rawHeight = LoadI32LE(p + 8);
    const int bits = LoadU16LE(p + 14);
    const uint32_t compression = LoadU32LE(p + 16);
    // INT32_MIN is refused because std::abs cannot represent its positive value.
    if (compression != 0 || width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return false;
    const int height = std::abs(rawHeight);
    const int colours = ColorCountOfBits(bits);
    if (colours < 0) return false;
    int used = static_cast<int>(LoadU32LE(p + 32));
    // A count of 0 means the full table: an 8-bit picture then has 256 entries, or 1024 bytes,
    // before its rows.
    if (used <= 0 || used > colours) used = colours;
    const std::size_t tableBytes = 4u * static_cast<std::size_t>(used);
    const std::size_t stride = static_cast<std::size_t>(RowStride(width, bits));
    if (header + tableBytes + stride * static_cast<std::size_t>(height) > size) return false;
    if (!out.CreateBlank(dc, width, height, bits, LoadI32LE(p + 24), LoadI32LE(p + 28), 0, 0, CDIBitmap::kOwned))
        return false;
    const uint8_t* table = p + header;
    // Table entries are stored blue, green, red, so the indices run backwards.
    for (int i = 0; i < used; ++i)
        out.SetColorTableEntry(i, platform::rgb(table[4 * i + 2], table[4 * i + 1], table[4 * i]));
    if (used > 0) out.UpdatePalette();
    const uint8_t* rows = table + tableBytes;
    for (int row = 0; row < height; ++row) {
        // A negative height stores the top row first.
        const int from = rawHeight > 0 ? row : height - 1 - row;
        std::memcpy(out.Bits() + static_cast<std::size_t>(row) * out.Stride(), rows + stride * from, stride);
    }
    return true;
}

bool ImagePictureToPacked(const CDIBitmap& picture, CachedBitmap& out)
{
    if (picture.Empty()) return false;
    const std::size_t info = 40 + 4 * static_cast<std::size_t>(picture.Colors());
    const std::size_t pixels = static_cast<std::size_t>(picture.Stride()) * picture.Height();
    engine::ByteBlock block;
    if (!block.Allocate(info + pixels)) return false;
    std::memcpy(block.data(), picture.Info(), info);
    std::memcpy(block.data() + info, picture.Bits(), pixels);
    // The old block is replaced only once the new one is filled, so a failed allocation leaves it
    // untouched.
    out.dib = std::move(block);
    return true;
}

ImageCacheEntry* ImageCacheEntryOf(CTovwinDoc& doc, const CachedBitmap* bitmap)
{
    if (!bitmap) return nullptr;
    // Matches by address, not content; the cache keeps ownership of the returned entry.
    for (auto& entry : doc.m_ImageCache)
        if (entry && entry->bitmap.get() == bitmap) return entry.get();
    return nullptr;
}
