// Picture strips with masks: the small pictures of the parameter panel
// (check boxes, radio buttons, small-button icons) drawn transparently.  In
// the picture every pixel of the transparent colour (the colour of the
// strip's top-left pixel) is black; the mask is white there and black
// elsewhere.  Drawing combines the mask with AND, then the picture with OR.
#pragma once

#include "main/host/table/xval.h"

using IconMaskPair = MaskedImage;

// Loads the BMP file at a stored path into the pair (null: a new pair) and
// builds its mask.  *loaded := 1, or 0 when the file cannot be read; the
// picture is then a 128 x 8 black strip.  Returns the pair (null only when
// not even the placeholder could be made).
IconMaskPair* icon_mask_load(IconMaskPair* pair, const char* stored_path, int32_t* loaded);
// Frees both bitmaps and the pair; 0.
int icon_mask_free(IconMaskPair* pair);
// Draws the source rectangle of the strip into the destination rectangle,
// inset by 2 pixels on each side when it is wider than 16, by 1 when wider
// than 8.  Nothing for a null pair or a source outside the strip's left.
void icon_mask_stretch(HostDC dc, int x, int y, int width, int height, const IconMaskPair* pair,
                       int source_x, int source_y, int source_width, int source_height);
