// Texts made into plain one-line records before they are drawn, exploded or
// written out: one record per line, per run of inline codes, or per broken
// line of a rectangle text (fixed widths, measured widths, or the display
// form with the kinsoku rules of text_kinsoku.cpp).
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/text/text_fitting.h"
#include "engine/text/text_fonts.h"
#include "engine/text/text_runs.h"
#include "engine/document/text/text_control_codes.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/text/text_record_styles.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "platform/gfx/font_measure.h"
#include "platform/text/sjis_chars.h"

namespace {

constexpr double kTextExpPi = 3.14159265358979323846;

bool TextExpIsLead(unsigned char c) { return platform::sjis_byte_class(c) == platform::SJIS_BYTE_LEAD; }
bool TextExpPrintable(unsigned char c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF); }

bool TextExpIsText(const Cgyz* rec) { return rec && (PrimType(rec) == kPrimText || PrimType(rec) == kPrimNumText); }

// Sizes of the source in drawing units: absolute sizes divided by the plot
// scale.
struct TextExpSizes {
    double h = 0, w = 0, sp = 0, pitch = 0;
};

TextExpSizes TextExpReadSizes(const Cgyz* rec, double P)
{
    TextExpSizes s {CellF64(rec, text_record::kHeight), CellF64(rec, text_record::kWidth),
                    CellF64(rec, text_record::kSpacing), CellF64(rec, text_record::kLineSpacing)};
    if (CellU8(rec, text_record::kScaleFlag) && P != 0) {
        s.h /= P, s.w /= P, s.sp /= P, s.pitch /= P;
    }
    return s;
}

// The step from one line to the next: the line height of the display
// forms (the width for vertical writing with a width) plus the pitch.
double TextExpLineHeight(const Cgyz* rec, const TextExpSizes& s)
{
    return CellU8(rec, text_record::kTateFlag) && s.w != 0 ? s.w : s.h;
}

// The four head cells of the source as the template of every line: the
// characters of the fourth cell cleared, the rectangle flag off.
void TextExpTemplate(const Cgyz* rec, Cgyz templ[4])
{
    std::memcpy(templ, rec, 4 * sizeof(Cgyz));
    std::memset(CellBytes(templ) + text_record::kChars, 0, kTextCharsPerCell);
    CellBytes(templ)[text_record::kRectFlag] = 0;
}

// Appends one record of the template's look with the characters at (x, y);
// the index of its head cell, or -1 when the text is too long.
long TextExpAppend(std::vector<Cgyz>& out, const Cgyz* templ, const std::string& text, double x, double y,
                   int genten)
{
    // Characters stop at the first zero byte, as the record holds them (a
    // lead byte of a damaged text may be followed by one).
    const std::string chars = text.substr(0, std::strlen(text.c_str()));
    if (chars.size() > static_cast<std::size_t>(kTextMaxLength)) return -1;
    const std::size_t cells = chars.size() / kTextCharsPerCell + 4;
    const std::size_t at = out.size();
    out.resize(at + cells);
    Cgyz* r = &out[at];
    std::memcpy(r, templ, 4 * sizeof(Cgyz));
    std::memset(CellBytes(r) + text_record::kChars, 0, kTextCharsPerCell);
    SetTextRecordChars(r, chars.c_str());
    CellBytes(r)[text_record::kRectFlag] = 0;
    SetCellF64(r, text_record::kBaseX, x);
    SetCellF64(r, text_record::kBaseY, y);
    if (genten >= 0) SetCellU16(r, text_record::kGenten, static_cast<uint16_t>(genten));
    return static_cast<long>(at);
}

// Appends a record already made (its own cells), moved to (x, y) plus the
// offset it carries from its template.
long TextExpAppendRecord(std::vector<Cgyz>& out, const Cgyz* run)
{
    const int cells = PrimCellCount(run);
    const std::size_t at = out.size();
    out.insert(out.end(), run, run + cells);
    return static_cast<long>(at);
}

// Every record from index first on moved by (dx, dy).
void TextExpShift(std::vector<Cgyz>& out, const std::vector<long>& heads, std::size_t first, double dx, double dy)
{
    for (std::size_t i = first; i < heads.size(); ++i) {
        Cgyz* r = &out[static_cast<std::size_t>(heads[i])];
        SetCellF64(r, text_record::kBaseX, CellF64(r, text_record::kBaseX) + dx);
        SetCellF64(r, text_record::kBaseY, CellF64(r, text_record::kBaseY) + dy);
    }
}

// Every record's base point turned about the source's base point.
void TextExpRotate(std::vector<Cgyz>& out, const std::vector<long>& heads, double x0, double y0, double angle)
{
    if (angle == 0 || !std::isfinite(angle)) return;
    const double a = angle * kTextExpPi / 180.0, c = std::cos(a), s = std::sin(a);
    for (long h : heads) {
        Cgyz* r = &out[static_cast<std::size_t>(h)];
        const double x = CellF64(r, text_record::kBaseX), y = CellF64(r, text_record::kBaseY);
        SetCellF64(r, text_record::kBaseX, x0 + c * (x - x0) - s * (y - y0));
        SetCellF64(r, text_record::kBaseY, y0 + c * (y - y0) + s * (x - x0));
    }
}

// The vertical shift of a block of n lines by the vertical alignment: up by
// T - h (base line), (T - h) / 2 (middle), nothing (top).
double TextExpBlockShift(int genten, int n, double lineHeight, double pitch)
{
    const double T = n * (lineHeight + pitch) - pitch;
    const int av = genten / 4;
    if (av == 0) return T - lineHeight;
    if (av == 1) return (T - lineHeight) / 2;
    return 0;
}

int TextExpCellsOf(const std::vector<Cgyz>& out, std::size_t from)
{
    return static_cast<int>(out.size() - from);
}

// One character of the string at i: its byte length (1 or 2; a lead byte
// at the end counts 1 and is no character).
int TextExpCharLength(const std::string& s, std::size_t i)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    return TextExpIsLead(c) && i + 1 < s.size() ? 2 : 1;
}

// The first piece of the rest: a CR (length 1, kind 2), a control code
// (kind 1) or the plain characters before either (kind 0).
int TextExpNextPiece(const std::string& rest, std::string& piece)
{
    if (rest[0] == '\r') {
        piece = "\r";
        return 2;
    }
    std::string before, code, after;
    const int n = SplitTextControlCode(rest.c_str(), before, code, after);
    if (n > 0 && before.empty()) {
        // The two halves of a character beyond the basic plane: one piece.
        const int pair = SurrogatePairCodeLength(rest.c_str());
        piece = pair > 0 ? rest.substr(0, static_cast<std::size_t>(pair)) : code;
        return 1;
    }
    std::size_t end = n > 0 ? before.size() : rest.size();
    // A CR only at a character boundary (a trail byte is never 0x0D).
    const std::size_t cr = rest.find('\r');
    if (cr != std::string::npos && cr < end) end = cr;
    piece = rest.substr(0, end);
    return 0;
}

}  // namespace

int CTovwinDoc::ExpandTextForDisplay(const Cgyz* text, std::vector<Cgyz>& out, platform::DeviceContext* dc)
{
    if (!TextExpIsText(text)) return -1;
    if (CellU8(text, text_record::kRectFlag)) return BreakRectangleTextForDisplay(text, out, dc);
    std::string shown;
    int breaks = 0;
    if (GetTextRecordDisplayString(text, shown, &breaks, this) < 0) return -1;
    std::string before, code, after;
    if (SplitTextControlCode(shown.c_str(), before, code, after) > 0) return ExpandCodedText(text, out, dc);
    if (breaks >= 1) return SplitLinesOfText(text, out, dc);
    return 0;
}

int CTovwinDoc::ExpandTextForExport(const Cgyz* text, std::vector<Cgyz>& out, platform::DeviceContext* dc)
{
    if (!TextExpIsText(text)) return -1;
    if (CellU8(text, text_record::kRectFlag)) return BreakRectangleText(text, out, dc);
    std::string shown;
    int breaks = 0;
    if (GetTextRecordDisplayString(text, shown, &breaks, this) < 0) return -1;
    return SplitLinesOfText(text, out, dc);
}

int CTovwinDoc::SplitLinesOfText(const Cgyz* text, std::vector<Cgyz>& out, platform::DeviceContext*)
{
    if (!TextExpIsText(text)) return -1;
    std::string shown;
    int breaks = 0;
    if (GetTextRecordDisplayString(text, shown, &breaks, this) < 0) return -1;
    const TextExpSizes s = TextExpReadSizes(text, m_dScale);
    const double lh = TextExpLineHeight(text, s);
    const double x0 = CellF64(text, text_record::kBaseX), y0 = CellF64(text, text_record::kBaseY);
    Cgyz templ[4];
    TextExpTemplate(text, templ);
    const std::size_t from = out.size();
    std::vector<long> heads;
    std::size_t start = 0;
    int k = 0;
    for (;;) {
        const std::size_t cr = shown.find('\r', start);
        const std::string line = shown.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
        const long at = TextExpAppend(out, templ, line, x0, y0 - k * (lh + s.pitch), -1);
        if (at < 0) {
            out.resize(from);
            return -1;
        }
        heads.push_back(at);
        ++k;
        if (cr == std::string::npos) break;
        start = cr + 1;
    }
    const int genten = CellU16(text, text_record::kGenten);
    TextExpShift(out, heads, 0, 0, TextExpBlockShift(genten, k, lh, s.pitch));
    TextExpRotate(out, heads, x0, y0, CellF64(text, text_record::kAngle));
    const int fit = CellU8(text, text_record::kFitFlag);
    if (fit != 0) {
        const double length = CellF64(text, text_record::kFrameWidth);
        const double a = CellF64(text, text_record::kAngle) * kTextExpPi / 180.0;
        const double factor = m_dTextFactor != 0 ? m_dTextFactor : 1.0;
        for (long h : heads) {
            Cgyz* r = &out[static_cast<std::size_t>(h)];
            // The style in the units FitTextToLength reads: paper sizes of
            // absolute texts, sizes over the text factor of the others.
            TEXT_STYLE style {}, fitted {};
            if (GetTextRecordStyle(r, &style, factor) < -1) continue;
            std::string line;
            if (GetTextRecordString(r, line) < 1) continue;
            const double x = CellF64(r, text_record::kBaseX), y = CellF64(r, text_record::kBaseY);
            if (FitTextToLength(fit, line.c_str(), x, y, x + length * std::cos(a), y + length * std::sin(a), style,
                                &fitted) != 0)
                continue;
            const double back = CellU8(r, text_record::kScaleFlag) ? 1.0 : factor;
            SetCellF64(r, text_record::kHeight, TextStyleF64(fitted, text_style::kHeight) * back);
            SetCellF64(r, text_record::kWidth, TextStyleF64(fitted, text_style::kWidth) * back);
            SetCellF64(r, text_record::kSpacing, TextStyleF64(fitted, text_style::kSpacing) * back);
        }
    }
    return TextExpCellsOf(out, from);
}

int CTovwinDoc::ExpandCodedText(const Cgyz* text, std::vector<Cgyz>& out, platform::DeviceContext* dc)
{
    if (!TextExpIsText(text)) return -1;
    std::string shown;
    int breaks = 0;
    if (GetTextRecordDisplayString(text, shown, &breaks, this) < 0) return -1;
    platform::DeviceContext* measure = dc ? dc : &EngineTextDC();
    const TextExpSizes s = TextExpReadSizes(text, m_dScale);
    const double lh = TextExpLineHeight(text, s);
    const double x0 = CellF64(text, text_record::kBaseX), y0 = CellF64(text, text_record::kBaseY);
    const int genten = CellU16(text, text_record::kGenten);
    Cgyz templ[4];
    TextExpTemplate(text, templ);
    SetCellU16(templ, text_record::kGenten, 8);
    const std::size_t from = out.size();
    out.reserve(out.size() + static_cast<std::size_t>(CountCodedTextCells(shown)) + 4);
    std::vector<long> heads;
    std::size_t lineFirst = 0;
    double x = x0, y = y0, reached = x0;
    int lines = 1;
    auto closeLine = [&]() {
        const double width = reached - x0;
        const int ah = genten % 4;
        if (ah == 1) TextExpShift(out, heads, lineFirst, -width / 2, 0);
        else if (ah == 2) TextExpShift(out, heads, lineFirst, -width, 0);
        lineFirst = heads.size();
    };
    std::string rest = shown, piece;
    std::vector<Cgyz> work;
    while (!rest.empty()) {
        const int kind = TextExpNextPiece(rest, piece);
        rest.erase(0, piece.size());
        if (kind == 2) {
            closeLine();
            x = x0, reached = x0;
            y -= lh + s.pitch;
            ++lines;
            continue;
        }
        long at;
        if (kind == 1) {
            work.assign(piece.size() / kTextCharsPerCell + 5, Cgyz {});
            SetCellF64(templ, text_record::kBaseX, x);
            SetCellF64(templ, text_record::kBaseY, y);
            at = StoreCodedTextRun(piece, work.data(), templ, m_dScale) < 4 ? TextExpAppend(out, templ, piece, x, y, 8)
                                                                              : TextExpAppendRecord(out, work.data());
        } else {
            at = TextExpAppend(out, templ, piece, x, y, 8);
        }
        if (at < 0) {
            out.resize(from);
            return -1;
        }
        heads.push_back(at);
        double w = 0, trailing = 0;
        if (MeasureTextRecord(measure, &out[static_cast<std::size_t>(at)], m_dScale, &w, &trailing) != 0)
            w = trailing = 0;
        reached = std::fmax(reached, x + w);
        x += w + trailing;
    }
    closeLine();
    const double T = lines * (lh + s.pitch) - s.pitch;
    const int av = genten / 4;
    TextExpShift(out, heads, 0, 0, av == 0 ? T : av == 1 ? T / 2 : 0);
    TextExpRotate(out, heads, x0, y0, CellF64(text, text_record::kAngle));
    return TextExpCellsOf(out, from);
}

int CTovwinDoc::BreakRectangleText(const Cgyz* text, std::vector<Cgyz>& out, platform::DeviceContext* dc)
{
    if (!TextExpIsText(text)) return -1;
    if (CellF64(text, text_record::kWidth) == 0 && CellU8(text, text_record::kFontType) != 0)
        return BreakRectangleTextMeasured(text, out, dc);
    return BreakRectangleTextFixed(text, out);
}

namespace {

// The export breakers' walk: characters one at a time, a line emitted when
// the next one would pass the frame width or at a CR.  advance gives a
// character's advance and spacing.
template <class Advance>
int TextExpBreakByAdvances(const Cgyz* text, const std::string& shown, const TextExpSizes& s, double lineHeight,
                           std::vector<Cgyz>& out, Advance advance)
{
    const double frame = CellF64(text, text_record::kFrameWidth);
    const double x0 = CellF64(text, text_record::kBaseX), y0 = CellF64(text, text_record::kBaseY);
    Cgyz templ[4];
    TextExpTemplate(text, templ);
    const std::size_t from = out.size();
    std::vector<long> heads;
    std::string line;
    double used = 0;
    int k = 0;
    auto emit = [&]() {
        const long at = TextExpAppend(out, templ, line, x0, y0 - k * (lineHeight + s.pitch), 8);
        if (at < 0) return false;
        heads.push_back(at);
        ++k;
        line.clear();
        used = 0;
        return true;
    };
    for (std::size_t i = 0; i < shown.size();) {
        const unsigned char c = static_cast<unsigned char>(shown[i]);
        if (c == '\r') {
            if (!emit()) {
                out.resize(from);
                return -1;
            }
            ++i;
            continue;
        }
        const int n = TextExpCharLength(shown, i);
        double a = 0, sp = 0;
        advance(shown, i, n, &a, &sp);
        if (!line.empty() && used + a > frame) {
            if (!emit()) {
                out.resize(from);
                return -1;
            }
        }
        line.append(shown, i, static_cast<std::size_t>(n));
        used += a + sp;
        i += static_cast<std::size_t>(n);
    }
    if (!line.empty() && !emit()) {
        out.resize(from);
        return -1;
    }
    TextExpRotate(out, heads, x0, y0, CellF64(text, text_record::kAngle));
    return TextExpCellsOf(out, from);
}

// The export forms exchange width and height for vertical writing.
TextExpSizes TextExpExportSizes(const Cgyz* text, double P)
{
    TextExpSizes s = TextExpReadSizes(text, P);
    if (CellU8(text, text_record::kTateFlag) && s.w != 0) std::swap(s.h, s.w);
    return s;
}

void TextExpFixedAdvance(const Cgyz* text, const TextExpSizes& s, const std::string& str, std::size_t i, int n,
                         double* a, double* sp)
{
    const double size = s.w != 0 ? s.w : s.h;
    const unsigned char c = static_cast<unsigned char>(str[i]);
    if (n == 2) {
        *a = size, *sp = s.sp;
    } else if (TextExpPrintable(c)) {
        const bool half = s.w != 0 && (CellU8(text, text_record::kTextFlag) & 0x10);
        *a = half ? size / 2 : size;
        *sp = half ? s.sp / 2 : s.sp;
    } else {
        *a = *sp = 0;
    }
}

}  // namespace

int CTovwinDoc::BreakRectangleTextFixed(const Cgyz* text, std::vector<Cgyz>& out)
{
    if (!TextExpIsText(text)) return -1;
    std::string shown;
    int breaks = 0;
    if (GetTextRecordDisplayString(text, shown, &breaks, this) < 0) return -1;
    const TextExpSizes s = TextExpExportSizes(text, m_dScale);
    return TextExpBreakByAdvances(text, shown, s, s.h, out,
                                  [&](const std::string& str, std::size_t i, int n, double* a, double* sp) {
                                      TextExpFixedAdvance(text, s, str, i, n, a, sp);
                                  });
}

int CTovwinDoc::BreakRectangleTextMeasured(const Cgyz* text, std::vector<Cgyz>& out, platform::DeviceContext* dc)
{
    if (!TextExpIsText(text)) return -1;
    std::string shown;
    int breaks = 0;
    if (GetTextRecordDisplayString(text, shown, &breaks, this) < 0) return -1;
    const TextExpSizes s = TextExpExportSizes(text, m_dScale);
    const double stored = CellF64(text, text_record::kHeight);
    if (stored == 0 || !std::isfinite(stored)) return -1;
    double factor = 500.0 / stored;
    if (CellU8(text, text_record::kScaleFlag)) factor *= m_dScale;
    if (!std::isfinite(factor) || factor == 0) return -1;
    platform::DeviceContext& d = dc ? *dc : EngineTextDC();
    platform::LogFont lf;
    double fh = 0, fw = 0, fs = 0, fl = 0;
    platform::Font* font = engineSettings.m_bSimpleFont
                               ? CreateTextStyleFontSimple(&d, text, m_dScale, &lf, &fh, &fw, &fs, &fl, factor, 3)
                               : CreateTextStyleFont(&d, text, m_dScale, &lf, &fh, &fw, &fs, &fl, factor, 3);
    if (!font) return -1;
    platform::Font* previous = d.select_font(font);
    const int result = TextExpBreakByAdvances(
        text, shown, s, s.h, out, [&](const std::string& str, std::size_t i, int n, double* a, double* sp) {
            if (s.w != 0) {
                TextExpFixedAdvance(text, s, str, i, n, a, sp);
                return;
            }
            const unsigned char c = static_cast<unsigned char>(str[i]);
            const unsigned code = n == 2 ? (static_cast<unsigned>(c) << 8) | static_cast<unsigned char>(str[i + 1]) : c;
            double abc = 0, plain = 0;
            *a = platform::char_advance(d, code, false, &abc, &plain) ? (abc > 0 ? abc : plain) / factor : 0;
            *sp = s.sp;
        });
    d.select_font(previous);
    platform::delete_object(font);
    return result;
}

int CTovwinDoc::BreakRectangleTextForDisplay(const Cgyz* text, std::vector<Cgyz>& out, platform::DeviceContext* dc)
{
    if (!TextExpIsText(text)) return -1;
    std::string shown;
    int breaks = 0;
    if (GetTextRecordDisplayString(text, shown, &breaks, this) < 0) return -1;
    platform::DeviceContext* measure = dc ? dc : &EngineTextDC();
    const TextExpSizes s = TextExpReadSizes(text, m_dScale);
    const double lh = TextExpLineHeight(text, s);
    const double frame = CellF64(text, text_record::kFrameWidth);
    const double x0 = CellF64(text, text_record::kBaseX), y0 = CellF64(text, text_record::kBaseY);
    const int genten = CellU16(text, text_record::kGenten);
    Cgyz templ[4];
    TextExpTemplate(text, templ);
    SetCellU16(templ, text_record::kGenten, 8);
    const std::size_t from = out.size();
    out.reserve(out.size() + static_cast<std::size_t>(PrimCellCount(text)) + 16);
    std::vector<long> heads;
    double used = 0;
    int k = 0;
    std::vector<Cgyz> run;

    // Places the characters of one look (its four head cells; the offset of
    // its base point from the line's, as a subscript carries it) on as many
    // lines as they need.  tail is what follows them in the string.
    auto place = [&](const Cgyz* look, double dy, std::string chars, std::string* tail, bool kinsoku) -> bool {
        while (!chars.empty()) {
            const double y = y0 - k * (lh + s.pitch) + dy;
            run.assign(chars.size() / kTextCharsPerCell + 5, Cgyz {});
            std::memcpy(run.data(), look, 4 * sizeof(Cgyz));
            std::memset(CellBytes(run.data()) + text_record::kChars, 0, kTextCharsPerCell);
            if (SetTextRecordChars(run.data(), chars.c_str()) != 0) return false;
            SetCellF64(run.data(), text_record::kBaseX, x0 + used);
            SetCellF64(run.data(), text_record::kBaseY, y);
            // The characters that fit the rest of the line (walked only as
            // far as the line reaches); all of them: the run stays whole.
            int bytes = CountTextRecordFit(measure, run.data(), m_dScale, frame - used);
            if (bytes < 0 || bytes >= CellU16(run.data(), text_record::kLength)) {
                double w = 0, trailing = 0;
                if (MeasureTextRecord(measure, run.data(), m_dScale, &w, &trailing) != 0) w = trailing = 0;
                heads.push_back(TextExpAppendRecord(out, run.data()));
                used += w + trailing;
                return true;
            }
            if (bytes == 0 && used == 0) bytes = TextExpCharLength(chars, 0);
            if (bytes > 0 && kinsoku && m_bKinsoku) {
                const std::string all = chars + (tail ? *tail : std::string());
                int adjustment = 0;
                AdjustLineBreakKinsoku(all.c_str(), static_cast<int>(all.size()), bytes, frame - used, &adjustment,
                                       run.data());
                // A line that would keep nothing of a fresh line keeps its
                // candidate.
                if (bytes + adjustment > 0 || used > 0) bytes += adjustment;
                if (bytes < 0) bytes = 0;
                if (bytes > static_cast<int>(chars.size())) {
                    // The line took the line break that follows directly.
                    if (tail && !tail->empty() && (*tail)[0] == '\r') tail->erase(0, 1);
                    bytes = static_cast<int>(chars.size());
                }
            }
            if (bytes > 0) {
                const std::string first = chars.substr(0, static_cast<std::size_t>(bytes));
                std::memset(CellBytes(run.data()) + text_record::kChars, 0, kTextCharsPerCell);
                const std::size_t cells = first.size() / kTextCharsPerCell + 4;
                if (cells < run.size()) std::memset(static_cast<void*>(run.data() + cells), 0, (run.size() - cells) * sizeof(Cgyz));
                SetTextRecordChars(run.data(), first.c_str());
                heads.push_back(TextExpAppendRecord(out, run.data()));
                chars.erase(0, static_cast<std::size_t>(bytes));
            }
            ++k;
            used = 0;
        }
        return true;
    };

    std::string rest = shown, piece;
    std::vector<Cgyz> coded;
    while (!rest.empty()) {
        const int kind = TextExpNextPiece(rest, piece);
        rest.erase(0, piece.size());
        if (kind == 2) {
            ++k;
            used = 0;
            continue;
        }
        if (kind == 0) {
            if (!place(templ, 0, piece, &rest, true)) {
                out.resize(from);
                return -1;
            }
            continue;
        }
        coded.assign(piece.size() / kTextCharsPerCell + 5, Cgyz {});
        SetCellF64(templ, text_record::kBaseY, y0);
        if (StoreCodedTextRun(piece, coded.data(), templ, m_dScale) < 4) {
            // A code of no known name shows as it is written.
            if (!place(templ, 0, piece, &rest, true)) {
                out.resize(from);
                return -1;
            }
            continue;
        }
        const double dy = CellF64(coded.data(), text_record::kBaseY) - y0;
        if (CellU8(coded.data(), text_record::kWideFlag) & 1) {
            // One UTF-16 character: placed whole.
            SetCellF64(coded.data(), text_record::kBaseX, x0 + used);
            SetCellF64(coded.data(), text_record::kBaseY, y0 - k * (lh + s.pitch) + dy);
            double w = 0, trailing = 0;
            if (MeasureTextRecord(measure, coded.data(), m_dScale, &w, &trailing) != 0) w = trailing = 0;
            if (used > 0 && used + w > frame) {
                ++k;
                used = 0;
                SetCellF64(coded.data(), text_record::kBaseX, x0);
                SetCellF64(coded.data(), text_record::kBaseY, y0 - k * (lh + s.pitch) + dy);
            }
            heads.push_back(TextExpAppendRecord(out, coded.data()));
            used += w + trailing;
            continue;
        }
        std::string value;
        if (GetTextRecordString(coded.data(), value, true) < 1) continue;
        if (!place(coded.data(), dy, value, &rest, false)) {
            out.resize(from);
            return -1;
        }
    }
    TextExpShift(out, heads, 0, 0, TextExpBlockShift(genten, k + 1, lh, s.pitch));
    TextExpRotate(out, heads, x0, y0, CellF64(text, text_record::kAngle));
    return TextExpCellsOf(out, from);
}
