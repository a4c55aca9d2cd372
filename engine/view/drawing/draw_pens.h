// How a record is drawn: the six drawing arguments and the record's own
// attributes resolved into a path (plain device pens, the line type's own
// dashes, or pens of a paper width), a pen style, a width, a colour number
// of the shared pen tables and a colour; and whether printing leaves the
// record out.  The resolution is a pure function of the record, the
// arguments, the options and the kind of device; DrawPenScope then selects
// the pen it chose.
//
// Numbers outside their tables (colours 1..256, line types 0..32, widths
// 0..16, pen styles 0..5, sources 1..9) never reach a table: the record's
// own value is taken, as source 1 would, and a record's own number outside
// its table takes entry 1.
#pragma once

#include <cstdint>

#include "engine/records/record_cell.h"

class CTovwinDoc;
class CTovwinView;
namespace platform {
class DeviceContext;
class Pen;
class Brush;
}

// The six drawing arguments of the record drawing routines.
struct DrawSelectors {
    int lineTypeSource = 1;  // 1 record, 2 line type number, 3 pen style, 4 caller's dashes
    int widthSource = 1;     // 1 record, 2 width number, 3 pixels, 4 paper hundredths of a millimetre
    int colourSource = 1;    // 1 record, 2 colour number, 3 background, 4 selection, 5 grip, 6 RGB, 7..9 app colours
    int lineType = 0;
    int width = 0;
    int colour = 0;
};

enum class DrawPath { Gdi, Pattern, TrueWidth };

// Which rules of path choice a routine follows.
enum class DrawFamily {
    Point,   // no pattern path, the true-width mode not read
    Line,    // 2D lines: both modes decide
    Curve,   // circles, arcs, ellipses, polylines, extended polygons
    Line3D,  // 3D lines: as curves, never paper widths on a screen in 3D views
};

// The settings the resolution reads (application and document).
struct DrawPenOptions {
    int lineTypeMode = 0;          // 1: the line types' own dashes
    int trueWidthMode = 0;
    int printColorsOnScreen = 0;
    int backgroundSubstitute = 1;
    int zeroWidthFilter = 1;
    int screenWidth = 1;           // 0 while printing and image export run
    uint32_t background = 0xFFFFFF, select = 0x00C0FF, grip = 0, option1 = 0xFFFFFFFFu, option2 = 0xFFFFFFFFu,
             option3 = 0;
    int printMode = 0;             // document 30
    int widthByColor = 0;          // 31
    int whiteNotPrinted = 0;       // 92
    int zeroWidthNotPrinted = 0;   // 93
    double plotScale = 0.01;
};
// The options now in force for a document's drawing.
DrawPenOptions DrawPenOptionsOf(const CTovwinDoc* doc);
// Those of the view's running pass, else the ones now in force (valid
// until the next call).
const DrawPenOptions& DrawPenOptionsFor(const CTovwinView& view);

constexpr int kDrawPatternMax = 32;

struct DrawPen {
    bool printed = true;        // false: printing leaves the record out
    DrawPath path = DrawPath::Gdi;
    int style = 0;              // pen style 0..5
    int pixelWidth = 0;
    int colourNumber = 0;       // slot of the shared tables; -1 for an RGB of the caller
    uint32_t rgb = 0;           // 0x00BBGGRR; palette-relative (0x02 top byte) except the caller's
    bool ownPen = false;        // a pen made for this record alone
    // The dashes (ended by 0) and the paper width in hundredths of a
    // millimetre: only for the dash and paper-width paths.
    int paperWidth = 0;
    uint16_t pattern[kDrawPatternMax + 1];  // pattern[0] always set; read to its 0
};

// The resolution.  view3D: the view kind is not 0; pixelsPerUnit: the
// view's pixels per drawing unit in x.
DrawPen ResolveDrawPen(const CTovwinDoc* doc, const Cgyz* rec, const DrawSelectors& s, DrawFamily family,
                       bool printing, bool view3D, double pixelsPerUnit, const DrawPenOptions& o,
                       const uint16_t* callerPattern);

// The last resolution of a pass, kept while records of the same colour,
// line type and width come with the same arguments.
struct DrawPenCache {
    bool valid = false;
    const CTovwinDoc* doc = nullptr;
    uint8_t attributes[3] = {};
    DrawSelectors s;
    DrawFamily family = DrawFamily::Line;
    bool printing = false, view3D = false;
    double pixelsPerUnit = 0;
    const uint16_t* callerPattern = nullptr;
    DrawPen pen;
};

// The resolution for the view: from its pass's cache when the record and
// arguments are those of the last one, else resolved (and kept).  The
// answer holds until the view resolves the next pen: a drawer that draws
// other records before it is done with it keeps a copy.
const DrawPen& ResolveViewPen(const CTovwinView& view, const Cgyz* rec, const DrawSelectors& s, DrawFamily family,
                       bool printing);

// The print filter alone (white records under 92, zero widths under 93).
bool DrawRecordPrinted(const CTovwinDoc* doc, const Cgyz* rec, bool printing, const DrawPenOptions& o);

// The pen of a resolution selected for one record.  A pen of the shared
// tables stays selected after the record while the view's pass runs (and
// is reselected only when it changes); outside a pass, and always for a pen
// made for the record, the previous pen comes back when the scope ends.
// With solid the shared pen of style 0 is taken (the pattern path).  With
// brush a solid brush of the colour is selected too (point marks).
class DrawPenScope {
public:
    DrawPenScope(CTovwinView& view, platform::DeviceContext* dc, const DrawPen& pen, bool solid, bool brush = false);
    ~DrawPenScope();
    DrawPenScope(const DrawPenScope&) = delete;
    DrawPenScope& operator=(const DrawPenScope&) = delete;

private:
    platform::DeviceContext* dc_;
    platform::Pen* own_ = nullptr;
    platform::Pen* previous_ = nullptr;
    bool restore_ = false;
    platform::Brush* brush_ = nullptr;
    platform::Brush* previousBrush_ = nullptr;
};

// The shared pen of a colour slot (0..262) and style, made when missing.
platform::Pen* DrawSharedPen(const CTovwinDoc* doc, int slot, int style, bool printing);
