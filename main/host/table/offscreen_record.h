// The head of an off-screen bitmap record as plug-ins see it: a command
// that asks the host for a bitmap (offscreen_create) draws into it through
// the memory device context the record carries.  The host's own record
// (main/host/view/offscreen_bitmap.h) starts with the same fields and
// checks that they stand in the same places.
#pragma once

#include <cstdint>

#include "main/host/table/xval.h"

struct OffscreenBitmapHead {
    void* bitmap;           // the surface (opaque)
    void* previous_bitmap;  // opaque
    int32_t width;          // pixels
    int32_t height;
    HostDC dc;              // the memory device context drawing into the surface
};

// The device context of a bitmap the host created (null for null).
inline HostDC offscreen_bitmap_dc(OffscreenBitmap* bitmap)
{
    return bitmap != nullptr ? reinterpret_cast<const OffscreenBitmapHead*>(bitmap)->dc : nullptr;
}
