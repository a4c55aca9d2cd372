// What durira's commands read of the host the same way: the point of the
// last input, the drawing's unit factor and the rounding of stored
// coordinates.
#pragma once

#include <cstdint>

#include "plugins/sheets/durira/durira_geometry.h"

namespace durira {

// The point of the last input (snapped for a point, raw for a pick).
Vec clicked_point();
// The current drawing's unit factor (millimetres per stored unit), 1 when
// it is not a positive number.
double drawing_unit();
// A coordinate rounded half away from zero as the host stores it, within
// the 32-bit range.
int32_t stored_round(double v);

}  // namespace durira
