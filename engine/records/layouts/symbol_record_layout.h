// Symbol (type 23) and overlay (type 24) records: references to another
// drawing, placed by their second and third cells; a layer-mask cell
// (kind 73) and the reference-path cells (kind 74, then 254) follow.
#pragma once

#include "engine/records/record_cell.h"

namespace symbol_record {
constexpr int kSymbolId = 16;      // uint8
constexpr int kSymbolFlag = 17;    // uint8
constexpr int kLayerMode = 18;     // uint8 which layers of the drawing are taken
constexpr int kKey = 20;           // uint16 link key
constexpr int kBaseX = 80;         // double
constexpr int kBaseY = 88;         // double
constexpr int kBaseZ = 96;         // double
constexpr int kScaleX = 104;       // double
constexpr int kScaleY = 112;       // double
constexpr int kScaleZ = 120;       // double
constexpr int kRotationX = 144;    // double, degrees
constexpr int kRotationY = 152;    // double, degrees
constexpr int kRotationZ = 160;    // double, degrees
constexpr int kExtentMinX = 168;   // float, 168..176 minimum x, y, z
constexpr int kExtentMaxX = 180;   // float, 180..188 maximum x, y, z
constexpr int kLayerBits = 208;    // layer bits of the mask cell (fourth cell)
constexpr int kFirstPathCell = 4;  // the reference paths start in the fifth cell
constexpr int kMinCells = 3;
static_assert(kSymbolId == 16 && kSymbolFlag == 17 && kLayerMode == 18 && kKey == kCellKey,
              "symbol head fields keep their bytes");
static_assert(kBaseX == 80 && kBaseY == 88 && kBaseZ == 96 && kScaleX == 104 && kScaleY == 112 && kScaleZ == 120,
              "symbol placement fields keep their bytes");
static_assert(kRotationX == 144 && kRotationY == 152 && kRotationZ == 160 && kExtentMinX == 168 && kExtentMaxX == 180,
              "symbol third-cell fields keep their bytes");
static_assert(kExtentMaxX + 12 <= kMinCells * kCellBytes, "the extents end with the third cell");
static_assert(kLayerBits == 3 * kCellBytes + kCellData, "the layer bits start the fourth cell's data");
}  // namespace symbol_record

namespace overlay_record {
constexpr int kOverlayId = 16;     // uint8
constexpr int kOverlayFlag = 17;   // uint8, bit 0x20 clips to the range
constexpr int kLayerMode = 18;     // uint8
constexpr int kPrintMode = 19;     // uint8
constexpr int kKey = 20;           // uint16 link key
constexpr int kRegionNo = 22;      // uint16
constexpr int kPrintLineType = 25; // uint8
constexpr int kPrintColor = 26;    // uint8
constexpr int kPrintWidth = 27;    // uint8
constexpr int kRgb = 28;           // 28..30 uint8 red, green, blue
constexpr int kRangeMinX = 32;     // double, 32..56 clip range min x, min y, max x, max y
constexpr int kRangeMinY = 40;
constexpr int kRangeMaxX = 48;
constexpr int kRangeMaxY = 56;
constexpr int kOrder = 66;         // uint16 x 2
constexpr int kBaseX = symbol_record::kBaseX;
constexpr int kBaseY = symbol_record::kBaseY;
constexpr int kBaseZ = symbol_record::kBaseZ;
constexpr int kScaleX = symbol_record::kScaleX;
constexpr int kScaleY = symbol_record::kScaleY;
constexpr int kScaleZ = symbol_record::kScaleZ;
constexpr int kRotationX = symbol_record::kRotationX;
constexpr int kRotationY = symbol_record::kRotationY;
constexpr int kRotationZ = symbol_record::kRotationZ;
static_assert(kOverlayId == 16 && kOverlayFlag == 17 && kLayerMode == 18 && kPrintMode == 19 && kKey == kCellKey &&
                  kRegionNo == 22 && kPrintLineType == 25 && kPrintColor == 26 && kPrintWidth == 27 && kRgb == 28,
              "overlay head fields keep their bytes");
static_assert(kRangeMinX == 32 && kRangeMinY == 40 && kRangeMaxX == 48 && kRangeMaxY == 56 && kOrder == 66,
              "overlay range and order keep their bytes");
}  // namespace overlay_record
