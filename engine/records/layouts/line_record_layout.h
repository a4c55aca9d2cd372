// Line records (type 2, one cell; also the line segments of polylines),
// 3D lines (type 19, the segments of 3D polylines) and line forms (55).
#pragma once

#include "engine/records/layouts/record_field.h"

namespace line_record {
inline constexpr RecordField<double> kStartX{16};
inline constexpr RecordField<double> kStartY{24};
inline constexpr RecordField<double> kEndX{32};
inline constexpr RecordField<double> kEndY{40};
inline constexpr RecordField<double> kZ{48};          // base height
inline constexpr RecordField<double> kThickness{56};  // extrusion height
constexpr int kCells = 1;
inline constexpr auto kFields = RecordFieldList(kStartX, kStartY, kEndX, kEndY, kZ, kThickness);
static_assert(FieldsLieApart(kFields, kCells), "line fields lie apart in one cell");
}  // namespace line_record

namespace line3d_record {
// Flag bit (byte 1) of a 3D face's member: the edge that starts there is
// invisible.
inline constexpr uint8_t kInvisibleEdge = 0x02;
inline constexpr RecordField<double> kStartX{16};
inline constexpr RecordField<double> kStartY{24};
inline constexpr RecordField<double> kStartZ{32};
inline constexpr RecordField<double> kEndX{40};
inline constexpr RecordField<double> kEndY{48};
inline constexpr RecordField<double> kEndZ{56};
constexpr int kCells = 1;
inline constexpr auto kFields = RecordFieldList(kStartX, kStartY, kStartZ, kEndX, kEndY, kEndZ);
static_assert(FieldsLieApart(kFields, kCells), "3D line fields lie apart in one cell");
}  // namespace line3d_record

namespace line_form_record {
inline constexpr auto kStartX = line_record::kStartX;
inline constexpr auto kStartY = line_record::kStartY;
inline constexpr auto kEndX = line_record::kEndX;
inline constexpr auto kEndY = line_record::kEndY;
inline constexpr RecordField<float> kZ{56};  // base height
constexpr int kCells = 1;
inline constexpr auto kFields = RecordFieldList(kStartX, kStartY, kEndX, kEndY, kZ);
static_assert(FieldsLieApart(kFields, kCells), "line form fields lie apart in one cell");
}  // namespace line_form_record
