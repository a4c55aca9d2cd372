// Polyline records (type 10, and the polyline forms 58): a head cell
// followed by its segments (lines and arcs with kFlagChild set); 3D
// polylines (type 18) hold 3D lines.
#pragma once

#include "engine/records/record_cell.h"

namespace polyline_record {
constexpr int kKind = 16;        // uint8 kPoly* kind
constexpr int kFlags = 17;       // uint8 kPolyClosed, kPolyOutlineOff and the kFill* bits
constexpr int kFillIndex = 18;   // uint8 fill colour index, 0 read as 256
constexpr int kDivisions = 19;   // uint8 division count of curve definitions
constexpr int kKey = 20;         // uint16 pairs a generated polyline with its curve definition
constexpr int kFillTp = 22;      // uint8
constexpr int kFillRgb = 24;     // int32
constexpr int kZ = 48;           // double, base height
constexpr int kThickness = 56;   // double, extrusion height
constexpr int kFormZ = 56;       // float, base height of a polyline form
static_assert(kKind == 16 && kFlags == 17 && kFillIndex == 18 && kDivisions == 19 && kKey == kCellKey &&
                  kFillTp == 22 && kFillRgb == 24,
              "polyline head fields keep their bytes");
static_assert(kZ == 48 && kThickness == 56 && kThickness + 8 == kCellBytes, "polyline heights keep their bytes");
}  // namespace polyline_record

namespace polyline3d_record {
constexpr int kClosed = 17;  // uint8, 1 closed
constexpr int kKey = 20;     // uint16 link key
static_assert(kClosed == 17 && kKey == kCellKey, "3D polyline head fields keep their bytes");
}  // namespace polyline3d_record

namespace hole3d_record {  // type 22: a 3D face with holes, its outline and holes as 3D polylines
constexpr int kHoles = 16;  // uint16 number of holes
static_assert(kHoles == 16, "3D face fields keep their bytes");
}  // namespace hole3d_record
