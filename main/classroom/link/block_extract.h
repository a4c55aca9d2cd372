// Blocks of a drawing file: a named part of a drawing that another drawing
// takes over.  A block is defined by a text beginning "DEF;;" followed by
// its name; the text's group holds the frame lines whose end points span
// the block's extent, and the text stands at the block's base point.
//
// block_extract reads a drawing file into a drawing and reduces it to one
// block, or keeps the whole drawing when the request names none: the
// drawing then holds only the block's primitives (no frames, no "DEF;;",
// "DED;;" or "REF;;" texts, nothing of a group that carries a "DEF;;" or
// "DED;;" text) and the block's base point as its paste origin.  The
// network fetch of the classroom link extracts its blocks through the same
// function.
#pragma once

#include <string>

#include "main/drawlib/store/zumen_record.h"

// A block request "name,rule": the name up to the first comma and the
// decimal rule after it (0 when missing or not a number).  Rule 0 takes
// what lies wholly inside the extent, 1 the pieces of a cut at its border,
// 2 what lies inside or crosses its border (moved whole); any other rule
// gives an empty block.
struct BlockSpec {
    std::string name;
    int rule = 0;
};
BlockSpec block_spec_parse(const char* spec);

// Reads `path` into `z` and reduces it to the block.  1 with the number of
// slots left in `count` (when not null); 0 when the file cannot be read or
// names no such block (the drawing is then empty).
int block_extract(const char* path, const char* spec, ZumenRecord* z, int* count);

// The same on a drawing already read: `z` is reduced in place.
int block_reduce(ZumenRecord* z, const BlockSpec& spec, int* count);
