// Point records (type 1, one cell) and point forms (type 54).
#pragma once

#include "engine/records/layouts/record_field.h"

namespace point_record {
inline constexpr RecordField<double> kX{16};
inline constexpr RecordField<double> kY{24};
inline constexpr RecordField<uint8_t> kMark{32};     // point mark type
inline constexpr RecordField<double> kRotation{40};  // degrees
inline constexpr RecordField<double> kZ{48};         // base height
inline constexpr RecordField<double> kScale{56};     // scale of the mark (1.0 when made)
constexpr int kCells = 1;
inline constexpr auto kFields = RecordFieldList(kX, kY, kMark, kRotation, kZ, kScale);
static_assert(FieldsLieApart(kFields, kCells), "point fields lie apart in one cell");
}  // namespace point_record

namespace point_form_record {
inline constexpr RecordField<double> kX{16};
inline constexpr RecordField<double> kY{24};
inline constexpr RecordField<float> kAngle{32};  // degrees
inline constexpr RecordField<float> kZ{56};      // base height
constexpr int kCells = 1;
inline constexpr auto kFields = RecordFieldList(kX, kY, kAngle, kZ);
static_assert(FieldsLieApart(kFields, kCells), "point form fields lie apart in one cell");
}  // namespace point_form_record
