// The drawing settings block and a drawing: captured from it when a
// settings page opens, applied to it when the page is left, when a new
// drawing is made and at start-up.
#pragma once

#include "main/drawlib/store/zumen_record.h"
#include "main/host/table/xval.h"

namespace qv_settings {

// The drawing's patterns (as magnitudes), pens, bold flags, width modes and
// text styles into the block.  Returns 1.
int capture_pen_text_settings(Xval* x, const ZumenRecord* z);

// The block into the drawing: the dash patterns of styles 2 to 8 with their
// signs, the pens, the width modes, the text styles (their text colours
// follow the display colours), then the drawing's fonts are made anew.
// Returns 1.
int apply_pen_text_settings(Xval* x, ZumenRecord* z);

// What every new drawing starts with: the defaults, then "NewDraw.ZMN" of
// the system folder, applied to the drawing (the new-drawing hook).
void new_drawing_settings(ZumenRecord* z);

}  // namespace qv_settings
