// Inside the area fills: the boundary pieces of lines and arcs, their
// chaining into outlines and the filling of those outlines.
#pragma once

#include <vector>

#include "main/drawlib/display/view_window.h"

struct FillPiece {
    double x1, y1, x2, y2;   // stored units, before the drawing transform
    platform::ColorRef color;  // pen colour of the primitive it comes from
    int index;
};

// The extents of lines and arcs (both ends of lines; five points along each
// arc) through the drawing transform, in device pixels; false when the box
// misses the device rectangle.
bool fill_extents_visible(ZumenRecord* z, const std::vector<int>& primitives);
// The boundary pieces of lines and arcs.
std::vector<FillPiece> xtov_fill_pieces(ZumenRecord* z, const std::vector<int>& primitives);
// Chains the pieces into outlines and fills them with the selected brush,
// or with a brush of each outline's own pen colour when color is -2.
void xtov_fill_polygons(ZumenRecord* z, DrawDC* dc, std::vector<FillPiece> pieces, int color);
// The pen used around fills: one-pixel black, or none.
platform::Pen* fill_outline_pen(const ZumenRecord* z);
