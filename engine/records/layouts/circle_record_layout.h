// Circle (type 3) and arc (type 4; also the arc segments of polylines)
// records: two cells, the centre in the head and the radius, the angles and
// (circles) the fill in the second cell; arc forms (type 57) alike with the
// height as a float.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace circle_record {
inline constexpr RecordField<double> kCenterX{16};
inline constexpr RecordField<double> kCenterY{24};
inline constexpr RecordField<double> kZ{48};           // base height
inline constexpr RecordField<double> kThickness{56};   // extrusion height
inline constexpr RecordField<double> kRadius{80};
inline constexpr RecordField<double> kStartAngle{88};  // degrees (0 for a circle)
inline constexpr RecordField<double> kEndAngle{96};    // degrees (360 for a circle)
inline constexpr RecordField<uint8_t> kFillIndex{kSecondCellFill.index};  // fill colour index, 0 read as 256
inline constexpr RecordField<uint8_t> kMark{113};      // circle mark taken over from drawings of the main program
inline constexpr RecordField<uint8_t> kFillTp{kSecondCellFill.tp};
inline constexpr RecordField<uint8_t> kFillFlags{kSecondCellFill.flags};  // record_cell.h kFill* bits
inline constexpr RecordField<int32_t> kFillRgb{kSecondCellFill.rgb};      // 0x00BBGGRR
// The true colour of the outline and the colour byte it came with
// (engine/records/outline_colours.h), 0 none.
inline constexpr RecordField<int32_t> kOutlineRgb{120};
inline constexpr RecordField<uint8_t> kOutlineRgbColor{124};
constexpr int kCells = 2;
inline constexpr auto kFields = RecordFieldList(kCenterX, kCenterY, kZ, kThickness, kRadius, kStartAngle, kEndAngle,
                                                kFillIndex, kMark, kFillTp, kFillFlags, kFillRgb, kOutlineRgb,
                                                kOutlineRgbColor);
static_assert(FieldsLieApart(kFields, kCells), "circle fields lie apart in two cells");
}  // namespace circle_record

namespace arc_record {
inline constexpr auto kCenterX = circle_record::kCenterX;
inline constexpr auto kCenterY = circle_record::kCenterY;
inline constexpr auto kZ = circle_record::kZ;
inline constexpr auto kThickness = circle_record::kThickness;
inline constexpr auto kRadius = circle_record::kRadius;
inline constexpr auto kStartAngle = circle_record::kStartAngle;  // counter-clockwise to the end unless kFlagReversed
inline constexpr auto kEndAngle = circle_record::kEndAngle;
inline constexpr auto kOutlineRgb = circle_record::kOutlineRgb;
inline constexpr auto kOutlineRgbColor = circle_record::kOutlineRgbColor;
constexpr int kCells = circle_record::kCells;
}  // namespace arc_record

namespace arc_form_record {
inline constexpr auto kCenterX = circle_record::kCenterX;
inline constexpr auto kCenterY = circle_record::kCenterY;
inline constexpr RecordField<float> kZ{56};  // base height
inline constexpr auto kRadius = circle_record::kRadius;
inline constexpr auto kStartAngle = circle_record::kStartAngle;
inline constexpr auto kEndAngle = circle_record::kEndAngle;
constexpr int kCells = circle_record::kCells;
inline constexpr auto kFields = RecordFieldList(kCenterX, kCenterY, kZ, kRadius, kStartAngle, kEndAngle);
static_assert(FieldsLieApart(kFields, kCells), "arc form fields lie apart in two cells");
}  // namespace arc_form_record
