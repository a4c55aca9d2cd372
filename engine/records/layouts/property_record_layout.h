// Object property records (type 51): a named property set whose data cells
// follow the head, 48 bytes each from byte 16.
#pragma once

#include "engine/records/record_cell.h"

namespace property_record {
constexpr int kKind = 16;    // uint8, 4 a binary value
constexpr int kFlags = 17;   // uint8
constexpr int kKey = 20;     // uint16 link key
constexpr int kLength = 22;  // uint16 length of the value
constexpr int kName = 32;    // 32 bytes, the property-set name
constexpr int kNameBytes = 32;
static_assert(kKind == 16 && kFlags == 17 && kKey == kCellKey && kLength == 22 && kName == 32,
              "property head fields keep their bytes");
static_assert(kName + kNameBytes == kCellBytes, "the set name ends with the head cell");
}  // namespace property_record
