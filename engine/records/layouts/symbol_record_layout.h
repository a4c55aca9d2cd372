// Symbol (type 23) and overlay (type 24) records: references to another
// drawing, placed by their second and third cells; a layer-mask cell
// (kind 73) and the reference-path cells (kind 74, then 254) follow.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace symbol_record {
inline constexpr RecordField<uint8_t> kSymbolId{16};
inline constexpr RecordField<uint8_t> kSymbolFlag{17};
inline constexpr RecordField<uint8_t> kLayerMode{18};   // which layers of the drawing are taken
inline constexpr RecordField<uint16_t> kKey{kCellKey};  // link key
inline constexpr RecordField<double> kBaseX{80};
inline constexpr RecordField<double> kBaseY{88};
inline constexpr RecordField<double> kBaseZ{96};
inline constexpr RecordField<double> kScaleX{104};
inline constexpr RecordField<double> kScaleY{112};
inline constexpr RecordField<double> kScaleZ{120};
inline constexpr RecordField<double> kRotationX{144};       // degrees
inline constexpr RecordField<double> kRotationY{152};       // degrees
inline constexpr RecordField<double> kRotationZ{160};       // degrees
inline constexpr RecordField<float, 3> kExtentMinX{168};    // minimum x, y, z
inline constexpr RecordField<float, 3> kExtentMaxX{180};    // maximum x, y, z
inline constexpr RecordField<uint8_t, 48> kLayerBits{208};  // layer bits of the mask cell (fourth cell)
constexpr int kFirstPathCell = 4;  // the reference paths start in the fifth cell
constexpr int kMinCells = 3;
inline constexpr auto kFields = RecordFieldList(kSymbolId, kSymbolFlag, kLayerMode, kKey, kBaseX, kBaseY, kBaseZ,
                                                kScaleX, kScaleY, kScaleZ, kRotationX, kRotationY, kRotationZ,
                                                kExtentMinX, kExtentMaxX);
static_assert(FieldsLieApart(kFields, kMinCells), "symbol fields lie apart in three cells");
static_assert(kLayerBits.Cell() == kFirstPathCell - 1 && kLayerBits.InCell() == kCellData &&
                  kLayerBits.End() == kFirstPathCell * kCellBytes,
              "the layer bits fill the mask cell's data, before the paths");
}  // namespace symbol_record

namespace overlay_record {
inline constexpr RecordField<uint8_t> kOverlayId{16};
inline constexpr RecordField<uint8_t> kOverlayFlag{17};  // bit 0x20 clips to the range
inline constexpr RecordField<uint8_t> kLayerMode{18};
inline constexpr RecordField<uint8_t> kPrintMode{19};
inline constexpr RecordField<uint16_t> kKey{kCellKey};  // link key
inline constexpr RecordField<uint16_t> kRegionNo{22};
inline constexpr RecordField<uint8_t> kPrintLineType{25};
inline constexpr RecordField<uint8_t> kPrintColor{26};
inline constexpr RecordField<uint8_t> kPrintWidth{27};
inline constexpr RecordField<int32_t> kRgb{28};          // 0x00BBGGRR: red, green, blue from byte 28
inline constexpr RecordField<double> kRangeMinX{32};     // the clip range
inline constexpr RecordField<double> kRangeMinY{40};
inline constexpr RecordField<double> kRangeMaxX{48};
inline constexpr RecordField<double> kRangeMaxY{56};
inline constexpr RecordField<uint16_t, 2> kOrder{66};
inline constexpr auto kBaseX = symbol_record::kBaseX;
inline constexpr auto kBaseY = symbol_record::kBaseY;
inline constexpr auto kBaseZ = symbol_record::kBaseZ;
inline constexpr auto kScaleX = symbol_record::kScaleX;
inline constexpr auto kScaleY = symbol_record::kScaleY;
inline constexpr auto kScaleZ = symbol_record::kScaleZ;
inline constexpr auto kRotationX = symbol_record::kRotationX;
inline constexpr auto kRotationY = symbol_record::kRotationY;
inline constexpr auto kRotationZ = symbol_record::kRotationZ;
inline constexpr auto kExtentMinX = symbol_record::kExtentMinX;
inline constexpr auto kExtentMaxX = symbol_record::kExtentMaxX;
inline constexpr auto kLayerBits = symbol_record::kLayerBits;
constexpr int kMinCells = symbol_record::kMinCells;
inline constexpr auto kFields = RecordFieldList(
    kOverlayId, kOverlayFlag, kLayerMode, kPrintMode, kKey, kRegionNo, kPrintLineType, kPrintColor, kPrintWidth, kRgb,
    kRangeMinX, kRangeMinY, kRangeMaxX, kRangeMaxY, kOrder, kBaseX, kBaseY, kBaseZ, kScaleX, kScaleY, kScaleZ,
    kRotationX, kRotationY, kRotationZ, kExtentMinX, kExtentMaxX);
static_assert(FieldsLieApart(kFields, kMinCells), "overlay fields lie apart in three cells");
}  // namespace overlay_record
