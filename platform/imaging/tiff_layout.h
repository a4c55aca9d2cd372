// The layout tags of a TIFF file's first image, read through libtiff
// without decoding the picture: bits per sample, samples per pixel and the
// planar configuration (each with libtiff's default when absent) and the
// compression, which may be absent.
#pragma once

#include <string>

namespace platform {

struct TiffLayout {
    int bitsPerSample = 1;
    int samplesPerPixel = 1;
    int planarConfiguration = 1;
    bool hasCompression = false;
    int compression = 0;
};

// False when the file cannot be opened as TIFF.
bool read_tiff_layout(const std::string& posix_path, TiffLayout& out);

}  // namespace platform
