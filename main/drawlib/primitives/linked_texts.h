// Link data and dimension texts: a dimension line (kind 2) and a dimension text (kinds 5, 6)
// tied together by a link number in the high 16 bits of head word 2; a
// text also carries its number format in the high 16 bits of word 6 of its
// attribute slot:
//   bit 0 numeric (the text shows the measured length), bit 1 digit
//   grouping, bit 2 no zero padding, bits 3-4 rounding mode (0 half away
//   from zero, 1 towards zero, 2 away from zero, 3 to a last digit of 0 or
//   5), bits 5-7 unit (0 mm, 1 cm, 2 m, 3 km), bits 8-15 decimals.
#pragma once

#include <string>

#include "main/drawlib/store/zumen_record.h"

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
