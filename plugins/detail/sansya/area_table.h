// What SANKYUU's two modes share: the area table of the run, texts found at
// points, the centres of text boxes, and the table drawing.
#pragma once

#include <string>

#include "plugins/detail/sansya/area_rows.h"
#include "plugins/detail/sansya/triangle_geometry.h"

namespace sansya {

struct AreaTable {
    AreaRows rows;
};
// The table of the running SANKYUU command (null outside it).
void set_area_table(AreaTable* table);
AreaTable* area_table();

// The centre of a text's box (the mean of its four corners).
Vec text_box_centre(int index);
// The nearest text of kind 5 at the point (hidden ones included), or -1.
int text_at(Vec p);
// The text of a text primitive ("" for none).
std::string text_of(int index);
// The layer of a primitive.
int layer_of(int index);

// The table of the rows at (x, y) with n = the row count, written from the
// first free slot at or after `start`; false when nothing could be written.
bool draw_area_table(int start, double x, double y);

// Rows collected: their doubled areas formatted and the total set.
void compute_area_rows();

}  // namespace sansya
