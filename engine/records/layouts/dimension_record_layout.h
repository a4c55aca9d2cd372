// Dimension records (type 26): the head, then the measure line (kind 65),
// the measure arc (66), the extension lines (67), the arrow sizes (68, and
// 80 for their paper form) and the text records.
#pragma once

#include "engine/records/record_cell.h"

namespace dimension_record {
constexpr int kDimId = kCellDimId;  // uint16 dimension id (also on its text)
constexpr int kKind = 16;           // uint8 1, 2 linear; 3, 6 angular; 4, 5 radial
constexpr int kFlags = 17;          // uint8 dimension_flags bits
constexpr int kFlags2 = 18;         // uint8, stored as given
constexpr int kArrow1 = 19;         // uint8 first arrowhead shape
constexpr int kPlace1 = 20;         // uint8 first arrowhead placement
constexpr int kArrow2 = 21;         // uint8
constexpr int kPlace2 = 22;         // uint8
constexpr int kTextCode = 23;       // uint8 side digit and place digit
constexpr int kKey = kCellDimKey;   // uint16 link key of the dimension package
constexpr int kTextOffset = 40;     // double
constexpr int kTextUpright = 48;    // double, upright reference
constexpr int kTextStored = 56;         // double, stored as given
static_assert(kDimId == 14 && kKind == 16 && kFlags == 17 && kFlags2 == 18 && kArrow1 == 19 && kPlace1 == 20 &&
                  kArrow2 == 21 && kPlace2 == 22 && kTextCode == 23 && kKey == 24,
              "dimension head fields keep their bytes");
static_assert(kTextOffset == 40 && kTextUpright == 48 && kTextStored == 56, "dimension head values keep their bytes");
}  // namespace dimension_record

// Offsets inside one continuation cell of a dimension.
namespace dimension_line_cell {  // kind 65
constexpr int kX1 = 16, kY1 = 24, kX2 = 32, kY2 = 40;  // doubles, the measured points
constexpr int kOver1 = 48, kOver2 = 56;                // doubles, overshoots
static_assert(kX1 == 16 && kY1 == 24 && kX2 == 32 && kY2 == 40 && kOver1 == 48 && kOver2 == 56,
              "measure line fields keep their bytes");
}  // namespace dimension_line_cell
namespace dimension_arc_cell {  // kind 66
constexpr int kCenterX = 16, kCenterY = 24, kRadius = 32;  // doubles
constexpr int kStartAngle = 40, kEndAngle = 48;            // doubles, degrees
// uint8: the form an angle came in from a DWG or DXF file, as its DIMENSION
// type (2 between two lines, 5 by three points); 0 for an angle drawn here.
constexpr int kExchangeForm = 56;
static_assert(kCenterX == 16 && kCenterY == 24 && kRadius == 32 && kStartAngle == 40 && kEndAngle == 48,
              "measure arc fields keep their bytes");
}  // namespace dimension_arc_cell
namespace dimension_ext_cell {  // kind 67
constexpr int kX = 16, kY = 24;         // doubles, the extension line's origin
constexpr int kGap = 32, kExtend = 40;  // doubles
static_assert(kX == 16 && kY == 24 && kGap == 32 && kExtend == 40, "extension line fields keep their bytes");
}  // namespace dimension_ext_cell
namespace dimension_arrow_cell {  // kinds 68 and 80
constexpr int kWidth1 = 16, kLength1 = 24, kWidth2 = 32, kLength2 = 40;  // doubles
static_assert(kWidth1 == 16 && kLength1 == 24 && kWidth2 == 32 && kLength2 == 40, "arrow sizes keep their bytes");
}  // namespace dimension_arrow_cell
