// The jwc drawing the converter tests start from: A1 paper at 1:100 with
// 518 paper units, every text type of pen 1 and size 3 mm; no elements.
#pragma once

#include "main/files/format/codec/jwc_image.h"

inline JwcImage JwcTestDrawing()
{
    JwcImage im;
    im.block2[9] = 100;
    im.block2[11] = 1;
    im.block2[30] = 518;
    for (int k = 0; k <= 10; ++k) {
        im.typePen[k] = 1;
        im.typeWidth[k] = im.typeHeight[k] = 30;
    }
    return im;
}
