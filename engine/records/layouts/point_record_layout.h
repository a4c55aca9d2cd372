// Point records (type 1, one cell) and point forms (type 54).
#pragma once

#include "engine/records/record_cell.h"

namespace point_record {
constexpr int kX = 16;         // double
constexpr int kY = 24;         // double
constexpr int kMark = 32;      // uint8 point mark type
constexpr int kRotation = 40;  // double, degrees
constexpr int kZ = 48;         // double, base height
constexpr int kScale = 56;     // double, scale of the mark (1.0 when made)
static_assert(kX == 16 && kY == 24 && kMark == 32 && kRotation == 40 && kZ == 48 && kScale == 56,
              "point fields keep their bytes");
static_assert(kScale + 8 == kCellBytes, "a point fills one cell");
}  // namespace point_record

namespace point_form_record {
constexpr int kX = 16;           // double
constexpr int kY = 24;           // double
constexpr int kAngle = 32;       // float, degrees
constexpr int kZ = 56;           // float, base height
static_assert(kX == 16 && kY == 24 && kAngle == 32 && kZ == 56, "point form fields keep their bytes");
}  // namespace point_form_record
