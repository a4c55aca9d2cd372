/*
 * Makes, reuses, clears, copies and frees pixel surfaces paired with a device context. The copy
 * and pixel functions go through offscreen_create with the same-size rule, so repeated calls at
 * one size draw into the existing surface. A record with owns_dc set keeps its surface and context
 * until offscreen_free; one without it only borrows a context. The background colour is stored by
 * offscreen_clear, carried over when a record is replaced, and used again when a caller asks for
 * the bitmap's own colour.
 */
#include "main/host/view/offscreen_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/table/offscreen_record.h"
#include "main/host/view/dc_fill.h"
#include "platform/gfx/image_dc.h"

// Plug-ins reach the size and the device context through the head of the
// record (offscreen_record.h).
static_assert(offsetof(OffscreenBitmap, width) == offsetof(OffscreenBitmapHead, width));
static_assert(offsetof(OffscreenBitmap, height) == offsetof(OffscreenBitmapHead, height));
static_assert(offsetof(OffscreenBitmap, dc) == offsetof(OffscreenBitmapHead, dc));

namespace {

// An unknown rule matches nothing, so offscreen_create then makes a new bitmap. With 100 x 50 in
// hand and 80 x 60 asked for, both the at-least and the at-most rule refuse, because one side
// fails each.
bool rule_allows(const OffscreenBitmap* b, int width, int height, int rule)
{
    switch (rule) {
    case OFFSCREEN_SAME_SIZE: return b->width == width && b->height == height;
    case OFFSCREEN_AT_LEAST: return b->width >= width && b->height >= height;
    case OFFSCREEN_AT_MOST: return b->width <= width && b->height <= height;
    default: return false;
    }
}

// A memory device context of the kind of the view's window context.
std::unique_ptr<platform::DeviceContext> make_memory_dc()
{
    const Xval* x = host_xval();
    if (x != nullptr && x->view_dc != nullptr)
        return static_cast<platform::DeviceContext*>(x->view_dc)->create_compatible();
    // Without a view context there is nothing to be compatible with, so a plain image device is
    // used.
    return std::make_unique<platform::ImageDC>(platform::ImageDC::MemoryDevice{});
}

int offscreen_bitmap_to_pixel(double v)
{
    // The negated comparisons also catch NaN, which ends up at the lower limit. The limits keep
    // the cast within int and leave room for the 1 that offscreen_clear adds to the right and
    // bottom edges.
    if (!(v > -1e9)) return -1'000'000'000;
    if (!(v < 1e9)) return 1'000'000'000;
    return static_cast<int>(std::trunc(v));
}

}  // namespace

OffscreenBitmap* offscreen_create(OffscreenBitmap* bitmap, int width, int height, int color,
                                  int rule)
{
    int32_t background = 0;
    if (bitmap != nullptr) {
        // Read before the old record can be freed below, so that its replacement inherits the
        // colour.
        background = bitmap->background;
        if (rule_allows(bitmap, width, height, rule)) {
            if (color != OFFSCREEN_NO_CLEAR) offscreen_clear(bitmap, color);
            return bitmap;
        }
        // For a rule outside 0..2 the given record stays alive and still belongs to the caller.
        // Otherwise the caller's old pointer is dead from here on, even when null is returned
        // below, so it must be overwritten with the result.
        if (rule >= OFFSCREEN_SAME_SIZE && rule <= OFFSCREEN_AT_MOST) offscreen_free(bitmap);
    }
    // A surface that cannot be made is reported to the caller (null) rather
    // than handed out with no usable context.
    if (width < 0 || height < 0) return nullptr;
    // A 0 x 20 request gets a 1 x 20 surface while the record still says width 0, so a later
    // same-size request for 0 x 20 matches.
    platform::Bitmap* surface = platform::create_bitmap(std::max(width, 1), std::max(height, 1));
    if (surface == nullptr) return nullptr;
    std::unique_ptr<platform::DeviceContext> dc = make_memory_dc();
    auto* record = new OffscreenBitmap{};
    record->width = width;
    record->height = height;
    record->bitmap = surface;
    // The bitmap selected before is kept because offscreen_free has to select it again before it
    // deletes the surface.
    record->previous_bitmap = dc->select_bitmap(surface);
    record->dc = dc.release();
    record->owns_dc = true;
    record->background = background;
    // The background is already set at this point, so a colour of -1 clears with the inherited
    // one.
    if (color != OFFSCREEN_NO_CLEAR) offscreen_clear(record, color);
    return record;
}

OffscreenBitmap* offscreen_free(OffscreenBitmap* bitmap)
{
    if (bitmap == nullptr) return nullptr;
    // A borrowed context belongs to someone else; for such a record only the struct itself is
    // deleted.
    if (bitmap->owns_dc) {
        if (bitmap->dc != nullptr && bitmap->previous_bitmap != nullptr)
            bitmap->dc->select_bitmap(bitmap->previous_bitmap);
        // The surface goes after it has been deselected and before its context, which was needed
        // for the deselecting.
        platform::delete_object(bitmap->bitmap);
        delete bitmap->dc;
    }
    delete bitmap;
    return nullptr;
}

int offscreen_clear(OffscreenBitmap* bitmap, int color)
{
    const Xval* x = host_xval();
    if (bitmap == nullptr) bitmap = x != nullptr ? x->view_bitmap : nullptr;
    if (bitmap == nullptr) return color;
    if (color == OFFSCREEN_OWN_COLOR) color = bitmap->background;
    int left = 0, top = 0, right = bitmap->width, bottom = bitmap->height;
    const ZumenRecord* z = host_current_drawing();
    // Only the view's own bitmap is limited to the drawing area; other bitmaps are filled whole.
    // Edges 0 and 639 give the range 0 to 640, the 1 making the last column part of the fill.
    if (x != nullptr && bitmap == x->view_bitmap && z != nullptr) {
        // The drawing area of the view, its right and bottom edges included.
        left = offscreen_bitmap_to_pixel(z->dvxmin);
        top = offscreen_bitmap_to_pixel(z->dvymin);
        right = offscreen_bitmap_to_pixel(z->dvxmax) + 1;
        bottom = offscreen_bitmap_to_pixel(z->dvymax) + 1;
    }
    dc_fill_rect(bitmap->dc, left, top, right, bottom, static_cast<platform::ColorRef>(color));
    bitmap->background = color;
    return color;
}

int stretch_blit(HostDC destination, int x, int y, int width, int height, HostDC source,
                 int source_x, int source_y, int source_width, int source_height, int rop)
{
    if (destination == nullptr || source == nullptr) return 0;
    // The device layer stretches pixel by pixel (colour on colour) and
    // combines each with the destination by the operation, so no
    // intermediate bitmap is needed.
    auto* to = static_cast<platform::DeviceContext*>(destination);
    auto* from = static_cast<platform::DeviceContext*>(source);
    return to->stretch_blt(x, y, width, height, from, source_x, source_y, source_width,
                           source_height, static_cast<uint32_t>(rop))
               ? 1
               : 0;
}

// Value initialisation leaves owns_dc false, so freeing such a record touches no context or
// surface.
OffscreenBitmap* offscreen_new_empty() { return new OffscreenBitmap{}; }

HostDC offscreen_dc(OffscreenBitmap* bitmap) { return bitmap != nullptr ? bitmap->dc : nullptr; }

OffscreenBitmap* offscreen_from_pixels(OffscreenBitmap* old, const uint32_t* pixels, int width,
                                       int height)
{
    // No clear is needed, as the loop writes the whole width and height. With null pixels the
    // bitmap is returned with its contents as they are.
    OffscreenBitmap* b = offscreen_create(old, width, height, OFFSCREEN_NO_CLEAR, OFFSCREEN_SAME_SIZE);
    if (b == nullptr || b->dc == nullptr || pixels == nullptr) return b;
    // Pixel (2, 1) of a picture 10 wide is element 12. The index is computed in size_t so that a
    // large picture cannot overflow int, and the mask drops the top byte of the value.
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            b->dc->set_pixel(col, row, pixels[static_cast<size_t>(row) * width + col] & 0xFFFFFF);
    return b;
}

OffscreenBitmap* offscreen_copy(OffscreenBitmap* target, const OffscreenBitmap* source)
{
    if (source == nullptr) return offscreen_free(target);
    OffscreenBitmap* b =
        offscreen_create(target, source->width, source->height, OFFSCREEN_NO_CLEAR, OFFSCREEN_SAME_SIZE);
    if (b == nullptr) return nullptr;
    // Creation keeps the target's old background, so the source's has to be copied over it for a
    // later clear in the bitmap's own colour to match.
    b->background = source->background;
    if (b->dc != nullptr && source->dc != nullptr)
        b->dc->bit_blt(0, 0, source->width, source->height, source->dc, 0, 0, platform::BLT_SRCCOPY);
    return b;
}
