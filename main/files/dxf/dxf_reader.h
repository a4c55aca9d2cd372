// The program's own DXF reader: lines, circles, arcs, 3D faces, polylines
// (with bulges), splines' control points, texts and blocks (INSERT, also
// with rows and columns, and DIMENSION) become lines, arcs and texts of the
// drawing.
//
// The read is all or nothing: it works on a copy of the drawing and takes
// the result over only when the whole file was read.  A file is refused
// when a coordinate leaves the 32-bit range of stored units, a block refers
// to itself or nests deeper than nine levels, the blocks would expand to
// more than the cap of entities (an array of copies of an INSERT is weighed
// whole before its first copy is read), or memory runs out; binary DXF and UTF-16
// files are refused, and so is a file without its end mark (EOF) unless the
// caller accepts a cut file.  Every refusal leaves a message for the user
// (Japanese, CP932) in *error.
#pragma once

#include <cstddef>
#include <string>

#include "main/drawlib/store/zumen_record.h"

// Entities read inside blocks, all inserts together, before a read is
// refused (copies, curve pieces and texts made inside blocks count as
// entities), and groups read inside blocks: at most this many per entity
// of the cap.
constexpr long long DXF_DEFAULT_EXPANSION_CAP = 4000000;
constexpr long long DXF_GROUPS_PER_EXPANDED = 16;
// The cap is also proportionate to the file: this many entities per byte,
// but never less than the floor, so a small file cannot keep the reader
// busy for long, whatever its inserts and arrays ask for.
constexpr long long DXF_EXPANSION_PER_BYTE = 64;
constexpr long long DXF_EXPANSION_FLOOR = 250000;
// The cap a file of `size` bytes is read with under the caller's cap.
long long dxf_expansion_cap(size_t size, long long cap);

struct DxfReadOptions {
    bool accept_cut = false;  // read what lies before the cut of a file without EOF
    bool cut = false;         // set when the file had no EOF
    // Set by a read: the entities (of the ENTITIES and BLOCKS sections) that
    // carried other programs' extended data (XDATA, groups 1001 on), which
    // the drawing has no place for.
    long long extended_data = 0;
};

// Reads the DXF file at a stored path into the drawing from the start
// index.  1 on success, 0 on failure (the drawing is then as it was).  From
// index 0 the drawing takes the file's unit and origin; at a later index
// the drawing keeps its own and the file's primitives are converted into
// them.
int dxf_read(ZumenRecord* z, const char* path, int start);
// The same from the bytes of a file.
int dxf_read_bytes(ZumenRecord* z, const char* data, size_t size, int start,
                   std::string* error = nullptr,
                   long long expansion_cap = DXF_DEFAULT_EXPANSION_CAP,
                   DxfReadOptions* options = nullptr);

