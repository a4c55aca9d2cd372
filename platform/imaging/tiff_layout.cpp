// The layout tags of a TIFF file through libtiff.
#include "platform/imaging/tiff_layout.h"

#include <cstdarg>
#include <cstdint>

#include <tiffio.h>

namespace platform {

namespace {

// Stands in for libtiff's default handlers, which print to stderr; the setters are process-wide,
// so the silence outlasts the call.
void tiff_layout_quiet(const char*, const char*, va_list) {}

}  // namespace

bool read_tiff_layout(const std::string& posix_path, TiffLayout& out)
{
    // Cleared first, so a failed open leaves the defaults, not an earlier file's values.
    out = TiffLayout{};
    TIFFSetErrorHandler(tiff_layout_quiet);
    TIFFSetWarningHandler(tiff_layout_quiet);
    TIFF* t = TIFFOpen(posix_path.c_str(), "r");
    if (t == nullptr) return false;
    // TIFFGetField writes through untyped variadic pointers, so these must be exactly 16 bits
    // wide; the int fields are filled afterwards.
    uint16_t bits = 1, samples = 1, planar = 1, compression = 0;
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &planar);
    out.hasCompression = TIFFGetField(t, TIFFTAG_COMPRESSION, &compression) == 1;
    TIFFClose(t);
    out.bitsPerSample = bits;
    out.samplesPerPixel = samples;
    out.planarConfiguration = planar;
    out.compression = compression;
    return true;
}

}  // namespace platform
