// jwc texts into engine texts: the character width and spacing fitted to
// the stored baseline (trailing middle dots used as filler give their width
// to the spacing), the base point placed for the file's text origin, and
// the "^u" and "^d" codes made into the engine's script codes.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/text/text_fonts.h"
#include "engine/records/style_tables.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jwc/jwc_doc.h"
#include "engine/formats/jwc/jwc_text_measure.h"
#include "engine/geometry/plane/angles.h"
#include "platform/gfx/device_context.h"
#include "platform/text/sjis_chars.h"

namespace {

constexpr char kJwcFullDot[] = "\x81\x45";    // "・"
// One byte in Shift-JIS, so it is compared as unsigned char; a signed char would not equal it.
constexpr unsigned char kJwcHalfDot = 0xA5;   // the half-width middle dot
constexpr char kJwcGothic[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";  // "ＭＳ ゴシック"
constexpr char kJwcMincho[] = "\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9";                  // "ＭＳ 明朝"

bool JwcIsLead(char c) { return platform::sjis_byte_class(static_cast<unsigned char>(c)) == platform::SJIS_BYTE_LEAD; }

// The byte positions where the characters of the text start.
std::vector<std::size_t> JwcCharStarts(const std::string& s)
{
    std::vector<std::size_t> starts;
    // A lead byte takes the next byte with it. One at the end of the text steps past the end,
    // which ends the loop and leaves it as a character of its own.
    for (std::size_t i = 0; i < s.size(); i += JwcIsLead(s[i]) ? 2 : 1) starts.push_back(i);
    return starts;
}

// The first "^" that starts a character, from byte `from`; npos when none.
std::size_t JwcFindCaret(const std::string& s, std::size_t from)
{
    // Walks from the beginning even when `from` is further on: "^" is also a valid Shift-JIS trail
    // byte, and only a walk over whole characters tells the two apart.
    for (std::size_t i = 0; i < s.size(); i += JwcIsLead(s[i]) ? 2 : 1)
        if (i >= from && s[i] == '^') return i;
    return std::string::npos;
}

// Whether the last character of the text is a double-byte one.
bool JwcLastIsFull(const std::string& s)
{
    const std::vector<std::size_t> starts = JwcCharStarts(s);
    return !starts.empty() && JwcIsLead(s[starts.back()]);
}

// Turns character counts into gap counts, as no gap follows the last character. An empty text
// lowers the full count to -1, so callers must test the result before dividing.
void JwcTakeOffLast(const std::string& s, int* full, int* half)
{
    if (s.empty() || JwcLastIsFull(s)) --*full;
    else --*half;
}

}  // namespace

// Removes the marks and keeps the characters they cover: "a^d1^u2" gives "a12". Each removal
// starts the search again, so a "^u" that is joined by removing another goes too. The "d" pass
// comes last, and a "^u" that it joins stays.
std::string StripJwcScriptCodes(const std::string& text)
{
    std::string s = text;
    for (const char code : {'u', 'd'}) {
        for (;;) {
            std::size_t at = std::string::npos;
            for (std::size_t i = 0; i + 1 < s.size(); i += JwcIsLead(s[i]) ? 2 : 1)
                if (s[i] == '^' && s[i + 1] == code) {
                    at = i;
                    break;
                }
            if (at == std::string::npos) break;
            s.erase(at, 2);
        }
    }
    return s;
}

// Takes off at most one half-width dot, then all full-width dots before it. The count is in full
// widths: one of each gives 1.5.
std::string StripTrailingDots(const std::string& text, double* count)
{
    std::string s = text;
    double d = 0;
    std::vector<std::size_t> starts = JwcCharStarts(s);
    // The lead test keeps a double-byte character whose trail byte happens to be 0xA5.
    if (!starts.empty() && !JwcIsLead(s[starts.back()]) && static_cast<unsigned char>(s.back()) == kJwcHalfDot) {
        s.pop_back();
        starts.pop_back();
        d += 0.5;
    }
    // Compares from the start of the last character, not just the last two bytes, which may belong
    // to two different characters.
    while (!starts.empty() && s.size() - starts.back() == 2 && s.compare(starts.back(), 2, kJwcFullDot) == 0) {
        s.erase(starts.back());
        starts.pop_back();
        d += 1;
    }
    if (count) *count = d;
    return s;
}

// p must be a "^" at the start of a character, or npos. Expanding stops at the first "^" not
// followed by "u" or "d", and whatever comes after it stays as text.
std::string ExpandJwcScriptCodes(const std::string& text, std::size_t p)
{
    std::string s = text;
    while (p != std::string::npos && p < s.size() && s[p] == '^') {
        if (p + 1 >= s.size() || (s[p + 1] != 'u' && s[p + 1] != 'd')) break;
        const bool sup = s[p + 1] == 'u';
        std::size_t n = 0;
        // A mark at the end of the text covers nothing and becomes a code with an empty value.
        if (p + 2 < s.size()) n = JwcIsLead(s[p + 2]) && p + 3 < s.size() ? 2 : 1;
        const std::string c = s.substr(p + 2, n);
        const std::string code = std::string(sup ? "{\\sup" : "{\\sub") + "\"" + c + "\"}";
        s.replace(p, 2 + n, code);
        // Goes on from the closing brace of the new code, so a "^" taken as the value is not
        // expanded again.
        p = JwcFindCaret(s, p + code.size() - 1);
    }
    return s;
}

void CJwcDoc::ImportJwcTexts()
{
    CTovwinDoc& doc = *m_pDoc;
    const JwcImage& im = m_Image;
    const double f = m_dFactor;
    // Sizes are handled in millimetres on paper and multiplied by this denominator when stored: 3
    // mm at 1:100 is 300.
    const double S = m_dScaleDenominator;
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < im.texts.size(); ++i) {
        const JwcText& t = im.texts[i];
        // A text type above 10 takes type 0's sizes.
        const int T = t.type <= 10 ? t.type : 0;
        double W = im.typeWidth[T] / 10.0;
        const double H = im.typeHeight[T] / 10.0;
        double SP = im.typeSpacing[T] / 10.0;
        const int pen = im.typePen[T];
        const double dx = static_cast<double>(t.x2) - t.x1, dy = static_cast<double>(t.y2) - t.y1;
        const double angle = dx == 0 && dy == 0 ? 0.0 : VectorAngleDeg(dx, dy);

        std::string S0;
        // A text whose string cannot be had is counted as skipped; an empty string below is passed
        // over uncounted.
        if (!jwc_text_string(im, i, cursor, S0)) {
            ++m_nSkippedTexts;
            continue;
        }
        if (S0.empty()) continue;
        const int h = m_nTextOriginH, v = m_nTextOriginV;
        // Column h and row v, each 0 to 2, make the engine's base point code: 2 and 2 give 10.
        // Values out of range give 0, the start of the baseline.
        const int code = h >= 0 && h <= 2 && v >= 0 && v <= 2 ? 4 * v + h : 0;
        const bool vertical = (t.flags & 0x0020) != 0;
        if (m_Read.bDimension && (t.flags & 0x0010) && (t.flags & 0x4000))
            SetJwcDimAttributes(t.layer, m_Read.DimText, 1);
        else
            SetJwcImportAttributes(t.layer, pen, 1);

        // S1 is without marks, S2 without dots, S3 without both. The measurements use S1 and S3,
        // as marks take no room, and E made from S2 is what is stored.
        const std::string S1 = StripJwcScriptCodes(S0);
        const std::string S2 = StripTrailingDots(S0, nullptr);
        double d = 0;
        const std::string S3 = StripTrailingDots(S1, &d);
        const std::size_t caret = JwcFindCaret(S0, 0);
        // The position found in S0 also holds in S2, since only dots at the end were removed.
        const std::string E = caret != std::string::npos ? ExpandJwcScriptCodes(S2, caret) : S2;

        int nE = 0, fE = 0, hE = 0;
        MeasureTextAdvance(E.c_str(), W, 0, &nE, &fE, &hE);
        // A text of nothing but filler dots makes no record.
        if (nE == 0) continue;
        int n1 = 0, F1 = 0, h1 = 0;
        MeasureTextAdvance(S1.c_str(), W, 0, &n1, &F1, &h1);
        JwcTakeOffLast(S1, &F1, &h1);
        int n3 = 0, F3 = 0, h3 = 0;
        const double A3 = MeasureTextAdvance(S3.c_str(), W, 0, &n3, &F3, &h3);
        int F3p = F3, h3p = h3;
        JwcTakeOffLast(S3, &F3p, &h3p);

        if (m_Read.nTextWidth == 0) {
            // The average advance becomes the width: one half-width character of a 4 mm type gives
            // 2 mm.
            if (n3 > 0) W = A3 / n3;
            if (m_Read.bZeroWidthZenHanMix && F3 > 0 && h3 > 0) W = 0;
            const double L = std::hypot(dx, dy) * f / S;
            if (n3 > 1) {
                // Spreads what the baseline leaves over the gaps. Three full characters of 4 mm on
                // 30 mm give (30 - 12) / 2 = 9 mm.
                const double fitted = (L - A3) / (n3 - 1);
                if (std::fabs(fitted - SP) > 0.0001) SP = fitted;
            } else {
                SP = 0;
            }
        } else if (d > 0) {
            // The removed dots' width and the former gaps spread over the
            // gaps that remain; with no gap left the spacing stays.
            const double gaps = F3p + h3p / 2.0;
            // Half-width gaps count half. "AB" and two full dots at 3 mm without spacing: d * W =
            // 6, one half-width gap is left, so SP = 6 / 0.5 = 12 mm.
            if (gaps > 0) SP = (d * W + (F1 + h1 / 2.0) * SP) / gaps;
        }

        TEXT_STYLE style;
        // Starts from the current style, so fields not set below keep the document's values.
        doc.GetCurrentTextStyle(&style);
        uint8_t* sb = style.bytes;
        std::memset(sb + text_style::kFaceName, 0, text_style::kFaceNameBytes);
        sb[text_style::kFontType] = 0;
        if (m_Read.nFont == 1 || m_Read.nFont == 2) {
            std::string face = vertical ? "@" : "";
            face += m_Read.nFont == 1 ? kJwcGothic : kJwcMincho;
            platform::LogFont lf;
            // Only a face the system has is stored; otherwise the cleared name and font type 0
            // stand.
            if (FindSystemFont(face.c_str(), &lf)) {
                std::memcpy(sb + text_style::kFaceName, face.data(),
                            std::min<std::size_t>(face.size(), text_style::kFaceNameBytes - 1));
                sb[text_style::kFontType] = 1;
                sb[text_style::kCharSet] = lf.char_set;
                sb[text_style::kCharSet + 1] = lf.pitch_and_family;
            }
        }
        const double height = H * S, width = W * S, spacing = SP * S;
        SetTextStyleF64(style, text_style::kHeight, height);
        SetTextStyleF64(style, text_style::kWidth, width);
        SetTextStyleF64(style, text_style::kSpacing, spacing);
        SetTextStyleF64(style, text_style::kLineSpacing, 0.0);
        sb[text_style::kTateFlag] = vertical ? 1 : 0;
        // The sizes are drawing sizes.
        sb[text_style::kScaleFlag] = 0;
        // Must come before AddText: face and direction reach the record through this style, while
        // only sizes and a flag are set on the record afterwards.
        doc.m_TextStyles[0] = style;

        const double x1 = t.x1 * f, y1 = t.y1 * f, x2 = t.x2 * f, y2 = t.y2 * f;
        const double th = angle * M_PI / 180.0;
        // The text's height as a vector to the left of the baseline; at 90 degrees and height 300
        // it is (-300, 0).
        const double ux = -std::sin(th) * height, uy = std::cos(th) * height;
        double bx = x1, by = y1;
        // The column picks start, middle or end of the baseline, the row adds none, half or all of
        // the height vector.
        switch (code) {
        case 1: bx = (x1 + x2) / 2, by = (y1 + y2) / 2; break;
        case 2: bx = x2, by = y2; break;
        case 4: bx = x1 + ux / 2, by = y1 + uy / 2; break;
        case 5: bx = (x1 + x2) / 2 + ux / 2, by = (y1 + y2) / 2 + uy / 2; break;
        case 6: bx = x2 + ux / 2, by = y2 + uy / 2; break;
        case 8: bx = x1 + ux, by = y1 + uy; break;
        case 9: bx = (x1 + x2) / 2 + ux, by = (y1 + y2) / 2 + uy; break;
        case 10: bx = x2 + ux, by = y2 + uy; break;
        default: break;
        }
        const int at = doc.AddText(E.c_str(), bx, by, 0, angle, code, 0, 0);
        if (at < 0) continue;
        Cgyz* rec = doc.Records() + at;
        // The record holds the fitted sizes whatever the document's text
        // factor (a text type of no height leaves the document's current
        // height, which the record took), and the half-width flag when
        // asked.
        if (height > 0) {
            SetCellF64(rec, text_record::kHeight, height);
            SetCellF64(rec, text_record::kWidth, width);
            SetCellF64(rec, text_record::kSpacing, spacing);
        }
        // The flag belongs to the mode that keeps the type's width; fitted texts do not get it.
        // The other bits of the byte are kept.
        if (m_Read.nTextWidth != 0 && m_Read.bHalfWidthAllHan)
            SetCellU8(rec, text_record::kTextFlag, static_cast<uint8_t>(CellU8(rec, text_record::kTextFlag) | 0x10));
    }
}
