// The ".DIM" companion file carries the dimensions of a drawing exported
// through the conversion program as structured text blocks beside a Gyw
// file that holds the rest of it; reading turns the blocks back into
// linked primitives (linked_texts.h) again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main/drawlib/primitives/linked_texts.h"
#include "main/drawlib/store/drawing_store.h"

// Writes path's stem + ".DIM" with the dimensions from the start index and
// stem + ".GYW" (and ".LAY") with the rest; the drawing is left as it was.
// 1 when both files were written.
int xtov_dimconv_write(ZumenRecord* z, const char* path, int start);
// Reads stem + ".GYW" into the drawing at the index, then the dimensions of
// stem + ".DIM" (a missing ".DIM" means none).  1 when the Gyw file was read.
int xtov_dimconv_read(ZumenRecord* z, const char* path, int index);
// Handle forms: lock, call, unlock; 0 when the lock fails.
int ymor_dimconv_write(ZumenHandle h, const char* path, int start);
int ymor_dimconv_read(ZumenHandle h, const char* path, int index);

// One dimension of a ".DIM" file, in file units (y upwards).
struct DimObject {
    int line_layer = 0, line_group = 0, line_color = 0, line_style = 0;
    int dimflag = 0, arrowstyle1 = 0, arrowstyle2 = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // SUNPOU
    double ext1x = 0, ext1y = 0;            // HOJO1
    double ext2x = 0, ext2y = 0;            // HOJO2
    double arrow1 = 0, arrow2 = 0;          // ARROW: arrow1x, arrow2x
    int text_layer = 0, text_group = 0, text_color = 0, text_style = 0;
    int genten = 0;
    double kaiten = 0, katamuki = 0, takasa = 0, haba = 0, kankaku = 0;
    int nodec = 0, unit = 0, round = 0, marume_type = 0, delzero = 0, dgdisp = 0;
    double tx = 0, ty = 0;
    std::string text;
};

// The dimensions of the bytes of a ".DIM" file (lines of at most 1023
// bytes, trimmed of blanks, tabs and double quotes; block words and keys
// without regard to case; unknown blocks and keys ignored).
std::vector<DimObject> dim_file_parse(std::string_view bytes);
// Writes the dimensions into the drawing from the index on; 1.
int dim_objects_build(ZumenRecord* z, const std::vector<DimObject>& objects, int index);
