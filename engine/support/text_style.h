// The stored form of a text style: the document's styles 0..31, its
// current style, and the engine's default and current styles.  A fixed run
// of 128 bytes that the archive stores unchanged and the engine's C API
// hands out, so its size and offsets are the contract; its fields are read
// and written with the document's style-table helpers.
#pragma once

#include <cstdint>

struct TEXT_STYLE {
    uint8_t bytes[128];
};
static_assert(sizeof(TEXT_STYLE) == 128);

namespace text_style {
constexpr int kName = 0;          // 32 bytes, case-insensitive key
constexpr int kNameBytes = 32;
constexpr int kHeight = 32;       // double, character height
constexpr int kWidth = 40;        // double, character width
constexpr int kSpacing = 48;      // double
constexpr int kSlant = 56;        // double, never scaled
constexpr int kLineSpacing = 64;  // double
constexpr int kFontType = 72;     // 0 stroke font, 1 system font
constexpr int kRectFlag = 73;     // laid out in a frame
constexpr int kFlag74 = 74;       // copied to byte 74 of a text record
constexpr int kPointFlag = 75;
constexpr int kScaleFlag = 76;    // absolute sizes
constexpr int kTateFlag = 77;     // vertical writing
constexpr int kCharSet = 78;      // 78..83: charset, family, italic, bold, underline, strikeout
constexpr int kUnit = 84;         // 84..87: unit, disp, item, byte copied to 133
constexpr int kTextFlag = 88;
constexpr int kDgSymbol = 89;     // 89..92: dgsymbol, decsymbol, nodg, nodec
constexpr int kNoDec = 92;
constexpr int kFaceName = 93;     // 32 bytes
constexpr int kFaceNameBytes = 32;
constexpr int kFitFlag = 125;
constexpr int kTextFlag2 = 127;
static_assert(kFaceName + kFaceNameBytes == kFitFlag, "face name ends where the fit flag starts");
static_assert(kNoDec + 1 == kFaceName);
static_assert(kTextFlag2 < static_cast<int>(sizeof(TEXT_STYLE)));
}  // namespace text_style
