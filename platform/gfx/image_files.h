// Image files read for the image primitives of drawings: BMP, JPEG, PNG,
// GIF and TIFF.  PNG, JPEG, BMP and GIF go through the window system's image
// readers, TIFF through libtiff.  The result is a plain block of pixels the
// device contexts can stretch onto their surface.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xFFRRGGBB, top row first
};

enum class ImageFileKind { Unknown, Bmp, Jpeg, Tiff, Png, Gif };

// The kind named by the extension of a path (".bmp", ".jpg", ".tif", ".png",
// ".gif", ignoring case; ".jpeg" and ".tiff" too).
ImageFileKind image_kind_of_path(std::string_view path);

// Loads an image file of the given kind; null when the file is missing,
// not an ordinary file (a folder, pipe or device), unreadable, not of that
// kind or larger than max_pixels.
std::unique_ptr<RasterImage> load_image_file(std::string_view posix_path, ImageFileKind kind,
                                             std::int64_t max_pixels = 100'000'000);

// The width and height in pixels of an image file of the given kind, read
// from its header without decoding the picture; false when the file is
// missing, not an ordinary file or not readable as that kind.
bool image_file_size(std::string_view posix_path, ImageFileKind kind, int& width, int& height);

}  // namespace platform
