// The drawing transform as the display applies it to the radius and angles
// of arcs (points go through xtov_transform_point, texts through
// xtov_xform_text).  The identity except while a whole-drawing
// transform runs.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// Radius times the larger absolute scale; angles mirrored for negative
// scales and turned by the transform's angle (equal angles become 0, 360).
void xtov_xform_arc(const ZumenRecord* z, double* radius, double* start, double* end);

