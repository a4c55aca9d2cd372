// Object property records (type 51): a named property set whose data cells
// follow the head, 48 bytes each from byte 16.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace property_record {
inline constexpr RecordField<uint8_t> kKind{16};  // 4 a binary value
inline constexpr RecordField<uint8_t> kFlags{17};
inline constexpr RecordField<uint16_t> kKey{kCellKey};  // link key
inline constexpr RecordField<uint16_t> kLength{22};     // length of the value
inline constexpr RecordField<char, 32> kName{32};       // the property-set name
constexpr int kNameBytes = kName.Bytes();
inline constexpr auto kFields = RecordFieldList(kKind, kFlags, kKey, kLength, kName);
static_assert(FieldsLieApart(kFields, 1), "property head fields lie apart in the head cell");
}  // namespace property_record
