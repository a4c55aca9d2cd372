// The SXF writers of drawn geometry and texts: point markers, lines,
// circles, arcs, ellipses, elliptic arcs, polylines, splines and texts, and
// the arrowhead size the dimension and label writers use.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/support/engine_settings.h"
#include "engine/records/engine_neighbours.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf_export/sxf_write_common.h"
#include "engine/geometry/records/text_outlines.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Marker codes by point kind 1..9; other kinds give 1.
int SxfCurvMarker(int kind)
{
    // Entry 0 is a filler, since kind 0 fails the range test below. Kind 3 gives 7, and kind 12
    // lies outside the table and gives 1.
    static const int codes[10] = {1, 3, 4, 7, 2, 5, 2, 5, 1, 6};
    return kind >= 1 && kind <= 9 ? codes[kind] : 1;
}

// Base point codes by the alignment code 0..11 (3, 7 and 11 give 0).
int SxfCurvBasePoint(int align, bool vertical)
{
    // Both tables run in rows of four whose last place is a filler. Alignment 4 gives base point 4
    // in horizontal text and 8 in vertical text; alignment 0 gives 1 and 7.
    static const int horizontal[12] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};
    static const int upright[12] = {7, 4, 1, 0, 8, 5, 2, 0, 9, 6, 3, 0};
    if (align < 0 || align > 11) return 0;
    return vertical ? upright[align] : horizontal[align];
}

// Tells a whole turn from an empty sweep. It needs the record's raw angles: once folded by Angle,
// 0 and 360 look the same and the turn is lost.
bool SxfCurvFullTurn(double start, double end)
{
    const double span = std::fabs(end - start);
    // An empty sweep has to leave here, because its remainder is also near 0 and would pass for a
    // whole turn below.
    if (span < sxf_write::kAngleTolerance) return false;
    const double rest = std::fmod(span, 360.0);
    // The remainder is tested at both ends: a span slightly above 360 leaves a value near 0, one
    // slightly below leaves a value near 360. Several turns, such as 720, also count.
    return rest < 1.05 * sxf_write::kAngleTolerance || 360.0 - rest < 1.05 * sxf_write::kAngleTolerance;
}

// The distance is judged per axis: two points are far apart as soon as x or y alone differs by the
// widened tolerance.
bool SxfCurvFar(double x1, double y1, double x2, double y2)
{
    return !(std::fabs(x1 - x2) < 1.05 * sxf_write::kLengthTolerance && std::fabs(y1 - y2) < 1.05 * sxf_write::kLengthTolerance);
}

// The layer, colour, line type and width numbers every curve feature
// carries.
template <class Feature>
void SxfCurvStyle(const CStepDoc& doc, Feature& f, const Cgyz* r)
{
    // Feature can be any struct with these four fields. Point markers and texts don't go through
    // here; their writers fill in layer and colour themselves.
    f.layer = doc.SxfLayerNumber(r);
    f.color = doc.SxfColourNumber(CellU8(r, kCellColor));
    f.type = doc.SxfLineTypeNumber(r);
    f.line_width = doc.SxfWidthNumber(r);
}

// The circle of a circle record, or of an arc record of a whole turn.
int SxfCurvWriteCircle(CStepDoc& doc, const Cgyz* r, double ox, double oy)
{
    // An arc record is read here through the circle offsets, so centre and radius must lie at the
    // same places in both layouts. Callers have already rejected a radius below the tolerance.
    SxfCircle f;
    SxfCurvStyle(doc, f, r);
    f.center_x = sxf_write::D(r, circle_record::kCenterX) - ox;
    f.center_y = sxf_write::D(r, circle_record::kCenterY) - oy;
    f.radius = sxf_write::D(r, circle_record::kRadius);
    return doc.SxfWriteNextFeature("CIRCLE", &f);
}

// The ellipse of an ellipse record, or of an elliptic arc of a whole turn.
int SxfCurvWriteEllipse(CStepDoc& doc, const Cgyz* r, double ox, double oy)
{
    // Elliptic arcs share the ellipse layout, so both callers can pass their record unchanged. The
    // two radii must have been checked before.
    SxfEllipse f;
    SxfCurvStyle(doc, f, r);
    f.center_x = sxf_write::D(r, ellipse_record::kCenterX) - ox;
    f.center_y = sxf_write::D(r, ellipse_record::kCenterY) - oy;
    f.radius_x = sxf_write::D(r, ellipse_record::kRadiusX);
    f.radius_y = sxf_write::D(r, ellipse_record::kRadiusY);
    f.rotation_angle = sxf_write::Angle(sxf_write::D(r, ellipse_record::kRotation));
    return doc.SxfWriteNextFeature("ELLIPSE", &f);
}

}  // namespace

int CStepDoc::SxfLayerNumber(const Cgyz* rec) const
{
    const int layer = PrimGetLayer(rec);
    // The record's layer is an index into m_Layers, not the number written to the file. An index
    // outside the table falls back to the default layer.
    if (layer < 0 || layer >= static_cast<int>(m_Layers.size())) return m_nDefaultLayer;
    return m_Layers[static_cast<std::size_t>(layer)].code;
}

int CStepDoc::SxfColourNumber(int colour) const
{
    // Colour 0 stands for entry 256 and is replaced before the range test. A table of 256 entries
    // or fewer therefore gives the default colour for it.
    if (colour == 0) colour = 256;
    if (colour < 0 || colour >= static_cast<int>(m_Colours.size())) return m_nDefaultColour;
    return m_Colours[static_cast<std::size_t>(colour)].engine;
}

int CStepDoc::SxfLineTypeNumber(const Cgyz* rec) const
{
    const int t = CellU8(rec, kCellLineType);
    // The type is read from one unsigned byte, so the upper bound is enough.
    if (t >= static_cast<int>(m_LineTypes.size())) return m_nDefaultLineType;
    return m_LineTypes[static_cast<std::size_t>(t)].engine;
}

int CStepDoc::SxfWidthNumber(const Cgyz* rec) const
{
    const int w = CellU8(rec, kCellWidth);
    if (w >= static_cast<int>(m_Widths.size())) return m_nDefaultWidth;
    return m_Widths[static_cast<std::size_t>(w)].code;
}

// Fills the corner points that WriteText measures. The view's own outline is preferred; without a
// document, a view or a registered function, or when that function reports failure, the outline is
// computed from the record with the document's scale, or 1.
void CStepDoc::ExportTextOutline(const Cgyz* text, double xs[5], double ys[5])
{
    CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
    const auto viewOutline = engine_neighbours().view_text_outline;
    if (doc && doc->GetView() && viewOutline && viewOutline(*doc, text, xs, ys)) return;
    TextOutline(text, doc ? doc->m_dScale : 1.0, xs, ys);
}

// Like the other writers here, it returns 0 and leaves *out alone when there is nothing to draw;
// otherwise *out and the return value both hold the result of SxfWriteNextFeature.
int CStepDoc::WritePointMarker(int* out, Cgyz* recs, int /*count*/, int index, double ox, double oy)
{
    const Cgyz* r = recs + index;
    int kind = CellU8(r, point_record::kMark);
    // A point without a kind of its own takes the current setting, and is left out if that is 0
    // too.
    if (kind == 0) kind = engineSettings.m_nDefaultMarkType;
    if (kind == 0) return 0;
    SxfPointMarker f;
    f.layer = SxfLayerNumber(r);
    f.color = SxfColourNumber(CellU8(r, kCellColor));
    f.start_x = sxf_write::D(r, point_record::kX) - ox;
    f.start_y = sxf_write::D(r, point_record::kY) - oy;
    f.marker_code = SxfCurvMarker(kind);
    f.rotate_angle = sxf_write::Angle(sxf_write::D(r, point_record::kRotation));
    const double scale = sxf_write::D(r, point_record::kScale);
    // A scale of zero or less is replaced by 1, so the marker keeps a usable size.
    f.scale = scale > 0 ? scale : 1.0;
    *out = SxfWriteNextFeature("POINT_MARKER", &f);
    return *out;
}

int CStepDoc::WriteLine(int* out, Cgyz* recs, int /*count*/, int index, double ox, double oy)
{
    const Cgyz* r = recs + index;
    using namespace line_record;
    const double x1 = sxf_write::D(r, kStartX), y1 = sxf_write::D(r, kStartY);
    const double x2 = sxf_write::D(r, kEndX), y2 = sxf_write::D(r, kEndY);
    // The length is taken before the offset is subtracted; the shift moves both ends alike and
    // can't change it.
    if (std::hypot(x2 - x1, y2 - y1) < sxf_write::kLengthTolerance) return 0;
    SxfLine f;
    SxfCurvStyle(*this, f, r);
    f.start_x = x1 - ox;
    f.start_y = y1 - oy;
    f.end_x = x2 - ox;
    f.end_y = y2 - oy;
    *out = SxfWriteNextFeature("LINE", &f);
    return *out;
}

int CStepDoc::WriteCircle(int* out, Cgyz* recs, int count, int index, double ox, double oy)
{
    const Cgyz* r = recs + index;
    // The radius is tested before the fill, so a tiny filled circle gives neither a circle nor a
    // fill.
    if (sxf_write::D(r, circle_record::kRadius) < sxf_write::kLengthTolerance) return 0;
    // With a fill colour the whole record is handed to the fill writer, and no CIRCLE feature is
    // written here.
    if (PrimGetFillColor(r) != 0) return WriteFillColour(out, recs, count, index, ox, oy);
    *out = SxfCurvWriteCircle(*this, r, ox, oy);
    return *out;
}

int CStepDoc::WriteArc(int* out, Cgyz* recs, int /*count*/, int index, double ox, double oy)
{
    const Cgyz* r = recs + index;
    if (sxf_write::D(r, arc_record::kRadius) < sxf_write::kLengthTolerance) return 0;
    const int direction = (CellU8(r, kCellFlag) & kFlagReversed) ? 1 : 0;
    double start = sxf_write::Angle(sxf_write::D(r, arc_record::kStartAngle));
    double end = sxf_write::Angle(sxf_write::D(r, arc_record::kEndAngle));
    // A reversed arc goes out with its ends exchanged as well as direction 1: a record from 30 to
    // 120 is written as 120 to 30.
    if (direction) std::swap(start, end);
    // This reads the record again instead of using start and end, which are already folded and,
    // for 0 to 360, equal.
    const bool full = SxfCurvFullTurn(sxf_write::D(r, arc_record::kStartAngle), sxf_write::D(r, arc_record::kEndAngle));
    // Equal folded ends mean either an empty arc or a whole turn. Without the check on full, the
    // whole turn would be dropped here and never reach the circle below.
    if (std::fabs(start - end) < sxf_write::kAngleTolerance && !full) return 0;
    if (full) {
        // A whole turn has equal ends in SXF: it goes out as the circle.
        *out = SxfCurvWriteCircle(*this, r, ox, oy);
        return *out;
    }
    SxfArc f;
    SxfCurvStyle(*this, f, r);
    f.center_x = sxf_write::D(r, arc_record::kCenterX) - ox;
    f.center_y = sxf_write::D(r, arc_record::kCenterY) - oy;
    f.radius = sxf_write::D(r, arc_record::kRadius);
    f.direction = direction;
    f.start_angle = start;
    f.end_angle = end;
    *out = SxfWriteNextFeature("ARC", &f);
    return *out;
}

int CStepDoc::WriteEllipse(int* out, Cgyz* recs, int count, int index, double ox, double oy)
{
    const Cgyz* r = recs + index;
    // One radius below the tolerance is enough to drop the ellipse, filled or not.
    if (sxf_write::D(r, ellipse_record::kRadiusX) < sxf_write::kLengthTolerance ||
        sxf_write::D(r, ellipse_record::kRadiusY) < sxf_write::kLengthTolerance)
        return 0;
    if (PrimGetFillColor(r) != 0) return WriteFillColour(out, recs, count, index, ox, oy);
    *out = SxfCurvWriteEllipse(*this, r, ox, oy);
    return *out;
}

int CStepDoc::WriteEllipseArc(int* out, Cgyz* recs, int /*count*/, int index, double ox, double oy)
{
    const Cgyz* r = recs + index;
    using namespace ellipse_record;
    if (sxf_write::D(r, kRadiusX) < sxf_write::kLengthTolerance || sxf_write::D(r, kRadiusY) < sxf_write::kLengthTolerance)
        return 0;
    const int direction = (CellU8(r, kCellFlag) & kFlagReversed) ? 1 : 0;
    const double rotation = sxf_write::Angle(sxf_write::D(r, kRotation));
    double start = sxf_write::Angle(sxf_write::D(r, kStartAngle));
    double end = sxf_write::Angle(sxf_write::D(r, kEndAngle));
    if (direction) std::swap(start, end);
    // As for circular arcs, the raw angles decide: 90 to 450 spans 360 and goes out as an ellipse,
    // though both ends fold to 90.
    const bool full = SxfCurvFullTurn(sxf_write::D(r, kStartAngle), sxf_write::D(r, kEndAngle));
    if (std::fabs(start - end) < sxf_write::kAngleTolerance && !full) return 0;
    if (full) {
        *out = SxfCurvWriteEllipse(*this, r, ox, oy);
        return *out;
    }
    SxfEllipseArc f;
    SxfCurvStyle(*this, f, r);
    f.center_x = sxf_write::D(r, kCenterX) - ox;
    f.center_y = sxf_write::D(r, kCenterY) - oy;
    f.radius_x = sxf_write::D(r, kRadiusX);
    f.radius_y = sxf_write::D(r, kRadiusY);
    f.direction = direction;
    // The rotation is written apart from the start and end angles, which go out without it being
    // added.
    f.rotation_angle = rotation;
    f.start_angle = start;
    f.end_angle = end;
    *out = SxfWriteNextFeature("ELLIPSE_ARC", &f);
    return *out;
}

// Chooses the route by the polyline's kind byte. Plain polylines go straight out, quadratic and
// cubic splines are first turned into a polyline by the document, and Bezier curves keep their
// control points. Any other kind writes nothing and returns 0.
int CStepDoc::WritePolylineRecord(int* out, Cgyz* recs, int count, int index, double ox, double oy)
{
    Cgyz* r = recs + index;
    switch (CellU8(r, polyline_record::kKind)) {
    case kPolyPlain: return WritePolyline(out, recs, count, index, ox, oy);
    case kPolyQuadSpline:
    case kPolyCubicSpline: {
        CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
        if (!doc) return 0;
        RecordArea a = doc->CurveToPolyline(r);
        if (!a || a.count() < 1) return 0;
        // The converted curve is a record area of its own, so it is passed with index 0 and its
        // own count instead of the caller's. The area lives until WritePolyline has returned.
        return WritePolyline(out, a.data(), a.count(), 0, ox, oy);
    }
    case kPolyBezier: return WriteSpline(out, recs, count, index, ox, oy);
    default: return 0;
    }
}

int CStepDoc::WritePolyline(int* out, Cgyz* recs, int count, int index, double ox, double oy)
{
    Cgyz* r = recs + index;
    if (PrimGetFillColor(r) != 0) return WriteFillColour(out, recs, count, index, ox, oy);
    // Declared at function level because r may point into it until the last vertex has been read;
    // in the block below it would be freed too early.
    RecordArea linear;
    CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
    if (doc && doc->HasArcSegment(r)) {
        // Arc segments are replaced by straight ones before the vertices are read. The division
        // comes from the settings, with 36 in place of a value of zero or less.
        linear = doc->LinearizePolyline(r, engineSettings.m_nDivision > 0 ? engineSettings.m_nDivision : 36);
        if (!linear || linear.count() < 1) return 0;
        r = linear.data();
    }
    // The cell count includes the head record, so n cells hold n - 1 segments. It is cut to the
    // records really there, in the linearised area or in the caller's array, so the loop can't
    // read past the end.
    int n = sxf_write::Cells(r);
    if (linear && n > linear.count()) n = linear.count();
    if (!linear && index + n > count) n = count - index;
    if (n < 2) return 0;
    SxfPolyline f;
    SxfCurvStyle(*this, f, r);
    // Compares with the last vertex kept, not the last one seen, so a run of tiny steps is kept
    // again once it has moved far enough. The first call must pass true, because back() needs a
    // vertex to exist.
    auto take = [&](double x, double y, bool always) {
        if (!always && !SxfCurvFar(x, y, f.x.back(), f.y.back())) return;
        f.x.push_back(x);
        f.y.push_back(y);
    };
    using namespace line_record;
    take(sxf_write::D(r + 1, kStartX) - ox, sxf_write::D(r + 1, kStartY) - oy, true);
    // Each segment gives its start and the last one also its end: with n = 4 the three segments
    // give up to four vertices.
    for (int k = 2; k <= n - 1; ++k) take(sxf_write::D(r + k, kStartX) - ox, sxf_write::D(r + k, kStartY) - oy, false);
    take(sxf_write::D(r + n - 1, kEndX) - ox, sxf_write::D(r + n - 1, kEndY) - oy, false);
    f.number = static_cast<int>(f.x.size());
    *out = SxfWriteNextFeature("POLYLINE", &f);
    return *out;
}

int CStepDoc::WriteSpline(int* out, Cgyz* recs, int count, int index, double ox, double oy)
{
    const Cgyz* r = recs + index;
    int n = sxf_write::Cells(r);
    if (index + n > count) n = count - index;
    if (n < 2) return 0;
    SxfSpline f;
    SxfCurvStyle(*this, f, r);
    // The value is 0 for a closed curve and 1 for an open one, the opposite sense of the record's
    // flag.
    f.open_close = (CellU8(r, polyline_record::kFlags) & kPolyClosed) ? 0 : 1;
    // The control points: the segments' starts and ends.
    auto start = [&](const Cgyz* c) {
        f.x.push_back(sxf_write::D(c, line_record::kStartX) - ox);
        f.y.push_back(sxf_write::D(c, line_record::kStartY) - oy);
    };
    auto end = [&](const Cgyz* c) {
        f.x.push_back(sxf_write::D(c, line_record::kEndX) - ox);
        f.y.push_back(sxf_write::D(c, line_record::kEndY) - oy);
    };
    start(r + 1);
    // Segments are taken in pairs. The first start is one point and each pair adds three, so a
    // head and five segments (n = 6) give two pairs and 1 + 2 * 3 = 7 points.
    const int pairs = (n - 1) / 2;
    for (int k = 0; k < pairs; ++k) {
        end(r + 2 * k + 1);
        start(r + 2 * k + 2);
        end(r + 2 * k + 2);
    }
    f.number = static_cast<int>(f.x.size());
    *out = SxfWriteNextFeature("SPLINE", &f);
    return *out;
}

int CStepDoc::WriteText(int* out, Cgyz* recs, int /*count*/, int index, double ox, double oy)
{
    const Cgyz* r = recs + index;
    std::string stored;
    // An unreadable or empty text returns -1, while one with too small an outline returns 0
    // further down.
    if (GetTextRecordString(r, stored) <= 0 || stored.empty()) return -1;
    // The limit applies to the stored string: 256 bytes pass, 257 don't. The displayed string may
    // differ in length and is cut later instead.
    if (stored.size() > 256) {
        // The field holds 256 bytes: such a text stays out and is counted.
        ++m_nReportCount;
        return -1;
    }
    CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
    std::string shown;
    int breaks = 0;
    GetTextRecordDisplayString(r, shown, &breaks, doc);
    double xs[5] = {}, ys[5] = {};
    ExportTextOutline(r, xs, ys);
    // Height is the side from corner 0 to corner 1 and width the side from corner 0 to corner 3.
    // Measured as distances, they don't depend on the text's rotation.
    double h = std::hypot(xs[1] - xs[0], ys[1] - ys[0]);
    double w = std::hypot(xs[3] - xs[0], ys[3] - ys[0]);
    if (w < sxf_write::kLengthTolerance || h < sxf_write::kLengthTolerance) return 0;
    const double scale = doc && doc->m_dScale != 0 ? doc->m_dScale : 1.0;
    double spacing = sxf_write::D(r, text_record::kSpacing);
    // The division can't fail, since scale was set to 1 above for a missing document or a zero
    // scale.
    if (CellU8(r, text_record::kScaleFlag)) spacing /= scale;
    if (spacing < 0) spacing = 0;
    const bool vertical = CellU8(r, text_record::kTateFlag) != 0;
    const int align = CellU16(r, text_record::kGenten);
    double angle = sxf_write::D(r, text_record::kAngle);
    // Vertical text swaps the two sides and turns back by 270 degrees: a stored angle of 300
    // becomes 30. An angle of 0 gives -270, which is why the folding comes after this step.
    if (vertical) {
        std::swap(h, w);
        angle -= 270.0;
    }
    angle = sxf_write::Angle(angle);
    // Texts with the scale flag are fitted to their figure's placement. With a document scale of
    // 50 and a placement of 100, the ratio 0.5 halves the size. The first figure of this document
    // decides. For vertical text, h and w are already swapped here, and the spacing follows the x
    // ratio.
    if (CellU8(r, text_record::kScaleFlag) && doc) {
        for (const SxfFigureEntry& e : m_Figures) {
            if (e.doc != doc) continue;
            const double xr = e.placement[3] != 0 ? scale / e.placement[3] : 1.0;
            const double yr = e.placement[4] != 0 ? scale / e.placement[4] : 1.0;
            if (std::fabs(1 - xr) > 1e-6 || std::fabs(1 - yr) > 1e-6) {
                h *= yr;
                w *= xr;
                spacing *= xr;
            }
            break;
        }
    }
    int font = FindTextFontId(r, doc);
    if (font <= 0) font = 1;
    double slant = 0;
    // Font type 0 uses the stored slant as it is. Other types slant only when italic, with 15
    // degrees if the record gives none.
    if (CellU8(r, text_record::kFontType) == 0)
        slant = sxf_write::D(r, text_record::kSlant);
    else if (CellU8(r, text_record::kItalic))
        slant = sxf_write::D(r, text_record::kSlant) == 0 ? 15.0 : sxf_write::D(r, text_record::kSlant);
    NormalizeAngleDeg(&slant);
    // The signed form must come before the limits: 350 becomes -10, where clamping first would
    // give 85. A slant of 100 ends at 85.
    if (slant > 180) slant -= 360;
    if (slant > 85) slant = 85;
    if (slant < -85) slant = -85;

    SxfText f;
    f.layer = SxfLayerNumber(r);
    f.color = SxfColourNumber(CellU8(r, kCellColor));
    f.font = font;
    // A shown string longer than the field is cut at 256 bytes, never in
    // the middle of a double-byte character.
    SetSxfName(f.str, shown);
    f.text_x = sxf_write::D(r, text_record::kBaseX) - ox;
    f.text_y = sxf_write::D(r, text_record::kBaseY) - oy;
    f.height = h;
    f.width = w;
    f.spc = spacing;
    f.angle = angle;
    f.slant = slant;
    f.b_pnt = SxfCurvBasePoint(align, vertical);
    f.direct = vertical ? 2 : 1;
    *out = SxfWriteNextFeature("TEXT", &f);
    return *out;
}

// The kind selects which size counts and its divisor: kind 4 with size2 = 15 gives 2, and so does
// a default kind with size1 = 5. On paper that is the result; otherwise it is multiplied by the
// main document's scale and the factor.
double CStepDoc::ArrowSizeForSxf(int paper, int kind, double size1, double size2, double factor) const
{
    double size;
    switch (kind) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 13:
    case 14:
    case 15: size = size2 / 7.5; break;
    case 11:
    case 12: size = size1 / (2.5 * std::sqrt(2.0)); break;
    default: size = size1 / 2.5; break;
    }
    if (!paper) {
        const double scale = m_pMainDoc ? m_pMainDoc->m_dScale : 1.0;
        size *= scale;
        size *= factor;
    }
    // A size of zero or less is replaced by a tiny positive one, so callers needn't handle an
    // empty arrowhead.
    return size <= 0 ? 1e-6 : size;
}
