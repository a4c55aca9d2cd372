// Viewport records (type 29): the head with the fill of a polyline, the
// model placement in the second cell, the layer bits from the third, then
// a rectangle cell (kind 82) and outline cells (kind 83).
#pragma once

#include "engine/records/record_cell.h"

namespace viewport_record {
constexpr int kViewId = 16;         // uint8
constexpr int kFlags = 17;          // uint8, also the fill bits
constexpr int kFillIndex = 18;      // uint8
constexpr int kViewLayer = 19;      // uint8
constexpr int kKey = 20;            // uint16 link key
constexpr int kFillTp = 22;         // uint8
constexpr int kFillRgb = 24;        // int32
constexpr int kPaperX = 48;         // double, base point on paper
constexpr int kPaperY = 56;         // double
constexpr int kModelX = 80;         // double, base point in the model
constexpr int kModelY = 88;         // double
constexpr int kScaleX = 96;         // double
constexpr int kScaleY = 104;        // double
constexpr int kRotation = 112;      // double, degrees
constexpr int kLayerBits = 144;     // layer bits
constexpr int kMinCells = 3;
static_assert(kViewId == 16 && kFlags == 17 && kFillIndex == 18 && kViewLayer == 19 && kKey == kCellKey &&
                  kFillTp == 22 && kFillRgb == 24 && kPaperX == 48 && kPaperY == 56,
              "viewport head fields keep their bytes");
static_assert(kModelX == 80 && kModelY == 88 && kScaleX == 96 && kScaleY == 104 && kRotation == 112 &&
                  kLayerBits == 144,
              "viewport model fields keep their bytes");
}  // namespace viewport_record

namespace viewport_rect_cell {  // kind 82
constexpr int kX = 16, kY = 24;           // doubles
constexpr int kWidth = 32, kHeight = 40;  // doubles
constexpr int kRotation = 48;             // double, degrees
static_assert(kX == 16 && kY == 24 && kWidth == 32 && kHeight == 40 && kRotation == 48,
              "viewport rectangle fields keep their bytes");
}  // namespace viewport_rect_cell
namespace viewport_outline_cell {  // kind 83: a segment, its third point when bit 0 of byte 1 is set
constexpr int kX1 = 16, kY1 = 24, kX2 = 32, kY2 = 40, kX3 = 48, kY3 = 56;  // doubles
static_assert(kX1 == 16 && kY1 == 24 && kX2 == 32 && kY2 == 40 && kX3 == 48 && kY3 == 56,
              "viewport outline fields keep their bytes");
}  // namespace viewport_outline_cell
