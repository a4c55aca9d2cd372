// Block reference records (type 6): the head names the block, the second
// cell places it, a third cell (when present) turns it in space.
#pragma once

#include "engine/records/record_cell.h"

namespace block_record {
constexpr int kBlockId = 16;     // uint8
constexpr int kBlockFlag = 17;   // uint8
constexpr int kKey = 20;         // uint16 link key of the block package
constexpr int kName = 32;        // 32 bytes, NUL-terminated block name
constexpr int kNameBytes = 32;
constexpr int kBaseX = 80;       // double
constexpr int kBaseY = 88;       // double
constexpr int kBaseZ = 96;       // double
constexpr int kScaleX = 104;     // double
constexpr int kScaleY = 112;     // double
constexpr int kRotation = 120;   // double, degrees about z
constexpr int kRotationX = 144;  // double, degrees about x (third cell)
constexpr int kRotationY = 152;  // double, degrees about y (third cell)
constexpr int kScaleZ = 160;     // double (third cell; 1.0 without it)
constexpr int kPlaneCells = 2;
constexpr int kSpaceCells = 3;
static_assert(kBlockId == 16 && kBlockFlag == 17 && kKey == kCellKey && kName == 32, "block head fields keep their bytes");
static_assert(kName + kNameBytes == kCellBytes, "the block name ends with the head cell");
static_assert(kBaseX == 80 && kBaseY == 88 && kBaseZ == 96 && kScaleX == 104 && kScaleY == 112 && kRotation == 120,
              "block placement fields keep their bytes");
static_assert(kRotationX == 144 && kRotationY == 152 && kScaleZ == 160, "block space fields keep their bytes");
static_assert(kRotation + 8 == kPlaneCells * kCellBytes, "the plane placement fills the second cell");
}  // namespace block_record
