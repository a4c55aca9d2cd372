// Embedded object records (type 32).
#pragma once

#include "engine/records/layouts/record_field.h"

namespace ole_record {
inline constexpr RecordField<double> kX{16};  // base point (top left)
inline constexpr RecordField<double> kY{24};
inline constexpr RecordField<double> kWidth{32};
inline constexpr RecordField<double> kHeight{40};
inline constexpr RecordField<int32_t> kNumber{48};  // object number
constexpr int kCells = 1;
inline constexpr auto kFields = RecordFieldList(kX, kY, kWidth, kHeight, kNumber);
static_assert(FieldsLieApart(kFields, kCells), "object fields lie apart in one cell");
}  // namespace ole_record
