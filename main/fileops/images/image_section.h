// A kit image with a drawing surface over its pixels: what the export and
// the capture draw into.  The surface starts with the image's pixels and
// gives them back to the image before it is saved.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/device_context.h"
#include "platform/gfx/image_dc.h"
#include "platform/imaging/kit_image.h"

class ImageSection {
public:
    ImageSection() = default;
    ~ImageSection();
    ImageSection(const ImageSection&) = delete;
    ImageSection& operator=(const ImageSection&) = delete;

    // Creates the image (bits 1, 4, 8, 16 or 24; background 0x00BBGGRR) and the
    // surface; false when either cannot be made.
    bool create(int width, int height, int bits, std::uint32_t background);
    // A memory device context drawing into the surface (owned here).
    platform::ImageDC* dc();
    void release_dc();
    // The surface's pixels back into the image.
    void to_image();
    platform::MemHandle image() const { return image_; }
    int width() const { return info_.width; }
    int height() const { return info_.height; }
    int bits() const { return info_.bits; }

private:
    platform::MemHandle image_ = nullptr;
    platform::KitImageInfo info_;
    std::uint32_t background_ = 0xFFFFFF;  // 0xRRGGBB
    std::unique_ptr<platform::Bitmap> surface_;
    std::unique_ptr<platform::ImageDC> dc_;
};
