// The pictures of image records as the view draws them: the packed
// bitmaps of the document's picture cache made into raster images, and the
// turned picture the cache entry keeps for one angle and aspect.
#pragma once

#include <cstdint>

#include "engine/support/codecs/dib_bitmap.h"
#include "engine/records/record_cell.h"

class CTovwinDoc;
struct CachedBitmap;
struct ImageCacheEntry;
namespace platform {
class DeviceContext;
}

// A packed bitmap (40-byte header, colour table, rows from the bottom)
// into a raster image: false when it is not one.
bool ImagePictureFromPacked(const uint8_t* data, std::size_t size, platform::DeviceContext* dc, CDIBitmap& out);
// A raster image as a packed bitmap into the cache's block: false when
// memory is short.
bool ImagePictureToPacked(const CDIBitmap& picture, CachedBitmap& out);
// The cache entry whose picture this is, or null.
ImageCacheEntry* ImageCacheEntryOf(CTovwinDoc& doc, const CachedBitmap* bitmap);
