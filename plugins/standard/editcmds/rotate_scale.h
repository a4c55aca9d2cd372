// Turning (ROTATE) and scaling (SCALE) a selection about a clicked point,
// by typed values or by values measured in the drawing.
#pragma once

namespace editcmds {

void command_rotate();
void command_scale();
// The rubber-band hook of the live turn.
void rotate_rubber_band();
// The rubber-band hook of SCALE's preview while a factor is measured.
void scale_rubber_band();

}  // namespace editcmds
