// The dimension builder's setters and its build into a document.
#include "engine/api/builders/dimension_builder_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/api/app/engine_app.h"
#include "engine/text/text_fonts.h"
#include "engine/document/dimensions/dimension_builder.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/angles.h"
#include "platform/text/ascii_case.h"

namespace {

// Valid codes come in three runs of five whose starts lie 16 apart: 17 to 21, 33 to 37 and 49 to
// 53. Codes between the runs, such as 22, are refused.
bool DimStateTextPositionOk(int code)
{
    return (code >= 17 && code <= 21) || (code >= 33 && code <= 37) || (code >= 49 && code <= 53);
}

// The accepted modes have 0, 1 or 2 in the low two bits and 0, 1 or 2 in the next two. So 6 (2 and
// 1) passes, while 3 and 7 do not.
bool DimStateTextModeOk(int mode)
{
    switch (mode) {
    case 0: case 1: case 2: case 4: case 5: case 6: case 8: case 9: case 10: return true;
    default: return false;
    }
}

// Changes one bit and keeps the other seven; any nonzero value of on sets it.
void DimStateSetBit(uint8_t& byte, int bit, int on)
{
    if (on) byte = static_cast<uint8_t>(byte | (1u << bit));
    else byte = static_cast<uint8_t>(byte & ~(1u << bit));
}

// The style's font from the system font list: the first face equal to the
// name (ignoring case); no match leaves the style's font as it is.
void DimStateApplyFace(TEXT_STYLE& style, const std::string& face)
{
    for (int i = 0; i < SystemFontCount(); ++i) {
        const SystemFontEntry* entry = SystemFontAt(i);
        const std::string_view name = FixedText(reinterpret_cast<const uint8_t*>(entry->logFont.face_name),
                                                static_cast<int>(sizeof entry->logFont.face_name));
        if (!platform::equal_ascii_nocase(name, face)) continue;
        // The style arrives with the default face in this field, so it is cleared first. The copy
        // then stops one byte short of the field's size, which keeps a closing zero after a long
        // name.
        std::memset(style.bytes + text_style::kFaceName, 0, text_style::kFaceNameBytes);
        std::memcpy(style.bytes + text_style::kFaceName, face.data(),
                    std::min<std::size_t>(face.size(), text_style::kFaceNameBytes - 1));
        style.bytes[text_style::kFontType] = 1;
        style.bytes[text_style::kCharSet] = entry->logFont.char_set;
        style.bytes[text_style::kCharSet + 1] = entry->logFont.pitch_and_family;
        // A face name starting with '@' also switches the style's tate flag on; other names switch
        // it off.
        style.bytes[text_style::kTateFlag] = face[0] == '@' ? 1 : 0;
        return;
    }
}

}  // namespace

// A value outside 1 to 6 changes nothing, so the answer tells the caller which type is in force: 7
// after 4 answers 4.
int DimBuilder::SetType(int value)
{
    if (value >= 1 && value <= 6) type = static_cast<uint8_t>(value);
    return type;
}

void DimBuilder::SetFlags(int first, int second)
{
    // Only the low eight bits are kept: 0x1ff is stored as 0xff.
    flag1 = static_cast<uint8_t>(first);
    flag2 = static_cast<uint8_t>(second);
}

// Switch i becomes bit i of the first flag byte, and any nonzero value, negative ones included,
// counts as on. Both bytes are rebuilt, so flags set earlier are lost.
void DimBuilder::SetFlagSwitches(const int32_t switches[8])
{
    flag1 = 0;
    for (int i = 0; i < 8; ++i)
        if (switches[i] != 0) flag1 = static_cast<uint8_t>(flag1 | (1u << i));
    flag2 = 0;
}

// Each kind and option is checked by itself, so one bad argument does not stop the others from
// being stored. The sizes are replaced on each call.
void DimBuilder::SetArrows(int kind1, int option1, int kind2, int option2, double size)
{
    if (kind1 >= 0 && kind1 <= 15) arrowKind1 = static_cast<uint8_t>(kind1);
    if (option1 >= 0 && option1 <= 2) arrowOption1 = static_cast<uint8_t>(option1);
    if (kind2 >= 0 && kind2 <= 15) arrowKind2 = static_cast<uint8_t>(kind2);
    if (option2 >= 0 && option2 <= 2) arrowOption2 = static_cast<uint8_t>(option2);
    // The first kind alone decides the proportions of both arrows: kind1 6 with size 2 gives 2, 6,
    // 2, 6, and kind1 4 gives 2 four times.
    const bool wide = kind1 == 5 || kind1 == 6 || kind1 == 7;
    arrowSize[0] = arrowSize[2] = size;
    arrowSize[1] = arrowSize[3] = wide ? 3.0 * size : size;
}

// Replaces just the three low bits of numberFlags; from the default 5, the switches 0, 1, 0 give
// 2.
void DimBuilder::SetTextFlags(int stripZeros, int halves, int grouping, int decimalCount)
{
    DimStateSetBit(numberFlags, 0, stripZeros);
    DimStateSetBit(numberFlags, 1, halves);
    DimStateSetBit(numberFlags, 2, grouping);
    decimals = static_cast<uint8_t>(decimalCount);
}

void DimBuilder::SetTextSize(double height, double width, double spacing, double slant, double valueC, int position,
                             int absoluteSizes, const char* face)
{
    textHeight = height;
    textWidth = width;
    textSpacing = spacing;
    textSlant = slant;
    textValueC = valueC;
    sizeMode = static_cast<uint8_t>(absoluteSizes);
    if (DimStateTextPositionOk(position)) textPosition = static_cast<uint8_t>(position);
    // Null keeps the face chosen earlier, while an empty string clears it, and Build then skips
    // the font lookup.
    if (face) faceName = face;
}

void DimBuilder::SetText(const char* value, double valueB, double valueB2, double valueA, int mode)
{
    // Null keeps the earlier text, but the three numbers are stored in either case.
    if (value) text = value;
    textValueB = valueB;
    textValueB2 = valueB2;
    textValueA = valueA;
    if (DimStateTextModeOk(mode)) textMode = mode & 0xff;
}

double DimBuilder::MeasuredValue() const
{
    // Zero counts as a set value; only a negative one asks for a computation.
    if (measured >= 0.0) return measured;
    switch (type) {
    case 3: {
        // Both vectors run from the point to the centre, which turns both directions by 180
        // degrees and leaves their difference unchanged. When the second direction is not beyond
        // the first, a full turn is added: 90 then 0 gives 270, and equal directions give 360.
        const double first = VectorAngleDeg(cx - x1, cy - y1);
        const double second = VectorAngleDeg(cx - x2, cy - y2);
        return first < second ? second - first : second + 360.0 - first;
    }
    case 1: case 2: case 4: case 5: return std::hypot(x2 - x1, y2 - y1);
    default: return measured;
    }
}

// Fields go over as they stand, without another range check; only the value is worked out here.
DimensionBuilderValues DimBuilder::MakerValues() const
{
    DimensionBuilderValues v;
    v.kind = type;
    v.flags = flag1;
    v.flags2 = flag2;
    v.arrow1 = arrowKind1;
    v.place1 = arrowOption1;
    v.arrow2 = arrowKind2;
    v.place2 = arrowOption2;
    v.textCode = textPosition;
    v.id = 0;
    v.x1 = x1, v.y1 = y1, v.x2 = x2, v.y2 = y2;
    v.ex1 = extOrigin[0], v.ey1 = extOrigin[1], v.ex2 = extOrigin[2], v.ey2 = extOrigin[3];
    v.cx = cx, v.cy = cy;
    v.over1 = offsetX, v.over2 = offsetY;
    v.gap1 = extOffset[0], v.gap2 = extOffset[1], v.ext1 = extOffset[2], v.ext2 = extOffset[3];
    for (int i = 0; i < 4; ++i) v.arrowSizes[i] = arrowSize[i];
    v.head40 = textValueC;
    v.head48 = 0;
    v.head56 = 0;
    v.textX = textValueB;
    v.textY = textValueB2;
    v.textAngle = textValueA;
    v.textAlign = textMode;
    // The computed measure goes into the record only: the builder keeps its
    // negative value, so the next points are measured afresh.
    v.value = MeasuredValue();
    v.text = text;
    return v;
}

// Both refusals come before the first write, so a refused document keeps its text style 0.
int DimBuilder::Build(CTovwinDoc* doc) const
{
    if (doc == nullptr) return -1;
    if (doc->m_bSecured) return -10;
    // Each build starts from a fresh copy of the default style, so a face applied in an earlier
    // build does not carry over.
    TEXT_STYLE style = engineSettings.m_DefTextStyle;
    SetTextStyleF64(style, text_style::kHeight, textHeight);
    SetTextStyleF64(style, text_style::kWidth, textWidth);
    SetTextStyleF64(style, text_style::kSpacing, textSpacing);
    SetTextStyleF64(style, text_style::kSlant, textSlant);
    style.bytes[text_style::kCharSet + 2] = italic ? 1 : 0;
    style.bytes[text_style::kCharSet + 3] = bold ? 1 : 0;
    style.bytes[text_style::kCharSet + 4] = underline ? 1 : 0;
    style.bytes[text_style::kCharSet + 5] = strikeOut ? 1 : 0;
    style.bytes[text_style::kScaleFlag] = sizeMode;
    // The number flags share this byte with two more switches: the default 5 with halfWidth on
    // becomes 0x15.
    style.bytes[text_style::kTextFlag] =
        static_cast<uint8_t>(numberFlags | (halfWidth ? 0x10 : 0) | (furtherText ? 0x20 : 0));
    style.bytes[text_style::kNoDec] = decimals;
    if (!faceName.empty()) DimStateApplyFace(style, faceName);
    // The style goes into slot 0 before the record is added, replacing what the slot held.
    doc->m_TextStyles[0] = style;
    return doc->AddDimension(MakerValues(), 1);
}
