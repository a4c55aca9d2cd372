// What every text draw shares: whether printing leaves a text out, the
// colour a text is drawn in by display mode, the pen its strokes take, and
// the transform of its glyph strokes.
#include <cmath>

#include "engine/support/engine_settings.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/matrices.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/text/text_transform.h"
#include "platform/gfx/device_context.h"

namespace {

// Turns the colour and width cells of a text record, with the document tables and engine settings,
// into the pen for its strokes. CreateTextPen works out the width and asks ResolveTextColour for
// the colour; both use the small lookups, which give 0 for a missing document or an index out of
// range. The vector draws ask IsTextSuppressedForPrint before they make a pen. TextTransformSetup
// writes the shared current matrix, so it must run before a stroke of that text is transformed.
// The two rectangle helpers take cosine and sine from their caller and leave that matrix alone.
constexpr double kTextPenPi = 3.14159265358979323846;
constexpr uint32_t kTextPenPalette = 0x02000000u;

// A colour cell of 0 selects entry 256, so a byte of 0 to 255 becomes 1 to 256, exactly the range
// TextPenEntry accepts.
int TextPenColourIndex(const Cgyz* text)
{
    const int c = CellU8(text, kCellColor);
    return c == 0 ? 256 : c;
}

uint32_t TextPenEntry(const CTovwinDoc* doc, int entry, int offset)
{
    // Entry 0 is refused because colours count from 1. The 0 returned here is also plain black, so
    // a caller cannot tell the two apart.
    if (!doc || entry < 1 || entry > 256) return 0;
    return static_cast<uint32_t>(LoadI32LE(doc->m_Colors[entry] + offset)) & 0x00FFFFFFu;
}

int TextPenEntryWidth(const CTovwinDoc* doc, int entry)
{
    if (!doc || entry < 1 || entry > 256) return 0;
    return LoadU16LE(doc->m_Colors[entry] + color_entry::kPenWidth);
}

int TextPenWidthTable(const CTovwinDoc* doc, int entry)
{
    // Widths count from 0, unlike colours, and an index past the table reads as width 0.
    if (!doc || entry < 0 || entry >= kWidthCount) return 0;
    return LoadU16LE(doc->m_Widths[entry] + width_entry::kValue);
}

}  // namespace

void TextTransformSetup(double angle, double slant, int vertical)
{
    // The matrix is shared by all text draws; without the reset the slant and angle of the
    // previous text would add to this one.
    ResetCurrentMatrix();
    Matrix3 shear;
    Matrix3Identity(&shear);
    const double t = std::tan(slant * kTextPenPi / 180.0);
    // A slant that is not a number leaves the glyphs upright. At 45 degrees t is about 1, so a
    // point 10 above the baseline moves 10 along it.
    if (std::isfinite(t) && t != 0) {
        if (vertical) shear.m[0][1] = -t;  // y' = y + x tan(-slant)
        else shear.m[1][0] = t;            // x' = x + y tan(slant)
        ConcatCurrentMatrix(&shear);
    }
    // The shear is already in the matrix when the turn is added. The two do not commute, so
    // swapping them would distort slanted text at an angle.
    const double a = angle * kTextPenPi / 180.0;
    if (std::isfinite(a) && a != 0) {
        Matrix3 turn;
        Matrix3Identity(&turn);
        Matrix3SetRotation(&turn, std::sin(a), std::cos(a));
        ConcatCurrentMatrix(&turn);
    }
}

bool CTovwinView::IsTextSuppressedForPrint(const platform::DeviceContext* dc, const Cgyz* text) const
{
    if (!dc || !dc->is_printing() || !m_pDocument) return false;
    const int entry = TextPenColourIndex(text);
    // White is judged by the kOwn colour of the entry, while ResolveTextColour draws from
    // kDisplay, so the two can differ.
    if (m_pDocument->m_bWhiteNotPrinted && TextPenEntry(m_pDocument, entry, color_entry::kOwn) == 0xFFFFFFu)
        return true;
    if (m_pDocument->m_bZeroWidthNotPrinted) {
        // With widths taken from colours, the entry's pen width decides alone and the text's own
        // width cell is not looked at.
        if (m_pDocument->m_bWidthByColor) return TextPenEntryWidth(m_pDocument, entry) == 0;
        if (engineSettings.m_bZeroWidthFilter) return TextPenWidthTable(m_pDocument, CellU8(text, kCellWidth)) == 0;
    }
    return false;
}

uint32_t CTovwinView::ResolveTextColour(const platform::DeviceContext* dc, const Cgyz* text, int displayMode,
                                        int colourArg) const
{
    const bool printing = dc && dc->is_printing();
    const int entry = TextPenColourIndex(text);
    const uint32_t own = TextPenEntry(m_pDocument, entry, color_entry::kDisplay);
    uint32_t out = own;
    switch (displayMode) {
    case 1:
        // In mode 1 a printer gets the entry's display colour; the preview of print colours and
        // the background swap below are for the screen.
        if (printing) {
            out = own;
        } else if (engineSettings.m_bPrintColorsOnScreen) {
            // Without a document the mode falls to 2 and the lookup gives 0, so the text comes out
            // black.
            const int mode = m_pDocument ? m_pDocument->m_nPrintMode : 2;
            const uint32_t print = TextPenEntry(m_pDocument, entry, color_entry::kOwn);
            out = mode == 0 ? 0 : mode == 1 ? GreyPaletteColour(print) & 0xFFFFFFu : print;
        } else if (engineSettings.m_bBackgroundSubstitute && (own & 0xFFFFFFu) == (engineSettings.m_clrBackground & 0xFFFFFFu)) {
            const uint32_t b = engineSettings.m_clrBackground;
            // A text in the background colour would vanish, so it turns white on a dark background
            // and black on a light one. The low byte weighs 0.299: a background of 0x0000FF gives
            // 76, below 128, hence white.
            const int grey = static_cast<int>(0.299 * (b & 0xFF) + 0.587 * ((b >> 8) & 0xFF) + 0.114 * ((b >> 16) & 0xFF));
            out = grey < 128 ? 0xFFFFFFu : 0;
        }
        break;
    // Here colourArg is a table entry from 1 to 256; 0 is not mapped to 256 as a colour cell is,
    // and gives black.
    case 2: out = TextPenEntry(m_pDocument, colourArg, color_entry::kDisplay); break;
    case 3: out = engineSettings.m_clrBackground; break;
    case 4: out = engineSettings.m_clrSelect; break;
    case 5: out = engineSettings.m_clrExtra; break;
    // Modes 6 and default return at once and so skip the palette bits added at the end; the
    // default even keeps the high byte of colourArg.
    case 6: return static_cast<uint32_t>(colourArg) & 0xFFFFFFu;
    // All 32 bits set means no override. White as 0x00FFFFFF is a real choice and is used.
    case 7: out = engineSettings.m_clrOption1 == 0xFFFFFFFFu ? own : engineSettings.m_clrOption1; break;
    case 8: out = engineSettings.m_clrOption2 == 0xFFFFFFFFu ? own : engineSettings.m_clrOption2; break;
    case 9: out = engineSettings.m_clrOption3; break;
    default: return static_cast<uint32_t>(colourArg);
    }
    return (out & 0xFFFFFFu) | kTextPenPalette;
}

// The caller owns the pen returned and has to delete it after deselecting it.
platform::Pen* CTovwinView::CreateTextPen(const platform::DeviceContext* dc, const Cgyz* text, int widthMode,
                                          int displayMode, int widthArg, int colourArg) const
{
    const bool printing = dc && dc->is_printing();
    int pixels = 0;
    if ((!printing && !engineSettings.m_bTextWidthScreen) || (printing && !engineSettings.m_bTextWidthPrint)) {
        pixels = 0;
    } else {
        // A negative mm marks that no width in millimetres was found, which sends the code to the
        // pixel branch below.
        double mm = -1;
        if (m_pDocument && m_pDocument->m_bWidthByColor) mm = TextPenEntryWidth(m_pDocument, TextPenColourIndex(text)) / 100.0;
        else if (widthMode == 4) mm = widthArg / 100.0;
        else if (widthMode == 1) mm = TextPenWidthTable(m_pDocument, CellU8(text, kCellWidth)) / 100.0;
        else if (widthMode == 2) mm = TextPenWidthTable(m_pDocument, widthArg) / 100.0;
        if (mm >= 0) {
            const double scale = m_pDocument && m_pDocument->m_dScale > 0 ? m_pDocument->m_dScale : 1.0;
            // Table widths are hundredths of a millimetre. A width of 25 with m_dScaleX 20 and
            // document scale 0.5 gives 20 * 0.25 / 0.5 = 10 pixels; a scale of 0 or less counts as
            // 1 to avoid dividing by it.
            pixels = TruncateToInt32(m_dScaleX * mm / scale);
        } else {
            pixels = widthArg;
        }
    }
    if (pixels < 0) pixels = 0;
    // The pen takes a plain 24-bit colour, so the palette bits are cut off again.
    const platform::ColorRef c = ResolveTextColour(dc, text, displayMode, colourArg) & 0x00FFFFFFu;
    // The masks keep the cap and join settings from changing other style bits of the pen.
    if (engineSettings.m_bGeometricPen)
        return platform::ext_create_pen(platform::PEN_GEOMETRIC | (engineSettings.m_nPenEndCap & platform::PEN_ENDCAP_MASK) |
                                            (engineSettings.m_nPenJoin & platform::PEN_JOIN_MASK),
                                        pixels, c);
    return platform::create_pen(platform::PEN_SOLID, pixels, c);
}

// Replaces the rectangle by the upright box around its four corners turned about the origin. {0,
// 0, 10, 20} with c = 0 and s = 1 becomes {-1, -11, 21, 1}, margin included.
void CTovwinView::RotateCharRect(int rect[4], double c, double s)
{
    if (s == 0 && c == 1) return;
    const double px[4] = {double(rect[0]), double(rect[2]), double(rect[2]), double(rect[0])};
    const double py[4] = {double(rect[1]), double(rect[1]), double(rect[3]), double(rect[3])};
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < 4; ++i) {
        // Device y grows downwards: an anticlockwise turn on the paper.
        const double x = px[i] * c + py[i] * s, y = -px[i] * s + py[i] * c;
        x0 = std::fmin(x0, x), y0 = std::fmin(y0, y), x1 = std::fmax(x1, x), y1 = std::fmax(y1, y);
    }
    // Rounding outwards and adding one pixel keeps the turned corners inside the box.
    rect[0] = TruncateToInt32(std::floor(x0)) - 1;
    rect[1] = TruncateToInt32(std::floor(y0)) - 1;
    rect[2] = TruncateToInt32(std::ceil(x1)) + 1;
    rect[3] = TruncateToInt32(std::ceil(y1)) + 1;
}

void CTovwinView::DrawRotatedRectFrame(platform::DeviceContext* dc, const int rect[4], int px, int py, double c,
                                       double s)
{
    if (!dc) return;
    const double l = rect[0] + 1, t = rect[1] + 1, r = rect[2] - 1, b = rect[3] - 1;
    // The fifth point repeats the first, which closes the outline.
    const double xs[5] = {l, r, r, l, l}, ys[5] = {t, t, b, b, t};
    for (int i = 0; i < 5; ++i) {
        // The corner is turned about the origin first and moved by px and py after, so that point
        // is the pivot of the frame.
        const int x = px + TruncateToInt32(std::lround(xs[i] * c + ys[i] * s));
        const int y = py + TruncateToInt32(std::lround(-xs[i] * s + ys[i] * c));
        if (i == 0) dc->move_to(x, y);
        else dc->line_to(x, y);
    }
}
