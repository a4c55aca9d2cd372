// The outline of a text primitive as the searches, gathers, extents and
// cuts need it: four corners p0..p3 in stored units (p0 the reference
// corner on the baseline, p1 above it, p2 and p3 at the far end), given as
// box[8] = x0, y0, x1, y1, x2, y2, x3, y3 by the sources and as separate
// x and y arrays to the callers here.
//
// The text code installs the real boxes, which know the fonts: the rough box
// (quick; for some fonts only an estimate, chosen by estimate mode 0 the
// narrowest, 1 the widest, 2 a middle width) and the exact box.  Without a
// source both are the box of the stored values: length = width x count +
// spacing x (count - 1), placed by the alignment, slanted and turned by the
// stored angles (the rough box of a vertical text exchanges width and
// height); that box is exact.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// Rough box: 1 when exact, 0 when an estimate.
using DrawlibTextBoxRough = int (*)(ZumenRecord* z, int index, double box[8], int estimate_mode);
// Exact box; text (null: the stored one) replaces the characters.
using DrawlibTextBoxExact = int (*)(ZumenRecord* z, int index, double box[8], const char* text);
void drawlib_set_text_box_source(DrawlibTextBoxRough rough, DrawlibTextBoxExact exact);

int drawlib_text_box_rough(ZumenRecord* z, int index, double xs[4], double ys[4],
                           int estimate_mode);
int drawlib_text_box_exact(ZumenRecord* z, int index, double xs[4], double ys[4]);
// The box of the stored values (see above); `rough` exchanges width and
// height of a vertical text.
void drawlib_text_box_stored(const ZumenRecord* z, int index, double xs[4], double ys[4],
                             bool rough);
