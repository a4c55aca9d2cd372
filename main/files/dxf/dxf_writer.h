// The program's own DXF writer: a small ASCII DXF of R12 (HEADER, TABLES
// and ENTITIES) with lines, circles, arcs and texts (and the fill groups
// of one outline as SOLIDs, dxf_solid_groups.h), layers named by
// number, coordinates in drawing units, texts in Shift-JIS (code page 932,
// said so in the header).
#pragma once

#include <string>

#include "main/drawlib/store/zumen_record.h"

// Writes the primitives from the start index to the end of the list.  1 on
// success; 0 on failure or when the user pressed Escape (the old file is
// then untouched).
int dxf_write(ZumenRecord* z, const char* path, int start);
// The file image of the same (lines end with CR LF); false on Escape, when
// no end marker follows the start index or when the drawing's unit or
// origin (or any value written) is not a usable number, with the message
// for the user in *error.  The drawing is not changed.
bool dxf_write_bytes(ZumenRecord* z, int start, std::string& out, std::string* error = nullptr);

// The point of a text's box for an alignment: horizontal 0 start, 1
// middle, 2 end and vertical 0 bottom, 1 middle, 2 top; a value below 0
// takes the text's own.  Returns the code (horizontal + 4 x vertical); an
// unknown code gives the bottom-start corner and 0.
int text_anchor_point(ZumenRecord* z, int index, int horizontal, int vertical, double* x,
                      double* y);
