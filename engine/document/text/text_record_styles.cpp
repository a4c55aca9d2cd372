/*
 * Reads the look of a text record back into a TEXT_STYLE and formats a value as a numeric text
 * shows it. GetTextRecordStyle lays the record's fields over the default style, then has
 * ResolveTextFontType settle the font kind from the copied face name. FormatStyledNumber works
 * from the number fields of such a style and writes the quantity kind from GetUnitItem back into
 * it. Both address the style as raw bytes through the text_style offsets.
 */
#include "engine/document/text/text_record_styles.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/support/engine_settings.h"
#include "engine/text/value_units.h"
#include "engine/records/text_record_fields.h"

namespace {

bool TextRecordStylesIsText(const Cgyz* r) { return r && (PrimType(r) == kPrimText || PrimType(r) == kPrimNumText); }

bool TextRecordStylesBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Halves away from zero, with the engine's tolerance below a half.
double TextRecordStylesRound(double value, int decimals)
{
    const double e = std::pow(10.0, decimals);
    double i = 0;
    const double f = std::modf(e * value, &i);
    // The tolerance catches halves that binary fractions put just below: 1.005 with 2 decimals
    // scales to 100.49999999999999 and still becomes 1.01. modf gives both parts the value's sign,
    // so -2.5 with no decimals goes to -3.
    if (std::fabs(f) >= 0.5 - e * 10 * 2.220446e-16) i += f >= 0 ? 1 : -1;
    return i / e;
}

}  // namespace

int ResolveTextFontType(char* fontName, int size)
{
    if (!fontName || size <= 0) return 0;
    // The search for the end stops at size, so a field filled without a terminator is not read
    // past its end.
    const std::size_t length = strnlen(fontName, static_cast<std::size_t>(size));
    std::size_t first = 0, last = length;
    while (first < last && TextRecordStylesBlank(fontName[first])) ++first;
    while (last > first && TextRecordStylesBlank(fontName[last - 1])) --last;
    const std::string trimmed(fontName + first, last - first);
    if (trimmed.empty()) {
        SetFixedText(reinterpret_cast<uint8_t*>(fontName), size, kVectorFontName);
        return 0;
    }
    // Blanks round the name count for nothing in this comparison, but letter case does; the field
    // itself keeps its blanks.
    return trimmed == kVectorFontName ? 0 : 1;
}

int GetTextRecordStyle(const Cgyz* rec, TEXT_STYLE* style, double scale)
{
    using namespace text_record;
    if (!TextRecordStylesIsText(rec)) return -1;
    if (scale < 1e-9) return -2;
    if (!style) return -1;
    // The defaults go in first, so whatever the record does not overwrite below, such as the style
    // name, keeps a defined value.
    engineSettings.GetDefTextStyle(style);
    const uint8_t* r = CellBytes(rec);
    uint8_t* s = style->bytes;
    // Relative sizes are stored multiplied by the scale: a stored height of 500 at scale 2 reads
    // back as 250. The slant is copied undivided.
    const double k = r[kScaleFlag] ? 1.0 : scale;
    StoreF64LE(s + text_style::kHeight, LoadF64LE(r + kHeight) / k);
    StoreF64LE(s + text_style::kWidth, LoadF64LE(r + kWidth) / k);
    StoreF64LE(s + text_style::kSpacing, LoadF64LE(r + kSpacing) / k);
    StoreF64LE(s + text_style::kLineSpacing, LoadF64LE(r + kLineSpacing) / k);
    StoreF64LE(s + text_style::kSlant, LoadF64LE(r + kSlant));
    s[text_style::kFontType] = r[kFontType];
    s[text_style::kRectFlag] = r[kRectFlag];
    s[text_style::kFlag74] = r[kFlag74];
    s[text_style::kPointFlag] = r[kPointFlag];
    s[text_style::kScaleFlag] = r[kScaleFlag];
    s[text_style::kTateFlag] = r[kTateFlag];
    std::memcpy(s + text_style::kCharSet, r + kCharSet, 6);
    std::memcpy(s + text_style::kUnit, r + kUnit, 4);
    s[text_style::kTextFlag] = r[kTextFlag];
    std::memcpy(s + text_style::kDgSymbol, r + kDgSymbol, 4);
    SetFixedText(s + text_style::kFaceName, text_style::kFaceNameBytes, FixedText(r + kFontName, 32));
    s[text_style::kFitFlag] = r[kFitFlag];
    s[text_style::kTextFlag2] = r[kTextFlag2];
    // Replaces the font type byte copied from the record above. It has to follow the copy of the
    // face name, which it reads and, when blank, rewrites.
    s[text_style::kFontType] = static_cast<uint8_t>(
        ResolveTextFontType(reinterpret_cast<char*>(s + text_style::kFaceName), text_style::kFaceNameBytes));
    const int number = static_cast<int8_t>(r[kStyle]);
    if (number < 0) s[text_style::kName] = 0;
    return number;
}

int GetUnitItem(int unitCode)
{
    if (unitCode >= 16 && unitCode <= 25) return 1;
    if ((unitCode >= 32 && unitCode <= 38) || (unitCode >= 48 && unitCode <= 50) || unitCode == 52) return 2;
    if (unitCode >= 64 && unitCode <= 73) return 6;
    return 0;
}

int FormatStyledNumber(double value, std::string& out, TEXT_STYLE* style)
{
    if (!style) return 1;
    uint8_t* s = style->bytes;
    const int unit = s[text_style::kUnit];
    // Conversion comes before rounding, so the decimals count in the shown unit.
    const double converted = ConvertToUnit(value, unit);
    const std::string suffix = s[text_style::kUnit + 1] ? GetUnitName(unit) : std::string();
    s[text_style::kUnit + 2] = static_cast<uint8_t>(GetUnitItem(unit));
    const uint8_t flags = s[text_style::kTextFlag];
    const char groupSymbol = static_cast<char>(s[text_style::kDgSymbol]);
    const char pointSymbol = s[text_style::kDgSymbol + 1] ? static_cast<char>(s[text_style::kDgSymbol + 1]) : '.';
    const int groupDigits = static_cast<int8_t>(s[text_style::kDgSymbol + 2]);
    const int decimals = static_cast<int8_t>(s[text_style::kNoDec]);

    double shown = TextRecordStylesRound(converted, decimals);
    if (flags & 2) {
        // Snaps to steps of five in the last decimal. With 2 decimals, 1.23 becomes 12.3 tenths,
        // whose fraction lies between 0.25 and 0.75, giving 12.5 and so 1.25; 1.22 falls to 1.20
        // and 1.28 rises to 1.30.
        const double o = std::pow(10.0, decimals - 1);
        double i = 0;
        const double f = std::modf(o * shown, &i);
        const double sign = f >= 0 ? 1 : -1;
        if (std::fabs(f) >= 0.75) i += sign;
        else if (std::fabs(f) >= 0.25) i += 0.5 * sign;
        shown = i / o;
    }
    char buffer[512];
    // The longest result fits: 309 integer digits, 127 decimals, a sign, a point and the
    // terminator.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals > 0 ? decimals : 0, shown);
    std::string text = buffer;
    if (text == "-0" || text.find_first_not_of("-0.") == std::string::npos) {
        if (!text.empty() && text[0] == '-') text.erase(0, 1);  // never a bare minus zero
    }
    const std::size_t point = text.find('.');
    // Only zeros behind a point may go, otherwise 1200 would turn into 12.
    if ((flags & 1) && point != std::string::npos)
        while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();

    const std::size_t end = text.find('.') == std::string::npos ? text.size() : text.find('.');
    std::string result;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        // Digits are counted back from the end of the integer part. In "-1234.5" that end is 5, so
        // the symbol goes before index 2, giving "-1,234.5". In "-123.4" index 1 would match too,
        // but the sign before it prevents "-,123.4".
        if (k < end && (flags & 4) && groupSymbol && groupDigits > 0 && k > 0 && text[k - 1] != '-' &&
            text[k - 1] != '+' && (end - k) % static_cast<std::size_t>(groupDigits) == 0)
            result += groupSymbol;
        result += c == '.' ? pointSymbol : c;
    }
    out = result + suffix;
    return 0;
}
