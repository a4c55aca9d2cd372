// Text records (types 5 and 20): four head cells (position, sizes, font,
// flags, number format) followed by the characters, 48 bytes in each cell
// from byte 208 on, every cell after the first marked 254.
#pragma once

#include "engine/document/record_cell.h"

namespace text_record {
constexpr int kBaseX = 16;
constexpr int kBaseY = 24;
constexpr int kBaseZ = 32;        // base height
constexpr int kWidth = 40;        // character width
constexpr int kHeight = 48;       // character height
constexpr int kSpacing = 56;
constexpr int kTextId = 66;       // text kind given by the caller (1: long-text markup)
constexpr int kFontType = 72;
constexpr int kRectFlag = 73;
constexpr int kFlag74 = 74;
constexpr int kPointFlag = 75;
constexpr int kScaleFlag = 76;
constexpr int kTateFlag = 77;
constexpr int kStyle = 78;        // style number, 255 none
constexpr int kFitFlag = 79;
constexpr int kLength = 80;       // uint16
constexpr int kGenten = 82;       // uint16 origin code
constexpr int kTextFlag2 = 84;
constexpr int kLineSpacing = 88;
constexpr int kFrameWidth = 96;
constexpr int kFrameHeight = 104;
constexpr int kUnit = 130;        // 130..133 unit, disp, item, style byte
constexpr int kUnitDisp = 131;    // unit display mode
constexpr int kUnitItem = 132;    // unit item
constexpr int kTextFlag = 134;
constexpr int kCharSet = 136;     // 136..141 charset .. strikeout
constexpr int kFamily = 137;
constexpr int kItalic = 138;
constexpr int kBold = 139;
constexpr int kUnderline = 140;
constexpr int kStrikeout = 141;
constexpr int kAngle = 144;
constexpr int kSlant = 152;
constexpr int kFontName = 160;    // 32 bytes
constexpr int kWideFlag = 193;
constexpr int kDgSymbol = 194;    // 194..197 dgsymbol, decsymbol, nodg, nodec
constexpr int kDecSymbol = 195;
constexpr int kNoDg = 196;       // int8 grouping digits
constexpr int kNoDec = 197;       // int8 decimal places
constexpr int kNumber = 200;      // double, value of a numeric text
constexpr int kChars = kTextFirstChar;
static_assert(kBaseX == 16 && kWidth == 40 && kHeight == 48 && kLength == 80 && kAngle == 144 && kFontName == 160 &&
                  kNumber == 200,
              "text fields keep their bytes");
static_assert(kFontName + 32 == 192, "the font name ends with the third cell");
static_assert(kChars == 3 * kCellBytes + kCellData, "characters start in the fourth cell");
}  // namespace text_record
