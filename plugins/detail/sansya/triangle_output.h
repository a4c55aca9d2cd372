// The triangle written into the drawing: the apex and foot for the chosen
// third-point method, the four lines with their length texts linked to
// them, and the same triangle as the rubber band of the third point.
#pragma once

#include "plugins/detail/sansya/triangle_geometry.h"

namespace sansya {

// Computes the apex and the foot for the point q and writes the lines and
// texts from the first free slot at or after `start` (an end marker is put
// there first) with the group.  Returns the first slot written.
int build_triangle(int start, Vec q, int group);

// The length text of the line at `line` (nothing for another primitive):
// placed at its midpoint, reading within (-60, limit] degrees (limit 120
// for a limit outside 0..180), linked to the line.
int write_line_length_text(int line, double limit);

// The reading angle (degrees) of a line from (x1, y1) to (x2, y2) in drawing
// coordinates (y down), within (limit - 180, limit].
double reading_angle(double x1, double y1, double x2, double y2, double limit);

// A free link number, or 0 when every number is taken.
int free_link_number();

// While true the SANSYA hook draws the triangle following the cursor.
bool& rubber_band_on();
// The USSR branch of SANSYA.
void sansya_rubber_band();

}  // namespace sansya
