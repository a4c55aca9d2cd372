#include "engine/support/codecs/dib_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/files/file_system.h"
#include "platform/gfx/dib_transforms.h"
#include "platform/gfx/image_dc.h"
#include "platform/gfx/image_files.h"
#include "platform/imaging/dib_codecs.h"
#include "platform/text/ascii_case.h"

namespace {

constexpr int kDibHeaderBytes = 40;
constexpr int kDibFileHeaderBytes = 14;
constexpr int kDibMaxSide = 32767;
constexpr double kDibDefaultPelsPerMeter = 2834.645669291339;  // 72 dpi

uint32_t DibLoad32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t DibLoad16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void DibStore32(uint8_t* p, uint32_t v)
{
    p[0] = v & 0xFF, p[1] = (v >> 8) & 0xFF, p[2] = (v >> 16) & 0xFF, p[3] = (v >> 24) & 0xFF;
}
void DibStore16(uint8_t* p, uint16_t v) { p[0] = v & 0xFF, p[1] = (v >> 8) & 0xFF; }

bool DibEndsWith(const std::string& path, const char* ext)
{
    const std::size_t n = std::strlen(ext);
    return path.size() >= n && platform::to_ascii_lower(path.substr(path.size() - n)) == ext;
}

enum DibFileKind { kDibUnknown, kDibJpeg, kDibTiff, kDibPng, kDibBmp };

DibFileKind DibKindOf(const std::string& path)
{
    if (DibEndsWith(path, ".jpg") || DibEndsWith(path, ".jpeg")) return kDibJpeg;
    if (DibEndsWith(path, ".tif") || DibEndsWith(path, ".tiff")) return kDibTiff;
    if (DibEndsWith(path, ".png")) return kDibPng;
    if (DibEndsWith(path, ".bmp")) return kDibBmp;
    return kDibUnknown;
}

// The halftone palette: a 6 x 6 x 6 colour cube and a ramp of greys.
std::vector<platform::ColorRef> DibHalftone()
{
    std::vector<platform::ColorRef> p;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) p.push_back(platform::rgb(r * 51, g * 51, b * 51));
    for (int i = 0; p.size() < 256; ++i) p.push_back(platform::rgb(i * 6, i * 6, i * 6));
    return p;
}

}  // namespace

int RowStride(int width, int bitCount)
{
    const long long bytes = (static_cast<long long>(width) * bitCount + 7) / 8;
    return static_cast<int>((bytes + 3) / 4 * 4);
}

int ColorCountOfBits(int bitCount)
{
    switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 16: case 24: case 32: return 0;
    default: return -1;
    }
}

void SwapRedBlue24(uint8_t* buffer, int length)
{
    for (int i = 0; buffer && i + 2 < length; i += 3) std::swap(buffer[i], buffer[i + 2]);
}
void SwapRedBlue32(uint8_t* buffer, int length)
{
    for (int i = 0; buffer && i + 3 < length; i += 4) std::swap(buffer[i], buffer[i + 2]);
}
void InvertBytes(uint8_t* buffer, int length)
{
    for (int i = 0; buffer && i < length; ++i) buffer[i] = static_cast<uint8_t>(~buffer[i]);
}

CDIBitmap::~CDIBitmap() { Clear(); }

void CDIBitmap::Clear()
{
    if (m_hGlobal) {
        platform::mem_unlock(m_hGlobal);
        platform::mem_free(m_hGlobal);
        m_hGlobal = nullptr;
    }
    if (m_hSection) {
        platform::delete_object(m_hSection);
        m_hSection = nullptr;
    }
    std::vector<uint8_t>().swap(m_Owned);
    m_Palette.clear();
    m_pInfo = m_pBits = nullptr;
    m_nWidth = m_nHeight = m_nColors = m_nStride = m_nBitCount = 0;
    m_nXPelsPerMeter = m_nYPelsPerMeter = 0;
    m_nStorage = kOwned;
}

int CDIBitmap::CreateDib(platform::DeviceContext* dc, int headerSize, int width, int height, int planesAndBits,
                         int compression, int imageSize, int xPelsPerMeter, int yPelsPerMeter, int colorsUsed,
                         int colorsImportant, int storage)
{
    Clear();
    const int bits = (planesAndBits >> 16) & 0xFFFF;
    const int colors = ColorCountOfBits(bits);
    if (!dc || colors < 0 || width < 1 || height < 1 || width > kDibMaxSide || height > kDibMaxSide) return 0;
    const int stride = RowStride(width, bits);
    const std::size_t infoBytes = kDibHeaderBytes + 4 * static_cast<std::size_t>(colors);
    const std::size_t pixelBytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    try {
        if (storage == kPacked) {
            m_hGlobal = platform::mem_alloc(infoBytes + pixelBytes);
            if (!m_hGlobal) return 0;
            m_pInfo = static_cast<uint8_t*>(platform::mem_lock(m_hGlobal));
            m_nStorage = kPacked;
        } else {
            m_Owned.assign(infoBytes + pixelBytes, 0);
            m_pInfo = m_Owned.data();
            m_nStorage = kOwned;
        }
    } catch (const std::bad_alloc&) {
        Clear();
        return 0;
    }
    m_pBits = m_pInfo + infoBytes;
    if (storage == kSection) {
        m_hSection = platform::create_bitmap(width, height);
        if (!m_hSection) {
            Clear();
            return 0;
        }
        m_nStorage = kSection;
    }
    DibStore32(m_pInfo, static_cast<uint32_t>(headerSize));
    DibStore32(m_pInfo + 4, static_cast<uint32_t>(width));
    DibStore32(m_pInfo + 8, static_cast<uint32_t>(height));
    DibStore32(m_pInfo + 12, static_cast<uint32_t>(planesAndBits));
    DibStore32(m_pInfo + 16, static_cast<uint32_t>(compression));
    DibStore32(m_pInfo + 20, static_cast<uint32_t>(imageSize));
    DibStore32(m_pInfo + 24, static_cast<uint32_t>(xPelsPerMeter));
    DibStore32(m_pInfo + 28, static_cast<uint32_t>(yPelsPerMeter));
    DibStore32(m_pInfo + 32, static_cast<uint32_t>(colorsUsed));
    DibStore32(m_pInfo + 36, static_cast<uint32_t>(colorsImportant));
    m_nWidth = width;
    m_nHeight = height;
    m_nColors = colors;
    m_nStride = stride;
    m_nBitCount = bits;
    m_nXPelsPerMeter = xPelsPerMeter;
    m_nYPelsPerMeter = yPelsPerMeter;
    return 1;
}

int CDIBitmap::CreateBlank(platform::DeviceContext* dc, int width, int height, int bitCount, int xPelsPerMeter,
                           int yPelsPerMeter, int colorsUsed, int colorsImportant, int storage)
{
    const long long image = static_cast<long long>(RowStride(width, bitCount)) * height;
    return CreateDib(dc, kDibHeaderBytes, width, height, 1 | (bitCount << 16), 0,
                     image > 0x7FFFFFFF ? 0 : static_cast<int>(image), xPelsPerMeter, yPelsPerMeter, colorsUsed,
                     colorsImportant, storage);
}

int CDIBitmap::CopyFrom(const CDIBitmap& other)
{
    if (&other == this) return Empty() ? 0 : 1;
    Clear();
    if (other.Empty()) return 0;
    const std::size_t infoBytes = kDibHeaderBytes + 4 * static_cast<std::size_t>(other.m_nColors);
    const std::size_t pixelBytes = static_cast<std::size_t>(other.m_nStride) * other.m_nHeight;
    try {
        m_Owned.resize(infoBytes + pixelBytes);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    std::memcpy(m_Owned.data(), other.m_pInfo, infoBytes);
    std::memcpy(m_Owned.data() + infoBytes, other.m_pBits, pixelBytes);
    m_pInfo = m_Owned.data();
    m_pBits = m_pInfo + infoBytes;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_nColors = other.m_nColors;
    m_nStride = other.m_nStride;
    m_nBitCount = other.m_nBitCount;
    m_nXPelsPerMeter = other.m_nXPelsPerMeter;
    m_nYPelsPerMeter = other.m_nYPelsPerMeter;
    m_Palette = other.m_Palette;
    return 1;
}

int CDIBitmap::UpdatePalette()
{
    if (!m_pInfo || m_nColors <= 0) return 0;
    m_Palette.clear();
    for (int i = 0; i < m_nColors; ++i) m_Palette.push_back(static_cast<platform::ColorRef>(GetColorTableEntry(i)));
    return 1;
}

void CDIBitmap::SetHalftonePalette(platform::DeviceContext*) { m_Palette = DibHalftone(); }

int CDIBitmap::SetColorTableEntry(int index, platform::ColorRef color)
{
    if (!m_pInfo || index < 0 || index >= m_nColors) return 0;
    uint8_t* e = m_pInfo + kDibHeaderBytes + 4 * index;
    e[0] = platform::blue_of(color), e[1] = platform::green_of(color), e[2] = platform::red_of(color), e[3] = 0;
    return 1;
}

long CDIBitmap::GetColorTableEntry(int index) const
{
    if (!m_pInfo || index < 0 || index >= m_nColors) return -1;
    const uint8_t* e = m_pInfo + kDibHeaderBytes + 4 * index;
    return static_cast<long>(platform::rgb(e[2], e[1], e[0]));
}

int CDIBitmap::GetPixel(int x, int y, int* red, int* green, int* blue, int* alpha) const
{
    if (Empty() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
    const uint8_t* row = m_pBits + static_cast<std::size_t>(m_nHeight - y - 1) * m_nStride;
    int index = -1;
    switch (m_nBitCount) {
    case 1: index = (row[x / 8] & (0x80 >> (x % 8))) ? 1 : 0; break;
    case 4: index = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F; break;
    case 8: index = row[x]; break;
    case 24:
        if (blue) *blue = row[3 * x];
        if (green) *green = row[3 * x + 1];
        if (red) *red = row[3 * x + 2];
        return 1;
    case 32:
        if (blue) *blue = row[4 * x];
        if (green) *green = row[4 * x + 1];
        if (red) *red = row[4 * x + 2];
        if (alpha) *alpha = row[4 * x + 3];
        return 1;
    default: return 0;
    }
    const long c = GetColorTableEntry(index);
    if (c < 0) return 0;
    if (red) *red = platform::red_of(static_cast<platform::ColorRef>(c));
    if (green) *green = platform::green_of(static_cast<platform::ColorRef>(c));
    if (blue) *blue = platform::blue_of(static_cast<platform::ColorRef>(c));
    return 1;
}

int CDIBitmap::SetPixel(int x, int y, int red, int green, int blue, int alpha)
{
    if (Empty() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
    uint8_t* row = m_pBits + static_cast<std::size_t>(m_nHeight - y - 1) * m_nStride;
    if (m_nBitCount == 24 || m_nBitCount == 32) {
        const int n = m_nBitCount / 8;
        row[n * x] = static_cast<uint8_t>(blue);
        row[n * x + 1] = static_cast<uint8_t>(green);
        row[n * x + 2] = static_cast<uint8_t>(red);
        if (n == 4) row[n * x + 3] = static_cast<uint8_t>(alpha);
        return 1;
    }
    if (m_nBitCount != 1 && m_nBitCount != 4 && m_nBitCount != 8) return 0;
    if (m_Palette.empty()) return 1;
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < m_Palette.size(); ++i) {
        const long dr = platform::red_of(m_Palette[i]) - red, dg = platform::green_of(m_Palette[i]) - green,
                   db = platform::blue_of(m_Palette[i]) - blue;
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = static_cast<int>(i);
    }
    if (m_nBitCount == 1) {
        if (best) row[x / 8] = static_cast<uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
        else row[x / 8] = static_cast<uint8_t>(row[x / 8] & ~(0x80 >> (x % 8)));
    } else if (m_nBitCount == 4) {
        uint8_t& b = row[x / 2];
        b = (x % 2 == 0) ? static_cast<uint8_t>((b & 0x0F) | ((best & 0x0F) << 4))
                         : static_cast<uint8_t>((b & 0xF0) | (best & 0x0F));
    } else {
        row[x] = static_cast<uint8_t>(best);
    }
    return 1;
}

int CDIBitmap::StretchDraw(platform::DeviceContext* dc, int x, int y, int width, int height, int sx, int sy,
                           int swidth, int sheight) const
{
    if (!dc || Empty()) return 0;
    platform::RasterImage image;
    image.width = m_nWidth;
    image.height = m_nHeight;
    image.pixels.resize(static_cast<std::size_t>(m_nWidth) * m_nHeight);
    for (int row = 0; row < m_nHeight; ++row)
        for (int col = 0; col < m_nWidth; ++col) {
            int r = 0, g = 0, b = 0;
            GetPixel(col, row, &r, &g, &b, nullptr);
            image.pixels[static_cast<std::size_t>(row) * m_nWidth + col] =
                0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
        }
    // The source rectangle is counted from the bottom row, as the rows are
    // stored; the image's rows run from the top.
    const int top = m_nHeight - sy - sheight;
    return dc->stretch_image(x, y, width, height, image, sx, top, swidth, sheight, platform::BLT_SRCCOPY) ? 1 : 0;
}

int CDIBitmap::SplitAlpha(platform::DeviceContext* dc, CDIBitmap& colour, CDIBitmap& alphaPlane) const
{
    if (Empty() || m_nBitCount != 32 || &colour == this || &alphaPlane == this) return 0;
    if (!colour.CreateBlank(dc, m_nWidth, m_nHeight, 24, m_nXPelsPerMeter, m_nYPelsPerMeter, 0, 0, kOwned)) return 0;
    if (!alphaPlane.CreateBlank(dc, m_nWidth, m_nHeight, 8, m_nXPelsPerMeter, m_nYPelsPerMeter, 0, 0, kOwned))
        return 0;
    for (int i = 0; i < 256; ++i) alphaPlane.SetColorTableEntry(i, platform::rgb(i, i, i));
    alphaPlane.UpdatePalette();
    for (int row = 0; row < m_nHeight; ++row) {
        const uint8_t* s = m_pBits + static_cast<std::size_t>(row) * m_nStride;
        uint8_t* c = colour.m_pBits + static_cast<std::size_t>(row) * colour.m_nStride;
        uint8_t* a = alphaPlane.m_pBits + static_cast<std::size_t>(row) * alphaPlane.m_nStride;
        for (int x = 0; x < m_nWidth; ++x) {
            std::memcpy(c + 3 * x, s + 4 * x, 3);
            a[x] = s[4 * x + 3];
        }
    }
    return 1;
}

int CDIBitmap::MergeAlpha(platform::DeviceContext* dc, const CDIBitmap& colour, const CDIBitmap& alphaPlane)
{
    if (colour.Empty() || alphaPlane.Empty() || colour.m_nBitCount != 24 || alphaPlane.m_nBitCount != 8 ||
        colour.m_nWidth != alphaPlane.m_nWidth || colour.m_nHeight != alphaPlane.m_nHeight || &colour == this ||
        &alphaPlane == this)
        return 0;
    if (!CreateBlank(dc, colour.m_nWidth, colour.m_nHeight, 32, colour.m_nXPelsPerMeter, colour.m_nYPelsPerMeter, 0, 0,
                     kOwned))
        return 0;
    for (int row = 0; row < m_nHeight; ++row) {
        uint8_t* d = m_pBits + static_cast<std::size_t>(row) * m_nStride;
        const uint8_t* c = colour.m_pBits + static_cast<std::size_t>(row) * colour.m_nStride;
        const uint8_t* a = alphaPlane.m_pBits + static_cast<std::size_t>(row) * alphaPlane.m_nStride;
        for (int x = 0; x < m_nWidth; ++x) {
            std::memcpy(d + 4 * x, c + 3 * x, 3);
            d[4 * x + 3] = a[x];
        }
    }
    return 1;
}

int RotationHundredths(double degrees)
{
    const double h = degrees * 100;
    if (!std::isfinite(h) || std::fabs(h) > 2e9) return 0;
    return static_cast<int>(h < 0 ? -std::floor(-h + 0.5) : std::floor(h + 0.5));
}

template <typename Transform>
int CDIBitmap::TransformPacked(platform::DeviceContext* dc, Transform transform)
{
    if (Empty()) return 0;
    const std::size_t infoBytes = kDibHeaderBytes + 4 * static_cast<std::size_t>(m_nColors);
    const std::size_t pixelBytes = static_cast<std::size_t>(m_nStride) * m_nHeight;
    platform::MemHandle packed = platform::mem_alloc(infoBytes + pixelBytes);
    if (!packed) return 0;
    auto* p = static_cast<uint8_t*>(platform::mem_lock(packed));
    std::memcpy(p, m_pInfo, infoBytes);
    DibStore32(p, kDibHeaderBytes);
    std::memcpy(p + infoBytes, m_pBits, pixelBytes);
    platform::mem_unlock(packed);
    platform::MemHandle made = transform(packed);
    platform::mem_free(packed);
    int bits = 0, width = 0, height = 0;
    if (!made || !platform::dib_image_type(made, &bits, &width, &height)) {
        platform::mem_free(made);
        return 0;
    }
    const int xp = m_nXPelsPerMeter, yp = m_nYPelsPerMeter;
    int ok = CreateBlank(dc ? dc : &EngineDibDevice(), width, height, bits, xp, yp, 0, 0, kOwned);
    if (ok) {
        const auto* q = static_cast<const uint8_t*>(platform::mem_lock(made));
        const std::size_t madeInfo = kDibHeaderBytes + 4 * static_cast<std::size_t>(m_nColors);
        const std::size_t madePixels = static_cast<std::size_t>(m_nStride) * m_nHeight;
        if (platform::mem_size(made) >= madeInfo + madePixels) {
            std::memcpy(m_pInfo, q, madeInfo);
            DibStore32(m_pInfo + 24, static_cast<uint32_t>(xp));
            DibStore32(m_pInfo + 28, static_cast<uint32_t>(yp));
            std::memcpy(m_pBits, q + madeInfo, madePixels);
            if (m_nColors > 0) UpdatePalette();
        } else {
            ok = 0;
            Clear();
        }
        platform::mem_unlock(made);
    }
    platform::mem_free(made);
    return ok;
}

int CDIBitmap::Resize(platform::DeviceContext* dc, int width, int height, int mode)
{
    if (Empty()) return 0;
    if (width == m_nWidth && height == m_nHeight) return 1;
    if (m_nBitCount == 32) {
        CDIBitmap colour, alphaPlane;
        if (!SplitAlpha(dc, colour, alphaPlane) || !colour.Resize(dc, width, height, mode) ||
            !alphaPlane.Resize(dc, width, height, mode))
            return 0;
        return MergeAlpha(dc, colour, alphaPlane);
    }
    return TransformPacked(dc, [&](platform::MemHandle packed) { return platform::dib_resize(packed, width, height, mode); });
}

int CDIBitmap::Rotate(platform::DeviceContext* dc, double degrees, int, platform::ColorRef fill)
{
    if (Empty()) return 0;
    if (std::fabs(degrees) < 0.01) return 1;
    const int hundredths = RotationHundredths(degrees);
    if (m_nBitCount == 32) {
        CDIBitmap colour, alphaPlane;
        if (!SplitAlpha(dc, colour, alphaPlane)) return 0;
        auto turn = [&](CDIBitmap& plane, int grey) {
            return plane.TransformPacked(dc, [&](platform::MemHandle packed) {
                return platform::dib_rotate(packed, hundredths, grey, grey, grey);
            });
        };
        if (!turn(colour, 255) || !turn(alphaPlane, 0)) return 0;
        return MergeAlpha(dc, colour, alphaPlane);
    }
    return TransformPacked(dc, [&](platform::MemHandle packed) {
        return platform::dib_rotate(packed, hundredths, platform::red_of(fill), platform::green_of(fill),
                                    platform::blue_of(fill));
    });
}

int CDIBitmap::ReadBmpBytes(platform::DeviceContext* dc, const uint8_t* data, std::size_t size)
{
    Clear();
    if (!dc || !data || size < kDibFileHeaderBytes + kDibHeaderBytes) return 0;
    if (DibLoad16(data) != 0x4D42) return 0;
    const uint32_t offset = DibLoad32(data + 10);
    const uint8_t* h = data + kDibFileHeaderBytes;
    const int32_t width = static_cast<int32_t>(DibLoad32(h + 4));
    const int32_t height = static_cast<int32_t>(DibLoad32(h + 8));
    const int bits = DibLoad16(h + 14);
    const uint32_t compression = DibLoad32(h + 16);
    // Only uncompressed pictures stored bottom row first, with their colour
    // table after a 40-byte header, are read.
    if (ColorCountOfBits(bits) < 0 || DibLoad32(h) < kDibHeaderBytes || compression != 0 || offset < 54) return 0;
    if (width < 1 || height < 1 || width > kDibMaxSide || height > kDibMaxSide) return 0;
    const std::size_t tableBytes = offset - 54;
    const int stride = RowStride(width, bits);
    const std::size_t pixelBytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    if (offset > size || size - offset < pixelBytes || tableBytes > 4 * 256) return 0;
    const int colors = static_cast<int>(tableBytes / 4);
    try {
        m_Owned.assign(kDibHeaderBytes + 4 * static_cast<std::size_t>(colors) + pixelBytes, 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_pInfo = m_Owned.data();
    std::memcpy(m_pInfo, h, kDibHeaderBytes);
    DibStore32(m_pInfo, kDibHeaderBytes);
    std::memcpy(m_pInfo + kDibHeaderBytes, data + 54, 4 * static_cast<std::size_t>(colors));
    m_pBits = m_pInfo + kDibHeaderBytes + 4 * colors;
    std::memcpy(m_pBits, data + offset, pixelBytes);
    m_nColors = colors;
    m_nWidth = width;
    m_nHeight = height;
    m_nBitCount = bits;
    m_nStride = stride;
    m_nXPelsPerMeter = static_cast<int32_t>(DibLoad32(h + 24));
    m_nYPelsPerMeter = static_cast<int32_t>(DibLoad32(h + 28));
    if (bits == 1 && colors >= 2) {
        const uint8_t* e0 = m_pInfo + kDibHeaderBytes;
        const uint8_t* e1 = e0 + 4;
        if (e1[0] < e0[0] && e1[1] < e0[1] && e1[2] < e0[2]) InvertBytes(m_pBits, static_cast<int>(pixelBytes));
        SetColorTableEntry(0, platform::rgb(0, 0, 0));
        SetColorTableEntry(1, platform::rgb(255, 255, 255));
    }
    if (m_nColors > 0) UpdatePalette();
    else SetHalftonePalette(dc);
    return 1;
}

int CDIBitmap::ReadBmp(platform::DeviceContext* dc, const std::string& posixPath)
{
    Clear();
    std::string bytes;
    if (!dc || !platform::read_file(posixPath, bytes)) return 0;
    return ReadBmpBytes(dc, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

int CDIBitmap::WriteBmp(const std::string& posixPath) const
{
    if (Empty()) return 0;
    const std::size_t pixelBytes = static_cast<std::size_t>(m_nStride) * m_nHeight;
    const std::size_t infoBytes = kDibHeaderBytes + 4 * static_cast<std::size_t>(m_nColors);
    std::string out(kDibFileHeaderBytes + infoBytes + pixelBytes, '\0');
    auto* p = reinterpret_cast<uint8_t*>(out.data());
    DibStore16(p, 0x4D42);
    DibStore32(p + 2, static_cast<uint32_t>(out.size()));
    DibStore32(p + 10, static_cast<uint32_t>(kDibFileHeaderBytes + infoBytes));
    std::memcpy(p + kDibFileHeaderBytes, m_pInfo, infoBytes);
    DibStore32(p + kDibFileHeaderBytes, kDibHeaderBytes);
    std::memcpy(p + kDibFileHeaderBytes + infoBytes, m_pBits, pixelBytes);
    return platform::write_file_atomic(posixPath, out) ? 1 : 0;
}

int CDIBitmap::Adopt(platform::DibPicture& picture, platform::DeviceContext* dc)
{
    Clear();
    if (picture.packed.empty()) return 0;
    m_Owned.swap(picture.packed);
    m_pInfo = m_Owned.data();
    m_pBits = m_pInfo + kDibHeaderBytes + 4 * static_cast<std::size_t>(picture.colors);
    m_nWidth = picture.width;
    m_nHeight = picture.height;
    m_nColors = picture.colors;
    m_nStride = picture.stride;
    m_nBitCount = picture.bits;
    m_nXPelsPerMeter = picture.x_pels_per_meter;
    m_nYPelsPerMeter = picture.y_pels_per_meter;
    m_nStorage = kOwned;
    picture.clear();
    if (m_nColors > 0) UpdatePalette();
    else SetHalftonePalette(dc);
    return 1;
}

platform::DibSource CDIBitmap::Source() const
{
    platform::DibSource s;
    if (Empty()) return s;
    s.table = m_pInfo + kDibHeaderBytes;
    s.colors = m_nColors;
    s.colors_used = static_cast<int>(DibLoad32(m_pInfo + 32));
    s.rows = m_pBits;
    s.stride = m_nStride;
    s.width = m_nWidth;
    s.height = m_nHeight;
    s.bits = m_nBitCount;
    s.x_pels_per_meter = m_nXPelsPerMeter;
    s.y_pels_per_meter = m_nYPelsPerMeter;
    return s;
}

int CDIBitmap::ReadJpeg(platform::DeviceContext* dc, const std::string& posixPath)
{
    Clear();
    platform::DibPicture picture;
    if (!dc || !platform::dib_read_jpeg(posixPath, picture)) return 0;
    return Adopt(picture, dc);
}

int CDIBitmap::ReadTiff(platform::DeviceContext* dc, const std::string& posixPath)
{
    Clear();
    platform::DibPicture picture;
    if (!dc || !platform::dib_read_tiff(posixPath, picture)) return 0;
    return Adopt(picture, dc);
}

int CDIBitmap::ReadPngFile(platform::DeviceContext* dc, const std::string& posixPath)
{
    Clear();
    platform::DibPicture picture;
    if (!dc || !platform::dib_read_png(posixPath, picture)) return 0;
    return Adopt(picture, dc);
}

int CDIBitmap::WriteJpeg(const std::string& posixPath) const
{
    return !Empty() && platform::dib_write_jpeg(posixPath, Source()) ? 1 : 0;
}

int CDIBitmap::WriteTiff(const std::string& posixPath, int compression) const
{
    return !Empty() && platform::dib_write_tiff(posixPath, Source(), compression) ? 1 : 0;
}

int CDIBitmap::WritePng(const std::string& posixPath) const
{
    return !Empty() && platform::dib_write_png(posixPath, Source()) ? 1 : 0;
}

int CDIBitmap::ReadFile(platform::DeviceContext* dc, const std::string& posixPath)
{
    switch (DibKindOf(posixPath)) {
    case kDibJpeg: return ReadJpeg(dc, posixPath);
    case kDibTiff: return ReadTiff(dc, posixPath);
    case kDibPng: return ReadPngFile(dc, posixPath);
    case kDibBmp: return ReadBmp(dc, posixPath);
    default: Clear(); return 0;
    }
}

int CDIBitmap::WriteFile(const std::string& posixPath) const
{
    if (Empty()) return 0;
    switch (DibKindOf(posixPath)) {
    case kDibJpeg: return WriteJpeg(posixPath);
    case kDibTiff: return WriteTiff(posixPath, -1);
    case kDibPng: return WritePng(posixPath);
    case kDibBmp: return WriteBmp(posixPath);
    default: return 0;
    }
}

void CDIBitmap::FillBitmap(platform::Bitmap& target) const
{
    uint32_t* out = target.pixels();
    for (int y = 0; y < m_nHeight && y < target.height(); ++y)
        for (int x = 0; x < m_nWidth && x < target.width(); ++x) {
            int r = 0, g = 0, b = 0;
            GetPixel(x, y, &r, &g, &b, nullptr);
            out[static_cast<std::size_t>(y) * target.width() + x] =
                static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
        }
}

platform::Bitmap* CDIBitmap::CreateDIBSectionCopy(platform::DeviceContext* dc) const
{
    if (!dc || Empty()) return nullptr;
    platform::Bitmap* copy = platform::create_bitmap(m_nWidth, m_nHeight);
    if (copy) FillBitmap(*copy);
    return copy;
}

platform::Bitmap* CDIBitmap::Section()
{
    if (m_nStorage != kSection || !m_hSection || Empty()) return nullptr;
    FillBitmap(*m_hSection);
    return m_hSection;
}

int CDIBitmap::TakeSection()
{
    if (m_nStorage != kSection || !m_hSection || Empty()) return 0;
    const uint32_t* in = m_hSection->pixels();
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            const uint32_t c = in[static_cast<std::size_t>(y) * m_hSection->width() + x];
            int a = 0;
            if (m_nBitCount == 32) GetPixel(x, y, nullptr, nullptr, nullptr, &a);
            SetPixel(x, y, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, a);
        }
    return 1;
}

platform::DeviceContext& EngineDibDevice()
{
    static platform::ImageDC dc(1, 1, 96);
    return dc;
}

CDIBitmap* LoadImageFile(const char* posixPath)
{
    if (!posixPath) return nullptr;
    auto bitmap = std::make_unique<CDIBitmap>();
    if (!bitmap->ReadFile(&EngineDibDevice(), posixPath)) return nullptr;
    return bitmap.release();
}

int GetImageFileSize(const char* posixPath, double* width, double* height)
{
    if (!posixPath) return 0;
    CDIBitmap bitmap;
    if (!bitmap.ReadFile(&EngineDibDevice(), posixPath)) return 0;
    const double xp = bitmap.XPelsPerMeter() > 0 ? bitmap.XPelsPerMeter() : kDibDefaultPelsPerMeter;
    const double yp = bitmap.YPelsPerMeter() > 0 ? bitmap.YPelsPerMeter() : kDibDefaultPelsPerMeter;
    if (width) *width = bitmap.Width() / xp * 1000;
    if (height) *height = bitmap.Height() / yp * 1000;
    return 1;
}
