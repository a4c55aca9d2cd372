// Hatch records (type 13): the head and its line-family, tile and boundary
// cells (kinds 75-79 and 84), and the reference-path cells of image tiles.
#pragma once

#include "engine/records/record_cell.h"

namespace hatch_record {
constexpr int kFillKind = 16;  // uint8 0 line families, 1 pattern tiles, 2 gradient, 3 image tiles
constexpr int kKey = 18;       // uint16 key shared with the extended polygon's hatch number
static_assert(kFillKind == 16 && kKey == 18, "hatch head fields keep their bytes");
}  // namespace hatch_record

// The fill's values by kind, in bytes from the hatch's head: they lie in
// its second and third cells (kinds 76 and 77 for pattern tiles).
namespace hatch_pattern_fill {  // fill kind 1
constexpr int kOriginX = 80;     // double
constexpr int kOriginY = 88;     // double
constexpr int kPitch1 = 96;      // double, first row pitch
constexpr int kDirection1 = 104; // double, degrees
constexpr int kPitch2 = 112;     // double
constexpr int kDirection2 = 120; // double, degrees
constexpr int kScaleX = 144;     // double, tile scale
constexpr int kScaleY = 152;     // double
constexpr int kRotation = 160;   // double, tile rotation in degrees
static_assert(kOriginX == 80 && kOriginY == 88 && kPitch1 == 96 && kDirection1 == 104 && kPitch2 == 112 &&
                  kDirection2 == 120 && kScaleX == 144 && kScaleY == 152 && kRotation == 160,
              "pattern fill fields keep their bytes");
}  // namespace hatch_pattern_fill

namespace hatch_gradient_fill {  // fill kind 2
constexpr int kStartX = 80;       // double
constexpr int kStartY = 88;       // double
constexpr int kEndX = 96;         // double
constexpr int kEndY = 104;        // double
constexpr int kStartColor = 112;  // int32 0x00BBGGRR
constexpr int kEndColor = 116;    // int32 0x00BBGGRR
constexpr int kStep = 120;        // uint8 colour step, 0 read as 5
static_assert(kStartX == 80 && kStartY == 88 && kEndX == 96 && kEndY == 104 && kStartColor == 112 &&
                  kEndColor == 116 && kStep == 120,
              "gradient fill fields keep their bytes");
}  // namespace hatch_gradient_fill

namespace hatch_image_fill {  // fill kind 3
constexpr int kFlags = 65;       // uint8, bit 0: one tiled bitmap
constexpr int kOriginX = 80;     // double
constexpr int kOriginY = 88;     // double
constexpr int kTileWidth = 96;   // double
constexpr int kTileHeight = 104; // double
constexpr int kRotation = 112;   // double, degrees
static_assert(kFlags == 65 && kOriginX == 80 && kOriginY == 88 && kTileWidth == 96 && kTileHeight == 104 &&
                  kRotation == 112,
              "image fill fields keep their bytes");
}  // namespace hatch_image_fill

// A line family cell (kind 75).
namespace hatch_family_cell {
constexpr int kX = 16;          // double, origin
constexpr int kY = 24;          // double
constexpr int kPitch = 32;      // double
constexpr int kDirection = 40;  // double, degrees
static_assert(kX == 16 && kY == 24 && kPitch == 32 && kDirection == 40, "line family fields keep their bytes");
}  // namespace hatch_family_cell
