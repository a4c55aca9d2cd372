// A text line fitted between two points: by the width of its characters
// (mode 2) or by the spacing between them (mode 1), a system font measured
// through the platform's fonts.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/document/text/field_codes.h"
#include "engine/records/style_tables.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/text/text_record_styles.h"
#include "engine/document/tovwin_doc.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/image_dc.h"

namespace {

// A width below this counts as not given, and a fitted size below it as no room.
constexpr double kFitTiny = 1e-9;
// The line is measured at this height and scaled down: an extent of 2500 gives 2500 * 10 / 500 =
// 50 at height 10.
constexpr int kFitMeasureHeight = 500;

// The width of the line in the style's system font at the given height;
// false when no font can be made.
bool FitMeasureLine(const TEXT_STYLE& st, const std::string& line, double height, double* width)
{
    platform::LogFont lf;
    lf.height = kFitMeasureHeight;
    lf.weight = st.bytes[text_style::kCharSet + 3] ? 700 : 400;
    lf.italic = st.bytes[text_style::kCharSet + 2];
    lf.underline = st.bytes[text_style::kCharSet + 4];
    lf.strike_out = st.bytes[text_style::kCharSet + 5];
    lf.char_set = st.bytes[text_style::kCharSet];
    lf.pitch_and_family = st.bytes[text_style::kCharSet + 1];
    std::memcpy(lf.face_name, st.bytes + text_style::kFaceName, sizeof lf.face_name - 1);
    platform::Font* font = platform::create_font(lf);
    if (!font) return false;
    platform::DeviceContext& dc = platform::measuring_dc();
    platform::Font* before = dc.select_font(font);
    platform::Size size;
    const bool ok = dc.text_extent(line.c_str(), static_cast<int>(line.size()), &size);
    // The measuring context outlives this call, so the former font goes back in before the new one
    // is deleted. This happens before the result is tested, so a failed measurement leaves no font
    // behind either.
    dc.select_font(before);
    platform::delete_object(font);
    if (!ok) return false;
    *width = size.cx * height / kFitMeasureHeight;
    return true;
}

}  // namespace

// Sizes are multiplied by k, fitted against the distance between the points, and divided by k
// again for the result. Once out is given, it holds a copy of the input even when the answer is -1
// for missing or empty text. With another mode or no characters the sizes stay as they were, but
// the rectangle flag is still cleared.
int CTovwinDoc::FitTextToLength(int mode, const char* text, double x1, double y1, double x2, double y2,
                                TEXT_STYLE in, TEXT_STYLE* out)
{
    if (!out) return -1;
    *out = in;
    const bool absolute = in.bytes[text_style::kScaleFlag] != 0;
    // With the scale flag set and a scale of 0.01, k is 100, so a height of 3 is fitted as 300. A
    // scale of 0 counts as 1, which avoids a division by zero.
    const double k = absolute ? (m_dScale != 0 ? 1.0 / m_dScale : 1.0) : m_dTextFactor;
    double height = TextStyleF64(in, text_style::kHeight) * k;
    double width = TextStyleF64(in, text_style::kWidth) * k;
    double spacing = TextStyleF64(in, text_style::kSpacing) * k;
    if (!text || !*text) return -1;
    // The inline codes resolved; the last line is fitted.
    std::string all;
    ExpandTextCodes(text, all, this);
    if (all.empty()) return -1;
    std::string line = all;
    for (std::size_t at = all.find("\r\n"); at != std::string::npos; at = all.find("\r\n", at + 2))
        line = all.substr(at + 2);
    // A single CR or LF is no separator for the loop above; the line ends in front of it.
    const std::size_t cut = line.find_first_of("\r\n");
    if (cut != std::string::npos) line.resize(cut);
    const double L = std::hypot(x2 - x1, y2 - y1);
    int h = 0, f = 0;
    CountLineChars(line.c_str(), &h, &f);
    const int chars = f + h;
    const bool vertical = in.bytes[text_style::kTateFlag] != 0;
    if (mode == 2 && chars > 0) {
        // The chars characters have chars - 1 gaps between them. Length 100, four characters and
        // spacing 4 give (100 - 12) / 4 = 22.
        const double w = (L - (chars - 1) * spacing) / chars;
        if (!vertical) {
            if (w >= kFitTiny) {
                width = w;
            } else {
                // The gaps alone use up the length. Width and spacing now cancel out, so the
                // advance from character to character is zero.
                width = height;
                spacing = -height;
            }
        } else {
            const double a = width < kFitTiny ? height : width;
            if (w >= kFitTiny) {
                // Vertical text advances by its height, so the height takes the fitted value and
                // the width is only filled in if it was not given.
                height = w;
                width = a;
            } else {
                height = width = a;
                spacing = -a;
            }
        }
    } else if (mode == 1 && chars > 0) {
        // The extra byte stays zero, so a name that fills the whole field is still terminated.
        char face[text_style::kFaceNameBytes + 1] = {};
        std::memcpy(face, in.bytes + text_style::kFaceName, text_style::kFaceNameBytes);
        const bool systemFont = ResolveTextFontType(face, sizeof face) == 1;
        if (systemFont && width < kFitTiny) {
            double measured;
            // Without a measurement each character counts as one height wide, full-width ones
            // times their factor.
            if (!FitMeasureLine(in, line, height, &measured)) measured = (f * m_dFullWidthFactor + h) * height;
            spacing = chars > 1 ? (L - measured) / (chars - 1) : 0;
        } else {
            if (width < kFitTiny) width = height;
            const double a = vertical ? height : width;
            // What the characters leave of the length is shared among the gaps; a single character
            // has no gap and gets 0, not a division by zero.
            spacing = chars > 1 ? (L - a * (f * m_dFullWidthFactor + h)) / (chars - 1) : 0;
        }
    }
    SetTextStyleF64(*out, text_style::kHeight, height / k);
    SetTextStyleF64(*out, text_style::kWidth, width / k);
    SetTextStyleF64(*out, text_style::kSpacing, spacing / k);
    out->bytes[text_style::kRectFlag] = 0;
    return 0;
}
