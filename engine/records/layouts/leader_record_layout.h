// Leader records (type 27): the head, line cells (kind 70), a text frame
// cell (71 rectangle, 72 ellipse) and the text records.
#pragma once

#include "engine/records/record_cell.h"

namespace leader_record {
constexpr int kKind = 16;          // uint8 leader kind (2, 3: with a frame)
constexpr int kFlags = 17;         // uint8
constexpr int kFlags2 = 18;        // uint8
constexpr int kArrowStyle = 19;    // uint8
constexpr int kLines = 20;         // uint8 number of line cells
constexpr int kTextAttr = 21;      // uint8
constexpr int kKey = kCellDimKey;  // uint16 link key of the leader package
constexpr int kStyle = 26;         // uint8
constexpr int kPaperLength = 32;   // double, arrow length on paper
constexpr int kPaperWidth = 40;    // double, arrow width on paper
constexpr int kLength = 48;        // double, arrow length in drawing units
constexpr int kWidth = 56;         // double, arrow width in drawing units
static_assert(kKind == 16 && kFlags == 17 && kFlags2 == 18 && kArrowStyle == 19 && kLines == 20 && kTextAttr == 21 &&
                  kKey == 24 && kStyle == 26,
              "leader head fields keep their bytes");
static_assert(kPaperLength == 32 && kPaperWidth == 40 && kLength == 48 && kWidth == 56, "arrow sizes keep their bytes");
}  // namespace leader_record

namespace leader_line_cell {  // kind 70
constexpr int kX1 = 16, kY1 = 24, kX2 = 32, kY2 = 40;  // doubles
static_assert(kX1 == 16 && kY1 == 24 && kX2 == 32 && kY2 == 40, "leader line fields keep their bytes");
}  // namespace leader_line_cell
namespace leader_frame_cell {  // kinds 71 and 72
constexpr int kX = 16, kY = 24;           // doubles, centre of the frame
constexpr int kWidth = 32, kHeight = 40;  // doubles
constexpr int kRotation = 48;             // double, degrees
constexpr int kWhole1 = 56, kWhole2 = 60;  // floats, two whole numbers kept with the frame
static_assert(kX == 16 && kY == 24 && kWidth == 32 && kHeight == 40 && kRotation == 48 && kWhole1 == 56 &&
                  kWhole2 == 60,
              "leader frame fields keep their bytes");
}  // namespace leader_frame_cell
