// Inside the image primitives: the per-drawing cache of loaded images.
#pragma once

#include "main/drawlib/store/zumen_record.h"

namespace platform {
struct RasterImage;
}

// The cached image of a path whose file still has the recorded size and
// time, or null.
platform::RasterImage* image_cache_find(ZumenRecord* z, const char* path);
// Takes the image into the cache (evicting the oldest entries while the
// cached sizes reach the limit); false when it was not taken (the caller
// keeps it).
bool image_cache_add(ZumenRecord* z, const char* path, platform::RasterImage* image);
bool image_cache_holds(const ZumenRecord* z, const platform::RasterImage* image);
