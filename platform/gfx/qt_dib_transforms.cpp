/*
 * Resizes and rotates device-independent bitmaps by way of QImage. A block is locked, checked and
 * described by dib_view, unpacked by dib_to_image into a top-down picture, transformed by Qt, and
 * packed by dib_from_image into a newly allocated bottom-up block. The source block is only read.
 * Grey pictures stay 8-bit and 32-bit ones keep their alpha; other depths come out as 24-bit.
 */
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <cmath>
#include <cstring>

#include "platform/gfx/dib_transforms.h"

namespace platform {

namespace {

struct DibView {
    const unsigned char* p = nullptr;
    std::size_t size = 0;
    int width = 0, height = 0, bits = 0, colors = 0;
    std::size_t stride = 0, offset = 0;
};

// The top byte is shifted as unsigned because a value of 128 or more would not fit an int;
// negative numbers come out negative and fail the range checks in dib_view.
int dib_load32(const unsigned char* p) { return static_cast<int>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned>(p[3]) << 24)); }

// Fills v while checking, so v means nothing when the result is false. The pixel loops check no
// bounds of their own and rely on the last test here.
bool dib_view(const void* block, std::size_t size, DibView& v)
{
    if (!block || size < 40) return false;
    v.p = static_cast<const unsigned char*>(block);
    v.size = size;
    const int header = dib_load32(v.p);
    v.width = dib_load32(v.p + 4);
    v.height = dib_load32(v.p + 8);
    v.bits = v.p[14] | (v.p[15] << 8);
    // Headers longer than 40 bytes are accepted and skipped through offset. A negative height,
    // which marks a top-down bitmap, is refused, so rows can be taken as bottom-up everywhere
    // else.
    if (header < 40 || v.width < 1 || v.height < 1 || v.width > 32767 || v.height > 32767) return false;
    v.colors = v.bits == 1 ? 2 : v.bits == 4 ? 16 : v.bits == 8 ? 256 : 0;
    if (v.bits != 1 && v.bits != 4 && v.bits != 8 && v.bits != 24 && v.bits != 32) return false;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, 12
    // bytes.
    v.stride = (static_cast<std::size_t>(v.width) * v.bits + 31) / 32 * 4;
    v.offset = static_cast<std::size_t>(header) + 4 * static_cast<std::size_t>(v.colors);
    return v.offset + v.stride * static_cast<std::size_t>(v.height) <= size;
}

// Grey means that entry i of the colour table is the level i itself, so pixel bytes can be copied
// without a lookup. An 8-bit picture with any other table is treated as coloured.
bool dib_is_grey(const DibView& v)
{
    if (v.bits != 8) return false;
    const unsigned char* t = v.p + (v.offset - 4 * 256);
    for (int i = 0; i < 256; ++i)
        if (t[4 * i] != i || t[4 * i + 1] != i || t[4 * i + 2] != i) return false;
    return true;
}

// The picture as an image of the window system: grey, 32-bit with alpha,
// or RGB.
QImage dib_to_image(const DibView& v)
{
    const bool grey = dib_is_grey(v);
    QImage image(v.width, v.height, grey ? QImage::Format_Grayscale8 : v.bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const unsigned char* table = v.p + (v.offset - 4 * static_cast<std::size_t>(v.colors));
    for (int y = 0; y < v.height; ++y) {
        // Stored rows run from the bottom up: with height 3, output row 0 comes from stored row 2.
        const unsigned char* row = v.p + v.offset + static_cast<std::size_t>(v.height - 1 - y) * v.stride;
        unsigned char* out = image.scanLine(y);
        for (int x = 0; x < v.width; ++x) {
            if (grey) {
                out[x] = row[x];
                continue;
            }
            unsigned b = 0, g = 0, r = 0, a = 255;
            if (v.bits == 24 || v.bits == 32) {
                const int n = v.bits / 8;
                b = row[n * x], g = row[n * x + 1], r = row[n * x + 2];
                if (n == 4) a = row[n * x + 3];
            } else {
                // The leftmost pixel sits in the high bits: for 4 bits an even x takes the upper
                // half of the byte; for 1 bit x = 10 is bit 5 of byte 1.
                const int index = v.bits == 8 ? row[x] : v.bits == 4 ? ((x % 2) ? row[x / 2] & 15 : row[x / 2] >> 4)
                                                                     : ((row[x / 8] >> (7 - x % 8)) & 1);
                b = table[4 * index], g = table[4 * index + 1], r = table[4 * index + 2];
            }
            reinterpret_cast<QRgb*>(out)[x] = qRgba(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), static_cast<int>(a));
        }
    }
    return image;
}

// The caller owns the returned block; it is null when the allocation fails. Grey wins over alpha
// when both are set.
MemHandle dib_from_image(const QImage& image, bool grey, bool alpha)
{
    const int bits = grey ? 8 : alpha ? 32 : 24;
    const int colors = grey ? 256 : 0;
    const std::size_t stride = (static_cast<std::size_t>(image.width()) * bits + 31) / 32 * 4;
    const std::size_t offset = 40 + 4 * static_cast<std::size_t>(colors);
    MemHandle h = mem_alloc(offset + stride * static_cast<std::size_t>(image.height()));
    if (!h) return nullptr;
    auto* p = static_cast<unsigned char*>(mem_lock(h));
    auto put32 = [&](std::size_t at, unsigned v) {
        for (int k = 0; k < 4; ++k) p[at + k] = static_cast<unsigned char>((v >> (8 * k)) & 0xFF);
    };
    put32(0, 40);
    put32(4, static_cast<unsigned>(image.width()));
    put32(8, static_cast<unsigned>(image.height()));
    p[12] = 1;
    p[14] = static_cast<unsigned char>(bits);
    put32(20, static_cast<unsigned>(stride * static_cast<std::size_t>(image.height())));
    // This ramp is what dib_is_grey looks for, so a grey result is still grey when it is
    // transformed again.
    for (int i = 0; i < colors; ++i) p[40 + 4 * i] = p[41 + 4 * i] = p[42 + 4 * i] = static_cast<unsigned char>(i);
    // After this a pixel is either one grey byte or one QRgb, whatever format Qt's scaling
    // returned.
    const QImage source = image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        const unsigned char* in = source.constScanLine(y);
        unsigned char* row = p + offset + static_cast<std::size_t>(source.height() - 1 - y) * stride;
        for (int x = 0; x < source.width(); ++x) {
            if (grey) {
                row[x] = in[x];
                continue;
            }
            const QRgb c = reinterpret_cast<const QRgb*>(in)[x];
            const int n = bits / 8;
            row[n * x] = static_cast<unsigned char>(qBlue(c));
            row[n * x + 1] = static_cast<unsigned char>(qGreen(c));
            row[n * x + 2] = static_cast<unsigned char>(qRed(c));
            if (n == 4) row[n * x + 3] = static_cast<unsigned char>(qAlpha(c));
        }
    }
    mem_unlock(h);
    return h;
}

// Locks the block for the call and describes it.
template <typename Work>
MemHandle dib_with_view(MemHandle dib, Work work)
{
    void* block = mem_lock(dib);
    DibView v;
    MemHandle out = nullptr;
    // The view points into the locked block, so work must finish with it before the unlock below.
    if (block && dib_view(block, mem_size(dib), v)) out = work(v);
    if (block) mem_unlock(dib);
    return out;
}

}  // namespace

// Each output may be null, and none is written when the block is refused.
bool dib_image_type(MemHandle dib, int* bits, int* width, int* height)
{
    void* block = mem_lock(dib);
    DibView v;
    const bool ok = block && dib_view(block, mem_size(dib), v);
    if (block) mem_unlock(dib);
    if (!ok) return false;
    if (bits) *bits = v.bits;
    if (width) *width = v.width;
    if (height) *height = v.height;
    return true;
}

MemHandle dib_resize(MemHandle dib, int width, int height, int mode)
{
    // The same bounds as in dib_view, so that the result can be read again.
    if (width < 1 || height < 1 || width > 32767 || height > 32767) return nullptr;
    return dib_with_view(dib, [&](const DibView& v) {
        const QImage image = dib_to_image(v);
        const QImage scaled = image.scaled(width, height, Qt::IgnoreAspectRatio,
                                           mode ? Qt::SmoothTransformation : Qt::FastTransformation);
        // Greyness is taken from the picture before scaling, since the scaled one may have another
        // pixel format.
        return dib_from_image(scaled, image.format() == QImage::Format_Grayscale8, v.bits == 32);
    });
}

MemHandle dib_rotate(MemHandle dib, int hundredths, int red, int green, int blue)
{
    return dib_with_view(dib, [&](const DibView& v) -> MemHandle {
        const QImage image = dib_to_image(v);
        const bool grey = image.format() == QImage::Format_Grayscale8;
        QTransform turn;
        turn.rotate(-hundredths / 100.0);  // rows run downwards: minus is anticlockwise
        const QRectF box = turn.mapRect(QRectF(0, 0, v.width, v.height));
        // The small allowance absorbs rounding noise: a width of 50.0000001 gives 50 pixels, not
        // 51.
        const int w = static_cast<int>(std::ceil(box.width() - 1e-6)), h = static_cast<int>(std::ceil(box.height() - 1e-6));
        if (w < 1 || h < 1 || w > 32767 || h > 32767) return nullptr;
        QImage target(w, h, QImage::Format_ARGB32);
        // Corners the turned picture leaves free keep this opaque colour; for a grey picture red
        // alone gives the level.
        target.fill(grey ? QColor(red, red, red) : QColor(red, green, blue));
        {
            // The inner block ends the painter before target is read.
            QPainter painter(&target);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            // The picture is drawn centred on the origin, turned there, then moved to the middle
            // of the target. Setting the turn before the move would swing the centre away.
            painter.translate(w / 2.0, h / 2.0);
            painter.setTransform(turn, true);
            painter.drawImage(QPointF(-v.width / 2.0, -v.height / 2.0),
                              grey ? image.convertToFormat(QImage::Format_ARGB32) : image);
        }
        return dib_from_image(target, grey, v.bits == 32);
    });
}

}  // namespace platform
