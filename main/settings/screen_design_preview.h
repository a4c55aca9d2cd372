// The preview of the screen design page: in the lower left of the panel's
// picture, a frame in the face colour, a title strip, a screen in the
// drawing window's proportions in the background colour with the sample
// message and command texts, and six pop-up button rows.
#pragma once

#include "main/drawlib/store/zumen_record.h"
#include "main/settings/screen_design_file.h"

namespace qv_settings {

// The preview's rectangle in pixels of the panel picture.
struct PreviewRect {
    int x, y, width, height;
};
PreviewRect screen_design_preview_rect();
// The screen inside it, in the drawing window's proportions.
PreviewRect screen_design_preview_screen(const ZumenRecord* z);

void draw_screen_design_preview(const ScreenDesign& d, const Xval* x, const ZumenRecord* z);

}  // namespace qv_settings
