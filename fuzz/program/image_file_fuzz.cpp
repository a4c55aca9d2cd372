// Image files are named by drawings from anywhere: loading any bytes as a
// BMP, JPEG, TIFF, PNG or GIF, or reading only their size from the header,
// must never crash, and what loads is a whole block of pixels within the
// size limit.  The first byte picks the kind.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/gfx/image_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20)) return 0;
    static const char* const kNames[] = {"image.bmp", "image.jpg", "image.tif", "image.png",
                                         "image.gif"};
    const char* name = kNames[data[0] % 5];
    const std::string path = fuzz::scratch_file(name, data + 1, size - 1);
    const platform::ImageFileKind kind = platform::image_kind_of_path(path);
    FUZZ_CHECK(kind != platform::ImageFileKind::Unknown);
    int width = 0, height = 0;
    if (platform::image_file_size(path, kind, width, height)) FUZZ_CHECK(width > 0 && height > 0);
    constexpr int64_t kLimit = 4'000'000;
    const auto image = platform::load_image_file(path, kind, kLimit);
    if (image == nullptr) return 0;
    FUZZ_CHECK(image->width > 0 && image->height > 0 &&
               static_cast<int64_t>(image->width) * image->height <= kLimit &&
               image->pixels.size() == static_cast<size_t>(image->width) * image->height);
    return 0;
}
