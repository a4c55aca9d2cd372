// Arrowhead records (type 52, one cell).
#pragma once

#include "engine/records/record_cell.h"

namespace arrowhead_record {
constexpr int kX = 16;          // double, the arrow point
constexpr int kY = 24;          // double
constexpr int kWidth = 32;      // double
constexpr int kLength = 40;     // double
constexpr int kDirection = 48;  // double, degrees
constexpr int kStyle = 56;      // uint8 1..15
constexpr int kFlags = 57;      // uint8, kPaperSizes
constexpr uint8_t kPaperSizes = 0x80;  // width and length are paper sizes
static_assert(kX == 16 && kY == 24 && kWidth == 32 && kLength == 40 && kDirection == 48 && kStyle == 56 &&
                  kFlags == 57,
              "arrowhead fields keep their bytes");
}  // namespace arrowhead_record
