// The Gyw drawing file: the 4096-byte header block followed by the seven
// slot arrays of the drawing, N 32-bit little-endian words each (N slots,
// the end marker last).  File size = 4096 + 28 x N.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "main/drawlib/store/zumen_record.h"
#include "main/files/format/codec/drawing_image.h"

// Reads the file at a stored path into the drawing, its slots placed from
// the start index (negative counts as 0).  1 on success; 0 on failure, and
// then the drawing is as it was.  The header goes into the header block;
// taking it into the live settings is the caller's choice.
int gyw_read(ZumenRecord* z, const char* path, int start);

// The same from the bytes of a file.  A file is refused unless its size is
// exactly 4096 + 28 x N with N >= 1, its last slot is the end marker or a
// free slot, and every primitive of a known kind is whole.  The reason of a
// refusal goes to *error when given.
int gyw_read_bytes(ZumenRecord* z, const uint8_t* data, size_t size, int start,
                   std::string* error = nullptr);

// Writes the header block and the slots from the start index up to and
// including the end marker.  1 on success, 0 on failure (the old file is
// then untouched).  The caller refreshes the header block first.
int gyw_write(ZumenRecord* z, const char* path, int start);

// The file image of the same; false when no end marker follows the start
// index.  With full_circles, arcs whose start and end angles are equal are
// written as full circles (the drawing itself is not changed).
bool gyw_write_bytes(ZumenRecord* z, int start, bool full_circles, std::string& out);
