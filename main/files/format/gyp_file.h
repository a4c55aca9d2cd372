// The Gyp drawing file: a 1024-byte header of MBF singles followed by the
// seven slot arrays with 16-bit words (N slots, 14 bytes per slot).  The
// writer scales and shifts the drawing so that its coordinates fit 16 bits
// and records the changed unit; the reader widens the words again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "main/drawlib/store/zumen_record.h"
#include "main/files/format/codec/drawing_image.h"

// Reads the file at a stored path into the drawing from the start index.
// 1 on success; 0 on failure, and then the drawing is as it was.
int gyp_read(ZumenRecord* z, const char* path, int start);
// The same from the bytes of a file.  A file is refused unless its size is
// exactly 1024 + 14 x N with N >= 1 and every primitive of a known kind is
// whole.
int gyp_read_bytes(ZumenRecord* z, const uint8_t* data, size_t size, int start,
                   std::string* error = nullptr);

// Writes the primitives from the start index; the drawing's Gyp unit
// request steers the scale.  1 on success; 0 on failure (old file untouched).
int gyp_write(ZumenRecord* z, const char* path, int start);
// The file image of the same.  Fails (false, with the reason) when there is
// no end marker or a value does not fit its 16-bit word after scaling.
bool gyp_write_bytes(ZumenRecord* z, int start, bool full_circles, std::string& out,
                     std::string* error = nullptr);

// The unit with which the primitives from the start index fit a Gyp file,
// the factor by which stored coordinates are multiplied and the offsets
// added before multiplying (each output optional).
double gyp_fit_unit(ZumenRecord* z, int start, double* factor, double* x_offset,
                    double* y_offset);
