// Writing a section outline into the current drawing and placing copies of
// it with the mouse: the drag image follows the cursor, Ctrl with a click
// turns it by the angle step, every left click writes a copy as a new
// group.
#pragma once

#include "plugins/detail/steelfig/section_outline.h"

namespace steelfig {

// Writes the rows from `index` (negative: the drawing's end marker) at
// (gx + dx, gy + dy): an end marker first, then each row in the first free
// slot after the previous one; a layer of 0 or more replaces the rows' own
// layers.  The end marker is searched from `end_hint` (a slot at or
// before it).  Returns the start index.
int write_outline(int index, const OutlineTable& t, double dx, double dy, int layer, int group, int end_hint = 0);

// True when every point of the outline, shifted by (dx, dy), mirrored
// about (cx, cy) and turned about it by `degrees`, fits the drawing's
// 32-bit coordinates.
bool outline_fits(const OutlineTable& t, double dx, double dy, double cx, double cy, double mirror_x,
                  double mirror_y, double degrees);

// The placement series of the kind with the settings; ends on the right
// button.
void place_sections(int kind, SectionSettings& s);

}  // namespace steelfig
