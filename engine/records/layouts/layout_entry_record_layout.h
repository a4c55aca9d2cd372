// Layout records (type 30): the stored form of one layout entry of the
// document, three cells of values followed by name cells (kind 81).
#pragma once

#include "engine/records/layouts/record_field.h"

namespace layout_entry_record {
inline constexpr RecordField<uint8_t> kNumber{16};  // layout number
inline constexpr RecordField<uint8_t> kFlags{17};
inline constexpr RecordField<uint8_t> kPaperType{18};
inline constexpr RecordField<uint8_t> kDirection{19};
inline constexpr RecordField<float> kPaperWidth{24};
inline constexpr RecordField<float> kPaperHeight{28};
inline constexpr RecordField<double> kPaperX{32};
inline constexpr RecordField<double> kPaperY{40};
inline constexpr RecordField<double> kPlotScale{48};
inline constexpr RecordField<double> kSizeFactor{56};
inline constexpr RecordField<double, 2> kDrawing{80};
inline constexpr RecordField<float> kGridX{96};
inline constexpr RecordField<float> kGridY{100};
inline constexpr RecordField<double> kOriginX{104};  // work plane origin
inline constexpr RecordField<double> kOriginY{112};
inline constexpr RecordField<double, 4> kWindow{144};  // view window centre x, y, width, height
constexpr int kValueCells = 3;
inline constexpr auto kFields =
    RecordFieldList(kNumber, kFlags, kPaperType, kDirection, kPaperWidth, kPaperHeight, kPaperX, kPaperY, kPlotScale,
                    kSizeFactor, kDrawing, kGridX, kGridY, kOriginX, kOriginY, kWindow);
static_assert(FieldsLieApart(kFields, kValueCells), "layout values lie apart in three cells");
}  // namespace layout_entry_record
