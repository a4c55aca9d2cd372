// Texts in system fonts: characters placed one by one by the engine's own
// metrics (the record's fixed width and spacing, or each character's
// measured advance), single texts aligned as a block of lines, rectangle
// texts flowing into their frame, texts stored as 16-bit codes, vertical
// writing with "@" faces or turned fonts, and rubber-band (exclusive-or)
// drawing through an off-screen bitmap inverted onto the target.  Texts too
// small on the screen go to the vector font.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/text/text_fonts.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/font_measure.h"
#include "platform/text/cp932.h"
#include "platform/text/sjis_chars.h"

namespace {

constexpr double kSysTextPi = 3.14159265358979323846;

// True for the first byte of a two-byte CP932 character. The byte that follows it is then part of
// the same character and must not be looked at alone.
bool SysTextIsLead(unsigned char c) { return platform::sjis_byte_class(c) == platform::SJIS_BYTE_LEAD; }
// The one-byte codes a rectangle text keeps: ASCII from space to tilde, and the half-width
// katakana 0xA1 to 0xDF.
bool SysTextPrintable(unsigned char c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF); }

// One character as it is measured (its code) and drawn (its CP932 bytes).
struct SysTextChar {
    std::string out;     // CP932 bytes of an 8-bit string's character
    std::u16string out16;  // the code of a 16-bit string's character
    unsigned code = 0;
    // Set for one-byte characters of 8-bit strings alone. It stays false for 16-bit characters, so
    // those are treated as full-width cells wherever half widths are chosen.
    bool single = false;
    bool utf16 = false;
    // A line break: it ends a line in the layout loops and is neither measured nor drawn.
    bool cr = false;
};

// Splits a CP932 string into characters, one or two bytes each. The bytes are kept as they are for
// output, and the code is built with the lead byte high, so 0x82 0xA0 becomes 0x82A0 for
// measuring.
std::vector<SysTextChar> SysTextChars8(const std::string& s)
{
    std::vector<SysTextChar> chars;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (SysTextIsLead(c) && i + 1 >= s.size()) break;  // a lead byte without its trail byte ends the text
        SysTextChar& ch = chars.emplace_back();
        if (SysTextIsLead(c)) {
            ch.out.push_back(s[i]);
            ch.out.push_back(s[i + 1]);
            ch.code = (static_cast<unsigned>(c) << 8) | static_cast<unsigned char>(s[i + 1]);
            i += 2;
        } else {
            ch.out.push_back(static_cast<char>(c));
            ch.code = c;
            ch.single = true;
            ch.cr = c == '\r';
            ++i;
        }
    }
    return chars;
}

// The 16-bit codes of a record: 24 codes from byte 16 of each cell from the
// fourth on, as many as the byte length gives (within the record's cells).
// The two halves of a pair are one character, measured by its code point.
std::vector<SysTextChar> SysTextCharsW(const Cgyz* rec)
{
    std::vector<SysTextChar> chars;
    const int cells = PrimCellCount(rec);
    // The stored length counts bytes, so an odd last byte is dropped by the division.
    const int codes = CellU16(rec, text_record::kLength) / 2;
    // The code k, or -1 past the record's cells.
    const auto unit = [&](int k) -> long {
        // Code 30, for example, lies in cell 3 + 30 / 24 = 4, as the code of index 6 there, 12
        // bytes into the cell's data.
        const int cell = 3 + k / 24;
        if (cell >= cells) return -1;
        const uint8_t* b = CellBytes(rec) + cell * kCellBytes + kCellData + (k % 24) * 2;
        // Low byte first, put together by hand so that the result does not depend on the machine's
        // byte order or on alignment.
        return b[0] | (static_cast<long>(b[1]) << 8);
    };
    for (int k = 0; k < codes; ++k) {
        const long code = unit(k);
        // Ends the text at a zero code as well as at the -1 that marks the end of the record's
        // cells, even if the stored length promises more.
        if (code <= 0) break;
        SysTextChar ch;
        ch.code = static_cast<unsigned>(code);
        ch.utf16 = true;
        ch.cr = code == 13;
        // The second half is looked up only after a high surrogate and only inside the stored
        // length; otherwise -1 fails the range test below.
        const long low = code >= 0xD800 && code <= 0xDBFF && k + 1 < codes ? unit(k + 1) : -1;
        if (low >= 0xDC00 && low <= 0xDFFF) {
            // The halves 0xD842 and 0xDFB7 give 0x10000 + (0x42 << 10) + 0x3B7 = 0x20BB7. The code
            // point serves the measuring, the two stored codes the output.
            ch.code = static_cast<unsigned>(0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
            ch.out16 = {static_cast<char16_t>(code), static_cast<char16_t>(low)};
            ++k;
        } else if (!ch.cr && (code < 0xD800 || code > 0xDFFF)) {
            // Drawn by its code, so that characters without a CP932 form
            // show as well; a surrogate half alone draws nothing.
            ch.out16.assign(1, static_cast<char16_t>(code));
        }
        chars.push_back(std::move(ch));
    }
    return chars;
}

// The routine's form: the single text, the rectangle text, the 16-bit text.
enum class SysTextForm { Single, Rect, Wide };

// Device state put back when a draw ends.
struct SysTextDeviceState {
    // The members are initialised in the order they are declared, so dc comes first. Each of the
    // others selects the new value and keeps the old one that the device returns, which the
    // destructor then puts back.
    platform::DeviceContext* dc;
    platform::Font* font;
    platform::ColorRef colour;
    int bk;
    SysTextDeviceState(platform::DeviceContext* d, platform::Font* f, platform::ColorRef c)
        : dc(d), font(d->select_font(f)), colour(d->set_text_color(c)), bk(d->set_bk_mode(platform::BK_TRANSPARENT))
    {
    }
    ~SysTextDeviceState()
    {
        dc->set_bk_mode(bk);
        dc->set_text_color(colour);
        dc->select_font(font);
    }
    SysTextDeviceState(const SysTextDeviceState&) = delete;
    SysTextDeviceState& operator=(const SysTextDeviceState&) = delete;
};

// The off-screen character bitmap of exclusive-or drawing.
struct SysTextXor {
    std::unique_ptr<platform::DeviceContext> mem;
    platform::Bitmap* bitmap = nullptr;
    platform::Bitmap* previous = nullptr;
    int m = 0;
    // This body runs before the members are destroyed, so mem still exists here. The bitmap and
    // the font have to leave the context first: the bitmap is deleted just below, the font later
    // by its owner in SysTextRun.
    ~SysTextXor()
    {
        if (mem) {
            mem->select_bitmap(previous);
            mem->select_font(nullptr);
        }
        platform::delete_object(bitmap);
    }
};

}  // namespace

namespace {

// Everything one system-font draw works with.
struct SysTextDraw {
    CTovwinView& view;
    platform::DeviceContext* dc;
    const Cgyz* rec;
    SysTextForm form;
    // Apart from w, these are filled in when the font is made. A zero fw means that each
    // character's advance is measured; S is the gap added after a character, and P the gap between
    // lines, so that lines lie h + P apart.
    double h = 0, fw = 0, S = 0, P = 0, w = 0;
    bool vertical = false, atFace = false, half = false, proportional = false, simple = false, centred = false;
    // The cosine and sine of the text angle, the drawing units per device pixel along x, and the
    // amount added to each measured advance of a proportional single text.
    double c = 1, s = 0, inv = 0, correction = 0;
    platform::LogFont lf;
    platform::DeviceContext* out = nullptr;  // the target, or the bitmap's context
    SysTextXor* xorState = nullptr;
    platform::Pen* framePen = nullptr;

    SysTextDraw(CTovwinView& v, platform::DeviceContext* d, const Cgyz* r, SysTextForm f)
        : view(v), dc(d), rec(r), form(f)
    {
    }

    // The advance of a character in drawing units and its spacing; false
    // when it cannot be measured (no room, no spacing).
    bool Measured(const SysTextChar& ch, double* width) const
    {
        double abc = 0, plain = 0;
        // Measured on dc even in exclusive-or drawing, so the font must be selected there as well
        // as in the bitmap's context.
        if (!platform::char_advance(*dc, ch.code, ch.utf16, &abc, &plain)) return false;
        *width = (abc > 0 ? abc : plain) * inv;
        return true;
    }

    // Gives the advance in one of two ways: measured from the font or fixed by the record. For a
    // proportional single text the choice depends on drawing: the layout pass takes the nominal
    // widths, the drawing pass the measured ones plus the correction.
    void Advance(const SysTextChar& ch, double* width, double* spacing, bool drawing) const
    {
        const bool halved = ch.single && half && form != SysTextForm::Wide;
        const bool measure = fw == 0 || (drawing && proportional) || (form == SysTextForm::Wide && proportional);
        if (measure) {
            if (!Measured(ch, width)) {
                *width = *spacing = 0;
                // A character that cannot be measured takes no room, and the next one starts at
                // the same place.
                return;
            }
            if (drawing && proportional && form == SysTextForm::Single) *width += correction;
            *spacing = halved ? S / 2 : S;
        } else {
            *width = halved ? fw / 2 : fw;
            *spacing = halved ? S / 2 : S;
        }
    }

    // Adds up the characters from the given index to the next line break or the end; an index at
    // the end gives 0. Callers that compare line widths must pass the same drawing value, since
    // the advances can differ between the two.
    double LineWidth(const std::vector<SysTextChar>& chars, std::size_t from, bool drawing) const
    {
        double sum = 0, last = 0;
        for (std::size_t i = from; i < chars.size() && !chars[i].cr; ++i) {
            double a = 0, sp = 0;
            Advance(chars[i], &a, &sp, drawing);
            sum += a + sp;
            last = sp;
        }
        // The gap after the last character is not part of the line: three characters of 10 with a
        // spacing of 2 sum to 36 and give 34. The test keeps the subtraction from making the width
        // negative.
        if (last <= sum) sum -= last;
        return sum;
    }

    // The device's text output of a character in its own form.
    static void Put(platform::DeviceContext& target, const SysTextChar& ch, int px, int py)
    {
        if (ch.utf16) target.text_out_utf16(px, py, ch.out16.data(), static_cast<int>(ch.out16.size()));
        else target.text_out(px, py, ch.out.data(), static_cast<int>(ch.out.size()));
    }

    // Draws one character with its cell's reference at the device point.
    void DrawChar(const SysTextChar& ch, int px, int py, double width)
    {
        // A character far outside every device (its point saturated) is not drawn.
        constexpr int kFar = 1 << 29;
        // Line breaks and lone surrogate halves of a 16-bit text have no output form and stop
        // here.
        if ((ch.out.empty() && ch.out16.empty()) || px < -kFar || px > kFar || py < -kFar || py > kFar) return;
        platform::Size ext {};
        if (ch.utf16) out->text_extent_utf16(ch.out16.data(), static_cast<int>(ch.out16.size()), &ext);
        else out->text_extent(ch.out.data(), static_cast<int>(ch.out.size()), &ext);
        // A centred character arrives with the middle of its cell as its point, so it is moved
        // back by half its drawn extent along the baseline. Device y grows downwards, hence the
        // plus sign for py: at 90 degrees the whole shift goes down the screen.
        const double shift = centred ? ext.cx / 2.0 : 0;
        if (!xorState) {
            Put(*out, ch, px - static_cast<int>(std::lround(shift * c)), py + static_cast<int>(std::lround(shift * s)));
            return;
        }
        const bool turnedFont = vertical && !atFace;
        // The cell's width in pixels. With fixed widths and the half setting, an lf.width of 8
        // gives 8 for a one-byte character and 16 for a two-byte one; without the setting both get
        // 16.
        int rw = (fw == 0 || proportional) ? static_cast<int>(std::lround(width * std::fabs(view.m_dScaleX)))
                                           : lf.width * ((!ch.single || !half) ? 2 : 1);
        if ((fw == 0 || proportional) && rw <= 0) rw = lf.width * ((!ch.single || !half) ? 2 : 1);
        int rh = std::abs(lf.height);
        // With no usable width the cell is taken as a square of the font's height.
        if (rw < 1) rw = rh;
        if (turnedFont) std::swap(rw, rh);
        int rect[4] = {0, 0, rw, rh};
        // The rectangle is relative to the character's point, so it has to follow the same
        // placement as the glyph: centred cells reach half a width to either side of it.
        if (simple && fw != 0) rect[0] -= rw / 2, rect[2] -= rw / 2;
        if (turnedFont) {
            // A turned font's cell lies above its reference instead of hanging below it; the block
            // offsets in SysTextRun allow for the same difference.
            if (simple) rect[1] -= rh / 2, rect[3] -= rh / 2, rect[0] += rw / 2, rect[2] += rw / 2;
            else rect[1] -= rh, rect[3] -= rh;
        }
        CTovwinView::RotateCharRect(rect, c, s);
        const int W = rect[2] - rect[0], H = rect[3] - rect[1];
        // A cell of 100 pixels or more in either direction is shown as a turned frame only,
        // without its glyph.
        if (W >= 100 || H >= 100) {
            platform::Pen* previous = dc->select_pen(framePen);
            CTovwinView::DrawRotatedRectFrame(dc, rect, px, py, c, s);
            dc->select_pen(previous);
            return;
        }
        SysTextXor& x = *xorState;
        const int side = 4 * x.m;
        // Zero pixels leave the target as it is under exclusive-or, so the previous character has
        // to be wiped out before the next one is put in.
        std::memset(x.bitmap->pixels(), 0, sizeof(uint32_t) * static_cast<std::size_t>(side) * side);
        // The character's point sits in the middle of the bitmap, which leaves 2 * m pixels on
        // each side for a glyph turned in any direction.
        const int cx = 2 * x.m, cy = 2 * x.m;
        Put(*x.mem, ch, cx - static_cast<int>(std::lround(shift * c)), cy + static_cast<int>(std::lround(shift * s)));
        // Inverting the same pixels a second time brings the old picture back, which is how a
        // rubber-band text is removed: it is drawn again unchanged.
        dc->bit_blt(px + rect[0], py + rect[1], W, H, x.mem.get(), cx + rect[0], cy + rect[1], platform::BLT_SRCINVERT);
    }
};

// The text's size on the screen in pixels, for the test against the small-text limit. A vertical
// text goes by its width if it has one. A height of 300 with the scale flag, a document scale of
// 100 and a view scale of 2 gives 6.
double SysTextPixels(const CTovwinView& view, const Cgyz* rec)
{
    double H = CellF64(rec, text_record::kHeight);
    if (CellU8(rec, text_record::kTateFlag)) {
        const double W = CellF64(rec, text_record::kWidth);
        if (W != 0) H = W;
    }
    if (CellU8(rec, text_record::kScaleFlag) && view.m_pDocument && view.m_pDocument->m_dScale != 0)
        H /= view.m_pDocument->m_dScale;
    return H * std::fabs(view.m_dScaleY);
}

// The common path of the three forms: reject or hand over small texts, turn a copy of the record
// into the view, split the string, make the font, then place the characters one by one. Rectangle
// texts wrap and return early; the other two are aligned as a block.
void SysTextRun(CTovwinView& view, platform::DeviceContext* dc, const Cgyz* text, SysTextForm form, int lineTypeMode,
                int widthMode, int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !text || (PrimType(text) != kPrimText && PrimType(text) != kPrimNumText)) return;
    if (view.IsTextSuppressedForPrint(dc, text)) return;
    const double pixels = SysTextPixels(view, text);
    if (!std::isfinite(pixels)) return;
    // 16-bit texts and printing stay with the system font at any size.
    if (form != SysTextForm::Wide && !dc->is_printing() && pixels < engineSettings.m_dTextBoxPixels) {
        std::vector<Cgyz> tiny(text, text + std::max(1, PrimCellCount(text)));
        // The slant is cleared in a copy, so the caller's record keeps its own.
        SetCellF64(tiny.data(), text_record::kSlant, 0);
        if (form == SysTextForm::Rect)
            view.DrawVectorTextInRect(dc, tiny.data(), lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg,
                                      colourArg);
        else
            view.DrawVectorText(dc, tiny.data(), lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg,
                                colourArg);
        return;
    }
    // The view rotation is written into this copy. Everything below works on the copy, including
    // the visibility test and the string lookup.
    std::vector<Cgyz> copy(text, text + std::max(1, PrimCellCount(text)));
    Cgyz* rec = copy.data();
    if (view.m_bViewRotation) {
        double x = CellF64(rec, text_record::kBaseX), y = CellF64(rec, text_record::kBaseY);
        view.RotateToView(x, y, &x, &y);
        SetCellF64(rec, text_record::kBaseX, x);
        SetCellF64(rec, text_record::kBaseY, y);
        // fmod keeps the sign of its first operand, so a negative result is lifted into 0 to 360:
        // a text at 10 degrees in a view turned by 30 gives -20, then 340.
        double a = std::fmod(CellF64(rec, text_record::kAngle) - view.m_dViewRotation, 360.0);
        if (a < 0) a += 360.0;
        SetCellF64(rec, text_record::kAngle, a);
    }
    if (view.IsTextVisible(rec) == 0) return;
    const platform::ColorRef colour = view.ResolveTextColour(dc, rec, displayMode, colourArg) & 0xFFFFFFu;

    SysTextDraw d(view, dc, rec, form);
    const uint8_t flags = CellU8(rec, text_record::kTextFlag);
    const bool widthGiven = CellF64(rec, text_record::kWidth) != 0;
    d.vertical = CellU8(rec, text_record::kTateFlag) != 0;
    d.atFace = CellU8(rec, text_record::kFontName) == '@';
    // Half and proportional widths both need a width in the record, and both are off for vertical
    // writing with a turned font. Proportional widths are also off in rectangle texts.
    d.half = (flags & 0x10) && widthGiven && !(d.vertical && !d.atFace);
    d.proportional = (flags & 0x20) && widthGiven && !(d.vertical && !d.atFace) && form != SysTextForm::Rect;
    d.simple = engineSettings.m_bSimpleFont != 0;
    std::vector<SysTextChar> chars;
    if (form == SysTextForm::Wide) {
        chars = SysTextCharsW(rec);
    } else {
        std::string shown;
        int breaks = 0;
        if (GetTextRecordDisplayString(rec, shown, &breaks, view.m_pDocument) <= 0) return;
        chars = SysTextChars8(shown);
    }
    if (chars.empty()) return;

    const double scale = view.m_pDocument && view.m_pDocument->m_dScale != 0 ? view.m_pDocument->m_dScale : 1.0;
    const double sy = std::fabs(view.m_dScaleY);
    platform::Font* font = d.simple ? CreateTextStyleFontSimple(dc, rec, scale, &d.lf, &d.h, &d.fw, &d.S, &d.P, sy, 3)
                                    : CreateTextStyleFont(dc, rec, scale, &d.lf, &d.h, &d.fw, &d.S, &d.P, sy, 3);
    if (!font) return;
    // Declared before the device state and the bitmap state, so it is destroyed after them: the
    // font is deleted only once both contexts have let go of it.
    struct FontOwner {
        platform::Font* f;
        ~FontOwner() { platform::delete_object(f); }
    } owner {font};
    SysTextDeviceState state(dc, font, colour);
    SysTextXor xorState;
    std::unique_ptr<platform::Pen, void (*)(platform::Pen*)> framePen(nullptr, [](platform::Pen* p) {
        platform::delete_object(p);
    });
    if (dc->rop2() == platform::ROP2_XORPEN) {
        xorState.m = std::max(std::abs(d.lf.height), d.lf.width);
        // Bounds the bitmap, whose side is four times m: at the limit of 2048 it is 8192 pixels
        // square. Outside the range nothing is drawn.
        if (xorState.m < 1 || xorState.m > 2048) return;
        xorState.mem = dc->create_compatible();
        if (!xorState.mem) return;
        xorState.bitmap = platform::create_bitmap(4 * xorState.m, 4 * xorState.m);
        if (!xorState.bitmap) return;
        xorState.previous = xorState.mem->select_bitmap(xorState.bitmap);
        xorState.mem->select_font(font);
        xorState.mem->set_text_color(colour);
        xorState.mem->set_bk_mode(platform::BK_TRANSPARENT);
        d.xorState = &xorState;
        d.out = xorState.mem.get();
        framePen.reset(platform::create_pen(platform::PEN_SOLID, 0, colour));
        d.framePen = framePen.get();
    } else {
        d.out = dc;
    }
    const double angle = CellF64(rec, text_record::kAngle) * kSysTextPi / 180.0;
    d.c = std::cos(angle), d.s = std::sin(angle);
    // With a horizontal scale of 0 the measured advances become 0 instead of dividing by zero.
    d.inv = view.m_dScaleX != 0 ? 1.0 / std::fabs(view.m_dScaleX) : 0;
    // The record's advance width as the vector font takes it.
    {
        double W = CellF64(rec, text_record::kWidth);
        // A record without a width counts as square, its width being taken from the height before
        // the scale is applied.
        if (W == 0) W = CellF64(rec, text_record::kHeight);
        double H = CellF64(rec, text_record::kHeight);
        if (CellU8(rec, text_record::kScaleFlag)) W /= scale, H /= scale;
        d.w = d.vertical ? H : W;
    }
    d.centred = d.simple && d.fw != 0;
    const double x0 = CellF64(rec, text_record::kBaseX), y0 = CellF64(rec, text_record::kBaseY);

    if (form == SysTextForm::Rect) {
        const double frame = CellF64(rec, text_record::kFrameWidth);
        // x runs along the line and y across it, both in the text's own axes and relative to the
        // base point; y goes down from 0 by h + P with each line.
        double x = 0, y = 0;
        for (const SysTextChar& ch : chars) {
            // Other one-byte codes, such as tabs, are left out and take no room. Line breaks pass,
            // since they are handled below.
            if (ch.single && !ch.cr && !SysTextPrintable(static_cast<unsigned char>(ch.code))) continue;
            double a = 0, sp = 0;
            if (!ch.cr) d.Advance(ch, &a, &sp, true);
            // The spacing after the character is not counted against the frame. With a frame of 25
            // and advances of 10 the third character would end at 30 and moves to a new line. The
            // test on x lets a character wider than the frame stand alone on its line instead of
            // leaving an empty one before it.
            if (ch.cr || (x > 0 && x + a > frame)) {
                y -= d.P + d.h;
                x = 0;
                if (ch.cr) continue;
            }
            const double at = d.centred ? x + a / 2 : x;
            int px, py;
            view.DrawingToScreen(x0 + at * d.c - y * d.s, y0 + y * d.c + at * d.s, &px, &py, 0);
            d.DrawChar(ch, px, py, a);
            x += a + sp;
        }
        return;
    }

    if (d.proportional && form == SysTextForm::Single) {
        // The font's own widths brought to the record's nominal widths.
        std::string first;
        int ns = 0, nd = 0;
        // Only the first line is counted and measured; the correction found from it is then used
        // for all lines.
        for (const SysTextChar& ch : chars) {
            if (ch.cr) break;
            first += ch.out;
            (ch.single ? ns : nd)++;
        }
        platform::Size ext {};
        dc->text_extent(first.data(), static_cast<int>(first.size()), &ext);
        const double E = ext.cx * d.inv;
        const double wh = d.half ? d.w / 2 : d.w;
        // A text that begins with a line break has no first line to correct.
        d.correction = ns + nd > 0 ? (ns * wh + nd * d.w - E) / (ns + nd) : 0;
    }
    double Q = 0;
    int lines = 1;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Q becomes the widest line, measured once at the start of each line with the layout
        // widths.
        if (i == 0 || chars[i - 1].cr) Q = std::fmax(Q, d.LineWidth(chars, i, false));
        // A break at the very end opens no further line, which matches the exit after the CR in
        // the drawing loop.
        if (chars[i].cr && i + 1 < chars.size()) ++lines;
    }
    // No gap follows the last line: three lines with h 5 and P 2 are 7 * 3 - 2 = 19 high.
    const double blockHeight = lines == 1 ? d.h : (d.h + d.P) * lines - d.P;
    const int code = CellU16(rec, text_record::kGenten);
    // The low two bits choose the horizontal alignment and the next two the vertical one: 6 gives
    // ah 2 (right) and av 1 (middle). The unused value 3 counts as 0.
    int ah = code % 4, av = (code / 4) % 4;
    if (ah == 3) ah = 0;
    if (av == 3) av = 0;
    // The offset is subtracted from the base point below, so av 0, 1 and 2 put the block's top a
    // whole, a half or no block height above that point.
    double dy = av == 0 ? -blockHeight : av == 1 ? -blockHeight / 2 : 0;
    double dx = ah == 1 ? Q / 2 : ah == 2 ? Q : 0;
    // A turned font has its reference at another place of the cell, so the block is moved to keep
    // the cells where the alignment wants them.
    if (d.vertical && !d.atFace) {
        if (d.simple) dy += d.h / 2, dx += d.fw / 2;
        else dy += d.h;
    }
    // The offset is turned by the text angle before it is subtracted, so the alignment holds along
    // the text's own axes.
    double ox = x0 - (dx * d.c - dy * d.s), oy = y0 - (dy * d.c + dx * d.s);
    for (std::size_t i = 0; i <= chars.size();) {
        // Taken with the same layout widths as Q, otherwise the lines would not align with each
        // other. For Q 40 and a line of 30 the line starts at 5 when centred and at 10 when
        // right-aligned.
        const double lw = d.LineWidth(chars, i, false);
        const double a0 = ah == 1 ? (Q - lw) / 2 : ah == 2 ? Q - lw : 0;
        const double lx = ox + a0 * d.c, ly = oy + a0 * d.s;
        double x = 0;
        for (; i < chars.size() && !chars[i].cr; ++i) {
            double a = 0, sp = 0;
            d.Advance(chars[i], &a, &sp, true);
            const double at = d.centred ? x + a / 2 : x;
            int px, py;
            view.DrawingToScreen(lx + at * d.c, ly + at * d.s, &px, &py, 0);
            d.DrawChar(chars[i], px, py, a);
            x += a + sp;
        }
        if (i >= chars.size()) break;
        ++i;  // the CR
        if (i >= chars.size()) break;
        // Steps to the next line at right angles to the baseline; at angle 0 this is straight down
        // by h + P.
        ox += (d.P + d.h) * d.s;
        oy -= (d.P + d.h) * d.c;
    }
}

}  // namespace

// Lines break only at the text's own line breaks, and the block is placed by the record's
// alignment code.
void CTovwinView::DrawTrueTypeText(platform::DeviceContext* dc, const Cgyz* text, int lineTypeMode, int widthMode,
                                   int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    SysTextRun(*this, dc, text, SysTextForm::Single, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg,
               colourArg);
}

// Also breaks lines at the record's frame width. The alignment code is not used: the first line
// starts at the base point.
void CTovwinView::DrawTrueTypeTextInRect(platform::DeviceContext* dc, const Cgyz* text, int lineTypeMode,
                                         int widthMode, int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    SysTextRun(*this, dc, text, SysTextForm::Rect, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg,
               colourArg);
}

// Reads the string from the record's cells as 16-bit codes instead of asking for its display
// string; the layout is the aligned block of a single text, without half widths or the first-line
// correction.
void CTovwinView::DrawTrueTypeTextW(platform::DeviceContext* dc, const Cgyz* text, int lineTypeMode, int widthMode,
                                    int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    SysTextRun(*this, dc, text, SysTextForm::Wide, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg,
               colourArg);
}
