// Ellipse (type 7) and elliptic arc (type 8) records, two cells; the
// ellipse forms (56) are laid out alike with the height as a float.
#pragma once

#include "engine/records/record_cell.h"

namespace ellipse_record {
constexpr int kCenterX = 16;     // double
constexpr int kCenterY = 24;     // double
constexpr int kRadiusX = 32;     // double, along the rotated x axis
constexpr int kRadiusY = 40;     // double
constexpr int kZ = 48;           // double, base height
constexpr int kThickness = 56;   // double, extrusion height
constexpr int kRotation = 80;    // double, degrees
constexpr int kStartAngle = 88;  // double, degrees (0 for a whole ellipse)
constexpr int kEndAngle = 96;    // double, degrees (360 for a whole ellipse)
constexpr int kFillIndex = 112;  // uint8 (ellipses only)
constexpr int kFillTp = 114;     // uint8
constexpr int kFillFlags = 115;  // uint8
constexpr int kFillRgb = 116;    // int32
constexpr int kFormZ = 56;       // float, base height of an ellipse form
constexpr int kCells = 2;
static_assert(kCenterX == 16 && kCenterY == 24 && kRadiusX == 32 && kRadiusY == 40 && kZ == 48 && kThickness == 56,
              "ellipse head fields keep their bytes");
static_assert(kRotation == 80 && kStartAngle == 88 && kEndAngle == 96, "ellipse second-cell fields keep their bytes");
static_assert(kFillIndex == 112 && kFillTp == 114 && kFillFlags == 115 && kFillRgb == 116,
              "ellipse fill fields keep their bytes");
static_assert(kFillRgb + 4 <= kCells * kCellBytes, "an ellipse's fields lie in its two cells");
}  // namespace ellipse_record
