// Extended polygon records (type 12, and the forms 59): an outline with
// holes, its member polylines following the head.
#pragma once

#include "engine/records/record_cell.h"

namespace extpoly_record {
constexpr int kKind = 16;        // uint8
constexpr int kFlags = 17;       // uint8, as a polyline's
constexpr int kFillIndex = 18;   // uint8
constexpr int kExtFlag = 19;     // uint8
constexpr int kKey = 20;         // uint16 link key
constexpr int kFillTp = 22;      // uint8
constexpr int kFillRgb = 24;     // int32
constexpr int kHatchNo = 28;     // uint16 key of the hatch drawn inside
constexpr int kHoles = 30;       // uint16 number of holes
constexpr int kPropertyNo = 32;  // uint16 object property number, 0 none
constexpr int kRegionNo = 34;    // uint16
constexpr int kZ = 48;           // double, base height
constexpr int kThickness = 56;   // double, extrusion height
static_assert(kKind == 16 && kFlags == 17 && kFillIndex == 18 && kExtFlag == 19 && kKey == kCellKey &&
                  kFillTp == 22 && kFillRgb == 24,
              "extended polygon head fields keep their bytes");
static_assert(kHatchNo == 28 && kHoles == 30 && kPropertyNo == 32 && kRegionNo == 34 && kZ == 48 && kThickness == 56,
              "extended polygon keys and heights keep their bytes");
}  // namespace extpoly_record
