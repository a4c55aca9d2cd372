// The Gyw and Gyp drawings as the engine holds them while it converts them:
// the file image of the drawing files' library (one implementation of each
// format for the program and the engine) with the decoding of the header
// values the conversions use.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "main/files/format/codec/drawing_image.h"

class ArchiveStream;

// The header values of a Gyw or Gyp drawing (stored units where noted).
struct DrawingHeaderValues {
    int format = 0;
    double scale = 1.0;                      // drawing units per stored unit
    double originX = 0, originY = 0;         // stored units
    double pointX = 0, pointY = 0;           // doubles 43, 44 (stored units)
    double value45 = 1000, value46 = 1000;
    double window[3] = {0, 0, 0};            // left x, top y, right x (stored)
    uint8_t shownLayers[32] = {};
    uint8_t lockedLayers[32] = {};
    double scaleDenominator = 100;           // double 59
    double pasteX = 0, pasteY = 0;           // doubles 60, 61 (stored)
    double views[9][3] = {};                 // left x, top y, right x (stored)
    std::string title;                       // CP932, up to 80 bytes
    double value134 = 0, value135 = 0;
};

// The code of a Gyw write that failed with errno err: creating (the file
// could not be made) or writing.
int GywWriteErrorCode(int err, bool creating, bool shortWrite = false);

// The bytes written to the path through a replacing file (the old file
// kept on failure): 0, or the write's code.
int WriteDriverBytes(const std::string& path, const std::string& bytes);
// The same with the bytes that `make` builds (no memory: the write's code).
template <class Make>
int WriteDriverFile(const std::string& path, Make make)
{
    std::string bytes;
    try {
        bytes = make();
    } catch (const std::bad_alloc&) {
        return GywWriteErrorCode(ENOMEM, false);
    }
    return WriteDriverBytes(path, bytes);
}
// The bytes of a driver's file (a POSIX path): 0, 0x10009 when it is
// missing, 0x10008 when it is no regular file or cannot be read, 2 for a
// file of the header alone (headerBytes long).
int ReadDriverBytes(const std::string& posixPath, std::size_t headerBytes, std::string& bytes);
// A fresh image of n slots keeping the header: 1, or 0 (no memory, n < 1)
// with the image as it was.
template <class Image>
int AllocDriverImage(Image& image, int n)
{
    if (n <= 0) return 0;
    try {
        Image fresh;
        std::memcpy(fresh.header, image.header, sizeof fresh.header);
        fresh.resize(static_cast<std::size_t>(n));
        image = std::move(fresh);
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// What the Gyw and Gyp drivers share: the file image, the arrays' upkeep,
// the reading from an archive, the header values as the engine holds them
// and the mapping of points and windows between the file and the engine.
template <class Image>
class DrawingDriverDoc {
public:
    Image image;
    std::string lastError;  // a short reason of the last failure (UTF-8)

    // Empties the image to n zero-filled slots and a zero header.
    void Reset(std::size_t slots);
    // Grows the arrays to n slots keeping the slots written; false when
    // memory is short.
    bool Grow(std::size_t slots);
    // The arrays: n zero-filled slots (the header kept); 1, or 0 when
    // memory is short (nothing changed).
    int AllocArrays(int n) { return AllocDriverImage(image, n); }
    int Reserve(int n) { return AllocArrays(n); }
    int Init()
    {
        Reserve(20000);
        return 1;
    }
    int Clear()
    {
        image.words.clear();
        image.words.shrink_to_fit();
        image.slots = 0;
        return 1;
    }
    // Reading from an archive (driver_archive.cpp): when it is loading, the
    // header block and then the slots the arrays already hold, array after
    // array, in pieces of at most 8192 words; storing does nothing.  A short
    // archive throws its ArchiveException.
    void ReadArchive(ArchiveStream& archive);
    // The view window of three file values (x0, y top, x1; the height is
    // the width over 1.6), and back.
    void WindowFromFile(double X0, double Y0, double X1, double* x0, double* yBottom, double* x1, double* yTop) const
    {
        *x0 = ToEngineX(X0);
        *yTop = ToEngineY(Y0);
        *x1 = ToEngineX(X1);
        *yBottom = *yTop - (*x1 - *x0) / 1.6;
    }
    void WindowToFile(double x0, double x1, double yTop, double* X0, double* Y0, double* X1) const
    {
        *X0 = ToFileX(x0);
        *Y0 = ToFileY(yTop);
        *X1 = ToFileX(x1);
    }
    // File point to engine point (import) and engine point to file point
    // (export).
    double ToEngineX(double X) const { return (X - m_dOriginX) * m_dUnit; }
    double ToEngineY(double Y) const { return -(Y - m_dOriginY) * m_dUnit; }
    double ToFileX(double x) const { return (x - m_dExportCX) / m_dUnit - m_dExportDX; }
    double ToFileY(double y) const { return -((y - m_dExportCY) / m_dUnit) - m_dExportDY; }

    int m_nVersion = 0;
    double m_dUnit = 1.0;                    // engine units per file unit
    double m_dOriginX = 0, m_dOriginY = 0;
    double m_Rect[4] = {};                   // x0, y0, x1, y1 (engine)
    double m_dPairA = 1000, m_dPairB = 1000;  // values 45, 46
    double m_Window[4] = {0, 0, 0, 0};       // x0, y bottom, x1, y top
    double m_dDrawingScale = 100;            // value 59
    uint8_t m_ShownLayers[256];
    uint8_t m_LockedLayers[256] = {};
    double m_Views[9][4] = {};               // x0, y bottom, x1, y top
    std::string m_strComment;                // at most 119 bytes
    double m_dRefX = 0, m_dRefY = 0;         // values 60, 61
    double m_dExportCX = 0, m_dExportCY = 0, m_dExportDX = 0, m_dExportDY = 0;

protected:
    DrawingDriverDoc() { std::memset(m_ShownLayers, 0xFF, sizeof m_ShownLayers); }
};

class CGywDoc : public DrawingDriverDoc<GywImage> {
public:
    // Reads a file or its bytes (the checks of drawing_image.h); 1, or 0
    // with the image untouched.
    int ReadFile(const std::string& posixPath);
    int ReadBytes(const uint8_t* data, std::size_t size);
    // Writes the image (through a temporary file that replaces the target).
    int WriteFile(const std::string& posixPath) const;
    std::string Bytes() const { return gyw_image_bytes(image); }

    DrawingHeaderValues DecodeHeader() const;

    // ---- The driver of a Gyw work file (gyw_driver.cpp) ----
    // Reads the file (a POSIX path) into the image: 0, 0x10009 when it is
    // missing, 0x10008 when it cannot be opened or is no Gyw file (its size
    // not 4096 + 28 N, its slots broken), 2 for a file of the header alone.
    // The image is untouched unless it returns 0.
    int ReadGyw(const std::string& posixPath);
    // Writes the image through a temporary file renamed over the target: 0,
    // or the code of the write's cause (GywWriteErrorCode); a failed write
    // leaves no file and an old file as it was.
    int WriteGyw(const std::string& posixPath) const;
    // The header block's values into the members, by the version gates,
    // and the members into the header block (bytes it does not write keep
    // what the block held).
    void HeaderToEngine();
    void HeaderFromEngine();

    double m_CornerB[2] = {1, 1}, m_CornerA[2] = {0, 0};
    int m_nModeValue = 0;                    // value 134
    double m_dModeReal = 0;                  // value 135
    CGywDoc();
};

class CGypDoc : public DrawingDriverDoc<GypImage> {
public:
    int ReadFile(const std::string& posixPath);
    int ReadBytes(const uint8_t* data, std::size_t size);
    int WriteFile(const std::string& posixPath) const;
    std::string Bytes() const { return gyp_image_bytes(image); }

    // The header singles as doubles of the Gyw header block, taking the
    // fields the format number allows over the defaults.
    DrawingHeaderValues DecodeHeader() const;
    void EncodeHeader(const double header[512]);
    // The header block of 512 doubles the program makes of a Gyp header.
    static void HeaderBlock(const uint8_t file[GYP_HEADER_BYTES], double header[512]);

    // ---- The driver of a Gyp file (gyp_driver.cpp), as the Gyw one with
    // 16-bit words and the MBF header: no corners and no mode values, the
    // locked layers from version 5, nothing more above version 5 ----
    int ReadGyp(const std::string& posixPath);
    int WriteGyp(const std::string& posixPath) const;
    void HeaderToEngine();
    void HeaderFromEngine();
    // Header value k (MBF single) as a double, and back.
    double HeaderValue(int k) const;
    void SetHeaderValue(int k, double v);

    CGypDoc() = default;
};

// The header values of a header block of 512 doubles (Gyw layout), the
// fields present only from a format number on taking their defaults below
// it.
DrawingHeaderValues DecodeDrawingHeader(const double header[512]);
