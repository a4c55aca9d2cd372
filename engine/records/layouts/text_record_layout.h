// Text records (types 5 and 20): four head cells (position, sizes, font,
// flags, number format) followed by the characters, 48 bytes in each cell
// from byte 208 on, every cell after the first marked 254.
#pragma once

#include "engine/records/layouts/record_field.h"

namespace text_record {
inline constexpr RecordField<double> kBaseX{16};  // base point
inline constexpr RecordField<double> kBaseY{24};
inline constexpr RecordField<double> kBaseZ{32};    // base height
inline constexpr RecordField<double> kWidth{40};    // character width
inline constexpr RecordField<double> kHeight{48};   // character height
inline constexpr RecordField<double> kSpacing{56};  // character spacing
inline constexpr RecordField<uint8_t> kTextId{66};  // text kind given by the caller (1: long-text markup)
inline constexpr int kLongTextKind = 1;             // kTextId of a long text
inline constexpr RecordField<uint8_t> kRunLine{67};  // the line a run of a laid-out long text lies on
inline constexpr RecordField<uint8_t> kFontType{72};  // 0 stroke font, 1 system font
inline constexpr RecordField<uint8_t> kRectFlag{73};  // laid out in a frame
inline constexpr RecordField<uint8_t> kFlag74{74};    // style byte, stored as given
inline constexpr RecordField<uint8_t> kPointFlag{75}; // base-point position code
inline constexpr RecordField<uint8_t> kScaleFlag{76}; // 1: sizes are absolute
inline constexpr RecordField<uint8_t> kTateFlag{77};  // 1: vertical writing
inline constexpr RecordField<int8_t> kStyle{78};      // style number, 255 (-1) none
inline constexpr RecordField<uint8_t> kFitFlag{79};   // fit mode
inline constexpr RecordField<uint16_t> kLength{kTextLengthOffset};  // number of characters
inline constexpr RecordField<uint16_t> kGenten{82};   // origin code
inline constexpr RecordField<uint8_t> kTextFlag2{84};
inline constexpr RecordField<double> kLineSpacing{88};
inline constexpr RecordField<double> kFrameWidth{96};
inline constexpr RecordField<double> kFrameHeight{104};
inline constexpr RecordField<uint8_t> kUnit{130};
inline constexpr RecordField<uint8_t> kUnitDisp{131};  // unit display mode
inline constexpr RecordField<uint8_t> kUnitItem{132};
inline constexpr RecordField<uint8_t> kUnitStyle{133};  // style byte of the unit, stored as given
inline constexpr RecordField<uint8_t> kTextFlag{134};
inline constexpr RecordField<uint8_t> kCharSet{136};
inline constexpr RecordField<uint8_t> kFamily{137};
inline constexpr RecordField<uint8_t> kItalic{138};
inline constexpr RecordField<uint8_t> kBold{139};
inline constexpr RecordField<uint8_t> kUnderline{140};
inline constexpr RecordField<uint8_t> kStrikeout{141};
inline constexpr RecordField<double> kAngle{144};      // degrees
inline constexpr RecordField<double> kSlant{152};      // degrees
inline constexpr RecordField<char, 32> kFontName{160}; // NUL-terminated face name
inline constexpr RecordField<uint8_t> kWideFlag{193};
inline constexpr RecordField<uint8_t> kDgSymbol{194};
inline constexpr RecordField<uint8_t> kDecSymbol{195};
inline constexpr RecordField<int8_t> kNoDg{196};   // grouping digits
inline constexpr RecordField<int8_t> kNoDec{197};  // decimal places
inline constexpr RecordField<double> kNumber{200}; // value of a numeric text
inline constexpr RecordField<uint8_t> kChars{kTextFirstChar};  // the first character byte
constexpr int kCells = 4;  // the head cells; the characters run on from kChars
inline constexpr auto kFields = RecordFieldList(
    kBaseX, kBaseY, kBaseZ, kWidth, kHeight, kSpacing, kTextId, kFontType, kRectFlag, kFlag74, kPointFlag, kScaleFlag,
    kTateFlag, kStyle, kFitFlag, kLength, kGenten, kTextFlag2, kLineSpacing, kFrameWidth, kFrameHeight, kUnit,
    kUnitDisp, kUnitItem, kUnitStyle, kTextFlag, kCharSet, kFamily, kItalic, kBold, kUnderline, kStrikeout, kAngle,
    kSlant, kFontName, kWideFlag, kDgSymbol, kDecSymbol, kNoDg, kNoDec, kNumber, kChars, kRunLine);
static_assert(FieldsLieApart(kFields, kCells), "text fields lie apart in the four head cells");
static_assert(kChars.Cell() == kCells - 1 && kChars.InCell() == kCellData, "the characters start the fourth cell's data");
}  // namespace text_record
