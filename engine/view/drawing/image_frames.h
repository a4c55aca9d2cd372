// The frame of an image record: its drawing width and height less the
// four trims (fractions of the width cut at x = 0 and x = width, of the
// height cut at y = height and y = 0), turned by its angle about the base
// point and moved to it.
#pragma once

#include "engine/records/record_cell.h"

// Five corners, the first again at the end (the record needs three cells).
void ImageFrameCorners(const Cgyz* image, double xs[5], double ys[5]);
