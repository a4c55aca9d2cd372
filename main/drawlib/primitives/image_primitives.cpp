// Image primitives: kind-15 frames carrying the image marker name an image
// file that the display stretches into the frame, under everything else.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "main/drawlib/display/display.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/image_cache.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/display/line_drawing.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/base/basic_utils.h"
#include "platform/gfx/image_files.h"
#include "platform/files/win_paths.h"

namespace {

// Compared with the low 16 bits of word 4 in the slot after the head.
constexpr int32_t kImageMarker = 0xFFB0;

// The file name kept in continuation slots from index on, read without
// touching the words.
std::string stored_name(const ZumenRecord* z, int index)
{
    std::string out;
    for (int slot = index; slot <= z->mat && out.size() < 1023; ++slot) {
        if ((z->slot_array[0][slot] & 0xFFFF) != SLOT_CONTINUATION) break;
        for (int w = 1; w <= 6; ++w)
            for (int b = 0; b < 2; ++b) {
                const char c = static_cast<char>((z->slot_array[w][slot] >> (8 * b)) & 0xFF);
                if (!c) return out;
                out += c;
            }
    }
    return out;
}

}  // namespace

bool is_image_primitive(const ZumenRecord* z, int index)
{
    // The three slots after the head must be within range, since callers go on to read the marker,
    // the flags and the start of the name there.
    if (index < 0 || index + 3 > z->mat) return false;
    if (zumen_type16(z, index) <= 0 || zumen_kind(z, index) != KIND_MULTI) return false;
    return (z->slot_array[4][index + 1] & 0xFFFF) == kImageMarker;
}

// Stretches the file into dest, whose edges are inclusive pixels, limited to clip. Returns 0
// without touching the sizes when images are off or the file kind is unknown; a file that cannot
// be loaded also returns 0 but reports 600 by 600.
int xtov_draw_image_file(ZumenRecord* z, void* dc_handle, const int dest[4], const int clip[4],
                         const char* path, int32_t* width, int32_t* height, int rop)
{
    if (!z || !z->image_enable || !path) return 0;
    const platform::ImageFileKind kind = platform::image_kind_of_path(path);
    if (kind == platform::ImageFileKind::Unknown) return 0;
    platform::RasterImage* image = image_cache_find(z, path);
    if (!image) {
        auto loaded = platform::load_image_file(platform::resolve_stored_path(path), kind);
        if (loaded) {
            image = loaded.release();
            image_cache_add(z, path, image);  // when not taken, kept for this call only
        }
    }
    if (!image) {
        if (width) *width = 600;
        if (height) *height = 600;
        return 0;
    }
    const int w = image->width, h = image->height;
    if (width) *width = w;
    if (height) *height = h;
    // Without a device context the call only reports the pixel size.
    if (auto* dc = static_cast<DrawDC*>(dc_handle)) {
        const int left = dest[0], top = dest[1], right = dest[2], bottom = dest[3];
        const double sx = static_cast<double>(right - left + 1) / w;
        const double sy = static_cast<double>(bottom - top + 1) / h;
        int l = std::max(left, clip[0]), t = std::max(top, clip[1]);
        int r = std::min(right, clip[2]), b = std::min(bottom, clip[3]);
        int sl = 0, st = 0, sr = w - 1, sb = h - 1;
        // A clipped frame needs the matching part of the source, or the whole picture would be
        // squeezed into the visible part. A source 4 pixels wide over 8 frame pixels has sx = 2,
        // so cutting 2 pixels off the left starts at source column 1.
        if (l != left || t != top || r != right || b != bottom) {
            sl = host_round_nearest((l - left) / sx);
            st = host_round_nearest((t - top) / sy);
            sr = host_round_nearest((r - left) / sx);
            sb = host_round_nearest((b - top) / sy);
        }
        // A clip that misses the frame gives r < l or b < t, and nothing is drawn. Raster
        // operation 7 combines by XOR; others copy.
        if (r >= l && b >= t && sr >= sl && sb >= st)
            dc->stretch_image(l, t, r - l + 1, b - t + 1, *image, sl, st, sr - sl + 1, sb - st + 1,
                              rop == 7 ? platform::BLT_SRCINVERT : platform::BLT_SRCCOPY);
    }
    // An image the cache did not take belongs to this call and would leak here; one it holds must
    // not be deleted.
    if (!image_cache_holds(z, image)) delete image;
    return 1;
}

int xtov_paint_image(ZumenRecord* z, void* dc_handle, int index, int rop)
{
    auto* dc = static_cast<DrawDC*>(dc_handle);
    if (!z || !dc || !is_image_primitive(z, index)) return 0;
    // Bit 2 in word 4 of the third slot excludes the picture from painting, erasing included.
    if (z->slot_array[4][index + 2] & 2) return 0;
    double xs[6], ys[6];
    xtov_frame_corners(z, index, xs, ys);
    const double x0 = xs[0], y0 = ys[0], x2 = xs[2], y2 = ys[2];
    if (x0 >= z->dwxmax || y0 >= z->dwymax || x2 <= z->dwxmin || y2 <= z->dwymin) return 0;
    // Taking 1 off the far corner makes the edges inclusive: a frame mapped to 100..109 covers
    // pixels 100 to 108, which is 9 wide and just above the 8 pixel minimum below.
    const int dest[4] = {xtov_fn_mcx(z, x0), xtov_fn_mcy(z, y0), xtov_fn_mcx(z, x2) - 1,
                         xtov_fn_mcy(z, y2) - 1};
    if (dest[2] - dest[0] + 1 <= 8 || dest[3] - dest[1] + 1 <= 8) return 0;
    int r = rop, c = 0;
    // Paired with the call at the end using 0; there is no return between the two.
    xtov_disp_rop(z, dc, &r, &c, 3);
    const int clip[4] = {host_round_nearest(z->dvxmin), host_round_nearest(z->dvymin),
                         host_round_nearest(z->dvxmax), host_round_nearest(z->dvymax)};
    // Erasing fills the visible frame with the background colour and never reads the file. The
    // test uses rop itself because r was passed by pointer to the call above.
    if (rop == 1) {
        platform::Brush* brush = platform::create_solid_brush(z->back_color);
        platform::Brush* old_brush = dc->select_brush(brush);
        platform::Pen* old_pen = dc->select_pen(
            static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen)));
        const int old_rop = dc->set_rop2(platform::ROP2_COPYPEN);
        // The far edges become exclusive here, hence the + 1.
        const int l = std::max(dest[0], clip[0]), t = std::max(dest[1], clip[1]);
        const int rr = std::min(dest[2], clip[2]) + 1, b = std::min(dest[3], clip[3]) + 1;
        const platform::Point pts[4] = {{l, t}, {rr, t}, {rr, b}, {l, b}};
        if (rr > l && b > t) dc->polygon(pts, 4);
        dc->set_rop2(old_rop);
        dc->select_pen(old_pen);
        dc->select_brush(old_brush);
        // The brush may be deleted only after the old one has been selected back.
        platform::delete_object(brush);
    } else {
        const std::string name = stored_name(z, index + 3);
        // The drawing's own drive and folder are the base for resolving the stored name.
        char base[1024];
        std::snprintf(base, sizeof base, "%s%s", z->file_drive, z->file_dir);
        char path[2048];
        host_resolve_path_into(base, name.c_str(), path);
        // The pixel size is reported to callers that ask; displaying leaves
        // the primitive as it is.
        int32_t width = 0, height = 0;
        xtov_draw_image_file(z, dc, dest, clip, path, &width, &height, rop);
    }
    xtov_disp_rop(z, dc, &r, &c, 0);
    return 1;
}

int xtov_paint_fills_by_layer(ZumenRecord* z, void* dc_handle, int start, int rop)
{
    if (!z || !dc_handle) return 0;
    std::vector<std::pair<int, int>> images;  // layer, index
    // Steps through single slots; continuation slots drop out in the image test because their type
    // is not positive.
    for (int i = start < 0 ? 0 : start; i < z->mat && zumen_type16(z, i) != -1; ++i) {
        if (!is_image_primitive(z, i) || !xtov_disp_or_not(z, i)) continue;
        const int layer = zumen_layer(z, i);
        if (z->disp_layer_number != -1 && z->disp_layer_number != layer) continue;
        images.emplace_back(layer, i);
    }
    // Higher layers are painted first, so lower layer numbers end up on top. The stable sort keeps
    // index order within a layer: layers 3, 1, 3 at indices 0, 5, 10 are painted as 0, 10, 5.
    std::stable_sort(images.begin(), images.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [layer, i] : images) xtov_paint_image(z, dc_handle, i, rop);
    return 1;
}
