// Polyline records (type 10, and the polyline forms 58): a head cell
// followed by its segments (lines and arcs with kFlagChild set); 3D
// polylines (type 18) hold 3D lines.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace polyline_record {
inline constexpr RecordField<uint8_t> kKind{16};        // kPoly* kind
inline constexpr RecordField<uint8_t> kFlags{kHeadFill.flags};  // kPolyClosed, kPolyOutlineOff, the kFill* bits
inline constexpr RecordField<uint8_t> kFillIndex{kHeadFill.index};  // fill colour index, 0 read as 256
inline constexpr RecordField<uint8_t> kDivisions{19};   // division count of curve definitions
inline constexpr RecordField<uint16_t> kKey{kCellKey};  // pairs a generated polyline with its curve definition
inline constexpr RecordField<uint8_t> kFillTp{kHeadFill.tp};
inline constexpr RecordField<int32_t> kFillRgb{kHeadFill.rgb};
// The true colour of the outline and the colour byte it came with
// (engine/records/outline_colours.h), 0 none.
inline constexpr RecordField<int32_t> kOutlineRgb{28};
inline constexpr RecordField<uint8_t> kOutlineRgbColor{32};
// The width of the polyline in drawing units along all its segments, 0
// none (the width a DXF or DWG polyline had all along).
inline constexpr RecordField<double> kConstantWidth{40};
inline constexpr RecordField<double> kZ{48};          // base height
inline constexpr RecordField<double> kThickness{56};  // extrusion height
constexpr int kCells = 1;  // the head; the segments follow
inline constexpr auto kFields = RecordFieldList(kKind, kFlags, kFillIndex, kDivisions, kKey, kFillTp, kFillRgb,
                                                kOutlineRgb, kOutlineRgbColor, kConstantWidth, kZ, kThickness);
static_assert(FieldsLieApart(kFields, kCells), "polyline head fields lie apart in the head cell");
}  // namespace polyline_record

namespace polyline_form_record {  // types 58 and 59
inline constexpr RecordField<float> kZ{56};  // base height
}  // namespace polyline_form_record

namespace polyline3d_record {
inline constexpr RecordField<uint8_t> kClosed{17};      // 1 closed
inline constexpr RecordField<uint16_t> kKey{kCellKey};  // link key
inline constexpr auto kOutlineRgb = polyline_record::kOutlineRgb;  // as a polyline's
inline constexpr auto kOutlineRgbColor = polyline_record::kOutlineRgbColor;
inline constexpr auto kFields = RecordFieldList(kClosed, kKey, kOutlineRgb, kOutlineRgbColor);
static_assert(FieldsLieApart(kFields, 1), "3D polyline head fields lie apart in the head cell");
}  // namespace polyline3d_record

namespace hole3d_record {  // type 22: a 3D face with holes, its outline and holes as 3D polylines
inline constexpr RecordField<uint16_t> kHoles{16};  // number of holes
}  // namespace hole3d_record
