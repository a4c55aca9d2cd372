// Layout records (type 30): the stored form of one layout entry of the
// document, three cells of values followed by name cells (kind 81).
#pragma once

#include "engine/records/record_cell.h"

namespace layout_entry_record {
constexpr int kNumber = 16;        // uint8 layout number
constexpr int kFlags = 17;         // uint8
constexpr int kPaperType = 18;     // uint8
constexpr int kDirection = 19;     // uint8
constexpr int kPaperWidth = 24;    // float
constexpr int kPaperHeight = 28;   // float
constexpr int kPaperX = 32;        // double
constexpr int kPaperY = 40;        // double
constexpr int kPlotScale = 48;     // double
constexpr int kSizeFactor = 56;    // double
constexpr int kDrawing = 80;       // double x 2
constexpr int kGridX = 96;         // float
constexpr int kGridY = 100;        // float
constexpr int kOriginX = 104;      // double, work plane origin
constexpr int kOriginY = 112;      // double
constexpr int kWindow = 144;       // double x 4: view window centre x, y, width, height
constexpr int kValueCells = 3;
static_assert(kNumber == 16 && kFlags == 17 && kPaperType == 18 && kDirection == 19 && kPaperWidth == 24 &&
                  kPaperHeight == 28 && kPaperX == 32 && kPaperY == 40 && kPlotScale == 48 && kSizeFactor == 56,
              "layout head fields keep their bytes");
static_assert(kDrawing == 80 && kGridX == 96 && kGridY == 100 && kOriginX == 104 && kOriginY == 112 && kWindow == 144,
              "layout value fields keep their bytes");
static_assert(kWindow + 4 * 8 <= kValueCells * kCellBytes, "the values end with the third cell");
}  // namespace layout_entry_record
