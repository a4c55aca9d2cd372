// The engine's raster image: a device-independent bitmap (40-byte header,
// colour table of blue, green, red, 0 entries, pixel rows bottom row first,
// each padded to 4 bytes) with the palette made from its colour table.
// Image records, overlays and the image export hold pictures in it.  It
// reads and writes BMP files itself, JPEG, TIFF and PNG files through the
// platform's codecs (platform/imaging/dib_codecs.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/memory_blocks.h"
#include "platform/gfx/device_context.h"
#include "platform/imaging/dib_codecs.h"

// Bytes of one pixel row: ((width x bits + 7) / 8 + 3) / 4 x 4.
int RowStride(int width, int bitCount);
// Colour table entries of a bit count: 2, 16, 256, 0 for 16, 24 and 32,
// -1 for a bit count that no bitmap has.
int ColorCountOfBits(int bitCount);
// Exchanges bytes 0 and 2 of every 3-byte (4-byte) group; complements bytes.
void SwapRedBlue24(uint8_t* buffer, int length);
void SwapRedBlue32(uint8_t* buffer, int length);
void InvertBytes(uint8_t* buffer, int length);

class CDIBitmap {
public:
    // Storage of the pixels: 0 owned memory, 1 a section: owned memory with
    // a bitmap of the platform beside it that a memory device context
    // draws from and into (Section, TakeSection), 2 one movable block
    // holding header, colour table and pixels (the packed form the imaging
    // kit takes).
    enum Storage { kOwned = 0, kSection = 1, kPacked = 2 };

    CDIBitmap() = default;
    ~CDIBitmap();
    CDIBitmap(const CDIBitmap&) = delete;
    CDIBitmap& operator=(const CDIBitmap&) = delete;

    void Clear();
    // 1, or 0 for a null device, a bit count no bitmap has, sides below 1
    // or above 32767, or when memory is short.
    int CreateDib(platform::DeviceContext* dc, int headerSize, int width, int height, int planesAndBits,
                  int compression, int imageSize, int xPelsPerMeter, int yPelsPerMeter, int colorsUsed,
                  int colorsImportant, int storage);
    int CreateBlank(platform::DeviceContext* dc, int width, int height, int bitCount, int xPelsPerMeter,
                    int yPelsPerMeter, int colorsUsed, int colorsImportant, int storage);
    int CopyFrom(const CDIBitmap& other);
    // A new bitmap of the platform (delete it with platform::delete_object)
    // with a copy of the pixels, or null for an empty bitmap or a null
    // device.
    platform::Bitmap* CreateDIBSectionCopy(platform::DeviceContext* dc) const;
    // Kind 1: the section with the pixels as they are now, to select into
    // a memory device context; null for the other kinds.  TakeSection
    // brings what was drawn into it back into the pixels (palette pictures
    // by their nearest entries); 0 for the other kinds.
    platform::Bitmap* Section();
    int TakeSection();

    int UpdatePalette();
    void SetHalftonePalette(platform::DeviceContext* dc);
    int SetColorTableEntry(int index, platform::ColorRef color);
    // The entry as a colour, or -1 past the table.
    long GetColorTableEntry(int index) const;

    // x from the left, y from the top.  1, or 0 outside the picture, for an
    // empty bitmap, and for 16-bit pixels (outputs then untouched).
    int GetPixel(int x, int y, int* red, int* green, int* blue, int* alpha) const;
    int SetPixel(int x, int y, int red, int green, int blue, int alpha);

    // Draws a rectangle of the picture (source y counted from the bottom
    // row, as stored) stretched into a rectangle of the device.
    int StretchDraw(platform::DeviceContext* dc, int x, int y, int width, int height, int sx, int sy, int swidth,
                    int sheight) const;

    // A 32-bit bitmap split into a 24-bit colour plane and an 8-bit grey
    // alpha plane, and planes merged back into a 32-bit bitmap.
    int SplitAlpha(platform::DeviceContext* dc, CDIBitmap& colour, CDIBitmap& alphaPlane) const;
    int MergeAlpha(platform::DeviceContext* dc, const CDIBitmap& colour, const CDIBitmap& alphaPlane);

    // The picture at another size (mode 0 nearest pixel, else smooth), or
    // turned anticlockwise by degrees on the fill colour (a 32-bit
    // picture's colours on white, its alpha on 0); 1, or 0 when the picture
    // cannot be made.  The size kept, or a turn below 0.01 degree, is 1 at
    // once.
    int Resize(platform::DeviceContext* dc, int width, int height, int mode);
    int Rotate(platform::DeviceContext* dc, double degrees, int option, platform::ColorRef fill);

    // By the extension (".bmp", ".jpg", ".jpeg", ".tif", ".tiff", ".png",
    // any case); 0 for any other and for files that cannot be read whole.
    int ReadFile(platform::DeviceContext* dc, const std::string& posixPath);
    int WriteFile(const std::string& posixPath) const;
    int ReadBmp(platform::DeviceContext* dc, const std::string& posixPath);
    int ReadBmpBytes(platform::DeviceContext* dc, const uint8_t* data, std::size_t size);
    int WriteBmp(const std::string& posixPath) const;
    // JPEG pictures come in with 24 bits (grey and CMYK ones too) and any
    // picture goes out as 24-bit colour at the codec's default quality;
    // TIFF compression -1 is Group 4 for 1 bit, none otherwise (16-bit
    // pictures are not written); PNG takes 1, 4, 8, 24 and 32 bits.
    int ReadJpeg(platform::DeviceContext* dc, const std::string& posixPath);
    int WriteJpeg(const std::string& posixPath) const;
    int ReadTiff(platform::DeviceContext* dc, const std::string& posixPath);
    int WriteTiff(const std::string& posixPath, int compression) const;
    int ReadPngFile(platform::DeviceContext* dc, const std::string& posixPath);
    int WritePng(const std::string& posixPath) const;

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int BitCount() const { return m_nBitCount; }
    int Colors() const { return m_nColors; }
    int Stride() const { return m_nStride; }
    int XPelsPerMeter() const { return m_nXPelsPerMeter; }
    int YPelsPerMeter() const { return m_nYPelsPerMeter; }
    int StorageKind() const { return m_nStorage; }
    bool Empty() const { return !m_pInfo || !m_pBits; }
    const uint8_t* Info() const { return m_pInfo; }
    const uint8_t* Bits() const { return m_pBits; }
    uint8_t* Bits() { return m_pBits; }
    const std::vector<platform::ColorRef>& Palette() const { return m_Palette; }

private:
    uint8_t* m_pInfo = nullptr;  // header and colour table
    uint8_t* m_pBits = nullptr;
    int m_nWidth = 0, m_nHeight = 0, m_nColors = 0, m_nStride = 0, m_nBitCount = 0;
    int m_nXPelsPerMeter = 0, m_nYPelsPerMeter = 0;
    int m_nStorage = kOwned;
    std::vector<uint8_t> m_Owned;        // kind 0: header, colour table, then pixels
    platform::MemHandle m_hGlobal = nullptr;  // kind 2
    platform::Bitmap* m_hSection = nullptr;   // kind 1
    std::vector<platform::ColorRef> m_Palette;

    // Takes a picture a codec read (header, colour table and rows in one
    // block) as this bitmap's own, with the palette of its colour table.
    int Adopt(platform::DibPicture& picture, platform::DeviceContext* dc);
    platform::DibSource Source() const;
    void FillBitmap(platform::Bitmap& target) const;
    // Hands the picture as a packed block to a transform and takes back the
    // block it makes.
    template <typename Transform>
    int TransformPacked(platform::DeviceContext* dc, Transform transform);
};

// An angle in degrees as the hundredths of a degree a turn passes on,
// rounded half away from zero (-30 gives -3000).
int RotationHundredths(double degrees);

// The engine's device for pictures read without one of the caller's.
platform::DeviceContext& EngineDibDevice();
// A new bitmap read from a file, or null.
CDIBitmap* LoadImageFile(const char* posixPath);
// The picture's size in millimetres by its resolution (72 dpi when it gives
// none); 1, or 0 when the file cannot be read.
int GetImageFileSize(const char* posixPath, double* width, double* height);
