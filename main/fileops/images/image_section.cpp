/*
 * Pairs a kit image with a 32-bit surface that a memory context can draw on. Creating fills the
 * surface from the image; painting then changes the surface alone, and to_image must run before a
 * save for the image to show it. A failed create leaves no image behind.
 */
#include "main/fileops/images/image_section.h"

#include <algorithm>

ImageSection::~ImageSection()
{
    // The context goes first, while the surface it draws on still exists.
    release_dc();
    platform::kit_free_image(image_);
}

bool ImageSection::create(int width, int height, int bits, std::uint32_t background)
{
    const int red = background & 0xFF, green = (background >> 8) & 0xFF, blue = (background >> 16) & 0xFF;
    image_ = platform::kit_create_image(width, height, bits, red, green, blue);
    if (image_ == nullptr) return false;
    // Red and blue change places here: a background of 0x00FFFF, yellow with red lowest, is kept
    // as 0xFFFF00.
    background_ = static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 |
                  static_cast<std::uint32_t>(blue);
    void* dib = platform::mem_lock(image_);
    if (dib == nullptr || !platform::kit_image_info(dib, platform::mem_size(image_), info_)) {
        if (dib != nullptr) platform::mem_unlock(image_);
        platform::kit_free_image(image_);
        image_ = nullptr;
        return false;
    }
    try {
        surface_ = std::make_unique<platform::Bitmap>(width, height);
        const std::vector<std::uint32_t> pixels = platform::kit_dib_to_pixels(dib, info_);
        std::copy(pixels.begin(), pixels.end(), surface_->pixels());
    } catch (const std::bad_alloc&) {
        surface_.reset();
    }
    platform::mem_unlock(image_);
    if (surface_ == nullptr || surface_->pixels() == nullptr) {
        platform::kit_free_image(image_);
        image_ = nullptr;
        return false;
    }
    return true;
}

platform::ImageDC* ImageSection::dc()
{
    if (surface_ == nullptr) return nullptr;
    // Made on the first call; later calls return the same context until release_dc.
    if (dc_ == nullptr) {
        dc_ = std::make_unique<platform::ImageDC>(platform::ImageDC::MemoryDevice{});
        dc_->select_bitmap(surface_.get());
    }
    return dc_.get();
}

void ImageSection::release_dc()
{
    if (dc_ == nullptr) return;
    dc_->select_bitmap(surface_.get());  // finishes what was painted
    dc_.reset();
}

void ImageSection::to_image()
{
    if (image_ == nullptr || surface_ == nullptr) return;
    // Selecting the surface again finishes pending painting but keeps the context, so its holder
    // can go on drawing after a save.
    if (dc_ != nullptr) dc_->select_bitmap(surface_.get());
    void* dib = platform::mem_lock(image_);
    if (dib == nullptr) return;
    platform::kit_pixels_to_dib(surface_->pixels(), dib, info_, background_);
    platform::mem_unlock(image_);
}
