// Internal: the planar booleans and the union total through the overlay
// (planar_overlay.h), for the figures it settles.  Each answers as the rim
// method does (the same regions: areas, rims and holes; the same tree of
// the result and the same cleaning), or declines, leaving everything as it
// was, so that the caller takes the rim method.
#pragma once

#include "solid/nodes/wng_kinds.h"
#include "solid/planar/wng_drawing.h"

namespace planar {

// MakeBoolean of first with second through the overlay (no status word):
// the result, or null when the overlay does not settle the operands (each
// must come to one annulus of plain rims).
CWNGDrawing* OverlayBoolean(const CWNGDrawing* first, Boolean kind, const CWNGDrawing* second, int no_clean,
                            int remove_mid);

// MakeUnionTotal through the overlay on the annuli below figure (in tree
// order, polygons already turned into annuli): true when done; false, with
// nothing changed, when the overlay does not settle them.
bool OverlayUnionTotal(CWNGDrawing* figure);

}  // namespace planar
