// Text records (types 5 and 20): four head cells (position, sizes, font,
// flags, number format) followed by the characters, 48 bytes in each cell
// from byte 208 on, every cell after the first marked 254.
#pragma once

#include "engine/records/record_cell.h"

namespace text_record {
constexpr int kBaseX = 16;        // double, base point
constexpr int kBaseY = 24;        // double
constexpr int kBaseZ = 32;        // double, base height
constexpr int kWidth = 40;        // double, character width
constexpr int kHeight = 48;       // double, character height
constexpr int kSpacing = 56;      // double, character spacing
constexpr int kTextId = 66;       // uint8 text kind given by the caller (1: long-text markup)
constexpr int kFontType = 72;     // uint8, 0 stroke font, 1 system font
constexpr int kRectFlag = 73;     // uint8, laid out in a frame
constexpr int kFlag74 = 74;       // uint8 style byte, stored as given
constexpr int kPointFlag = 75;    // uint8 base-point position code
constexpr int kScaleFlag = 76;    // uint8, 1: sizes are absolute
constexpr int kTateFlag = 77;     // uint8, 1: vertical writing
constexpr int kStyle = 78;        // int8 style number, 255 none
constexpr int kFitFlag = 79;      // uint8 fit mode
constexpr int kLength = 80;       // uint16 number of characters
constexpr int kGenten = 82;       // uint16 origin code
constexpr int kTextFlag2 = 84;    // uint8
constexpr int kLineSpacing = 88;  // double
constexpr int kFrameWidth = 96;   // double
constexpr int kFrameHeight = 104; // double
constexpr int kUnit = 130;        // uint8; 130..133 unit, disp, item, style byte
constexpr int kUnitDisp = 131;    // uint8 unit display mode
constexpr int kUnitItem = 132;    // uint8 unit item
constexpr int kTextFlag = 134;    // uint8
constexpr int kCharSet = 136;     // uint8; 136..141 charset .. strikeout
constexpr int kFamily = 137;      // uint8
constexpr int kItalic = 138;      // uint8
constexpr int kBold = 139;        // uint8
constexpr int kUnderline = 140;   // uint8
constexpr int kStrikeout = 141;   // uint8
constexpr int kAngle = 144;       // double, degrees
constexpr int kSlant = 152;       // double, degrees
constexpr int kFontName = 160;    // 32 bytes, NUL-terminated face name
constexpr int kWideFlag = 193;    // uint8
constexpr int kDgSymbol = 194;    // uint8; 194..197 dgsymbol, decsymbol, nodg, nodec
constexpr int kDecSymbol = 195;   // uint8
constexpr int kNoDg = 196;        // int8 grouping digits
constexpr int kNoDec = 197;       // int8 decimal places
constexpr int kNumber = 200;      // double, value of a numeric text
constexpr int kChars = kTextFirstChar;
static_assert(kBaseX == 16 && kWidth == 40 && kHeight == 48 && kLength == 80 && kAngle == 144 && kFontName == 160 &&
                  kNumber == 200,
              "text fields keep their bytes");
static_assert(kFontName + 32 == 192, "the font name ends with the third cell");
static_assert(kChars == 3 * kCellBytes + kCellData, "characters start in the fourth cell");
}  // namespace text_record
