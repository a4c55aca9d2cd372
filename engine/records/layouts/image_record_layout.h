// Image records (type 25): a picture file placed by the second cell, sized
// and trimmed by the third; the reference-path cells follow from the fourth.
#pragma once

#include "engine/records/record_cell.h"

namespace image_record {
constexpr int kImageId = 16;       // uint8
constexpr int kImageFlag = 17;     // uint8
constexpr int kKey = 20;           // uint16 link key
constexpr int kTp = 22;            // uint8
constexpr int kMaskRgb = 24;       // 24..26 uint8 red, green, blue
constexpr int kRegionNo = 28;      // uint16
constexpr int kBaseX = 80;         // double
constexpr int kBaseY = 88;         // double
constexpr int kBaseZ = 96;         // double
constexpr int kScaleX = 104;       // double
constexpr int kScaleY = 112;       // double
constexpr int kScaleZ = 120;       // double (1.0 when made)
constexpr int kWidth = 144;        // double, width of the picture in drawing units
constexpr int kHeight = 152;       // double
constexpr int kRotation = 160;     // double, degrees about the base point
constexpr int kTrimLeft = 168;     // float fractions cut: left, right, top, bottom
constexpr int kTrimRight = 172;
constexpr int kTrimTop = 176;
constexpr int kTrimBottom = 180;
constexpr int kFirstPathCell = 3;  // the reference paths start in the fourth cell
constexpr int kMinCells = 3;
static_assert(kImageId == 16 && kImageFlag == 17 && kKey == kCellKey && kTp == 22 && kMaskRgb == 24 && kRegionNo == 28,
              "image head fields keep their bytes");
static_assert(kBaseX == 80 && kBaseY == 88 && kBaseZ == 96 && kScaleX == 104 && kScaleY == 112 && kScaleZ == 120,
              "image placement fields keep their bytes");
static_assert(kWidth == 144 && kHeight == 152 && kRotation == 160 && kTrimLeft == 168 && kTrimRight == 172 &&
                  kTrimTop == 176 && kTrimBottom == 180,
              "image size fields keep their bytes");
static_assert(kTrimBottom + 4 <= kMinCells * kCellBytes, "the trims end with the third cell");
}  // namespace image_record
