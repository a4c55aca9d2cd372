// Arrowhead records (type 52, one cell).
#pragma once

#include "engine/records/layouts/record_field.h"

namespace arrowhead_record {
inline constexpr RecordField<double> kX{16};  // the arrow point
inline constexpr RecordField<double> kY{24};
inline constexpr RecordField<double> kWidth{32};
inline constexpr RecordField<double> kLength{40};
inline constexpr RecordField<double> kDirection{48};  // degrees
inline constexpr RecordField<uint8_t> kStyle{56};     // 1..15
inline constexpr RecordField<uint8_t> kFlags{57};     // kPaperSizes
constexpr uint8_t kPaperSizes = 0x80;                 // width and length are paper sizes
constexpr int kCells = 1;
inline constexpr auto kFields = RecordFieldList(kX, kY, kWidth, kLength, kDirection, kStyle, kFlags);
static_assert(FieldsLieApart(kFields, kCells), "arrowhead fields lie apart in one cell");
}  // namespace arrowhead_record
