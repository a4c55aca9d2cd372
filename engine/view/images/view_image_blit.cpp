// A rectangle of a picture onto the device: enlargements by the device's
// stretch, reductions by the engine's samplers, blended with the pixels
// under it when the record asks.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/support/engine_settings.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

// A bitmap filled with 255 and then with the source rectangle reduced to
// its size.
bool BlitReduced(platform::DeviceContext* dc, CDIBitmap& out, const CDIBitmap& source, int width, int height, int sx,
                 int sy, int swidth, int sheight, int fast)
{
    // Only a 32-bit source keeps its depth, so that its alpha survives for BlendAlpha; other
    // depths come out as 24-bit.
    const int bits = source.BitCount() == 32 ? 32 : 24;
    if (!out.CreateBlank(dc, width, height, bits, 0, 0, 0, 0, CDIBitmap::kOwned)) return false;
    // Any pixel the sampler leaves untouched stays white, and opaque in a 32-bit bitmap.
    std::fill(out.Bits(), out.Bits() + static_cast<std::size_t>(out.Stride()) * height, uint8_t{255});
    if (fast)
        CTovwinView::StretchNearest(out, 0, 0, width, height, source, sx, sy, swidth, sheight);
    else
        CTovwinView::StretchAverage(out, 0, 0, width, height, source, sx, sy, swidth, sheight);
    return true;
}

// The device's pixels under a rectangle as a 24-bit bitmap.
bool BlitCapture(platform::DeviceContext* dc, CDIBitmap& out, int x, int y, int width, int height)
{
    // The device is first copied onto a surface whose pixels can be read, then into the bitmap
    // that the blend works on.
    std::unique_ptr<platform::DeviceContext> memory = dc->create_compatible();
    if (!memory) return false;
    platform::Bitmap* surface = platform::create_bitmap(width, height);
    if (!surface || !surface->pixels()) {
        platform::delete_object(surface);
        return false;
    }
    platform::Bitmap* previous = memory->select_bitmap(surface);
    memory->bit_blt(0, 0, width, height, dc, x, y, platform::BLT_SRCCOPY);
    // The surface is taken out of the memory device before its pixels are used and before it is
    // deleted, as a selected bitmap must not be deleted.
    memory->select_bitmap(previous);
    const bool made = out.CreateBlank(dc, width, height, 24, 0, 0, 0, 0, CDIBitmap::kOwned) != 0;
    if (made) {
        for (int row = 0; row < height; ++row) {
            // Bitmap rows run from the bottom; the surface's from the top.
            const uint32_t* s = surface->pixels() + static_cast<std::size_t>(height - 1 - row) * width;
            uint8_t* d = out.Bits() + static_cast<std::size_t>(row) * out.Stride();
            for (int col = 0; col < width; ++col) {
                // The low byte of a surface pixel goes first, giving the blue, green, red order
                // the blend functions expect.
                d[3 * col] = static_cast<uint8_t>(s[col] & 0xFF);
                d[3 * col + 1] = static_cast<uint8_t>((s[col] >> 8) & 0xFF);
                d[3 * col + 2] = static_cast<uint8_t>((s[col] >> 16) & 0xFF);
            }
        }
    }
    platform::delete_object(surface);
    return made;
}

int BlitChannel(long colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

}  // namespace

// Stands in for the picture in display mode 3: the visible box is filled with the background
// colour.
void CTovwinView::FillImageBox(platform::DeviceContext* dc, int x, int y, int width, int height)
{
    if (!dc || width <= 0 || height <= 0) return;
    platform::Brush* brush = platform::create_solid_brush(engineSettings.m_clrBackground & 0xFFFFFFu);
    dc->fill_rect(x, y, x + width, y + height, brush);
    platform::delete_object(brush);
}

// Chooses between three ways: one-bit pictures are drawn directly or through a grey ramp, blended
// ones are mixed with the captured device pixels, and the rest are stretched or reduced. The
// source rectangle has to lie inside the picture, which the callers ensure by cutting it to the
// picture's size.
void CTovwinView::BlitImage(platform::DeviceContext* dc, const CDIBitmap& source, int x, int y, int width, int height,
                            int sx, int sy, int swidth, int sheight, int fast, double transparency, int alpha,
                            int colourKey, uint32_t key)
{
    if (!dc || source.Empty() || width <= 0 || height <= 0 || swidth <= 0 || sheight <= 0) return;
    // Source pixels for each device pixel: 50 over 100 is 0.5, an enlargement. One axis below 1 is
    // enough, and an exact 1 to 1 counts as a reduction.
    const double rx = static_cast<double>(swidth) / width, ry = static_cast<double>(sheight) / height;
    const bool enlarged = rx < 1 || ry < 1;

    // A one-bit picture is finished within this branch and does not reach the blending below.
    if (source.BitCount() == 1) {
        if (enlarged) {
            source.StretchDraw(dc, x, y, width, height, sx, sy, swidth, sheight);
            return;
        }
        CDIBitmap grey;
        // The width goes up to the next multiple of 8 above it, 100 to 104 and 96 also to 104, and
        // there is one spare row. Only width by height of it is drawn.
        if (!grey.CreateBlank(dc, (width / 8) * 8 + 8, height + 1, 8, 0, 0, 0, 0, CDIBitmap::kOwned)) return;
        // A ramp from the picture's colour 1 (index 0) to its colour 0.
        const long c0 = source.GetColorTableEntry(0), c1 = source.GetColorTableEntry(1);
        const int n = grey.Colors();
        for (int i = 0; i < n; ++i) {
            int ch[3];
            for (int k = 0; k < 3; ++k) {
                // A colour that cannot be read comes back negative and is replaced by black for
                // colour 1 and white for colour 0.
                const int a = BlitChannel(c1 < 0 ? 0 : c1, 8 * k), b = BlitChannel(c0 < 0 ? 0xFFFFFF : c0, 8 * k);
                // From black to white over 256 entries, index 0 gives 0 and index 255 gives 254:
                // the division by n stops the ramp just short of colour 0.
                ch[k] = a - static_cast<int>(static_cast<double>(a - b) * i / n);
            }
            grey.SetColorTableEntry(i, platform::rgb(ch[0], ch[1], ch[2]));
        }
        grey.UpdatePalette();
        // The reducers start from index 0 everywhere, which is the picture's colour 1.
        std::fill(grey.Bits(), grey.Bits() + static_cast<std::size_t>(grey.Stride()) * grey.Height(), uint8_t{0});
        if (fast)
            ReduceMonoNearest(grey, 0, 0, width, height, source, sx, sy, swidth, sheight);
        else
            ReduceMonoAverage(grey, 0, 0, width, height, source, sx, sy, swidth, sheight);
        grey.StretchDraw(dc, x, y, width, height, 0, 0, width, height);
        return;
    }

    // Tested before the enlargement, so a blended picture is brought to its device size by the
    // engine's samplers even when it grows: the blend needs image and background pixel for pixel.
    if (transparency != 0 || alpha || colourKey) {
        CDIBitmap image, captured;
        if (!BlitReduced(dc, image, source, width, height, sx, sy, swidth, sheight, fast)) return;
        // Captured before anything is drawn here, so the blend sees what was under the picture.
        // The blended result then replaces that whole rectangle.
        if (!BlitCapture(dc, captured, x, y, width, height)) return;
        BlendImage(captured, image, transparency, alpha, colourKey, key);
        captured.StretchDraw(dc, x, y, width, height, 0, 0, width, height);
        return;
    }
    if (enlarged) {
        source.StretchDraw(dc, x, y, width, height, sx, sy, swidth, sheight);
        return;
    }
    // Already reduced to the device size, so the final draw is 1 to 1.
    CDIBitmap image;
    if (!BlitReduced(dc, image, source, width, height, sx, sy, swidth, sheight, fast)) return;
    image.StretchDraw(dc, x, y, width, height, 0, 0, width, height);
}
