/*
 * Works out how many cells a record needs and writes text records in place. SetTextRecordStyle
 * fills the head cells, and SetTextRecordChars fills the character cells and then sets the length
 * and cell count. The character writer marks cells only from the fourth on, so the marks of the
 * second and third come from the style writer.
 */
#include "engine/records/text_record_fields.h"

#include <cstring>

int RecordCellsNeeded(const Cgyz* rec)
{
    switch (PrimType(rec)) {
    case kPrimCircle:
    case kPrimArc:
    case kPrimEllipse:
    case kPrimEArc:
    case kPrimBlock:
    case kPrimCamera:
    case kPrimLight:
    case kPrimEllipseForm:
    case kPrimArcForm: return 2;
    case kPrimText:
    case kPrimNumText:
        // The length word is read only when all four head cells are there; a shorter text gets 4,
        // more than it has. A length of 100 needs 4 + 100 / 48 = 6 cells.
        return PrimCellCount(rec) < 4 ? 4 : 4 + CellU16(rec, text_record::kLength) / kTextCharsPerCell;
    case kPrimImage:
    case kPrimSymbol:
    case kPrimOverlay:
    case kPrimViewport: return 3;
    default: return 1;
    }
}

int SetTextRecordChars(Cgyz* rec, const char* text)
{
    using namespace text_record;
    if (!rec) return -1;
    const std::size_t length = text ? std::strlen(text) : 0;
    if (length > static_cast<std::size_t>(kTextMaxLength)) return -1;
    uint8_t* bytes = CellBytes(rec);
    // The rounding leaves room for the terminating zero: 47 bytes and the zero fill four cells,
    // while 48 bytes need a fifth just for the zero.
    const int cells = static_cast<int>(length) / kTextCharsPerCell + 4;
    for (int c = 3; c < cells; ++c) bytes[c * kCellBytes] = kKindContinue;
    for (std::size_t k = 0; k <= length; ++k) {
        std::size_t cell = 3 + k / kTextCharsPerCell;
        std::size_t pos = kCellData + k % kTextCharsPerCell;
        bytes[cell * kCellBytes + pos] = k < length ? static_cast<uint8_t>(text[k]) : 0;
    }
    SetCellU16(rec, kLength, static_cast<uint16_t>(length));
    PrimSetCellCount(rec, cells);
    return 0;
}

int SetTextRecordStyle(const TEXT_STYLE& style, Cgyz* rec, double scale, int withNumberFields)
{
    using namespace text_record;
    if (!rec) return -1;
    if (scale < 1e-9) return -2;
    const uint8_t* s = style.bytes;
    uint8_t* r = CellBytes(rec);
    r[64] = r[128] = r[192] = kKindContinue;
    const bool absolute = s[text_style::kScaleFlag] != 0;
    const double k = absolute ? 1.0 : scale;
    StoreF64LE(r + kHeight, LoadF64LE(s + text_style::kHeight) * k);
    StoreF64LE(r + kWidth, LoadF64LE(s + text_style::kWidth) * k);
    StoreF64LE(r + kSpacing, LoadF64LE(s + text_style::kSpacing) * k);
    StoreF64LE(r + kLineSpacing, LoadF64LE(s + text_style::kLineSpacing) * k);
    // The slant is copied without the factor, unlike the four sizes above.
    StoreF64LE(r + kSlant, LoadF64LE(s + text_style::kSlant));
    r[kFontType] = s[text_style::kFontType];
    r[kRectFlag] = s[text_style::kRectFlag];
    r[kFlag74] = s[text_style::kFlag74];
    r[kPointFlag] = s[text_style::kPointFlag];
    r[kScaleFlag] = s[text_style::kScaleFlag];
    r[kTateFlag] = s[text_style::kTateFlag];
    // For other font types these six bytes of the record keep what they held.
    if (s[text_style::kFontType] == 1) std::memcpy(r + kCharSet, s + text_style::kCharSet, 6);
    r[kTextFlag] = s[text_style::kTextFlag];
    r[kFitFlag] = s[text_style::kFitFlag];
    r[kTextFlag2] = s[text_style::kTextFlag2];
    SetFixedText(r + kFontName, 32, FixedText(s + text_style::kFaceName, text_style::kFaceNameBytes));
    if (withNumberFields) {
        std::memcpy(r + kUnit, s + text_style::kUnit, 4);
        std::memcpy(r + kDgSymbol, s + text_style::kDgSymbol, 4);
    }
    return 0;
}
