// Where the cells of a multi-cell record begin, counted in bytes from its
// head cell, and the kind byte each continuation cell carries there (254 for
// a plain continuation, record_cell.h lists the others); the header fields
// every head cell carries, as typed fields.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace record_cells {
// Byte offset of cell n (0 the head) of a record.
constexpr int CellAt(int n) { return n * kCellBytes; }
inline constexpr RecordField<uint8_t> kSecondCell{CellAt(1)};  // kind of the second cell
inline constexpr RecordField<uint8_t> kThirdCell{CellAt(2)};   // kind of the third cell
inline constexpr RecordField<uint8_t> kFourthCell{CellAt(3)};  // kind of the fourth cell
inline constexpr RecordField<uint8_t> kFifthCell{CellAt(4)};   // kind of the fifth cell
}  // namespace record_cells

// The header of a head cell (record_cell.h), and of a continuation cell
// where it keeps the same bytes.
namespace record_head {
inline constexpr RecordField<uint8_t> kType{kCellType};
inline constexpr RecordField<uint8_t> kFlag{kCellFlag};
inline constexpr RecordField<uint16_t> kLayerWord{kCellLayerWord};  // bits 0-8 layer, 9-15 layout number
inline constexpr RecordField<uint8_t> kColor{kCellColor};
inline constexpr RecordField<uint8_t> kLineType{kCellLineType};
inline constexpr RecordField<uint8_t> kWidth{kCellWidth};
inline constexpr RecordField<uint8_t> kMaterial{kCellMaterial};
inline constexpr RecordField<uint16_t> kCount{kCellCount};
inline constexpr RecordField<uint16_t> kGroup{kCellGroup};
inline constexpr RecordField<uint16_t> kHidden{kCellHidden};
inline constexpr RecordField<uint16_t> kDimId{kCellDimId};
inline constexpr auto kFields =
    RecordFieldList(kType, kFlag, kLayerWord, kColor, kLineType, kWidth, kMaterial, kCount, kGroup, kHidden, kDimId);
static_assert(FieldsLieApart(kFields, 1) && kDimId.End() == kCellData, "the header fills the cell's first bytes");
}  // namespace record_head
