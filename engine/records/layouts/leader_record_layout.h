// Leader records (type 27): the head, line cells (kind 70), a text frame
// cell (71 rectangle, 72 ellipse) and the text records.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace leader_record {
inline constexpr RecordField<uint8_t> kKind{16};  // leader kind (2, 3: with a frame)
inline constexpr RecordField<uint8_t> kFlags{17};
inline constexpr RecordField<uint8_t> kFlags2{18};
inline constexpr RecordField<uint8_t> kArrowStyle{19};
inline constexpr RecordField<uint8_t> kLines{20};  // number of line cells
inline constexpr RecordField<uint8_t> kTextAttr{21};
inline constexpr RecordField<uint16_t> kKey{kCellDimKey};  // link key of the leader package
inline constexpr RecordField<uint16_t> kStyle{26};         // style number, 0 none
inline constexpr RecordField<double> kPaperLength{32};     // arrow length on paper
inline constexpr RecordField<double> kPaperWidth{40};      // arrow width on paper
inline constexpr RecordField<double> kLength{48};          // arrow length in drawing units
inline constexpr RecordField<double> kWidth{56};           // arrow width in drawing units
constexpr int kCells = 1;
inline constexpr auto kFields = RecordFieldList(kKind, kFlags, kFlags2, kArrowStyle, kLines, kTextAttr, kKey, kStyle,
                                                kPaperLength, kPaperWidth, kLength, kWidth);
static_assert(FieldsLieApart(kFields, kCells), "leader head fields lie apart in the head cell");
}  // namespace leader_record

// Fields of one continuation cell of a leader, from that cell.
namespace leader_line_cell {  // kind 70
inline constexpr RecordField<double> kX1{16};
inline constexpr RecordField<double> kY1{24};
inline constexpr RecordField<double> kX2{32};
inline constexpr RecordField<double> kY2{40};
inline constexpr auto kFields = RecordFieldList(kX1, kY1, kX2, kY2);
static_assert(FieldsLieApart(kFields, 1), "leader line fields lie apart in one cell");
}  // namespace leader_line_cell
namespace leader_frame_cell {  // kinds 71 and 72
inline constexpr RecordField<double> kX{16};  // centre of the frame
inline constexpr RecordField<double> kY{24};
inline constexpr RecordField<double> kWidth{32};
inline constexpr RecordField<double> kHeight{40};
inline constexpr RecordField<double> kRotation{48};  // degrees
inline constexpr RecordField<float> kWhole1{56};     // two whole numbers kept with the frame
inline constexpr RecordField<float> kWhole2{60};
inline constexpr auto kFields = RecordFieldList(kX, kY, kWidth, kHeight, kRotation, kWhole1, kWhole2);
static_assert(FieldsLieApart(kFields, 1), "leader frame fields lie apart in one cell");
}  // namespace leader_frame_cell
