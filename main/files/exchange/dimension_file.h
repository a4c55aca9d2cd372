// Dimensions: a dimension line (kind 2) and a dimension text (kinds 5, 6)
// tied together by a link number in the high 16 bits of head word 2; a
// text also carries its number format in the high 16 bits of word 6 of its
// attribute slot:
//   bit 0 numeric (the text shows the measured length), bit 1 digit
//   grouping, bit 2 no zero padding, bits 3-4 rounding mode (0 half away
//   from zero, 1 towards zero, 2 away from zero, 3 to a last digit of 0 or
//   5), bits 5-7 unit (0 mm, 1 cm, 2 m, 3 km), bits 8-15 decimals.
//
// The ".DIM" companion file carries the dimensions of a drawing exported
// through the conversion program as structured text blocks beside a Gyw
// file that holds the rest of it; reading turns the blocks back into
// linked primitives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main/drawlib/store/zumen_record.h"

// ---- link data and dimension texts (linked_texts.cpp) ----
int xtov_get_link_attribute(ZumenRecord* z, int index, int* link, int* numeric, int* grouping,
                            int* no_padding, int* rounding, int* unit, int* decimals);
int xtov_set_link_attribute(ZumenRecord* z, int index, int link, int numeric, int grouping,
                            int no_padding, int rounding, int unit, int decimals);
// Links a line and a text (format code = rounding x 2 + numeric; a negative
// link takes a free link number); with rewrite 1 the text is rewritten at
// once and the new text's index returned.  -1 for wrong kinds.
int xtov_set_dimstring(ZumenRecord* z, void* dc, int rop, int rewrite, int line, int text,
                       int format, int decimals, int grouping, int unit, int no_padding, int link);
// Rewrites the text with the line's current length (a new text, the old one
// deleted); the new text's index, -1 when either is not of its kind.
int xtov_change_dimstring_d(ZumenRecord* z, void* dc, int unused, int line, int text, int target);
// The formatted number as a tracked heap string replacing the old one.
char* xtov_new_marume(char* old, double value, int format, int decimals, int unit, int grouping,
                      int area, int no_padding);
// The same as a plain string.
std::string dim_number_text(double value, int format, int decimals, int unit, int grouping,
                            int area, int no_padding);

// ---- the ".DIM" companion file (dimension_file.cpp) ----
// Writes path's stem + ".DIM" with the dimensions from the start index and
// stem + ".GYW" (and ".LAY") with the rest; the drawing is left as it was.
// 1 when both files were written.
int xtov_dimconv_write(ZumenRecord* z, const char* path, int start);
// Reads stem + ".GYW" into the drawing at the index, then the dimensions of
// stem + ".DIM" (a missing ".DIM" means none).  1 when the Gyw file was read.
int xtov_dimconv_read(ZumenRecord* z, const char* path, int index);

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
