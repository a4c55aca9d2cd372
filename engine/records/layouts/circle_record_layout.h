// Circle (type 3) and arc (type 4; also the arc segments of polylines and
// the arc forms, type 57) records: two cells, the centre in the head and
// the radius, the angles and (circles) the fill in the second cell.
#pragma once

#include "engine/records/record_cell.h"

namespace circle_record {
constexpr int kCenterX = 16;     // double
constexpr int kCenterY = 24;     // double
constexpr int kZ = 48;           // double, base height
constexpr int kThickness = 56;   // double, extrusion height
constexpr int kRadius = 80;      // double
constexpr int kStartAngle = 88;  // double, degrees (0 for a circle)
constexpr int kEndAngle = 96;    // double, degrees (360 for a circle)
constexpr int kFillIndex = 112;  // uint8 fill colour index, 0 read as 256
constexpr int kMark = 113;       // uint8 circle mark taken over from drawings of the main program
constexpr int kFillTp = 114;     // uint8
constexpr int kFillFlags = 115;  // uint8, record_cell.h kFill* bits
constexpr int kFillRgb = 116;    // int32 0x00BBGGRR
constexpr int kCells = 2;
static_assert(kCenterX == 16 && kCenterY == 24 && kZ == 48 && kThickness == 56, "circle head fields keep their bytes");
static_assert(kRadius == 80 && kStartAngle == 88 && kEndAngle == 96, "circle second-cell fields keep their bytes");
static_assert(kFillIndex == 112 && kMark == 113 && kFillTp == 114 && kFillFlags == 115 && kFillRgb == 116,
              "circle fill fields keep their bytes");
static_assert(kFillRgb + 4 <= kCells * kCellBytes, "a circle's fields lie in its two cells");
}  // namespace circle_record

namespace arc_record {
constexpr int kCenterX = circle_record::kCenterX;
constexpr int kCenterY = circle_record::kCenterY;
constexpr int kZ = circle_record::kZ;
constexpr int kThickness = circle_record::kThickness;
constexpr int kRadius = circle_record::kRadius;
constexpr int kStartAngle = circle_record::kStartAngle;  // counter-clockwise to the end unless kFlagReversed
constexpr int kEndAngle = circle_record::kEndAngle;
constexpr int kCells = 2;
}  // namespace arc_record

namespace arc_form_record {
constexpr int kCenterX = 16;     // double
constexpr int kCenterY = 24;     // double
constexpr int kZ = 56;           // float, base height
constexpr int kRadius = 80;      // double
constexpr int kStartAngle = 88;  // double, degrees
constexpr int kEndAngle = 96;    // double, degrees
static_assert(kCenterX == 16 && kCenterY == 24 && kZ == 56 && kRadius == 80 && kStartAngle == 88 && kEndAngle == 96,
              "arc form fields keep their bytes");
}  // namespace arc_form_record
