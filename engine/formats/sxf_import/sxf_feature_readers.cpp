// The feature dispatcher and the readers of points, lines, circles, arcs,
// ellipses, elliptic arcs, polylines, splines, texts, externally defined
// symbols and figure placements: each builds one record in the cell buffer
// and returns its cell count (0: nothing to store).
#include <cmath>
#include <cstring>
#include <string>

#include "engine/support/engine_settings.h"
#include "engine/records/style_tables.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/long_name_table.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Marker code 0..8 to the engine's point type; other codes give 0.
int SxfGeoPointType(int code)
{
    // For example code 1 gives type 8 and code 3 type 1; codes 0 and 8 both give 0.
    static const int kTypes[9] = {0, 8, 4, 1, 2, 5, 9, 3, 0};
    return code >= 0 && code <= 8 ? kTypes[code] : 0;
}

// Base-point code 0..10 to the engine's alignment; other codes give 0.
int SxfGeoAlignment(int code, bool vertical)
{
    // The alignments form a grid of three rows, 0 to 2, 4 to 6 and 8 to 10. The vertical table is
    // that grid given a quarter turn, to go with the 270 degrees PrepareSxfTextStyle adds: base
    // point 4 gives 4 for horizontal text and 1 for vertical.
    static const int kHorizontal[11] = {0, 0, 1, 2, 4, 5, 6, 8, 9, 10, 0};
    static const int kVertical[11] = {0, 2, 6, 10, 1, 5, 9, 0, 4, 8, 0};
    if (code < 0 || code > 10) return 0;
    return vertical ? kVertical[code] : kHorizontal[code];
}

double SxfGeoNormalizeDeg(double a)
{
    // NaN and infinities have no remainder to work with and count as 0.
    if (!std::isfinite(a)) return 0.0;
    a = std::fmod(a, 360.0);
    // std::fmod keeps the sign, so -90 arrives here as -90 and leaves as 270. A tiny negative
    // value can round up to exactly 360, which PrepareSxfTextStyle turns into 0.
    if (a < 0) a += 360.0;
    return a;
}

// Gives a free text the form of a dimension's text, so that BuildSxfText serves both.
SxfTextBlock SxfGeoTextBlockOf(const SxfText& f)
{
    SxfTextBlock t;
    t.flg = 1;
    t.font = f.font;
    // Copies as many bytes as t.str holds, so f.str must not be the smaller array.
    std::memcpy(t.str, f.str, sizeof t.str);
    t.text_x = f.text_x;
    t.text_y = f.text_y;
    t.height = f.height;
    t.width = f.width;
    t.spc = f.spc;
    t.angle = f.angle;
    t.slant = f.slant;
    t.b_pnt = f.b_pnt;
    t.direct = f.direct;
    return t;
}

}  // namespace

// Picks the reader by the feature's SXF name. The casts are unchecked: f must really be the
// structure that kind names. The reader leaves its record in the shared cell buffer, so it has to
// be used before another reader runs. A null or unknown kind gives 0.
int CStepDoc::DispatchFeature(const char* kind, SxfFeature& f)
{
    if (!kind) return 0;
    const std::string_view k(kind);
    if (k == "POINT_MARKER") return ReadPointMarker(static_cast<SxfPointMarker&>(f));
    if (k == "LINE") return ReadLine(static_cast<SxfLine&>(f));
    if (k == "CIRCLE") return ReadCircle(static_cast<SxfCircle&>(f));
    if (k == "ARC") return ReadArc(static_cast<SxfArc&>(f));
    if (k == "ELLIPSE") return ReadEllipse(static_cast<SxfEllipse&>(f));
    if (k == "ELLIPSE_ARC") return ReadEllipseArc(static_cast<SxfEllipseArc&>(f));
    if (k == "POLYLINE") return ReadPolyline(static_cast<SxfPolyline&>(f));
    if (k == "TEXT") return ReadText(static_cast<SxfText&>(f));
    if (k == "SPLINE") return ReadSpline(static_cast<SxfSpline&>(f));
    if (k == "EXTERNALLY_DEFINED_SYMBOL") return ReadExternalSymbol(static_cast<SxfExternalSymbol&>(f));
    if (k == "LINEAR_DIMENSION") return ReadDimensionLinear(static_cast<SxfLinearDim&>(f));
    if (k == "ANGULAR_DIMENSION") return ReadDimensionAngular(static_cast<SxfArcDim&>(f));
    if (k == "RADIUS_DIMENSION") return ReadDimensionRadius(static_cast<SxfRadiusDim&>(f));
    if (k == "DIAMETER_DIMENSION") return ReadDimensionDiameter(static_cast<SxfDiameterDim&>(f));
    if (k == "LABEL") return ReadLabel(static_cast<SxfLeader&>(f));
    if (k == "BALLOON") return ReadBalloon(static_cast<SxfLeader&>(f));
    if (k == "FILL_AREA_STYLE_HATCHING") return ReadFillHatching(static_cast<SxfFillHatching&>(f));
    if (k == "EXTERNALLY_DEFINED_HATCH") return ReadExternalHatch(static_cast<SxfExternalHatch&>(f));
    if (k == "FILL_AREA_STYLE_COLOUR") return ReadFillColour(static_cast<SxfFillColour&>(f));
    if (k == "FILL_AREA_STYLE_TILES") return ReadFillTiles(static_cast<SxfFillTiles&>(f));
    if (k == "SFIG_LOCATE") return ReadFigureLocation(static_cast<SxfFigurePlacement&>(f));
    return 0;
}

int CStepDoc::ReadPointMarker(const SxfPointMarker& f)
{
    Cgyz* out = ReadCells(1);
    if (!out) return 0;
    std::memset(out, 0, sizeof(Cgyz));
    ApplyAttributes(out, f.layer, f.color, -1, -1);
    m_pTargetDoc->MakePoint(out, f.start_x, f.start_y, 0.0, SxfGeoPointType(f.marker_code));
    SetCellF64(out, point_record::kRotation, f.rotate_angle);
    SetCellF64(out, point_record::kScale, f.scale);
    return 1;
}

int CStepDoc::ReadLine(const SxfLine& f)
{
    Cgyz* out = ReadCells(1);
    if (!out) return 0;
    ApplyAttributes(out, f.layer, f.color, f.type, f.line_width);
    m_pTargetDoc->MakeLine(out, f.start_x, f.start_y, f.end_x, f.end_y, 0.0, 0.0);
    return 1;
}

int CStepDoc::ReadCircle(const SxfCircle& f)
{
    Cgyz* out = ReadCells(2);
    if (!out) return 0;
    ApplyAttributes(out, f.layer, f.color, f.type, f.line_width);
    m_pTargetDoc->MakeCircle(out, f.center_x, f.center_y, f.radius, 0.0, 0.0);
    // A full circle is stored with explicit angles from 0 to 360.
    SetCellF64(out, circle_record::kStartAngle, 0.0);
    SetCellF64(out, circle_record::kEndAngle, 360.0);
    return 2;
}

int CStepDoc::ReadArc(const SxfArc& f)
{
    Cgyz* out = ReadCells(2);
    if (!out) return 0;
    ApplyAttributes(out, f.layer, f.color, f.type, f.line_width);
    // Arcs are stored from start to end anticlockwise. For direction 1 the angles are exchanged
    // and the reversed flag keeps the sense: a clockwise arc from 90 to 0 becomes 0 to 90 with
    // kFlagReversed.
    const bool clockwise = f.direction == 1;
    m_pTargetDoc->MakeArc(out, f.center_x, f.center_y, f.radius, clockwise ? f.end_angle : f.start_angle,
                          clockwise ? f.start_angle : f.end_angle, 0.0, 0.0);
    // Comes after MakeArc and is added to the byte, so the flags already there survive.
    if (clockwise) SetCellU8(out, kCellFlag, static_cast<uint8_t>(CellU8(out, kCellFlag) | kFlagReversed));
    return 2;
}

int CStepDoc::ReadEllipse(const SxfEllipse& f)
{
    Cgyz* out = ReadCells(2);
    if (!out) return 0;
    ApplyAttributes(out, f.layer, f.color, f.type, f.line_width);
    m_pTargetDoc->MakeEllipse(out, f.center_x, f.center_y, f.radius_x, f.radius_y, f.rotation_angle, 0.0, 0.0);
    SetCellF64(out, ellipse_record::kStartAngle, 0.0);
    SetCellF64(out, ellipse_record::kEndAngle, 360.0);
    return 2;
}

int CStepDoc::ReadEllipseArc(const SxfEllipseArc& f)
{
    Cgyz* out = ReadCells(2);
    if (!out) return 0;
    ApplyAttributes(out, f.layer, f.color, f.type, f.line_width);
    // The same exchange as in ReadArc: the angles change places and kFlagReversed tells that they
    // did.
    const bool clockwise = f.direction == 1;
    m_pTargetDoc->MakeEllipticArc(out, f.center_x, f.center_y, f.radius_x, f.radius_y, f.rotation_angle,
                                  clockwise ? f.end_angle : f.start_angle, clockwise ? f.start_angle : f.end_angle,
                                  0.0, 0.0);
    if (clockwise) SetCellU8(out, kCellFlag, static_cast<uint8_t>(CellU8(out, kCellFlag) | kFlagReversed));
    return 2;
}

int CStepDoc::ReadPolyline(const SxfPolyline& f)
{
    // Coordinates without a partner are dropped. The points need as many cells as there are
    // points: a head and one line per segment, so 4 points give 1 + 3 cells, and a single point
    // gives a head alone.
    const int n = static_cast<int>(std::min(f.x.size(), f.y.size()));
    if (n < 1 || n > 65535) return 0;
    Cgyz* out = ReadCells(n + 10);
    if (!out) return 0;
    std::memset(out, 0, static_cast<std::size_t>(n) * sizeof(Cgyz));
    ApplyAttributes(out, f.layer, f.color, f.type, f.line_width);
    // Taken before the head gets its type and count, so that the copy holds just the attributes
    // handed to the segments.
    Cgyz attributes = out[0];
    SetCellU8(out, kCellType, kPrimPolyline);
    PrimSetCellCount(out, n);
    for (int i = 1; i < n; ++i) {
        m_pTargetDoc->MakeLine(out + i, f.x[i - 1], f.y[i - 1], f.x[i], f.y[i], 0.0, 0.0);
        PrimCopyAttributes(out + i, &attributes);
        // Marks the line as part of the polyline whose head comes before it.
        SetCellU8(out + i, kCellFlag, kFlagChild);
    }
    return n;
}

int CStepDoc::ReadSpline(const SxfSpline& f)
{
    const int m = static_cast<int>(std::min(f.x.size(), f.y.size()));
    if (m < 1 || m > 65535) return 0;
    // Only complete spans are made: a span needs the control points
    // 3k .. 3k + 3.
    const int spans = m >= 4 ? (m - 1) / 3 : 0;
    // A span takes two line cells, so 7 control points make 2 spans and 5 cells, while 6 points
    // make 1 span and 3 cells, the last two points unused. Below 4 points only the head is left.
    const int count = 1 + 2 * spans;
    Cgyz* out = ReadCells(m + 10);
    if (!out) return 0;
    std::memset(out, 0, static_cast<std::size_t>(m > count ? m : count) * sizeof(Cgyz));
    ApplyAttributes(out, f.layer, f.color, f.type, f.line_width);
    Cgyz attributes = out[0];
    SetCellU8(out, kCellType, kPrimPolyline);
    SetCellU8(out, polyline_record::kKind, 4);
    SetCellU8(out, polyline_record::kFlags, f.open_close == 0 ? 1 : 0);
    const int division = engineSettings.m_nDivision;
    // The field is one byte: settings outside 1 to 255 are stored as 255.
    SetCellU8(out, polyline_record::kDivisions, static_cast<uint8_t>(division > 0 && division < 256 ? division : 255));
    PrimSetCellCount(out, count);
    for (int k = 0; k < spans; ++k) {
        // j is the span's last control point. The first cell holds points j-3 and j-2, the second
        // j-1 and j; the next span begins again at j, so neighbours share an end.
        const int j = 3 * k + 3;
        Cgyz* a = out + 1 + 2 * k;
        m_pTargetDoc->MakeLine(a, f.x[j - 3], f.y[j - 3], f.x[j - 2], f.y[j - 2], 0.0, 0.0);
        m_pTargetDoc->MakeLine(a + 1, f.x[j - 1], f.y[j - 1], f.x[j], f.y[j], 0.0, 0.0);
        for (Cgyz* c : {a, a + 1}) {
            PrimCopyAttributes(c, &attributes);
            SetCellU8(c, kCellFlag, kFlagChild);
        }
    }
    return count;
}

// SXF gives the extent of the whole text, the engine wants the size of one character. This works
// the size out, returns it with alignment and angle, and leaves the finished style in
// m_TextStyles[0] of the target document. Every text overwrites that style, so BuildSxfText calls
// this right before MakeText. With no characters the extents are used unchanged.
void CStepDoc::PrepareSxfTextStyle(const SxfTextBlock& t, bool dimension, double* height, double* width, int* align,
                                   double* angle)
{
    int s = 0, d = 0, gs = 0, gd = 0;
    CountCharacterGaps(t.str, &s, &d, &gs, &gd);
    const int n = s + d;
    const bool vertical = t.direct == 2;
    double h = t.height, w = t.width;
    double a = t.angle;
    if (vertical) {
        // In a vertical text the characters share the height: 4 characters with spacing 1 in a
        // height of 23 get (23 - 3) / 4 = 5.
        if (n > 0) h = (t.height - (n - 1) * t.spc) / n;
        a = SxfGeoNormalizeDeg(t.angle + 270.0);
    } else if (n > 0) {
        if (m_bANKHalfWidth) {
            const double g = t.spc != 0 ? (gs + 2 * gd) * t.spc / 2 : 0.0;
            // Characters counted in s take half the width of those in d. With s 2, d 1, width 8
            // and no spacing, w is 16 / 4 = 4: two halves of 2 and one full 4 fill the 8 again.
            w = 2 * (t.width - g) / (s + 2 * d);
        } else {
            // All characters count alike here: 3 of them with spacing 1 in a width of 32 get (32 -
            // 2) / 3 = 10.
            w = (t.width - (n - 1) * t.spc) / n;
        }
    }
    if (a == 360.0) a = 0.0;
    *align = SxfGeoAlignment(t.b_pnt, vertical);
    *height = h;
    *width = w;
    *angle = a;

    TEXT_STYLE st{};
    engineSettings.GetDefTextStyle(&st);
    SetTextStyleF64(st, text_style::kHeight, h);
    SetTextStyleF64(st, text_style::kWidth, w);
    SetTextStyleF64(st, text_style::kSpacing, t.spc);
    SetTextStyleF64(st, text_style::kSlant, t.slant);
    st.bytes[text_style::kTateFlag] = vertical ? 1 : 0;
    st.bytes[text_style::kRectFlag] = 0;
    // Clears the default style's face name, which would otherwise show through when the font is
    // not found.
    std::memset(st.bytes + text_style::kFaceName, 0, text_style::kFaceNameBytes);
    // A font number outside the table gives null, and the style then gets font type 0 like a font
    // that was not found.
    const SxfFontCode* font = t.font >= 0 && t.font <= 1024 && t.font < static_cast<int>(m_Fonts.size())
                                  ? &m_Fonts[static_cast<std::size_t>(t.font)]
                                  : nullptr;
    if (font && font->found) {
        CopyNameLimited(font->name, reinterpret_cast<char*>(st.bytes + text_style::kFaceName), 32);
        st.bytes[text_style::kFontType] = 1;
        st.bytes[text_style::kCharSet] = font->charSet;
        st.bytes[text_style::kCharSet + 1] = font->pitchAndFamily;
        // The byte after the pitch and family tells whether the text slants.
        st.bytes[text_style::kCharSet + 2] = t.slant != 0 ? 1 : 0;
    } else {
        st.bytes[text_style::kFontType] = 0;
    }
    if (dimension) st.bytes[text_style::kTextFlag] |= 8;
    m_pTargetDoc->m_TextStyles[0] = st;
}

// Makes the text record at out, for free texts and for dimension values alike, and returns its
// cell count, or 0 if it does not fit into room or cannot be made. The caller has zeroed the cells
// and applied the attributes beforehand.
int CStepDoc::BuildSxfText(Cgyz* out, int room, const SxfTextBlock& t, bool dimension, double value)
{
    const std::string_view text = SxfNameView(t.str);
    const int cells = static_cast<int>(text.size()) / kTextCharsPerCell + 4;
    if (!out || cells > room) return 0;
    double h = 0, w = 0, angle = 0;
    int align = 0;
    PrepareSxfTextStyle(t, dimension, &h, &w, &align, &angle);
    const std::string chars(text);
    const int n = m_pTargetDoc->MakeText(out, chars.c_str(), t.text_x, t.text_y, 0.0, angle, align, nullptr, 0, 0);
    if (n < 1) return 0;
    const SxfFontCode* font = t.font >= 0 && t.font <= 1024 && t.font < static_cast<int>(m_Fonts.size())
                                  ? &m_Fonts[static_cast<std::size_t>(t.font)]
                                  : nullptr;
    if (font) {
        // The style carried no face name for such a font, so the name from the file is written
        // into the record itself.
        if (!font->found) {
            char name[32] = {};
            CopyNameLimited(font->name, name, 32);
            std::memset(CellBytes(out) + text_record::kFontName, 0, 32);
            std::memcpy(CellBytes(out) + text_record::kFontName, name, std::strlen(name));
        }
        // The name in the record is limited to 32 bytes; the whole one goes into the long name
        // table, found or not.
        if (font->name[0]) m_pTargetDoc->SetLongName(kLongNameFont, out, font->name);
    }
    uint8_t flag = CellU8(out, text_record::kTextFlag);
    // A dimension's text becomes a number text that also carries the measured value. The bit 0x08
    // set in the style for MakeText is taken out of the record again.
    if (dimension) {
        SetCellU8(out, kCellType, kPrimNumText);
        SetCellF64(out, text_record::kNumber, value);
        flag = static_cast<uint8_t>(flag & ~0x08);
    }
    flag |= 0x20;
    // The same condition under which PrepareSxfTextStyle counted half widths; the two must agree,
    // or the text is drawn to another length than the file gives.
    if (t.direct != 2 && m_bANKHalfWidth) flag |= 0x10;
    SetCellU8(out, text_record::kTextFlag, flag);
    return n;
}

int CStepDoc::ReadText(const SxfText& f)
{
    const std::string_view text = SxfNameView(f.str);
    if (text.empty()) return 0;
    const int cells = static_cast<int>(text.size()) / kTextCharsPerCell + 10;
    Cgyz* out = ReadCells(cells);
    if (!out) return 0;
    // cells - 6 equals the count BuildSxfText requires; the six cells beyond it are spare and stay
    // as they were.
    std::memset(out, 0, static_cast<std::size_t>(cells - 6) * sizeof(Cgyz));
    ApplyAttributes(out, f.layer, f.color, 0, 0);
    return BuildSxfText(out, cells, SxfGeoTextBlockOf(f), false, 0.0);
}

int CStepDoc::ReadExternalSymbol(const SxfExternalSymbol& f)
{
    Cgyz* out = ReadCells(2);
    if (!out) return 0;
    std::memset(out, 0, 2 * sizeof(Cgyz));
    // Without its colour flag the symbol's colour is not used and 0 is passed.
    ApplyAttributes(out, f.layer, f.color_flag != 0 ? f.color : 0, 0, 0);
    m_pTargetDoc->ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, kPrimBlock);
    PrimSetCellCount(out, 2);
    SetCellU8(out + 1, kCellType, kKindContinue);
    const std::string symbol(SxfNameView(f.name));
    // insert reports true only for a new name, so each symbol is listed once, with the layer and
    // colour of its first placement, for DefineExternalSymbols.
    if (m_ExternalSymbolNames.insert(symbol).second)
        m_ExternalSymbols.push_back({symbol, f.layer, f.color_flag != 0 ? f.color : 0});
    // DefineExternalSymbols builds the same prefix and name; a change here must be made there too,
    // or the reference finds no definition.
    const std::string name = "SXFSYM:" + symbol;
    m_pTargetDoc->SetLongName(kLongNameBlockRef, out, name.c_str());
    SetCellF64(out, block_record::kBaseX, f.start_x);
    SetCellF64(out, block_record::kBaseY, f.start_y);
    SetCellF64(out, block_record::kBaseZ, 0.0);
    SetCellF64(out, block_record::kScaleX, f.scale);
    SetCellF64(out, block_record::kScaleY, f.scale);
    SetCellF64(out, block_record::kRotation, f.rotate_angle);
    return 2;
}

// Makes a figure's reference through MakeSymbol from the entry's path and placement, where 0 and 1
// are the position, 3 and 4 the scales and 8 the rotation. Kind 2 differs only by the flag 32.
int CStepDoc::MakeFigureSymbol(Cgyz* out, const SxfFigureEntry& e, int layer)
{
    const double* p = e.placement;
    const int n = m_pTargetDoc->MakeSymbol(out, nullptr, e.path, 0, e.kind == 2 ? 32 : 0, 0, p[0], p[1], 0.0, p[3],
                                           p[4], 1.0, 0.0, 0.0, p[8]);
    if (n < 1) return 0;
    // The attributes are set up in a spare cell and only they are copied over, leaving the rest of
    // what MakeSymbol wrote.
    Cgyz attributes[1] = {};
    ApplyAttributes(attributes, layer, -1, -1, -1);
    PrimCopyAttributes(out, attributes);
    return n;
}

// The same placement values as in MakeFigureSymbol, written straight into a two-cell block
// reference whose block is named by e.path. out must have room for both cells.
int CStepDoc::MakeFigureBlockReference(Cgyz* out, const SxfFigureEntry& e, int layer)
{
    std::memset(out, 0, 2 * sizeof(Cgyz));
    ApplyAttributes(out, layer, 0, 0, 0);
    m_pTargetDoc->ApplyCurrentAttribute(out);
    SetCellU8(out, kCellType, kPrimBlock);
    PrimSetCellCount(out, 2);
    SetCellU8(out + 1, kCellType, kKindContinue);
    m_pTargetDoc->SetLongName(kLongNameBlockRef, out, e.path);
    const double* p = e.placement;
    SetCellF64(out, block_record::kBaseX, p[0]);
    SetCellF64(out, block_record::kBaseY, p[1]);
    SetCellF64(out, block_record::kBaseZ, 0.0);
    SetCellF64(out, block_record::kScaleX, p[3]);
    SetCellF64(out, block_record::kScaleY, p[4]);
    SetCellF64(out, block_record::kRotation, p[8]);
    return 2;
}

// Places a figure met earlier: kinds 1 and 2 as symbols, the others as block references. A name
// that is not in the figure list stores nothing.
int CStepDoc::ReadFigureLocation(const SxfFigurePlacement& f)
{
    const int i = GetFigureInfo(f.name, nullptr, nullptr);
    if (i < 0) return 0;
    // The functions that make the record take the placement from the entry e and not from f, so it
    // is stored first.
    StoreFigurePlacement(f);
    const SxfFigureEntry& e = m_Figures[static_cast<std::size_t>(i)];
    if (e.kind == 1 || e.kind == 2) {
        Cgyz* out = ReadCells(kReferenceRecordRoom);
        if (!out) return 0;
        std::memset(out, 0, 10 * sizeof(Cgyz));
        return MakeFigureSymbol(out, e, f.layer);
    }
    // Figures come deepest first, each after the figures it places: inside
    // a figure, a block figure not read yet is one on the way to it (the
    // figures place each other).  Its definition would reach itself, which
    // nothing can draw; the placement is left out, the rest of both kept.
    if (m_bReadingFigure && !e.block && e.kind != 3) {
        // Counts the placement left out, so that it does not vanish unnoticed behind the 0
        // returned.
        ++m_nUnreadFeatures;
        return 0;
    }
    Cgyz* out = ReadCells(2);
    if (!out) return 0;
    return MakeFigureBlockReference(out, e, f.layer);
}
