// The drafting commands of textdraft: dimension lines (UTL_C155), axis
// grids (TOORISIN) and cylinder and ground shading (JIBAN).
#pragma once

namespace textdraft {

void dimension_lines();
// USSR of UTL_C155: the live dimension and the text being moved.
void c155_rubber_band();
void axis_grid();
// JIBAN: cylinder and ground shading.
void cylinder_shading();
// SIAGE: finish lines beside a line, an arc or circle, or about a centre.
void finish_lines();

}  // namespace textdraft
