// Pictures blended onto what is already drawn: by their alpha channel, by
// a colour key, or plainly by the record's transparency.
#include <algorithm>
#include <cstdint>

#include "engine/support/codecs/dib_bitmap.h"
#include "engine/view/mapping/tovwin_view.h"

namespace {

uint8_t BlendClamp(double v)
{
    // Written as a negated test so that a value that is not a number also ends as 0. The bounds
    // come before the cast because converting an out-of-range double to a byte is undefined;
    // fractions are cut off.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<uint8_t>(v);
}

// Calls mix(destination pixel, image pixel) over the common area.
template <class Mix>
void BlendEachPixel(CDIBitmap& destination, const CDIBitmap& image, Mix mix)
{
    if (destination.Empty() || image.Empty()) return;
    const int dBpp = destination.BitCount() / 8, iBpp = image.BitCount() / 8;
    // Pixels below 24 bits have no separate colour bytes, so the destination is then left as it
    // is. The two depths may differ, each side stepping by its own pixel size.
    if (dBpp < 3 || iBpp < 3) return;
    const int w = std::min(destination.Width(), image.Width()), h = std::min(destination.Height(), image.Height());
    for (int y = 0; y < h; ++y) {
        uint8_t* d = destination.Bits() + static_cast<std::size_t>(y) * destination.Stride();
        const uint8_t* s = image.Bits() + static_cast<std::size_t>(y) * image.Stride();
        for (int x = 0; x < w; ++x) mix(d + dBpp * x, s + iBpp * x);
    }
}

}  // namespace

// Reads a fourth byte per pixel, so the image must be 32-bit; BlendImage checks this first. Alpha
// 128 with transparency 0.5 weighs about 0.251, so 200 over 100 gives 125.
int CTovwinView::BlendAlpha(CDIBitmap& destination, const CDIBitmap& image, double transparency)
{
    BlendEachPixel(destination, image, [&](uint8_t* d, const uint8_t* s) {
        if (s[3] == 0) return;
        const double w = s[3] / 255.0 * (1.0 - transparency);
        for (int k = 0; k < 3; ++k) d[k] = BlendClamp(w * s[k] + (1.0 - w) * d[k]);
    });
    return 0;
}

int CTovwinView::BlendColorKey(CDIBitmap& destination, const CDIBitmap& image, uint32_t key, double transparency)
{
    // The key holds red in its low byte while pixels store blue first, hence the crossed
    // comparison below. Key 0x0000FF matches the bytes 0, 0, 255, and only an exact match is left
    // out.
    const uint8_t kr = static_cast<uint8_t>(key & 0xFF), kg = static_cast<uint8_t>((key >> 8) & 0xFF),
                  kb = static_cast<uint8_t>((key >> 16) & 0xFF);
    BlendEachPixel(destination, image, [&](uint8_t* d, const uint8_t* s) {
        if (s[0] == kb && s[1] == kg && s[2] == kr) return;
        for (int k = 0; k < 3; ++k) d[k] = BlendClamp((1.0 - transparency) * s[k] + transparency * d[k]);
    });
    return 0;
}

// Transparency 0 replaces the destination and 1 leaves it unchanged; at 0.25, 200 over 100 gives
// 175.
int CTovwinView::BlendPlain(CDIBitmap& destination, const CDIBitmap& image, double transparency)
{
    BlendEachPixel(destination, image, [&](uint8_t* d, const uint8_t* s) {
        for (int k = 0; k < 3; ++k) d[k] = BlendClamp((1.0 - transparency) * s[k] + transparency * d[k]);
    });
    return 0;
}

void CTovwinView::BlendImage(CDIBitmap& destination, const CDIBitmap& image, double transparency, int alpha,
                             int colourKey, uint32_t key)
{
    // Alpha goes before the colour key. An image without 32 bits has no alpha to read and falls
    // through to the key or the plain blend, even when alpha was asked for.
    if (alpha && image.BitCount() == 32)
        BlendAlpha(destination, image, transparency);
    else if (colourKey)
        BlendColorKey(destination, image, key, transparency);
    else
        BlendPlain(destination, image, transparency);
}
