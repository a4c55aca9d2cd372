/*
 * Turns a record's attributes and six drawing arguments into a DrawPen, then selects a matching
 * device pen for the time the record is drawn. ResolveViewPen takes its inputs from the view,
 * reuses the pass's last answer when the key matches, and otherwise runs ResolveDrawPen, which
 * settles sources, style, width, colour and path in that order, as later steps read earlier ones.
 * DrawPenScope then takes a pen from the shared g_EnginePens tables, filled on demand by
 * DrawSharedPen, or makes one and deletes it afterwards. Options come from engineSettings and the
 * document, or from the snapshot of a running pass.
 */
#include "engine/view/drawing/draw_pens.h"

#include <cmath>

#include "engine/support/drawing_tables.h"
#include "engine/support/engine_settings.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

// Or'ed into resolved colours as a flag above the 24 colour bits; DrawPenScope masks it off again
// before it creates a pen or brush.
constexpr uint32_t kPenPalette = 0x02000000u;
constexpr int kPenLineTypeLast = 32;
constexpr int kPenWidthLast = 16;

int PenRecordColour(const Cgyz* rec) { return PrimGetColor(rec); }

int PenRecordLineType(const Cgyz* rec)
{
    const int n = PrimGetLineType(rec);
    return n <= kPenLineTypeLast ? n : 1;
}

int PenRecordWidth(const Cgyz* rec)
{
    const int n = PrimGetLineWidth(rec);
    return n <= kPenWidthLast ? n : 1;
}

uint32_t PenEntryRgb(const CTovwinDoc* doc, int colour, int offset)
{
    // Rows are indexed by the colour number itself, so 0 is refused rather than shifted; a refused
    // number or a null document gives black.
    if (!doc || colour < 1 || colour > 256) return 0;
    return static_cast<uint32_t>(LoadI32LE(doc->m_Colors[colour] + offset)) & 0x00FFFFFFu;
}

int PenEntryPrintWidth(const CTovwinDoc* doc, int colour)
{
    // The fallback is 1 and not 0, so a colour without an entry is not dropped by the zero-width
    // print filter.
    if (!doc || colour < 1 || colour > 256) return 1;
    return LoadU16LE(doc->m_Colors[colour] + color_entry::kPenWidth);
}

int PenLineTypeStyle(const CTovwinDoc* doc, int lineType)
{
    if (!doc) return 0;
    const int style = LoadU16LE(doc->m_LineTypes[lineType] + line_type_entry::kKind);
    // A kind above 4 falls back to style 0. Style 5 can therefore come only from line type source
    // 3.
    return style <= 4 ? style : 0;
}

int PenWidthScreen(const CTovwinDoc* doc, int width)
{
    return doc ? LoadU16LE(doc->m_Widths[width] + width_entry::kWord4) : 0;
}

int PenWidthPrint(const CTovwinDoc* doc, int width)
{
    return doc ? LoadU16LE(doc->m_Widths[width] + width_entry::kValue) : 1;
}

// The line type's dashes into out; how many.
int PenCopyLineTypeDashes(const CTovwinDoc* doc, int lineType, uint16_t* out)
{
    // No terminator is written here: the caller puts the 0 at the returned index. out must have
    // room for kMaxLengths dashes and that 0.
    if (!doc) return 0;
    const uint8_t* p = doc->m_LineTypes[lineType] + line_type_entry::kLengths;
    int n = 0;
    for (; n < line_type_entry::kMaxLengths; ++n) {
        const uint16_t v = LoadU16LE(p + 2 * n);
        if (v == 0) break;
        out[n] = v;
    }
    return n;
}

double PenGrey(uint32_t c)
{
    // Weights the low byte as red, the middle as green and the high as blue. Pure red, 0x0000FF,
    // gives 0.299 * 255 = 76.245.
    return 0.299 * (c & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * ((c >> 16) & 0xFF);
}

// The colour of a record's own colour on the dash and paper-width paths.
uint32_t PenRecordRgb(const CTovwinDoc* doc, int colour, bool printing, const DrawPenOptions& o)
{
    const uint32_t display = PenEntryRgb(doc, colour, color_entry::kDisplay);
    // Print colours shown on screen: mode 0 draws in black, mode 1 in grey, and other modes in the
    // entry's own colour instead of its display colour.
    if (!printing && o.printColorsOnScreen) {
        const uint32_t own = PenEntryRgb(doc, colour, color_entry::kOwn);
        if (o.printMode == 0) return kPenPalette;
        if (o.printMode == 1) {
            const double g = PenGrey(own);
            const uint32_t level = g < 0 ? 0u : g > 255 ? 255u : static_cast<uint32_t>(g);
            // The multiplication copies the level into all three bytes: red's 76.245 is cut to 76
            // (0x4C) and becomes 0x4C4C4C.
            return kPenPalette | level * 0x010101u;
        }
        return kPenPalette | own;
    }
    // A record in exactly the background colour would be invisible, so it turns white on a dark
    // background and black on a light one. On white the grey is about 255, hence black.
    if (!printing && o.backgroundSubstitute == 1 && display == (o.background & 0x00FFFFFFu))
        return PenGrey(o.background) < 128 ? kPenPalette | 0xFFFFFFu : kPenPalette;
    return kPenPalette | display;
}

}  // namespace

DrawPenOptions DrawPenOptionsOf(const CTovwinDoc* doc)
{
    // Without a document the struct's defaults stand for the document's settings, for example
    // printMode 0 and plotScale 0.01.
    DrawPenOptions o;
    o.lineTypeMode = engineSettings.m_nLineTypeMode;
    o.trueWidthMode = engineSettings.m_nTrueWidthMode;
    o.printColorsOnScreen = engineSettings.m_bPrintColorsOnScreen;
    o.backgroundSubstitute = engineSettings.m_bBackgroundSubstitute;
    o.zeroWidthFilter = engineSettings.m_bZeroWidthFilter;
    o.screenWidth = engineSettings.m_bScreenWidth;
    o.background = engineSettings.m_clrBackground;
    o.select = engineSettings.m_clrSelect;
    o.grip = engineSettings.m_clrGrip;
    o.option1 = engineSettings.m_clrOption1;
    o.option2 = engineSettings.m_clrOption2;
    o.option3 = engineSettings.m_clrOption3;
    if (doc) {
        o.printMode = doc->m_nPrintMode;
        o.widthByColor = doc->m_bWidthByColor;
        o.whiteNotPrinted = doc->m_bWhiteNotPrinted;
        o.zeroWidthNotPrinted = doc->m_bZeroWidthNotPrinted;
        o.plotScale = doc->m_dScale;
    }
    return o;
}

const DrawPenOptions& DrawPenOptionsFor(const CTovwinView& view)
{
    // A running pass hands out its own snapshot, so the settings are not read again for each
    // record.
    if (view.m_pPassPenOptions) return *view.m_pPassPenOptions;
    thread_local DrawPenOptions current;
    current = DrawPenOptionsOf(view.m_pDocument);
    return current;
}

bool DrawRecordPrinted(const CTovwinDoc* doc, const Cgyz* rec, bool printing, const DrawPenOptions& o)
{
    if (!printing || !rec) return true;
    const int colour = PenRecordColour(rec);
    // The test uses the record's own colour number and the entry's own colour, not the display
    // colour or a colour passed in the drawing arguments.
    if (o.whiteNotPrinted && PenEntryRgb(doc, colour, color_entry::kOwn) == 0xFFFFFFu) return false;
    if (o.zeroWidthNotPrinted) {
        // With widths taken from colours the colour entry alone decides, and zeroWidthFilter is
        // not consulted.
        if (o.widthByColor) return PenEntryPrintWidth(doc, colour) != 0;
        if (o.zeroWidthFilter) return PenWidthPrint(doc, PenRecordWidth(rec)) != 0;
    }
    return true;
}

DrawPen ResolveDrawPen(const CTovwinDoc* doc, const Cgyz* rec, const DrawSelectors& in, DrawFamily family,
                       bool printing, bool view3D, double pixelsPerUnit, const DrawPenOptions& o,
                       const uint16_t* callerPattern)
{
    DrawPen pen;
    // pattern has no initialiser, so this makes it an empty dash list for the early returns below.
    pen.pattern[0] = 0;
    if (!rec) return pen;
    // Only recorded: the resolution carries on for a record that is left out, so the drawer has to
    // look at printed itself.
    pen.printed = DrawRecordPrinted(doc, rec, printing, o);
    DrawSelectors s = in;
    // Sources outside their ranges read as the record's own.
    if (s.lineTypeSource < 1 || s.lineTypeSource > 4) s.lineTypeSource = 1;
    if (s.widthSource < 1 || s.widthSource > 4) s.widthSource = 1;
    if (s.colourSource < 1 || s.colourSource > 9) s.colourSource = 1;
    // Source 4 survives only with a pattern, which is what lets the dash loop further down read
    // callerPattern without a null test.
    if (s.lineTypeSource == 4 && !callerPattern) s.lineTypeSource = 1;
    // A number outside its table: drawn as source 1 would draw it.
    if (s.lineTypeSource == 2 && (s.lineType < 0 || s.lineType > kPenLineTypeLast)) s.lineTypeSource = 1;
    if (s.lineTypeSource == 3 && (s.lineType < 0 || s.lineType > 5)) s.lineTypeSource = 1;
    // Resetting the source, not just the number, matters because the path choice reads the
    // sources. Width number 17 under source 2 becomes source 1 and uses the record's own width.
    if (s.widthSource == 2 && (s.width < 0 || s.width > kPenWidthLast)) s.widthSource = 1;
    if (s.colourSource == 2 && (s.colour < 1 || s.colour > 256)) s.colourSource = 1;

    const int ownType = PenRecordLineType(rec), ownWidth = PenRecordWidth(rec), ownColour = PenRecordColour(rec);
    int lineType = ownType;
    if (s.lineTypeSource == 2 && s.lineType >= 0 && s.lineType <= kPenLineTypeLast) lineType = s.lineType;
    int widthNo = ownWidth;
    if (s.widthSource == 2 && s.width >= 0 && s.width <= kPenWidthLast) widthNo = s.width;

    // Pen style.
    pen.style = PenLineTypeStyle(doc, lineType);
    if (s.lineTypeSource == 3 && s.lineType >= 0 && s.lineType <= 5) pen.style = s.lineType;

    // Width in pixels.
    const double scale = o.plotScale > 0 ? o.plotScale : 1.0;
    if (s.widthSource == 3) {
        pen.pixelWidth = s.width > 0 ? s.width : 0;
    } else if (s.widthSource == 4) {
        // Hundredths of a millimetre on paper become drawing units through the plot scale, then
        // pixels. Width 50 at scale 0.01 with 2 pixels per unit gives 0.5 / 0.01 * 2 = 100 pixels.
        const double w = s.width / 100.0 / scale * std::fabs(pixelsPerUnit);
        // Infinite and NaN results are caught before the conversion to int and give width 0.
        pen.pixelWidth = std::isfinite(w) && w > 0 ? TruncateToInt32(w) : 0;
    } else {
        pen.pixelWidth = PenWidthScreen(doc, widthNo);
    }

    // Colour number and colour.
    int colourNo = ownColour;
    uint32_t rgb = kPenPalette | PenEntryRgb(doc, ownColour, color_entry::kDisplay);
    // Stays true while the record's own colour is in use; only then may the print colours or
    // background substitution replace rgb below.
    bool recordColour = true;
    switch (s.colourSource) {
    case 2:
        if (s.colour >= 1 && s.colour <= 256) {
            colourNo = s.colour;
            rgb = kPenPalette | PenEntryRgb(doc, s.colour, color_entry::kDisplay);
            recordColour = false;
        }
        break;
    // Numbers outside 1..256 are slots of the shared tables for application colours, not document
    // colour entries.
    case 3: colourNo = 0, rgb = kPenPalette | (o.background & 0xFFFFFFu), recordColour = false; break;
    case 4: colourNo = 257, rgb = kPenPalette | (o.select & 0xFFFFFFu), recordColour = false; break;
    case 5: colourNo = 258, rgb = kPenPalette | (o.grip & 0xFFFFFFu), recordColour = false; break;
    // The caller's RGB has no slot. The -1 forces a pen of its own, so the shared tables are not
    // searched for it.
    case 6: colourNo = -1, rgb = static_cast<uint32_t>(s.colour) & 0x00FFFFFFu, recordColour = false; break;
    // 0xFFFFFFFF marks the option as unset; the record's own colour then stays, with recordColour
    // still true.
    case 7:
        if (o.option1 != 0xFFFFFFFFu) colourNo = 259, rgb = kPenPalette | (o.option1 & 0xFFFFFFu), recordColour = false;
        break;
    case 8:
        if (o.option2 != 0xFFFFFFFFu) colourNo = 260, rgb = kPenPalette | (o.option2 & 0xFFFFFFu), recordColour = false;
        break;
    case 9: colourNo = 262, rgb = kPenPalette | (o.option3 & 0xFFFFFFu), recordColour = false; break;
    default: break;
    }
    pen.colourNumber = colourNo;

    // The path.
    const bool recordLike = (s.lineTypeSource == 1 || s.lineTypeSource == 2) &&
                            (s.widthSource == 1 || s.widthSource == 2) && s.colourSource != 6;
    switch (family) {
    case DrawFamily::Point:
        pen.path = s.lineTypeSource == 4 || (recordLike && o.screenWidth == 0) ? DrawPath::TrueWidth : DrawPath::Gdi;
        break;
    case DrawFamily::Line:
        // Both modes must be on for paper widths. With only the line type mode, 1 gives the dashes
        // and another value plain device pens; a given pen style (source 3) goes to the device
        // whatever the modes.
        if (o.lineTypeMode != 0 && o.trueWidthMode != 0 && s.lineTypeSource != 3 && s.widthSource != 3)
            pen.path = DrawPath::TrueWidth;
        else if (o.lineTypeMode != 0 && s.lineTypeSource != 3)
            pen.path = o.lineTypeMode == 1 ? DrawPath::Pattern : DrawPath::Gdi;
        else
            pen.path = DrawPath::Gdi;
        break;
    case DrawFamily::Curve:
    case DrawFamily::Line3D: {
        // Here trueWidthMode must be exactly 1, while the Line family accepts any value but 0. The
        // caller's dashes need the TrueWidth path, whatever the modes.
        bool wide = s.lineTypeSource == 4 || (recordLike && (o.trueWidthMode == 1 || o.screenWidth == 0));
        // Clearing wide does not settle the path: the pattern path can still be chosen below.
        if (family == DrawFamily::Line3D && view3D && !printing) wide = false;
        if (wide)
            pen.path = DrawPath::TrueWidth;
        else if (recordLike && o.lineTypeMode == 1 && o.trueWidthMode == 0)
            pen.path = DrawPath::Pattern;
        else
            pen.path = DrawPath::Gdi;
        break;
    }
    }

    // Pens of their own.
    pen.ownPen = s.lineTypeSource == 3 || s.widthSource == 3 || s.widthSource == 4 || s.colourSource == 6 ||
                 colourNo < 0 || (family == DrawFamily::Line && pen.path == DrawPath::Pattern && s.widthSource == 2);

    // The colour on the dash and paper-width paths follows the print
    // colours for the record's own colour.
    if (recordColour && pen.path != DrawPath::Gdi) rgb = PenRecordRgb(doc, ownColour, printing, o);
    pen.rgb = rgb;

    // Dashes and the paper width, for the paths that draw with them.
    if (pen.path == DrawPath::Gdi) return pen;
    int dashes = 0;
    if (s.lineTypeSource == 4) {
        while (dashes < kDrawPatternMax && callerPattern[dashes] != 0) pen.pattern[dashes] = callerPattern[dashes], ++dashes;
    } else if (s.lineTypeSource != 3) {
        dashes = PenCopyLineTypeDashes(doc, lineType, pen.pattern);
    }
    // A caller's list is cut at kDrawPatternMax dashes, so its 0 lands at index 32 at most, the
    // last of the 33 elements.
    pen.pattern[dashes] = 0;
    // The width follows the record's own colour even when another colour was chosen to draw it.
    if (o.widthByColor)
        pen.paperWidth = PenEntryPrintWidth(doc, ownColour);
    else if (s.widthSource == 1 || s.widthSource == 2)
        pen.paperWidth = PenWidthPrint(doc, widthNo);
    else
        pen.paperWidth = s.width > 0 ? s.width : 0;
    return pen;
}

const DrawPen& ResolveViewPen(const CTovwinView& view, const Cgyz* rec, const DrawSelectors& s, DrawFamily family,
                              bool printing)
{
    const bool view3D = view.m_nViewKind != 0;
    DrawPenCache* c = view.m_pPassPenCache;
    // A null record has no attribute bytes to compare, so it bypasses the cache. The thread-local
    // result is overwritten by the next such call on the same thread.
    if (!c || !rec) {
        thread_local DrawPen current;
        current = ResolveDrawPen(view.m_pDocument, rec, s, family, printing, view3D, view.m_dScaleX,
                                 DrawPenOptionsFor(view), view.m_pCallerPattern);
        return current;
    }
    const uint8_t* a = CellBytes(rec) + kCellColor;
    // Scales must match exactly, and the caller's dashes are compared by address, not content. The
    // options are not part of the key, so one cache must serve only one set of options and
    // unchanged dash lists.
    if (c->valid && c->doc == view.m_pDocument && c->attributes[0] == a[0] && c->attributes[1] == a[1] &&
        c->attributes[2] == a[2] && c->s.lineTypeSource == s.lineTypeSource && c->s.widthSource == s.widthSource &&
        c->s.colourSource == s.colourSource && c->s.lineType == s.lineType && c->s.width == s.width &&
        c->s.colour == s.colour && c->family == family && c->printing == printing && c->view3D == view3D &&
        c->pixelsPerUnit == view.m_dScaleX && c->callerPattern == view.m_pCallerPattern)
        return c->pen;
    c->pen = ResolveDrawPen(view.m_pDocument, rec, s, family, printing, view3D, view.m_dScaleX, DrawPenOptionsFor(view),
                            view.m_pCallerPattern);
    c->valid = true;
    c->doc = view.m_pDocument;
    c->attributes[0] = a[0], c->attributes[1] = a[1], c->attributes[2] = a[2];
    c->s = s;
    c->family = family;
    c->printing = printing;
    c->view3D = view3D;
    c->pixelsPerUnit = view.m_dScaleX;
    c->callerPattern = view.m_pCallerPattern;
    return c->pen;
}

platform::Pen* DrawSharedPen(const CTovwinDoc* doc, int slot, int style, bool printing)
{
    const int index = EnginePenIndex(slot, style);
    // Null tells DrawPenScope to make a pen of its own.
    if (index < 0) return nullptr;
    platform::Pen* pen = g_EnginePens.At(index);
    // printing and the print mode count only when a pen is made; a filled slot is returned as it
    // stands.
    if (pen) return pen;
    const int printFlag = printing || engineSettings.m_bPrintColorsOnScreen ? 1 : 0;
    const int mode = doc ? doc->m_nPrintMode : 2;
    // A colour of the document is made alone, for the one style asked for; other slots go through
    // CreateColorPens.
    if (slot >= 1 && slot <= 256)
        SetPenColor(doc ? &doc->m_Colors[0][0] : nullptr, slot, style, printFlag, mode);
    else
        CreateColorPens(doc ? &doc->m_Colors[0][0] : nullptr, printFlag, mode);
    return g_EnginePens.At(index);
}

DrawPenScope::DrawPenScope(CTovwinView& view, platform::DeviceContext* dc, const DrawPen& pen, bool solid,
                           bool brush)
    : dc_(dc)
{
    if (!dc_) return;
    const int style = solid ? 0 : pen.style;
    platform::Pen* shared = nullptr;
    // The lookup is by slot and style alone, so a pixel width plays no part in choosing a shared
    // pen.
    if (!pen.ownPen) shared = DrawSharedPen(view.m_pDocument, pen.colourNumber, style, dc->is_printing());
    if (shared) {
        if (view.m_bDrawing) {
            // The remembered colour and style are not enough: something else may have been
            // selected into the context since, so its current pen is compared too.
            if (view.m_nLastPenColor != pen.colourNumber || view.m_nLastPenStyle != style || dc_->pen() != shared) {
                dc_->select_pen(shared);
                view.m_nLastPenColor = pen.colourNumber;
                view.m_nLastPenStyle = style;
            }
        } else {
            // Outside a pass m_nLastPenColor and m_nLastPenStyle are left alone, because the
            // destructor undoes this selection.
            previous_ = dc_->select_pen(shared);
            restore_ = true;
        }
    } else {
        own_ = platform::create_pen(style, pen.pixelWidth, pen.rgb & 0x00FFFFFFu);
        previous_ = dc_->select_pen(own_);
        // Restored even during a pass, so the remembered shared pen is again the selected one when
        // the next record comes.
        restore_ = true;
    }
    if (brush) {
        brush_ = platform::create_solid_brush(pen.rgb & 0x00FFFFFFu);
        // Unlike a shared pen, the brush is put back at the end of every scope.
        previousBrush_ = dc_->select_brush(brush_);
    }
}

DrawPenScope::~DrawPenScope()
{
    if (!dc_) return;
    if (brush_) {
        // The previous brush goes back before the delete, so the context is not left holding a
        // deleted object; the pen below follows the same order.
        dc_->select_brush(previousBrush_);
        platform::delete_object(brush_);
    }
    if (restore_) dc_->select_pen(previous_);
    if (own_) platform::delete_object(own_);
}
