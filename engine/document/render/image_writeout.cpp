// The paper area of a document written as a picture file: rendered off
// screen in black and white or in colour at a resolution, and written by
// the raster image class in the format the file's extension names.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/support/engine_settings.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "engine/document/render/rendered_bitmap.h"
#include "engine/document/tovwin_doc.h"
#include "platform/gfx/image_dc.h"
#include "platform/text/ascii_case.h"

namespace {

// Left in m_nLastError when a picture was rendered but not written, whether its format has no
// writer here or the writer failed.
constexpr int kWriteoutNoWriter = 0x20001;
// Left in m_nLastError when the bitmap for the rendered paper could not be created.
constexpr int kWriteoutNoPicture = 0x20002;

enum class WriteoutFormat { None, Jpeg, Tiff, Png, Bmp };

// The writer of a path by its extension (upper-cased, tested for holding
// each name in turn).
WriteoutFormat WriteoutFormatOf(const char* path)
{
    const std::string p = path ? path : "";
    const std::size_t dot = p.find_last_of('.');
    const std::size_t slash = p.find_last_of("/\\");
    // A dot before the last separator belongs to a folder, so "C:\v1.2\plan" has no extension and
    // gets no writer.
    if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) return WriteoutFormat::None;
    const std::string ext = platform::to_ascii_upper(p.substr(dot + 1));
    auto has = [&](const char* name) { return ext.find(name) != std::string::npos; };
    // "JPEG" does not contain "JPG", so "JPE" is tested as well. Since the names may stand
    // anywhere in the extension, "TIFF" is caught by "TIF" in the same way.
    if (has("JPG") || has("JPE")) return WriteoutFormat::Jpeg;
    if (has("TIF")) return WriteoutFormat::Tiff;
    if (has("PNG")) return WriteoutFormat::Png;
    if (has("BMP")) return WriteoutFormat::Bmp;
    return WriteoutFormat::None;
}

// Nonzero when written.
int WriteMonochromeImage(const char* path, CDIBitmap& bitmap, int compress)
{
    switch (WriteoutFormatOf(path)) {
    case WriteoutFormat::Tiff: {
        // White first: every pixel's bit turned over with the palette.
        bitmap.SetColorTableEntry(0, platform::rgb(255, 255, 255));
        bitmap.SetColorTableEntry(1, platform::rgb(0, 0, 0));
        bitmap.UpdatePalette();
        // Bits and palette change together, so the picture looks the same: a black pixel goes from
        // bit 0 to bit 1 while entry 1 becomes black. Doing one without the other would give a
        // negative.
        InvertBytes(bitmap.Bits(), bitmap.Stride() * bitmap.Height());
        const int written = bitmap.WriteTiff(path, compress ? 4 : 1);
        // Inverting a second time restores the bits, and the palette follows. This happens before
        // the result is returned, so the caller's bitmap is unchanged after a failed write too.
        InvertBytes(bitmap.Bits(), bitmap.Stride() * bitmap.Height());
        bitmap.SetColorTableEntry(0, platform::rgb(0, 0, 0));
        bitmap.SetColorTableEntry(1, platform::rgb(255, 255, 255));
        bitmap.UpdatePalette();
        return written;
    }
    case WriteoutFormat::Png: return bitmap.WritePng(path);
    case WriteoutFormat::Bmp: return bitmap.WriteBmp(path);
    default: return 0;  // no black-and-white JPEG
    }
}

int WriteColourImage(const char* path, const CDIBitmap& bitmap, int compress)
{
    switch (WriteoutFormatOf(path)) {
    case WriteoutFormat::Jpeg: return bitmap.WriteJpeg(path);
    case WriteoutFormat::Tiff: return bitmap.WriteTiff(path, compress ? 5 : 1);
    case WriteoutFormat::Png: return bitmap.WritePng(path);
    case WriteoutFormat::Bmp: return bitmap.WriteBmp(path);
    default: return 0;
    }
}

// The application's display switches a picture file leaves out (block
// frames, images as frames, vertex marks), off while it is rendered.
class WriteoutDisplaySwitches {
public:
    // The settings are shared by the whole application. The old values are kept here and come back
    // in the destructor, on whichever path the owner returns.
    WriteoutDisplaySwitches()
        : blockFrames_(engineSettings.m_nBlockPickMode), imageFrames_(engineSettings.m_nOptions137), vertexMarks_(engineSettings.m_bVertexMarks)
    {
        engineSettings.m_nBlockPickMode = 0;
        engineSettings.m_nOptions137 = 0;
        engineSettings.m_bVertexMarks = 0;
    }
    ~WriteoutDisplaySwitches()
    {
        engineSettings.m_nBlockPickMode = blockFrames_;
        engineSettings.m_nOptions137 = imageFrames_;
        engineSettings.m_bVertexMarks = vertexMarks_;
    }
    // A copy would write the saved values back a second time, at a moment of its own.
    WriteoutDisplaySwitches(const WriteoutDisplaySwitches&) = delete;
    WriteoutDisplaySwitches& operator=(const WriteoutDisplaySwitches&) = delete;

private:
    int blockFrames_, imageFrames_, vertexMarks_;
};

}  // namespace

// Returns 1 with a 1-bit picture in target, or 0. When the rendering or the creation of the bitmap
// fails no pixel is copied, and WriteImage relies on target being empty then.
int CTovwinDoc::RenderMonochrome(CDIBitmap& target, int dpi)
{
    RenderedBitmap drawn;
    if (!RenderPaper(drawn, dpi, m_nPrintMode)) return 0;
    const int w = drawn.width(), h = drawn.height();
    // Created after the rendering, because the size and the dots per metre are taken from what was
    // drawn.
    if (!target.CreateBlank(&platform::measuring_dc(), w, h, 1, drawn.dotsPerMetreX, drawn.dotsPerMetreY, 0, 0,
                            CDIBitmap::kOwned)) {
        m_nLastError = kWriteoutNoPicture;
        return 0;
    }
    target.SetColorTableEntry(0, platform::rgb(0, 0, 0));
    target.SetColorTableEntry(1, platform::rgb(255, 255, 255));
    target.UpdatePalette();
    // Each pixel takes the nearer of black (bit clear) and white (bit set).
    const uint32_t* px = drawn.bitmap->pixels();
    for (int y = 0; y < h; ++y) {
        // The rendered rows run from the top down and the bitmap's from the bottom up: with 100
        // rows, row 0 goes to row 99.
        uint8_t* row = target.Bits() + static_cast<std::size_t>(h - 1 - y) * target.Stride();
        // White pixels are added by setting bits, so the row has to start at zero; this also
        // clears the padding at its end.
        std::fill(row, row + target.Stride(), uint8_t{0});
        for (int x = 0; x < w; ++x) {
            const uint32_t c = px[static_cast<std::size_t>(y) * w + x];
            const int sum = static_cast<int>(c & 0xFF) + static_cast<int>((c >> 8) & 0xFF) +
                            static_cast<int>((c >> 16) & 0xFF);
            // The three channels add up to at most 765, so 383 is the first sum above half: a grey
            // of 127 gives 381 and turns black, 128 gives 384 and turns white. The leftmost pixel
            // is the highest bit, so x = 10 sets 0x20 in byte 1.
            if (sum >= 383) row[x / 8] = static_cast<uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
        }
    }
    return 1;
}

int CTovwinDoc::RenderColour(CDIBitmap& target, int dpi)
{
    RenderedBitmap drawn;
    // The mode is fixed here, whereas the black and white rendering follows the document's
    // m_nPrintMode.
    if (!RenderPaper(drawn, dpi, 2)) return 0;
    const int w = drawn.width(), h = drawn.height();
    if (!target.CreateBlank(&platform::measuring_dc(), w, h, 24, drawn.dotsPerMetreX, drawn.dotsPerMetreY, 0, 0,
                            CDIBitmap::kOwned)) {
        m_nLastError = kWriteoutNoPicture;
        return 0;
    }
    const uint32_t* px = drawn.bitmap->pixels();
    for (int y = 0; y < h; ++y) {
        uint8_t* row = target.Bits() + static_cast<std::size_t>(h - 1 - y) * target.Stride();
        for (int x = 0; x < w; ++x) {
            const uint32_t c = px[static_cast<std::size_t>(y) * w + x];
            // A 24-bit DIB stores blue, green and red in that order, which is the order of the
            // source pixel from its low byte up. The fourth byte is dropped.
            row[3 * x] = static_cast<uint8_t>(c & 0xFF);
            row[3 * x + 1] = static_cast<uint8_t>((c >> 8) & 0xFF);
            row[3 * x + 2] = static_cast<uint8_t>((c >> 16) & 0xFF);
        }
    }
    return 1;
}

// Mode 1 writes black and white, all other values colour. The extension is looked at after
// rendering, so a path without a usable one costs a full rendering before it fails.
int CTovwinDoc::WriteImage(const char* path, int mode, int dpi, int compress)
{
    // Has to stay alive until the rendering is done, since its destructor turns the switches back
    // on.
    WriteoutDisplaySwitches switches;
    CDIBitmap bitmap;
    int result;
    if (mode == 1) {
        result = RenderMonochrome(bitmap, dpi);
        if (result) result = WriteMonochromeImage(path, bitmap, compress) ? 1 : 0;
    } else {
        result = RenderColour(bitmap, dpi);
        if (result) result = WriteColourImage(path, bitmap, compress) ? 1 : 0;
    }
    // A bitmap with content means that the rendering worked and the writing did not, as for a
    // black and white ".jpg". An empty one means an earlier stage failed, and the error that stage
    // may have left is kept.
    if (!result && !bitmap.Empty()) m_nLastError = kWriteoutNoWriter;
    return result;
}
