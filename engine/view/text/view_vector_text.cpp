// Texts in the engine's built-in vector font: every character stroked from
// its glyph on a 194-unit cell through the text transform (slant and angle),
// turned for vertical writing, or a placeholder cross when the text is too
// small on the device to be read.  Single texts are aligned as a block of
// lines; rectangle texts flow into their frame width.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/matrices.h"
#include "engine/support/mbcs_strings.h"
#include "engine/support/vector_font.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/text/text_transform.h"
#include "platform/gfx/device_context.h"
#include "platform/text/sjis_chars.h"

namespace {

// Walks the display string of a text record character by character and strokes each one with the
// selected pen. Both draws prepare in the same order: print test, turned record copy, pen, sizes,
// text transform, string, font. MeasureVectorLine and the draw loops split the string with
// VecTextChar, so measured and drawn widths agree. Each character origin is turned here by cosine
// and sine, while the strokes inside the cell go through the shared current matrix and then to the
// screen. Another TextTransformSetup between preparation and drawing would therefore spoil the
// glyphs but not their positions.
constexpr double kVecTextPi = 3.14159265358979323846;
constexpr double kVecTextCell = 194.0;

bool VecTextIsLead(unsigned char c) { return platform::sjis_byte_class(c) == platform::SJIS_BYTE_LEAD; }
bool VecTextPrintable(unsigned char c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF); }

// The characters of vertical writing that keep the direction of the run.
bool VecTextKeepsRun(unsigned code)
{
    if (code == 0x8150 || code == 0x8151) return true;
    if (code >= 0x815B && code <= 0x815D) return true;
    if (code >= 0x8160 && code <= 0x8164) return true;
    if (code >= 0x8169 && code <= 0x817A) return true;
    if (code >= 0x8181 && code <= 0x8186) return true;
    return code >= 0x81A8 && code <= 0x81AC;
}

// The punctuation that vertical writing moves to the upper right.
bool VecTextShiftsPunctuation(unsigned code) { return code >= 0x8141 && code <= 0x8144; }

// The double-byte code a single-byte character is drawn with (the blank
// for one without a full-width form).
unsigned VecTextFullWidth(unsigned char c)
{
    // A control byte is drawn as a blank instead of being passed to the conversion.
    if (!VecTextPrintable(c)) c = ' ';
    const char in[2] = {static_cast<char>(c), 0};
    char out[4] = {};
    if (ToFullWidth(in, out) != 2) return 0x8140;
    // The casts through unsigned char stop a negative char from spreading its sign into the high
    // bits; bytes 0x82 and 0x60 give 0x8260.
    return (static_cast<unsigned>(static_cast<unsigned char>(out[0])) << 8) | static_cast<unsigned char>(out[1]);
}

// One character of the string at i: its code, bytes (0 at the end or at a
// lead byte without its trail byte), and whether it is single-byte.
int VecTextChar(const std::string& s, std::size_t i, unsigned* code, bool* single)
{
    if (i >= s.size()) return 0;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (VecTextIsLead(c)) {
        // A lead byte at the very end counts as the end of the string, so the trail byte is not
        // read past it. The outputs stay untouched, and callers must test for 0 first.
        if (i + 1 >= s.size()) return 0;
        *code = (static_cast<unsigned>(c) << 8) | static_cast<unsigned char>(s[i + 1]);
        *single = false;
        return 2;
    }
    *code = c;
    *single = true;
    return 1;
}

// Sizes of a vector text in drawing units.
struct VecTextSizes {
    // w is the advance of a character along the line and h the size across it; S is the gap after
    // a character and P the gap between lines. With half set, a single-byte character takes half
    // of w and S.
    double h = 0, w = 0, S = 0, P = 0;
    bool half = false, vertical = false;
};

VecTextSizes VecTextReadSizes(const Cgyz* rec, double scale)
{
    VecTextSizes z;
    const double H = CellF64(rec, text_record::kHeight), W0 = CellF64(rec, text_record::kWidth);
    // A width of 0 means a square cell, as wide as the text is high.
    double W = W0 != 0 ? W0 : H;
    double S = CellF64(rec, text_record::kSpacing), P = CellF64(rec, text_record::kLineSpacing);
    double HH = H;
    // Flagged sizes are divided by the document scale: a height of 5 at scale 0.5 becomes 10
    // drawing units. A scale of 0 leaves them as they are.
    if (CellU8(rec, text_record::kScaleFlag) && scale != 0) HH /= scale, W /= scale, S /= scale, P /= scale;
    z.vertical = CellU8(rec, text_record::kTateFlag) != 0;
    // Vertical writing advances by the glyph height, so the two sizes change places, and the
    // layout loops need no case of their own.
    z.h = z.vertical ? W : HH;
    z.w = z.vertical ? HH : W;
    z.S = S, z.P = P;
    // Half width needs an explicit width in the record; the square default does not get it, even
    // with the flag bit set.
    z.half = W0 != 0 && (CellU8(rec, text_record::kTextFlag) & 0x10);
    return z;
}

// The record copy a draw works on, turned into the display frame; empty
// when the text cannot be drawn (invisible, no memory).
bool VecTextPrepare(const CTovwinView& view, const Cgyz* text, std::vector<Cgyz>& copy)
{
    const int cells = PrimCellCount(text);
    try {
        // At least one cell is copied even if the count is not positive. The caller's record stays
        // unchanged, as the turned values go into the copy.
        copy.assign(text, text + (cells > 0 ? cells : 1));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (view.m_bViewRotation) {
        double x = CellF64(text, text_record::kBaseX), y = CellF64(text, text_record::kBaseY);
        view.RotateToView(x, y, &x, &y);
        SetCellF64(copy.data(), text_record::kBaseX, x);
        SetCellF64(copy.data(), text_record::kBaseY, y);
        // Brings the angle back into 0 to 360: 10 degrees in a view turned by 30 gives -20, stored
        // as 340.
        double a = std::fmod(CellF64(text, text_record::kAngle) - view.m_dViewRotation, 360.0);
        if (a < 0) a += 360.0;
        SetCellF64(copy.data(), text_record::kAngle, a);
    }
    // Visibility is tested on the copy, after base point and angle are in the display frame.
    return view.IsTextVisible(copy.data()) != 0;
}

// The pen of a text selected for its draw and put back at the end.
class VecTextPenScope {
public:
    // Takes over the pen and deletes it at the end; dc must not be null and must outlive the
    // scope.
    VecTextPenScope(platform::DeviceContext* dc, platform::Pen* pen) : dc_(dc), pen_(pen)
    {
        previous_ = dc_->select_pen(pen_);
    }
    ~VecTextPenScope()
    {
        // The old pen goes back first, because a pen must not be deleted while it is selected.
        dc_->select_pen(previous_);
        platform::delete_object(pen_);
    }
    VecTextPenScope(const VecTextPenScope&) = delete;
    VecTextPenScope& operator=(const VecTextPenScope&) = delete;

private:
    platform::DeviceContext* dc_;
    platform::Pen* pen_;
    platform::Pen* previous_ = nullptr;
};

// The use count of the vector font held for one draw.
class VecTextFontUse {
public:
    VecTextFontUse() : held_(VectorFontAcquire() != 0) {}
    ~VecTextFontUse()
    {
        // Releases only what was acquired, so a failed acquire does not upset the count.
        if (held_) VectorFontRelease();
    }
    VecTextFontUse(const VecTextFontUse&) = delete;
    VecTextFontUse& operator=(const VecTextFontUse&) = delete;

private:
    bool held_;
};

}  // namespace

// Returns the bytes used up to, but not including, the CR or the end, so the caller can step to
// the next line. Null text gives 0 and width 0.
int CTovwinView::MeasureVectorLine(const char* text, double width, double spacing, double* out, int halfWidth) const
{
    double sum = 0, last = 0;
    int i = 0;
    if (text) {
        const std::string s(text);
        for (;;) {
            unsigned code = 0;
            bool single = false;
            const int n = VecTextChar(s, static_cast<std::size_t>(i), &code, &single);
            if (n == 0 || code == '\r') break;
            const bool half = single && halfWidth;
            const double a = half ? width / 2 : width, sp = half ? spacing / 2 : spacing;
            sum += a + sp;
            last = sp;
            i += n;
        }
    }
    // The gap after the last character does not belong to the line: three characters of width 10
    // and spacing 2 add up to 36 and measure 34. It stays in when taking it off would leave a
    // negative width.
    if (last <= sum) sum -= last;
    if (out) *out = sum;
    return i;
}

// The first glyph byte is the number of strokes, followed by four bytes each for start x, y and
// end x, y. The buffer must hold 1 + 4 * n bytes.
void CTovwinView::DrawVectorGlyph(platform::DeviceContext* dc, unsigned code, const uint8_t* glyph, double x,
                                  double y, double width, double height, int vertical) const
{
    if (!dc || !glyph) return;
    const int n = glyph[0];
    for (int k = 0; k < n; ++k) {
        double p[4] = {double(glyph[1 + 4 * k]), double(glyph[2 + 4 * k]), double(glyph[3 + 4 * k]),
                       double(glyph[4 + 4 * k])};
        if (vertical) {
            // The shift is in raw cell units and must come before the quarter turn, which would
            // otherwise send it in another direction.
            if (VecTextShiftsPunctuation(code))
                for (double& v : p) v += 100;
            if (!VecTextKeepsRun(code)) {
                // A quarter turn within the cell: (50, 20) becomes (174, 50). The new values go
                // through temporaries because p[0] is still needed after x1 is known.
                const double x1 = kVecTextCell - p[1], y1 = p[0], x2 = kVecTextCell - p[3], y2 = p[2];
                p[0] = x1, p[1] = y1, p[2] = x2, p[3] = y2;
            }
        }
        int dx[2], dy[2];
        for (int e = 0; e < 2; ++e) {
            // Scales the cell to the character: 97 of 194 at width 10 gives 5. A half-width
            // character is therefore squeezed, not cut.
            double gx = p[2 * e] / kVecTextCell * width, gy = p[2 * e + 1] / kVecTextCell * height;
            // Only the offset within the cell is transformed; x and y are added afterwards, so the
            // glyph slants and turns about its own origin.
            TransformByCurrentMatrix(&gx, &gy);
            DrawingToScreen(x + gx, y + gy, &dx[e], &dy[e], 0);
        }
        dc->move_to(dx[0], dy[0]);
        dc->line_to(dx[1], dy[1]);
    }
}

void CTovwinView::DrawTinyCharMark(platform::DeviceContext* dc, double x, double y, double width,
                                   double height) const
{
    if (!dc) return;
    // The cross fills 95 percent of the cell, which leaves a small gap to the next one.
    const double cw = 0.95 * width, ch = 0.95 * height;
    const double ends[2][4] = {{0, 0, cw, ch}, {0, ch, cw, 0}};
    for (const auto& e : ends) {
        int dx[2], dy[2];
        for (int k = 0; k < 2; ++k) {
            double gx = e[2 * k], gy = e[2 * k + 1];
            TransformByCurrentMatrix(&gx, &gy);
            DrawingToScreen(x + gx, y + gy, &dx[k], &dy[k], 0);
        }
        dc->move_to(dx[0], dy[0]);
        dc->line_to(dx[1], dy[1]);
    }
}

// Lays the whole text out as one block, whose corner, edge middle or centre sits on the base
// point, then draws line by line downwards.
void CTovwinView::DrawVectorText(platform::DeviceContext* dc, const Cgyz* text, int, int widthMode, int displayMode,
                                 int, int widthArg, int colourArg)
{
    if (!dc || !text || (PrimType(text) != kPrimText && PrimType(text) != kPrimNumText)) return;
    if (IsTextSuppressedForPrint(dc, text)) return;
    std::vector<Cgyz> copy;
    if (!VecTextPrepare(*this, text, copy)) return;
    // rec points into copy, which must stay alive and keep its size until the draw ends.
    const Cgyz* rec = copy.data();
    // The scope starts before the checks below, so each early return still restores and deletes
    // the pen.
    VecTextPenScope pen(dc, CreateTextPen(dc, rec, widthMode, displayMode, widthArg, colourArg));
    const VecTextSizes z = VecTextReadSizes(rec, m_pDocument ? m_pDocument->m_dScale : 1.0);
    const double pixels = z.h * std::fabs(m_dScaleY);
    // Sizes that are not numbers, or no height at all, draw nothing.
    if (!std::isfinite(pixels) || !std::isfinite(z.w) || !std::isfinite(z.S) || !std::isfinite(z.P) || z.h == 0)
        return;
    // The angle comes from the copy and already includes the view rotation.
    const double angle = CellF64(rec, text_record::kAngle);
    TextTransformSetup(angle, CellF64(rec, text_record::kSlant), z.vertical);
    std::string shown;
    int breaks = 0;
    if (GetTextRecordDisplayString(rec, shown, &breaks, m_pDocument) <= 0) return;
    VecTextFontUse font;

    // The block: widest line and line count (a final CR is already gone).
    double Q = 0;
    int lines = 1;
    for (std::size_t i = 0;;) {
        double w = 0;
        i += static_cast<std::size_t>(MeasureVectorLine(shown.c_str() + i, z.w, z.S, &w, z.half));
        Q = std::fmax(Q, w);
        // A broken lead byte also stops the measuring here, since it is not a CR.
        if (i >= shown.size() || shown[i] != '\r') break;
        ++i, ++lines;
    }
    // Gaps lie between lines only: three lines of height 10 with gap 4 give 14 * 3 - 4 = 38.
    const double blockHeight = lines == 1 ? z.h : (z.P + z.h) * lines - z.P;
    const int code = CellU16(rec, text_record::kGenten);
    // The low two bits give the horizontal position (start, middle, end), the next two the
    // vertical one (bottom, middle, top); 3 counts as 0. Code 9 gives ah = 1 and av = 2, centred
    // with the top on the base point.
    int ah = code % 4, av = (code / 4) % 4;
    if (ah == 3) ah = 0;
    if (av == 3) av = 0;
    const double dx = ah == 1 ? Q / 2 : ah == 2 ? Q : 0;
    double dy = 0;
    // dy runs from the bottom of the first line to the base point. With height 10 and block 38 it
    // is -28, so the first line starts 28 higher and the third ends up on the base point.
    if (av == 0) dy = lines == 1 ? 0 : z.h - blockHeight;
    else if (av == 1) dy = lines == 1 ? z.h / 2 : z.h - blockHeight / 2;
    else dy = z.h;
    const double a = angle * kVecTextPi / 180.0, c = std::cos(a), s = std::sin(a);
    const double bx = CellF64(rec, text_record::kBaseX), by = CellF64(rec, text_record::kBaseY);
    // The offset is turned by the text angle before it is taken off, so alignment follows the
    // direction of the writing.
    const double x0 = bx - (dx * c - dy * s), y0 = by - (dy * c + dx * s);
    const bool tiny = pixels < engineSettings.m_dTextBoxPixels;
    uint8_t glyph[kVectorGlyphBytes];

    // Gives the indent of the line starting at from, measured against the widest line Q; a line at
    // the start position gets 0.
    auto lineStart = [&](std::size_t from) {
        double w = 0;
        MeasureVectorLine(shown.c_str() + from, z.w, z.S, &w, z.half);
        return ah == 1 ? (Q - w) / 2 : ah == 2 ? Q - w : 0;
    };
    double x = lineStart(0), y = 0;
    int line = 0;
    for (std::size_t i = 0; i < shown.size();) {
        unsigned ch = 0;
        bool single = false;
        const int n = VecTextChar(shown, i, &ch, &single);
        if (n == 0) break;
        i += static_cast<std::size_t>(n);
        if (ch == '\r') {
            ++line;
            // i is already past the CR, so the next line is the one measured.
            x = lineStart(i);
            y = -line * (z.P + z.h);
            continue;
        }
        const bool half = single && z.half;
        const double w = half ? z.w / 2 : z.w, sp = half ? z.S / 2 : z.S;
        const double ox = x0 + x * c - y * s, oy = y0 + x * s + y * c;
        if (tiny) {
            DrawTinyCharMark(dc, ox, oy, w, z.h);
        } else {
            // Glyphs are looked up by double-byte codes, so a single-byte character is converted
            // first.
            const unsigned g = single ? VecTextFullWidth(static_cast<unsigned char>(ch)) : ch;
            if (VectorFontGetGlyph(g, glyph)) DrawVectorGlyph(dc, g, glyph, ox, oy, w, z.h, z.vertical);
        }
        // The position moves on even if the font had no glyph, which keeps the spacing equal to
        // what was measured.
        x += w + sp;
    }
}

// Fills the frame from its upper left corner and breaks lines by itself; unlike DrawVectorText it
// applies no alignment code, so nothing is measured beforehand.
void CTovwinView::DrawVectorTextInRect(platform::DeviceContext* dc, const Cgyz* text, int, int widthMode,
                                       int displayMode, int, int widthArg, int colourArg)
{
    if (!dc || !text || (PrimType(text) != kPrimText && PrimType(text) != kPrimNumText)) return;
    if (IsTextSuppressedForPrint(dc, text)) return;
    std::vector<Cgyz> copy;
    if (!VecTextPrepare(*this, text, copy)) return;
    const Cgyz* rec = copy.data();
    VecTextPenScope pen(dc, CreateTextPen(dc, rec, widthMode, displayMode, widthArg, colourArg));
    const VecTextSizes z = VecTextReadSizes(rec, m_pDocument ? m_pDocument->m_dScale : 1.0);
    const double pixels = z.h * std::fabs(m_dScaleY);
    // Sizes that are not numbers, or no height at all, draw nothing.
    if (!std::isfinite(pixels) || !std::isfinite(z.w) || !std::isfinite(z.S) || !std::isfinite(z.P) || z.h == 0)
        return;
    const double angle = CellF64(rec, text_record::kAngle);
    TextTransformSetup(angle, CellF64(rec, text_record::kSlant), z.vertical);
    std::string shown;
    int breaks = 0;
    if (GetTextRecordDisplayString(rec, shown, &breaks, m_pDocument) <= 0) return;
    VecTextFontUse font;
    const double frame = CellF64(rec, text_record::kFrameWidth);
    const double a = angle * kVecTextPi / 180.0, c = std::cos(a), s = std::sin(a);
    const double x0 = CellF64(rec, text_record::kBaseX), y0 = CellF64(rec, text_record::kBaseY);
    const bool tiny = pixels < engineSettings.m_dTextBoxPixels;
    uint8_t glyph[kVectorGlyphBytes];
    // The base point is the top of the frame, while a character is placed by its lower edge, so
    // the first line starts one height below.
    double x = 0, y = -z.h;
    for (std::size_t i = 0; i < shown.size();) {
        unsigned ch = 0;
        bool single = false;
        const int n = VecTextChar(shown, i, &ch, &single);
        if (n == 0) break;
        i += static_cast<std::size_t>(n);
        // Unprintable bytes take no room here, whereas DrawVectorText draws them as blanks.
        if (single && ch != '\r' && !VecTextPrintable(static_cast<unsigned char>(ch))) continue;
        const bool half = single && z.half;
        const double w = half ? z.w / 2 : z.w, sp = half ? z.S / 2 : z.S;
        // The gap after a character does not count against the frame. With width 10, spacing 2 and
        // frame 34 the third character ends at exactly 34 and stays; the fourth, at 36, wraps.
        if (ch == '\r' || x + w > frame) {
            y -= z.P + z.h;
            x = 0;
            // A CR is used up by the line change, while a character that wrapped goes on to be
            // drawn at the start of the new line.
            if (ch == '\r') continue;
        }
        const double ox = x0 + x * c - y * s, oy = y0 + x * s + y * c;
        if (tiny) {
            DrawTinyCharMark(dc, ox, oy, w, z.h);
        } else {
            const unsigned g = single ? VecTextFullWidth(static_cast<unsigned char>(ch)) : ch;
            // A glyph the font lacks is left blank, and the advance below still applies.
            if (VectorFontGetGlyph(g, glyph)) DrawVectorGlyph(dc, g, glyph, ox, oy, w, z.h, z.vertical);
        }
        x += w + sp;
    }
}
