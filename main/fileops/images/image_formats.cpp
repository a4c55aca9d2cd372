/*
 * Maps path extensions to format codes, and codes to the depth, JPEG quality and kit format used
 * for saving.
 */
#include "main/fileops/images/image_formats.h"

#include <cstring>

#include "main/base/basic_utils.h"
#include "platform/files/win_paths.h"

int image_format_of_path(const char* path)
{
    // The limit keeps each part of the split path, with its end mark, within the 512-byte buffers.
    if (path == nullptr || std::strlen(path) >= 500) return 0;
    char drive[512], folder[512], name[512], extension[512];
    host_split_path_into(path, drive, folder, name, extension);
    static const struct {
        const char* extension;
        int code;
    } kFormats[] = {{".cmp", IMAGE_CMP}, {".bmp", IMAGE_BMP}, {".jpg", IMAGE_JPEG},
                    {".tif", IMAGE_TIFF}, {".png", IMAGE_PNG}, {".gif", IMAGE_GIF}};
    // The whole extension must match, so ".jpeg" finds nothing and gives 0.
    for (const auto& f : kFormats)
        if (host_compare_nocase(extension, f.extension) == 0) return f.code;
    return 0;
}

// 0 forces nothing: the caller's depth stands.
int image_forced_depth(int code) { return code == IMAGE_JPEG ? 24 : code == IMAGE_TIFF ? 1 : 0; }

int image_jpeg_quality(int q) { return q <= 9 ? 50 : q <= 19 ? 75 : 100; }

bool image_save_by_code(platform::MemHandle image, const char* stored_path, int code, int quality_number)
{
    platform::KitFormat format;
    switch (code) {
    case IMAGE_BMP: format = platform::KitFormat::Bmp; break;
    case IMAGE_JPEG: format = platform::KitFormat::Jpeg; break;
    case IMAGE_TIFF: format = platform::KitFormat::Tiff; break;
    case IMAGE_PNG: format = platform::KitFormat::Png; break;
    case IMAGE_GIF: format = platform::KitFormat::Gif; break;
    // CMP ends here with the unknown codes, before the path is looked at.
    default: return false;
    }
    if (stored_path == nullptr || stored_path[0] == '\0') return false;
    // The mapped quality is handed over for every format, not just JPEG.
    return platform::kit_save_image(image, platform::resolve_stored_path(stored_path), format,
                                    image_jpeg_quality(quality_number));
}
