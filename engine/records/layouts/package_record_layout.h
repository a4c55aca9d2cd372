// Package records (type 48): a group of child records covered by the
// head's cell count.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace package_record {
inline constexpr RecordField<uint8_t> kKind{kCellPackageKind};  // kPackage* kind
inline constexpr RecordField<uint8_t> kFlag{17};
inline constexpr RecordField<uint16_t> kKey{kCellKey};  // key of the record the package belongs to
inline constexpr RecordField<int32_t> kPid1{24};
inline constexpr RecordField<int32_t> kPid2{28};
inline constexpr RecordField<char, 32> kName{32};  // NUL-terminated
constexpr int kNameBytes = kName.Bytes();
inline constexpr auto kFields = RecordFieldList(kKind, kFlag, kKey, kPid1, kPid2, kName);
static_assert(FieldsLieApart(kFields, 1), "package head fields lie apart in the head cell");
}  // namespace package_record
