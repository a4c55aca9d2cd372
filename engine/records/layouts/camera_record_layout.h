// Camera (type 49) and light (type 50) records: a position and a target
// in their second cell; the rest is the view's own 3D data.
#pragma once

#include "engine/records/record_cell.h"

namespace camera_record {
constexpr int kKey = 20;       // uint16 link key
constexpr int kX = 80;         // double, position
constexpr int kY = 88;         // double
constexpr int kZ = 96;         // double
constexpr int kTargetX = 104;  // double, the point looked at (lights: lit)
constexpr int kTargetY = 112;  // double
constexpr int kTargetZ = 120;  // double
static_assert(kKey == kCellKey && kX == 80 && kY == 88 && kZ == 96 && kTargetX == 104 && kTargetY == 112 &&
                  kTargetZ == 120,
              "camera fields keep their bytes");
static_assert(kTargetZ + 8 == 2 * kCellBytes, "the position and target fill the second cell");
}  // namespace camera_record
