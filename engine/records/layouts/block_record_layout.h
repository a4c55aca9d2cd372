// Block reference records (type 6): the head names the block, the second
// cell places it, a third cell (when present) turns it in space.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace block_record {
inline constexpr RecordField<uint8_t> kBlockId{16};
inline constexpr RecordField<uint8_t> kBlockFlag{17};
inline constexpr RecordField<uint16_t> kKey{kCellKey};  // link key of the block package
inline constexpr RecordField<char, 32> kName{32};       // NUL-terminated block name
constexpr int kNameBytes = kName.Bytes();
inline constexpr RecordField<double> kBaseX{80};
inline constexpr RecordField<double> kBaseY{88};
inline constexpr RecordField<double> kBaseZ{96};
inline constexpr RecordField<double> kScaleX{104};
inline constexpr RecordField<double> kScaleY{112};
inline constexpr RecordField<double> kRotation{120};   // degrees about z
inline constexpr RecordField<double> kRotationX{144};  // degrees about x (third cell)
inline constexpr RecordField<double> kRotationY{152};  // degrees about y (third cell)
inline constexpr RecordField<double> kScaleZ{160};     // third cell; 1.0 without it
constexpr int kPlaneCells = 2;
constexpr int kSpaceCells = 3;
inline constexpr auto kPlaneFields =
    RecordFieldList(kBlockId, kBlockFlag, kKey, kName, kBaseX, kBaseY, kBaseZ, kScaleX, kScaleY, kRotation);
inline constexpr auto kFields = RecordFieldList(kBlockId, kBlockFlag, kKey, kName, kBaseX, kBaseY, kBaseZ, kScaleX,
                                                kScaleY, kRotation, kRotationX, kRotationY, kScaleZ);
static_assert(FieldsLieApart(kPlaneFields, kPlaneCells), "the plane placement lies apart in two cells");
static_assert(FieldsLieApart(kFields, kSpaceCells), "the turn in space lies apart in the third cell");
}  // namespace block_record
