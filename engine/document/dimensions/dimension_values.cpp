// The value text of a dimension: the measured value in the style's unit,
// rounded, grouped and marked by the document's number format.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/text/value_units.h"
#include "engine/records/style_tables.h"
#include "engine/document/text/text_record_styles.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/numeric/number_text.h"

namespace {

// These are byte offsets into a text style's bytes; the 0x values are bits of the byte at
// kDimValueFormat.
constexpr int kDimValueUnit = 84;
constexpr int kDimValueSuffix = 85;
constexpr int kDimValueUnitKind = 86;
constexpr int kDimValueFormat = 88;
constexpr int kDimValueDecimals = 92;
constexpr uint8_t kDimValueDropZeros = 0x01;
constexpr uint8_t kDimValueHalfSteps = 0x02;
constexpr uint8_t kDimValueGroup = 0x04;

// The magnitude rounded at the place of 1 / f: up from `half`, and to the
// half step from `quarter` below it (a quarter of 0 means no half steps).
double DimValueRound(double value, double f, double half, double quarter, double threeQuarters)
{
    // Working on the magnitude rounds both signs alike: -2.6 with f = 1 gives t = 2, r = 0.6, so
    // 3, and the sign returns as -3.
    const double magnitude = std::fabs(value) * f;
    const double t = std::floor(magnitude);
    const double r = magnitude - t;
    double rounded;
    if (quarter > 0)
        rounded = r < quarter ? t : r < threeQuarters ? t + 0.5 : t + 1;
    else
        rounded = r < half ? t : t + 1;
    rounded /= f;
    return value < 0 ? -rounded : rounded;
}

}  // namespace

void CTovwinDoc::FormatDimensionValue(double value, std::string& out, int style)
{
    if (style < 0 || style >= 32) return;
    uint8_t* st = m_TextStyles[style].bytes;
    const int unit = st[kDimValueUnit];
    value = ConvertToUnit(value, unit);
    const std::string suffix = st[kDimValueSuffix] ? GetUnitName(unit) : std::string();
    // Formatting also writes to the style: the unit kind is stored there even when no suffix is
    // shown.
    st[kDimValueUnitKind] = static_cast<uint8_t>(GetUnitItem(unit));
    const uint8_t bits = st[kDimValueFormat];
    // The byte is signed, so a negative count rounds left of the point: at -1, f is 0.1 and 1234
    // becomes 1230.
    const int m = static_cast<int8_t>(st[kDimValueDecimals]);
    if (std::isfinite(value)) {
        value = DimValueRound(value, std::pow(10.0, m), 0.5, 0, 0);
        // Half steps act one place coarser than the decimals, on the already rounded value: 1.26
        // with one decimal becomes 1.3, then r = 0.3 lies between 0.25 and 0.75 and gives 1.5.
        if (bits & kDimValueHalfSteps) value = DimValueRound(value, std::pow(10.0, m - 1), 0, 0.25, 0.75);
        if (value == 0) value = 0;  // no "-0"
    }
    char buf[kNumberTextBytes] = {};
    DoubleToText(value, buf, m >= 0 ? m : -1);
    std::string text = buf;
    const std::size_t point = text.find('.');
    // Zeros are dropped only behind a point, so "100" keeps its own; "3.00" shrinks to "3." and
    // then loses the bare point.
    if (point != std::string::npos) {
        if (bits & kDimValueDropZeros)
            while (text.size() > point + 1 && text.back() == '0') text.pop_back();
        if (text.size() == point + 1) text.pop_back();
    }
    const std::size_t whole = text.find('.') == std::string::npos ? text.size() : text.find('.');
    const int group = m_NumberFormat[2];
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Groups count leftwards from the point: in "1234.57" whole is 4, so i = 1 gets the mark.
        // Testing group >= 1 first keeps a size of 0 out of the modulo.
        if (i < whole && (bits & kDimValueGroup) && group >= 1 && i > 0 && (whole - i) % group == 0 &&
            text[i - 1] != '-' && text[i - 1] != '+')
            result += static_cast<char>(m_NumberFormat[0]);
        result += c == '.' ? static_cast<char>(m_NumberFormat[1]) : c;
    }
    out = result + suffix;
}

int CTovwinDoc::MakeDimensionValueText(Cgyz* out, double value, const char* /*format*/, double x, double y,
                                       double z, double angle, int align, double* frame, int style, int textByte)
{
    // The style index is checked before it is used; FormatDimensionValue would only return
    // silently.
    if (!out || style < 0 || style >= 32) return -1;
    std::string text;
    FormatDimensionValue(value, text, style);
    // A style without a size takes the current style's.
    if (TextStyleF64(m_TextStyles[style], text_style::kHeight) <= 0.0)
        SetTextStyleF64(m_TextStyles[style], text_style::kHeight, TextStyleF64(m_CurTextStyle, text_style::kHeight));
    const int cells = MakeText(out, text.c_str(), x, y, z, angle, align, frame, style, textByte);
    if (cells < 1) return -1;
    // The finished text record is retyped as a number text and keeps the value as passed in,
    // neither converted nor rounded.
    SetCellU8(out, kCellType, kPrimNumText);
    SetCellF64(out, text_record::kNumber, value);
    return cells;
}
