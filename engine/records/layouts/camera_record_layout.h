// Camera (type 49) and light (type 50) records: a position and a target
// in their second cell; the rest is the view's own 3D data.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace camera_record {
inline constexpr RecordField<uint16_t> kKey{kCellKey};  // link key
inline constexpr RecordField<double> kX{80};            // position
inline constexpr RecordField<double> kY{88};
inline constexpr RecordField<double> kZ{96};
inline constexpr RecordField<double> kTargetX{104};  // the point looked at (lights: lit)
inline constexpr RecordField<double> kTargetY{112};
inline constexpr RecordField<double> kTargetZ{120};
constexpr int kCells = 2;
inline constexpr auto kFields = RecordFieldList(kKey, kX, kY, kZ, kTargetX, kTargetY, kTargetZ);
static_assert(FieldsLieApart(kFields, kCells), "camera fields lie apart in two cells");
}  // namespace camera_record
