// The Gyw and Gyp drawings as the engine holds them while it converts them:
// the file image of the drawing files' library (one implementation of each
// format for the program and the engine) with the decoding of the header
// values the conversions use.
#pragma once

#include <cstdint>
#include <string>

#include "main/files/format/codec/drawing_image.h"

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

class CGywDoc {
public:
    GywImage image;
    std::string lastError;  // a short reason of the last failure (UTF-8)

    // Reads a file or its bytes (the checks of drawing_image.h); 1, or 0
    // with the image untouched.
    int ReadFile(const std::string& posixPath);
    int ReadBytes(const uint8_t* data, std::size_t size);
    // Writes the image (through a temporary file that replaces the target).
    int WriteFile(const std::string& posixPath) const;
    std::string Bytes() const { return gyw_image_bytes(image); }

    DrawingHeaderValues DecodeHeader() const;
    // Empties the image to n zero-filled slots and a zero header.
    void Reset(std::size_t slots);
    // Grows the arrays to n slots keeping the slots written; false when
    // memory is short.
    bool Grow(std::size_t slots);
};

class CGypDoc {
public:
    GypImage image;
    std::string lastError;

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
    void Reset(std::size_t slots);
    bool Grow(std::size_t slots);
};

// The header values of a header block of 512 doubles (Gyw layout), the
// fields present only from a format number on taking their defaults below
// it.
DrawingHeaderValues DecodeDrawingHeader(const double header[512]);
