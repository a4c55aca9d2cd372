// The picture a document's paper is rendered into: 24-bit colour held as
// 0x00RRGGBB words (top row first) with its resolution in dots per metre.
#pragma once

#include <memory>

#include "platform/gfx/device_context.h"

struct RenderedBitmap {
    int bitsPerPixel = 24;
    int dotsPerMetreX = 0;
    int dotsPerMetreY = 0;
    std::unique_ptr<platform::Bitmap> bitmap;

    int width() const { return bitmap ? bitmap->width() : 0; }
    int height() const { return bitmap ? bitmap->height() : 0; }
};
