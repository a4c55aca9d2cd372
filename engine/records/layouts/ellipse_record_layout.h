// Ellipse (type 7) and elliptic arc (type 8) records, two cells; the
// ellipse forms (56) are laid out alike with the height as a float.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace ellipse_record {
inline constexpr RecordField<double> kCenterX{16};
inline constexpr RecordField<double> kCenterY{24};
inline constexpr RecordField<double> kRadiusX{32};  // along the rotated x axis
inline constexpr RecordField<double> kRadiusY{40};
inline constexpr RecordField<double> kZ{48};          // base height
inline constexpr RecordField<double> kThickness{56};  // extrusion height
inline constexpr RecordField<double> kRotation{80};   // degrees
inline constexpr RecordField<double> kStartAngle{88}; // degrees (0 for a whole ellipse)
inline constexpr RecordField<double> kEndAngle{96};   // degrees (360 for a whole ellipse)
inline constexpr RecordField<uint8_t> kFillIndex{kSecondCellFill.index};  // ellipses only
inline constexpr RecordField<uint8_t> kFillTp{kSecondCellFill.tp};
inline constexpr RecordField<uint8_t> kFillFlags{kSecondCellFill.flags};
inline constexpr RecordField<int32_t> kFillRgb{kSecondCellFill.rgb};
inline constexpr RecordField<int32_t> kOutlineRgb{120};  // as a circle's
inline constexpr RecordField<uint8_t> kOutlineRgbColor{124};
constexpr int kCells = 2;
inline constexpr auto kFields = RecordFieldList(kCenterX, kCenterY, kRadiusX, kRadiusY, kZ, kThickness, kRotation,
                                                kStartAngle, kEndAngle, kFillIndex, kFillTp, kFillFlags, kFillRgb,
                                                kOutlineRgb, kOutlineRgbColor);
static_assert(FieldsLieApart(kFields, kCells), "ellipse fields lie apart in two cells");
}  // namespace ellipse_record

namespace ellipse_form_record {
inline constexpr auto kCenterX = ellipse_record::kCenterX;
inline constexpr auto kCenterY = ellipse_record::kCenterY;
inline constexpr auto kRadiusX = ellipse_record::kRadiusX;
inline constexpr auto kRadiusY = ellipse_record::kRadiusY;
inline constexpr RecordField<float> kZ{56};  // base height
inline constexpr auto kRotation = ellipse_record::kRotation;
inline constexpr auto kStartAngle = ellipse_record::kStartAngle;
inline constexpr auto kEndAngle = ellipse_record::kEndAngle;
constexpr int kCells = ellipse_record::kCells;
inline constexpr auto kFields =
    RecordFieldList(kCenterX, kCenterY, kRadiusX, kRadiusY, kZ, kRotation, kStartAngle, kEndAngle);
static_assert(FieldsLieApart(kFields, kCells), "ellipse form fields lie apart in two cells");
}  // namespace ellipse_form_record
