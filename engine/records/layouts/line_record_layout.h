// Line records (type 2, one cell; also the line segments of polylines),
// 3D lines (type 19, the segments of 3D polylines) and line forms (55).
#pragma once

#include "engine/records/record_cell.h"

namespace line_record {
constexpr int kStartX = 16;     // double
constexpr int kStartY = 24;     // double
constexpr int kEndX = 32;       // double
constexpr int kEndY = 40;       // double
constexpr int kZ = 48;          // double, base height
constexpr int kThickness = 56;  // double, extrusion height
static_assert(kStartX == 16 && kStartY == 24 && kEndX == 32 && kEndY == 40 && kZ == 48 && kThickness == 56,
              "line fields keep their bytes");
static_assert(kThickness + 8 == kCellBytes, "a line fills one cell");
}  // namespace line_record

namespace line3d_record {
constexpr int kStartX = 16;  // double
constexpr int kStartY = 24;  // double
constexpr int kStartZ = 32;  // double
constexpr int kEndX = 40;    // double
constexpr int kEndY = 48;    // double
constexpr int kEndZ = 56;    // double
static_assert(kStartX == 16 && kStartY == 24 && kStartZ == 32 && kEndX == 40 && kEndY == 48 && kEndZ == 56,
              "3D line fields keep their bytes");
static_assert(kEndZ + 8 == kCellBytes, "a 3D line fills one cell");
}  // namespace line3d_record

namespace line_form_record {
constexpr int kStartX = 16;  // double
constexpr int kStartY = 24;  // double
constexpr int kEndX = 32;    // double
constexpr int kEndY = 40;    // double
constexpr int kZ = 56;       // float, base height
static_assert(kStartX == 16 && kStartY == 24 && kEndX == 32 && kEndY == 40 && kZ == 56,
              "line form fields keep their bytes");
}  // namespace line_form_record
