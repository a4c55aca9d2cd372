// Hatch records (type 13): the head and its line-family, tile and boundary
// cells (kinds 75-79 and 84), and the reference-path cells of image tiles.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace hatch_record {
inline constexpr RecordField<uint8_t> kFillKind{16};  // 0 line families, 1 pattern tiles, 2 gradient, 3 image tiles
inline constexpr RecordField<uint16_t> kKey{18};      // key shared with the extended polygon's hatch number
inline constexpr auto kFields = RecordFieldList(kFillKind, kKey);
static_assert(FieldsLieApart(kFields, 1), "hatch head fields lie apart in the head cell");
}  // namespace hatch_record

// The fill's values by kind, in bytes from the hatch's head: they lie in
// its second and third cells, whose kinds say which fill they hold.
namespace hatch_pattern_fill {  // fill kind 1
constexpr uint8_t kSecondCellKind = 76;
constexpr uint8_t kThirdCellKind = 77;
inline constexpr RecordField<uint8_t> kColor{kCellBytes + kCellColor};  // the tiles' colour, the second cell's
inline constexpr RecordField<double> kOriginX{80};
inline constexpr RecordField<double> kOriginY{88};
inline constexpr RecordField<double> kPitch1{96};       // first row pitch
inline constexpr RecordField<double> kDirection1{104};  // degrees
inline constexpr RecordField<double> kPitch2{112};
inline constexpr RecordField<double> kDirection2{120};  // degrees
inline constexpr RecordField<double> kScaleX{144};      // tile scale
inline constexpr RecordField<double> kScaleY{152};
inline constexpr RecordField<double> kRotation{160};  // tile rotation in degrees
constexpr int kCells = 3;
inline constexpr auto kFields = RecordFieldList(kColor, kOriginX, kOriginY, kPitch1, kDirection1, kPitch2, kDirection2,
                                                kScaleX, kScaleY, kRotation);
static_assert(FieldsLieApart(kFields, kCells), "pattern fill fields lie apart in three cells");
}  // namespace hatch_pattern_fill

namespace hatch_gradient_fill {  // fill kind 2
constexpr uint8_t kSecondCellKind = 79;
inline constexpr RecordField<double> kStartX{80};
inline constexpr RecordField<double> kStartY{88};
inline constexpr RecordField<double> kEndX{96};
inline constexpr RecordField<double> kEndY{104};
inline constexpr RecordField<int32_t> kStartColor{112};  // 0x00BBGGRR
inline constexpr RecordField<int32_t> kEndColor{116};    // 0x00BBGGRR
inline constexpr RecordField<uint8_t> kStep{120};        // colour step, 0 read as 5
constexpr int kCells = 2;
inline constexpr auto kFields = RecordFieldList(kStartX, kStartY, kEndX, kEndY, kStartColor, kEndColor, kStep);
static_assert(FieldsLieApart(kFields, kCells), "gradient fill fields lie apart in two cells");
}  // namespace hatch_gradient_fill

namespace hatch_image_fill {  // fill kind 3
constexpr uint8_t kSecondCellKind = kKindHatchBoundary;
inline constexpr RecordField<uint8_t> kFlags{65};  // bit 0: one tiled bitmap
inline constexpr RecordField<double> kOriginX{80};
inline constexpr RecordField<double> kOriginY{88};
inline constexpr RecordField<double> kTileWidth{96};
inline constexpr RecordField<double> kTileHeight{104};
inline constexpr RecordField<double> kRotation{112};  // degrees
constexpr int kCells = 2;
inline constexpr auto kFields = RecordFieldList(kFlags, kOriginX, kOriginY, kTileWidth, kTileHeight, kRotation);
static_assert(FieldsLieApart(kFields, kCells), "image fill fields lie apart in two cells");
}  // namespace hatch_image_fill

// A line family cell, from that cell.
namespace hatch_family_cell {
constexpr uint8_t kKind = kKindHatchFirst;
inline constexpr RecordField<double> kX{16};  // origin
inline constexpr RecordField<double> kY{24};
inline constexpr RecordField<double> kPitch{32};
inline constexpr RecordField<double> kDirection{40};  // degrees
inline constexpr auto kFields = RecordFieldList(kX, kY, kPitch, kDirection);
static_assert(FieldsLieApart(kFields, 1), "line family fields lie apart in one cell");
}  // namespace hatch_family_cell
