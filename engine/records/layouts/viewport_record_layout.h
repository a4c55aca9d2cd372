// Viewport records (type 29): the head with the fill of a polyline, the
// model placement in the second cell, the layer bits from the third, then
// a rectangle cell (kind 82) and outline cells (kind 83).
#pragma once

#include "engine/records/layouts/record_field.h"

namespace viewport_record {
inline constexpr RecordField<uint8_t> kViewId{16};
inline constexpr RecordField<uint8_t> kFlags{kHeadFill.flags};  // also the fill bits
inline constexpr RecordField<uint8_t> kFillIndex{kHeadFill.index};
inline constexpr RecordField<uint8_t> kViewLayer{19};
inline constexpr RecordField<uint16_t> kKey{kCellKey};  // link key
inline constexpr RecordField<uint8_t> kFillTp{kHeadFill.tp};
inline constexpr RecordField<int32_t> kFillRgb{kHeadFill.rgb};
inline constexpr RecordField<double> kPaperX{48};  // base point on paper
inline constexpr RecordField<double> kPaperY{56};
inline constexpr RecordField<double> kModelX{80};  // base point in the model
inline constexpr RecordField<double> kModelY{88};
inline constexpr RecordField<double> kScaleX{96};
inline constexpr RecordField<double> kScaleY{104};
inline constexpr RecordField<double> kRotation{112};        // degrees
inline constexpr RecordField<uint8_t, 48> kLayerBits{144};  // layer bits
constexpr int kMinCells = 3;
inline constexpr auto kFields = RecordFieldList(kViewId, kFlags, kFillIndex, kViewLayer, kKey, kFillTp, kFillRgb, kPaperX,
                                                kPaperY, kModelX, kModelY, kScaleX, kScaleY, kRotation, kLayerBits);
static_assert(FieldsLieApart(kFields, kMinCells), "viewport fields lie apart in three cells");
}  // namespace viewport_record

// Fields of one continuation cell of a viewport, from that cell.
namespace viewport_rect_cell {  // kind 82
inline constexpr RecordField<uint8_t> kFlags{kCellFlag};
inline constexpr RecordField<double> kX{16};
inline constexpr RecordField<double> kY{24};
inline constexpr RecordField<double> kWidth{32};
inline constexpr RecordField<double> kHeight{40};
inline constexpr RecordField<double> kRotation{48};  // degrees
inline constexpr auto kFields = RecordFieldList(kFlags, kX, kY, kWidth, kHeight, kRotation);
static_assert(FieldsLieApart(kFields, 1), "viewport rectangle fields lie apart in one cell");
}  // namespace viewport_rect_cell
namespace viewport_outline_cell {  // kind 83: a segment, with a third point when bit 0 of kFlags is set
inline constexpr RecordField<uint8_t> kFlags{kCellFlag};
inline constexpr RecordField<double> kX1{16};
inline constexpr RecordField<double> kY1{24};
inline constexpr RecordField<double> kX2{32};
inline constexpr RecordField<double> kY2{40};
inline constexpr RecordField<double> kX3{48};
inline constexpr RecordField<double> kY3{56};
inline constexpr auto kFields = RecordFieldList(kFlags, kX1, kY1, kX2, kY2, kX3, kY3);
static_assert(FieldsLieApart(kFields, 1), "viewport outline fields lie apart in one cell");
}  // namespace viewport_outline_cell
