// Embedded object records (type 32).
#pragma once

#include "engine/records/record_cell.h"

namespace ole_record {
constexpr int kX = 16;       // double, base point (top left)
constexpr int kY = 24;       // double
constexpr int kWidth = 32;   // double
constexpr int kHeight = 40;  // double
constexpr int kNumber = 48;  // object number
static_assert(kX == 16 && kY == 24 && kWidth == 32 && kHeight == 40 && kNumber == 48, "object fields keep their bytes");
}  // namespace ole_record
