/*
 * Draws part of an image file into a device context, or only reports the picture's size when no
 * context is given. The size request reads just the file's header. A drawing request looks in the
 * current drawing's cache, loads the file on a miss and offers it to the cache, then stretches the
 * source rectangle onto the destination.
 */
#include <cmath>
#include <memory>

#include "main/drawlib/primitives/image_cache.h"
#include "main/fileops/images/image_services.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/image_files.h"

namespace {

int rounded(double v)
{
    // The 1e9 limit keeps the cast valid and also the differences taken later: two edges are at
    // most 2,000,000,000 apart, which still fits an int.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return 0;
    return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

}  // namespace

int image_draw_file(HostDC dc_handle, double left, double top, double right, double bottom, double source_left,
                    double source_top, double source_right, double source_bottom, const char* path, int* width,
                    int* height)
{
    const Xval* x = host_xval();
    if (x == nullptr || x->image_kit_on == 0 || path == nullptr) return 0;
    const std::string posix = platform::resolve_stored_path(path);
    const platform::ImageFileKind kind = platform::image_kind_of_path(path);
    ZumenRecord* z = host_current_drawing();
    if (dc_handle == nullptr) {
        // Only the size is asked: read from the file's header (an ordinary
        // file), nothing decoded.
        int w = 0, h = 0;
        // On failure width and height stay as the caller set them.
        if (!platform::image_file_size(posix, kind, w, h)) return 0;
        if (width) *width = w;
        if (height) *height = h;
        return 1;
    }
    if (!platform::file_exists(posix) || platform::is_directory(posix)) return 0;
    // Loaded once and kept in the current drawing's cache.
    platform::RasterImage* image = z != nullptr ? image_cache_find(z, path) : nullptr;
    std::unique_ptr<platform::RasterImage> own;
    // The cache is asked first, so the kind matters only when the picture must be loaded.
    if (image == nullptr && kind != platform::ImageFileKind::Unknown) {
        own = platform::load_image_file(posix, kind);
        image = own.get();
        // Once the cache accepts the picture it owns it, and own must let go or it would be freed
        // twice. When there is no drawing, or the cache declines, own keeps it until this call
        // returns.
        if (image != nullptr && z != nullptr && image_cache_add(z, path, image)) own.release();
    }
    if (image == nullptr) {
        if (width) *width = 600;
        if (height) *height = 600;
        return 0;
    }
    if (width) *width = image->width;
    if (height) *height = image->height;
    auto* dc = static_cast<platform::DeviceContext*>(dc_handle);
    const int l = rounded(left), t = rounded(top), r = rounded(right), b = rounded(bottom);
    const int sl = rounded(source_left), st = rounded(source_top);
    const int sr = rounded(source_right), sb = rounded(source_bottom);
    const std::uint32_t op = dc->rop2() == platform::ROP2_MERGEPEN ? platform::BLT_SRCPAINT : platform::BLT_SRCCOPY;
    // The context takes sizes, not right and bottom edges: 10 to 90 becomes a width of 80.
    return dc->stretch_image(l, t, r - l, b - t, *image, sl, st, sr - sl, sb - st, op) ? 1 : 0;
}
