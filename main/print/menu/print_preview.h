// The print preview (slot 536): the current drawing as it would print, on a
// white page with 5 mm margins over grey, fitted into a bitmap.
#pragma once

struct OffscreenBitmap;

// paper_long_mm: the paper's long side; mode 0 landscape, 1 portrait, 2
// whichever fits the bitmap.  Returns 1 (0 without a bitmap or drawing).
int render_print_preview(OffscreenBitmap* bitmap, double paper_long_mm, int mode);

// The page of the preview in pixels, its resolution and margin.
struct PreviewPage {
    double width = 0, height = 0, dpi = 0, margin = 0;
};
PreviewPage print_preview_page(int bitmap_width, int bitmap_height, double paper_long_mm, int mode);
