// Extended polygon records (type 12, and the forms 59): an outline with
// holes, its member polylines following the head.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace extpoly_record {
inline constexpr RecordField<uint8_t> kKind{16};
inline constexpr RecordField<uint8_t> kFlags{kHeadFill.flags};  // as a polyline's
inline constexpr RecordField<uint8_t> kFillIndex{kHeadFill.index};
inline constexpr RecordField<uint8_t> kExtFlag{19};
inline constexpr RecordField<uint16_t> kKey{kCellKey};  // link key
inline constexpr RecordField<uint8_t> kFillTp{kHeadFill.tp};
inline constexpr RecordField<int32_t> kFillRgb{kHeadFill.rgb};
inline constexpr RecordField<uint16_t> kHatchNo{28};     // key of the hatch drawn inside
inline constexpr RecordField<uint16_t> kHoles{30};       // number of holes
inline constexpr RecordField<uint16_t> kPropertyNo{32};  // object property number, 0 none
inline constexpr RecordField<uint16_t> kRegionNo{34};
inline constexpr RecordField<double> kZ{48};          // base height
inline constexpr RecordField<double> kThickness{56};  // extrusion height
constexpr int kCells = 1;  // the head; the members follow
inline constexpr auto kFields = RecordFieldList(kKind, kFlags, kFillIndex, kExtFlag, kKey, kFillTp, kFillRgb, kHatchNo,
                                                kHoles, kPropertyNo, kRegionNo, kZ, kThickness);
static_assert(FieldsLieApart(kFields, kCells), "extended polygon fields lie apart in the head cell");
}  // namespace extpoly_record
