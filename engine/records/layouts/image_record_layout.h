// Image records (type 25): a picture file placed by the second cell, sized
// and trimmed by the third; the reference-path cells follow from the fourth.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace image_record {
inline constexpr RecordField<uint8_t> kImageId{16};
inline constexpr RecordField<uint8_t> kImageFlag{17};
inline constexpr RecordField<uint16_t> kKey{kCellKey};  // link key
inline constexpr RecordField<uint8_t> kTp{22};
inline constexpr RecordField<int32_t> kMaskRgb{24};     // 0x00BBGGRR: red, green, blue from byte 24
inline constexpr RecordField<uint16_t> kRegionNo{28};
inline constexpr RecordField<double> kBaseX{80};
inline constexpr RecordField<double> kBaseY{88};
inline constexpr RecordField<double> kBaseZ{96};
inline constexpr RecordField<double> kScaleX{104};
inline constexpr RecordField<double> kScaleY{112};
inline constexpr RecordField<double> kScaleZ{120};    // 1.0 when made
inline constexpr RecordField<double> kWidth{144};     // width of the picture in drawing units
inline constexpr RecordField<double> kHeight{152};
inline constexpr RecordField<double> kRotation{160};  // degrees about the base point
inline constexpr RecordField<float> kTrimLeft{168};   // fractions cut: left, right, top, bottom
inline constexpr RecordField<float> kTrimRight{172};
inline constexpr RecordField<float> kTrimTop{176};
inline constexpr RecordField<float> kTrimBottom{180};
constexpr int kFirstPathCell = 3;  // the reference paths start in the fourth cell
constexpr int kMinCells = 3;
inline constexpr auto kFields =
    RecordFieldList(kImageId, kImageFlag, kKey, kTp, kMaskRgb, kRegionNo, kBaseX, kBaseY, kBaseZ, kScaleX, kScaleY,
                    kScaleZ, kWidth, kHeight, kRotation, kTrimLeft, kTrimRight, kTrimTop, kTrimBottom);
static_assert(FieldsLieApart(kFields, kMinCells), "image fields lie apart in three cells");
}  // namespace image_record
