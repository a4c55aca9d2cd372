// Dimension records (type 26): the head, then the measure line (kind 65),
// the measure arc (66), the extension lines (67), the arrow sizes (68, and
// 80 for their paper form) and the text records.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace dimension_record {
inline constexpr RecordField<uint16_t> kDimId{kCellDimId};  // dimension id (also on its text)
inline constexpr RecordField<uint8_t> kKind{16};            // 1, 2 linear; 3, 6 angular; 4, 5 radial
inline constexpr RecordField<uint8_t> kFlags{17};           // dimension_flags bits
inline constexpr RecordField<uint8_t> kFlags2{18};          // stored as given
inline constexpr RecordField<uint8_t> kArrow1{19};          // first arrowhead shape
inline constexpr RecordField<uint8_t> kPlace1{20};          // first arrowhead placement
inline constexpr RecordField<uint8_t> kArrow2{21};
inline constexpr RecordField<uint8_t> kPlace2{22};
inline constexpr RecordField<uint8_t> kTextCode{23};  // side digit and place digit
inline constexpr RecordField<uint16_t> kKey{kCellDimKey};  // link key of the dimension package
inline constexpr RecordField<uint16_t> kStyle{26};         // dimension style number, 0 none
inline constexpr RecordField<double> kTextOffset{40};
inline constexpr RecordField<double> kTextUpright{48};  // upright reference
inline constexpr RecordField<double> kTextStored{56};   // stored as given
constexpr int kCells = 1;
inline constexpr auto kFields = RecordFieldList(kDimId, kKind, kFlags, kFlags2, kArrow1, kPlace1, kArrow2, kPlace2,
                                                kTextCode, kKey, kStyle, kTextOffset, kTextUpright, kTextStored);
static_assert(FieldsLieApart(kFields, kCells), "dimension head fields lie apart in the head cell");
}  // namespace dimension_record

// Fields of one continuation cell of a dimension, from that cell.
namespace dimension_line_cell {  // kind 65
inline constexpr RecordField<double> kX1{16};  // the measured points
inline constexpr RecordField<double> kY1{24};
inline constexpr RecordField<double> kX2{32};
inline constexpr RecordField<double> kY2{40};
inline constexpr RecordField<double> kOver1{48};  // overshoots
inline constexpr RecordField<double> kOver2{56};
inline constexpr auto kFields = RecordFieldList(kX1, kY1, kX2, kY2, kOver1, kOver2);
static_assert(FieldsLieApart(kFields, 1), "measure line fields lie apart in one cell");
}  // namespace dimension_line_cell
namespace dimension_arc_cell {  // kind 66
inline constexpr RecordField<double> kCenterX{16};
inline constexpr RecordField<double> kCenterY{24};
inline constexpr RecordField<double> kRadius{32};
inline constexpr RecordField<double> kStartAngle{40};  // degrees
inline constexpr RecordField<double> kEndAngle{48};    // degrees
// The form an angle came in from a DWG or DXF file, as its DIMENSION type
// (2 between two lines, 5 by three points); 0 for an angle drawn here.
inline constexpr RecordField<uint8_t> kExchangeForm{56};
inline constexpr auto kFields = RecordFieldList(kCenterX, kCenterY, kRadius, kStartAngle, kEndAngle, kExchangeForm);
static_assert(FieldsLieApart(kFields, 1), "measure arc fields lie apart in one cell");
}  // namespace dimension_arc_cell
namespace dimension_ext_cell {  // kind 67
inline constexpr RecordField<uint8_t> kReversed{15};  // bit 0: drawn from the dimension line to the origin
inline constexpr RecordField<double> kX{16};          // the extension line's origin
inline constexpr RecordField<double> kY{24};
inline constexpr RecordField<double> kGap{32};
inline constexpr RecordField<double> kExtend{40};
// Definition points a DWG or DXF file gave that the record does not fix
// (engine/dwg/common/dimension_points.h), as the arrow cell's kExchangeKept
// says.
inline constexpr RecordField<double> kExchangeA{48};
inline constexpr RecordField<double> kExchangeB{56};
inline constexpr auto kFields = RecordFieldList(kReversed, kX, kY, kGap, kExtend, kExchangeA, kExchangeB);
static_assert(FieldsLieApart(kFields, 1), "extension line fields lie apart in one cell");
}  // namespace dimension_ext_cell
namespace dimension_arrow_cell {  // kinds 68 and 80
inline constexpr RecordField<double> kWidth1{16};
inline constexpr RecordField<double> kLength1{24};
inline constexpr RecordField<double> kWidth2{32};
inline constexpr RecordField<double> kLength2{40};
// Which definition points of a DWG or DXF file the record keeps (bits of
// engine/dwg/common/dimension_points.h, 0 for a dimension made here), and
// where along the dimension line or arc one of them lies; kind 68 only.
inline constexpr RecordField<uint8_t> kExchangeKept{15};
inline constexpr RecordField<double> kExchangeAt{48};
inline constexpr auto kFields = RecordFieldList(kWidth1, kLength1, kWidth2, kLength2, kExchangeKept, kExchangeAt);
static_assert(FieldsLieApart(kFields, 1), "arrow sizes lie apart in one cell");
}  // namespace dimension_arrow_cell
