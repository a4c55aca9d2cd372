// Engine texts as jwc texts: the document's text styles become the eleven
// jwc text types (the most used ones their own, the others the nearest),
// each text a baseline from its box, its string in the string area, widened
// to full width when asked, with the engine's script codes as "^u"/"^d".
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/text/text_control_codes.h"
#include "engine/records/record_walk.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jwc/jwc_doc.h"
#include "engine/formats/jwc/jwc_text_measure.h"
#include "engine/formats/jwc/jwc_walk.h"
#include "engine/support/mbcs_strings.h"
#include "platform/text/sjis_chars.h"

namespace {

// Both plain and number texts count as texts here; collecting and exporting share this test, so
// the counted records and the written ones are of the same kinds.
bool JwcIsTextRecord(const Cgyz* rec)
{
    const int t = CellU8(rec, kCellType);
    return t == kPrimText || t == kPrimNumText;
}

// Cuts the fraction off toward zero; a caller that wants rounding does it on the argument, as
// JwcTextStyleKey does with its + 0.5.
int16_t JwcTenths16(double v)
{
    // A value out of range goes to the nearer end (40000 gives 32767), as a plain cast of it would
    // be undefined. The negated comparison also catches a NaN, which ends as -32768.
    if (!(std::fabs(v) < 32767.0)) return v > 0 ? 32767 : -32768;
    return static_cast<int16_t>(v);
}

// Only the double-byte count of the measurement matters, so width 1 and spacing 0 are mere
// fillers.
bool JwcHasFullWidth(const std::string& s)
{
    int n = 0, f = 0, h = 0;
    MeasureTextAdvance(s.c_str(), 1, 0, &n, &f, &h);
    return f > 0;
}

// Calls fn for each text an engine text record is written as: its export
// expansion's text records, or the record itself.
template <class Fn>
void JwcEachExportedText(CTovwinDoc& doc, const Cgyz* rec, Fn fn)
{
    std::vector<Cgyz> expanded;
    const int n = doc.ExpandTextForExport(rec, expanded, nullptr);
    // A record with no expansion is passed on itself, so fn runs at least once for it.
    if (n <= 0 || expanded.empty()) {
        fn(rec);
        return;
    }
    const int cells = static_cast<int>(expanded.size());
    // Records of the expansion that are not texts are passed over. The pointers reach into the
    // local vector, so fn must not keep them.
    for (auto& r : WalkRecords(expanded.data(), cells).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
        if (JwcIsTextRecord(r.rec)) fn(r.rec);
}

}  // namespace

// Returns the text as it is unless nHankakuText is 0, so callers need not test the setting
// themselves.
std::string CJwcDoc::JwcFullWidth(const std::string& text) const
{
    if (m_Write.nHankakuText != 0 || text.empty()) return text;
    // A one-byte character can become two bytes, so the buffer takes twice the length and one byte
    // for the terminator.
    std::string out(text.size() * 2 + 1, '\0');
    const int n = ToFullWidth(text.c_str(), out.data());
    // Cuts the buffer to the bytes written; a result of zero or less gives an empty string.
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

std::string CJwcDoc::ConvertScriptCode(const std::string& name, const std::string& value) const
{
    std::string n = name;
    // The name may still carry the opening brace and backslash of the engine's code, so both forms
    // are accepted.
    if (n.rfind("{\\", 0) == 0) n.erase(0, 2);
    if (n == "sup" || n == "sub") {
        std::string out;
        // A jwc mark covers one character, so it is repeated: a superscript "12" becomes "^u1^u2".
        // The step of two bytes keeps a double-byte character whole behind its mark, and a lead
        // byte at the very end is taken alone.
        for (std::size_t i = 0; i < value.size();) {
            const std::size_t len =
                platform::sjis_byte_class(static_cast<unsigned char>(value[i])) == platform::SJIS_BYTE_LEAD &&
                        i + 1 < value.size()
                    ? 2
                    : 1;
            out += n == "sup" ? "^u" : "^d";
            out.append(value, i, len);
            i += len;
        }
        return out;
    }
    if (n == "uni") return "\x81\x40";  // one full-width blank
    // Of any other code just the value stays, so the text is kept without its effect.
    return value;
}

// Gives the style as the type table holds it, in tenths of a millimetre on the sheet. At scale
// 0.01 a height of 300 gives 300 * 0.01 * 10 + 0.5 = 30.5, cut to 30.
JwcTextStyle CJwcDoc::JwcTextStyleKey(const Cgyz* rec) const
{
    const CTovwinDoc& doc = *m_pDoc;
    const double scale = doc.m_dScale;
    double h = CellF64(rec, text_record::kHeight);
    double w = CellF64(rec, text_record::kWidth);
    // A stored width of zero means as wide as high; ExportJwcText reads it the same way.
    if (w == 0) w = h;
    double s = CellF64(rec, text_record::kSpacing);
    // Sizes with this flag are sheet sizes. They are brought to drawing size here, so the
    // multiplication by scale below holds for both kinds: 3 at scale 0.01 becomes 300 and then 30
    // tenths.
    if (CellU8(rec, text_record::kScaleFlag) && scale > 0) {
        w /= scale;
        h /= scale;
        s /= scale;
    }
    if (m_Write.nHankakuText == 1 && m_Write.bHankakuHaba2) {
        std::string shown;
        GetTextRecordDisplayString(rec, shown, nullptr, &doc);
        int n = 0, f = 0, half = 0;
        MeasureTextAdvance(shown.c_str(), w, s, &n, &f, &half);
        // Doubles the width if the shown text has characters but no double-byte one; an empty text
        // keeps its width.
        if (n > 0 && f == 0) w *= 2;
    }
    JwcTextStyle key;
    const int color = CellU8(rec, kCellColor);
    // Colour 0 has its entry at index 256 of the map, not at 0.
    key.pen = m_Write.colorMap[color == 0 ? 256 : color];
    key.width = JwcTenths16(w * scale * 10 + 0.5);
    key.height = JwcTenths16(h * scale * 10 + 0.5);
    // A text lower than 0.05 mm on paper keeps the least height a text
    // type holds, so that it is not lost.
    if (h > 0 && key.height == 0) key.height = 1;
    // Spacing may be negative, where adding 0.5 and cutting would go wrong: -20 would become -19.
    // Hence std::round.
    key.spacing = JwcTenths16(std::round(s * scale * 10));
    return key;
}

// Tells whether the height read back from the type matches the record's. At scale 0.01 a height of
// 302 is stored as 30 tenths and comes back as 300, which is off by more than a thousandth, so the
// answer is false.
bool CJwcDoc::JwcTextHeightKept(const Cgyz* rec, int type) const
{
    const double scale = m_pDoc->m_dScale;
    double h = CellF64(rec, text_record::kHeight);
    if (CellU8(rec, text_record::kScaleFlag) && scale > 0) h /= scale;
    // With no usable height, scale or type there is nothing to compare, and the text counts as
    // kept.
    if (!(h > 0) || !(scale > 0) || type < 0 || type > 10) return true;
    // The reading multiplies the type's tenths of a millimetre on the
    // sheet by the scale.
    const double back = m_TextTypes[type].height / 10.0 / scale;
    return std::fabs(back - h) <= 1e-3 * h;
}

// Returns the first style with equal sizes, or -1. Pens count just when bPenDiff is set; otherwise
// texts of different pens share a style, which has the pen of the first text met.
int CJwcDoc::FindJwcTextStyle(const Cgyz* rec) const
{
    const JwcTextStyle key = JwcTextStyleKey(rec);
    for (std::size_t k = 0; k < m_TextStyles.size(); ++k) {
        const JwcTextStyle& e = m_TextStyles[k];
        if (e.width == key.width && e.height == key.height && e.spacing == key.spacing &&
            (!m_Write.bPenDiff || e.pen == key.pen))
            return static_cast<int>(k);
    }
    return -1;
}

int CJwcDoc::AddJwcTextStyle(const Cgyz* rec)
{
    m_TextStyles.push_back(JwcTextStyleKey(rec));
    return static_cast<int>(m_TextStyles.size()) - 1;
}

// The type is meaningful once AssignJwcTextTypes has run. Styles are collected from the document's
// records, not from their export expansions, so an expanded text can have a style that is not in
// the list; it takes type 1.
int CJwcDoc::JwcTextTypeOf(const Cgyz* rec) const
{
    const int k = FindJwcTextStyle(rec);
    return k < 0 ? 1 : m_TextStyles[static_cast<std::size_t>(k)].type;
}

// Fills all types, so that those no style takes still hold usable values. At scale 0.01 width and
// height become 100 tenths, 10 mm.
void CJwcDoc::SetDefaultJwcTextTypes()
{
    const double scale = m_pDoc->m_dScale;
    for (JwcTextStyle& t : m_TextTypes) {
        t = JwcTextStyle();
        t.pen = 2;
        t.width = t.height = JwcTenths16(scale * 10000);
        t.spacing = 0;
    }
}

void CJwcDoc::CollectJwcTextStyles()
{
    // Emptied first, so that a second export does not add to the counts of the first.
    m_TextStyles.clear();
    WalkJwcRecords(*m_pDoc, [&](const Cgyz* rec, int) {
        if (!JwcIsTextRecord(rec)) return;
        int k = FindJwcTextStyle(rec);
        if (k < 0) k = AddJwcTextStyle(rec);
        ++m_TextStyles[static_cast<std::size_t>(k)].count;
    });
}

// Selection sort, most used first, the order AssignJwcTextTypes relies on. Equal counts may change
// places: 2, 2, 5 becomes 5 and then the two others in reverse.
void CJwcDoc::SortJwcTextStyles()
{
    std::vector<JwcTextStyle>& s = m_TextStyles;
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < s.size(); ++j)
            if (s[j].count > s[best].count) best = j;
        std::swap(s[i], s[best]);
    }
}

void CJwcDoc::AssignJwcTextTypes()
{
    std::vector<JwcTextStyle>& s = m_TextStyles;
    const std::size_t n = s.size();
    // Gives style k a type of its own and copies its sizes and pen into the table. Type 0 is not
    // handed out here; the callers use 1 to 10.
    auto take = [&](std::size_t k, int type) {
        s[k].type = type;
        JwcTextStyle& t = m_TextTypes[type];
        t.pen = s[k].pen;
        t.width = s[k].width;
        t.height = s[k].height;
        t.spacing = s[k].spacing;
    };
    // Up to ten styles all fit, and the threshold plays no part.
    if (n <= 10) {
        for (std::size_t k = 0; k < n; ++k) take(k, static_cast<int>(k) + 1);
        return;
    }
    // The first N styles are sure of their own type. With N = 6 and 14 styles, six get types 1 to
    // 6, the four farthest from those get 7 to 10, and the last four share the nearest of 1 to 6.
    const std::size_t N = static_cast<std::size_t>(std::clamp(m_Write.nThresholdTextType, 0, 10));
    for (std::size_t k = 0; k < N; ++k) take(k, static_cast<int>(k) + 1);
    for (std::size_t k = N; k < n; ++k) {
        // With N = 0 there is no style to compare with, so type 1 and distance 0 stand.
        s[k].type = 1;
        s[k].distance = 0.0;
        bool found = false;
        for (std::size_t c = 0; c < N; ++c) {
            const double dw = s[k].width - s[c].width, dh = s[k].height - s[c].height,
                         ds = s[k].spacing - s[c].spacing;
            // Squared distance over the three sizes, without the pen: 5 tenths wider and 4 higher
            // gives 41. The strict comparison below leaves a tie with the more used style.
            const double d = dw * dw + dh * dh + ds * ds;
            if (!found || d < s[k].distance) {
                found = true;
                s[k].distance = d;
                s[k].type = s[c].type;
            }
        }
    }
    // Puts the worst matches first, so that the types still free go to the styles that would lose
    // most by sharing.
    for (std::size_t i = N; i < n; ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < n; ++j)
            if (s[j].distance > s[best].distance) best = j;
        std::swap(s[i], s[best]);
    }
    for (std::size_t k = N; k < 10 && k < n; ++k) take(k, static_cast<int>(k) + 1);
}

// Must run before ExportJwcTexts. The defaults come first because the assignment overwrites just
// the types it uses, and sorting must precede assigning.
void CJwcDoc::PrepareJwcExport()
{
    SetDefaultJwcTextTypes();
    CollectJwcTextStyles();
    SortJwcTextStyles();
    AssignJwcTextTypes();
    // Both are emptied together, as each text's pointer is an offset into the area.
    m_Image.area.clear();
    m_Image.texts.clear();
}

void CJwcDoc::ExportJwcTexts()
{
    CTovwinDoc& doc = *m_pDoc;
    WalkJwcRecords(doc, [&](const Cgyz* rec, int) {
        if (!JwcIsTextRecord(rec)) return;
        JwcEachExportedText(doc, rec, [&](const Cgyz* text) { ExportJwcText(text); });
    });
}

void CJwcDoc::ExportJwcText(const Cgyz* rec)
{
    const CTovwinDoc& doc = *m_pDoc;
    const int cells = std::max(4, JwcCellStep(rec));
    // Works on a copy, since the characters may be replaced below and the document's record must
    // stay as it is.
    std::vector<Cgyz> work(rec, rec + cells);
    Cgyz* copy = work.data();
    double H = CellF64(copy, text_record::kHeight);
    double W = CellF64(copy, text_record::kWidth);
    if (W == 0) W = H;
    double SP = CellF64(copy, text_record::kSpacing);
    const bool vertical = CellU8(copy, text_record::kTateFlag) != 0;
    // Swapped after the zero width is filled in, so a vertical text without a width has its height
    // for both.
    if (vertical) std::swap(W, H);
    if (CellU8(copy, text_record::kScaleFlag) && doc.m_dScale > 0) {
        H /= doc.m_dScale;
        W /= doc.m_dScale;
        SP /= doc.m_dScale;
    }
    std::string D;
    GetTextRecordDisplayString(copy, D, nullptr, &doc);
    std::string P = D;

    std::string J;
    std::string rest = D;
    // Takes the string apart code by code: X{\sup"2"}Y becomes "X^u2Y" when nothing is widened.
    for (;;) {
        std::string before, code, after;
        if (SplitTextControlCode(rest.c_str(), before, code, after) <= 0) {
            J += JwcFullWidth(rest);
            break;
        }
        std::string name, value;
        SplitCodeNameValue(code, name, value);
        J += JwcFullWidth(before);
        // The value is widened before the marks are added; the marks themselves must stay
        // single-byte to be recognised as "^u" and "^d".
        J += ConvertScriptCode(name, JwcFullWidth(value));
        rest = after;
    }

    if (m_Write.nHankakuText == 0) {
        P = JwcFullWidth(P);
        // The work copy holds the widened characters (room for them).
        const int needed = static_cast<int>(P.size()) / kTextCharsPerCell + 4;
        if (needed > static_cast<int>(work.size())) {
            work.resize(static_cast<std::size_t>(needed));
            // The resize may move the cells, so the pointer is taken again.
            copy = work.data();
        }
        SetTextRecordChars(copy, P.c_str());
    } else if (m_Write.bHankakuHaba2 && !JwcHasFullWidth(J)) {
        W *= 2;
    }
    // The baseline spans the characters as drawn: the written string
    // without its script marks (the display string still holds the
    // engine's codes as text).
    int n = 0, f = 0, h = 0;
    const double L = MeasureTextAdvance(StripJwcScriptCodes(J).c_str(), W, SP, &n, &f, &h);
    // The style key looks at the characters just when nHankakuText is 1, so the widening above
    // does not alter which type is found.
    const int T = std::clamp(JwcTextTypeOf(copy), 0, 10);
    double xs[5], ys[5];
    MakeJwcTextBox(CellF64(copy, text_record::kBaseX), CellF64(copy, text_record::kBaseY), H, L,
                   CellF64(copy, text_record::kAngle), CellU16(copy, text_record::kGenten), xs, ys);
    JwcText t;
    // Corners 0 and 3 of the box are the ends of the baseline; they are moved to the sheet's
    // origin and divided into paper units.
    t.x1 = static_cast<float>((xs[0] - m_dOriginX) / m_dFactor);
    t.y1 = static_cast<float>((ys[0] - m_dOriginY) / m_dFactor);
    t.x2 = static_cast<float>((xs[3] - m_dOriginX) / m_dFactor);
    t.y2 = static_cast<float>((ys[3] - m_dOriginY) / m_dFactor);
    // The offset is read before the string is appended. After "AB" at 0 the next text starts at 3,
    // the terminator included.
    t.pointer = static_cast<uint32_t>(m_Image.area.size());
    t.type = static_cast<uint8_t>(T);
    SetJwcExportAttributes(copy, nullptr, nullptr, &t.layer);
    // The text's colour is its text type's pen, its height the type's.
    const int pen = m_TextTypes[T].pen == 0 ? m_Write.nJwcRed : m_TextTypes[T].pen;
    // The flag is only ever set here, so one text that does not read back as it was is enough to
    // mark the whole export.
    if (!JwcReadsBackAs(t.layer, pen, 1, CellU16(copy, kCellLayerWord) & 0x1FF, CellU8(copy, kCellColor)) ||
        !JwcTextHeightKept(copy, T))
        m_bMadeNearest = true;
    t.flags = vertical ? 0x0020 : 0;
    m_Image.texts.push_back(t);
    m_Image.area.insert(m_Image.area.end(), J.begin(), J.end());
    m_Image.area.push_back(0);
}
