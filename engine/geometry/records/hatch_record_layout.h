// Hatch records (type 13): the head and its line-family, tile and boundary
// cells (kinds 75-79 and 84), and the reference-path cells of image tiles.
#pragma once

#include "engine/document/record_cell.h"

namespace hatch_record {
constexpr int kFillKind = 16;  // uint8 0 line families, 1 pattern tiles, 2 gradient, 3 image tiles
constexpr int kKey = 18;       // uint16 key shared with the extended polygon's hatch number
static_assert(kFillKind == 16 && kKey == 18, "hatch head fields keep their bytes");
}  // namespace hatch_record
