// The SXF writer of dimensions: linear, angular, radius and diameter
// dimensions as the SXF dimension features (dimension line or arc,
// extension lines, arrows and the text block), the dimensions of type 6 as
// the records they show, ordinate dimensions (type 7, which SXF lacks) as
// their leader's lines and their text.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf_export/sxf_write_common.h"
#include "engine/records/layouts/record_layouts.h"

namespace sxf_write {

// WriteDimension gathers a record's cells once and branches on the kind in its head cell. The
// feature kinds fill a struct through shared helpers for attributes, extension lines, arrows and
// text, shift its points by (ox, oy) and pass it to SxfWriteNextFeature. The kinds without a
// feature send plain records through WriteRecord instead. Lengths below the tolerance are turned
// away before the code divides by them, and *out holds the result of the latest write.
int ArrowCode(int shape)
{
    static const int codes[16] = {9, 4, 3, 7, 9, 11, 1, 6, 2, 2, 5, 10, 8, 9, 11, 6};
    // A shape outside 0 to 15 gets the same code as shape 0, so an odd byte in a record never
    // indexes past the table.
    return shape >= 0 && shape <= 15 ? codes[shape] : 9;
}

// Resets only the flag, font, size, base point and direction. The string, spacing, position and
// angles keep what the caller left in them, so BuildTextBlock calls it last when a text turns out
// not to be shown.
void HideTextBlock(SxfTextBlock& out)
{
    out.flg = 0;
    out.font = 1;
    out.height = 1.0;
    out.width = 1.0;
    out.b_pnt = 1;
    out.direct = 1;
}

// The block is cleared first, so a dimension without a text cell still yields a complete, hidden
// block. The target document is preferred over the main one for the string, font and scale.
void BuildTextBlock(CStepDoc& s, const Cgyz* text, bool shown, double ox, double oy, SxfTextBlock& out)
{
    out = SxfTextBlock{};
    if (!text) {
        HideTextBlock(out);
        return;
    }
    CTovwinDoc* doc = s.m_pTargetDoc ? s.m_pTargetDoc : s.m_pMainDoc;
    std::string str;
    int breaks = 0;
    GetTextRecordDisplayString(text, str, &breaks, doc);
    double xs[5] = {}, ys[5] = {};
    s.ExportTextOutline(text, xs, ys);
    // Corner 0 to corner 1 of the outline is the height and corner 0 to corner 3 the width. Both
    // are distances, so the text's rotation does not affect them.
    double h = std::hypot(xs[1] - xs[0], ys[1] - ys[0]);
    double w = std::hypot(xs[3] - xs[0], ys[3] - ys[0]);
    out.flg = shown && !str.empty() ? 1 : 0;
    // A text with no measurable extent is hidden even when it has a string.
    if (w < sxf_write::kLengthTolerance || h < sxf_write::kLengthTolerance) out.flg = 0;
    int font = s.FindTextFontId(text, doc);
    out.font = font < 1 ? 1 : font;
    SetSxfName(out.str, str);
    // A missing document or a scale of 0 counts as 1, which keeps the division below defined. With
    // the scale flag set, a spacing of 4 at scale 2 goes out as 2.
    const double scale = doc && doc->m_dScale != 0 ? doc->m_dScale : 1.0;
    double spacing = sxf_write::D(text, text_record::kSpacing);
    if (CellU8(text, text_record::kScaleFlag)) spacing /= scale;
    out.spc = spacing < 0 ? 0 : spacing;
    // The alignment value indexes these tables in groups of four whose last slot is unused and
    // gives 0. Alignment 4, for example, becomes base point 4 in a horizontal text and 8 in a
    // vertical one.
    static const int horizontal[12] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};
    static const int upright[12] = {7, 4, 1, 0, 8, 5, 2, 0, 9, 6, 3, 0};
    const int align = CellU16(text, text_record::kGenten);
    const bool vertical = CellU8(text, text_record::kTateFlag) != 0;
    double angle = sxf_write::D(text, text_record::kAngle);
    // A vertical text is recorded 270 degrees away from the angle written, so a record angle of
    // 270 goes out as 0. Height and width trade places with it, and must do so before they are
    // stored below.
    if (vertical) {
        angle -= 270.0;
        std::swap(h, w);
    }
    out.b_pnt = align >= 0 && align <= 11 ? (vertical ? upright[align] : horizontal[align]) : 0;
    out.height = h;
    out.width = w;
    out.text_x = sxf_write::D(text, text_record::kBaseX) - ox;
    out.text_y = sxf_write::D(text, text_record::kBaseY) - oy;
    out.angle = sxf_write::Angle(angle);
    double slant = sxf_write::D(text, text_record::kSlant);
    NormalizeAngleDeg(&slant);
    // The slant is made signed before it is limited: 350 becomes -10 and stays, while 100 is cut
    // to 85. Limiting first would turn 350 into 85.
    if (slant > 180) slant -= 360;
    out.slant = slant > 85 ? 85 : (slant < -85 ? -85 : slant);
    out.direct = vertical ? 2 : 1;
    if (!out.flg) HideTextBlock(out);
}

}  // namespace sxf_write

namespace {

// The cells of a dimension record that its writer reads.
struct SxfDimCells {
    // Each pointer stays null when the record lacks that cell. They point into the caller's
    // records, so they are valid only while those stay in place.
    const Cgyz* a = nullptr;
    const Cgyz* b = nullptr;
    const Cgyz* c[2] = {};
    const Cgyz* d = nullptr;
    const Cgyz* p = nullptr;
    const Cgyz* text = nullptr;
};

// Takes the first cell of each kind, and the first two extension cells in their order of
// appearance; later duplicates are ignored. That order decides which end of the dimension an
// extension line belongs to.
SxfDimCells SxfDimFind(const Cgyz* r, int available)
{
    SxfDimCells cells;
    int n = sxf_write::Cells(r);
    // The cell count comes from the record itself, so it is cut to what the caller's array really
    // holds.
    if (n > available) n = available;
    for (auto& cell : WalkContinuation(r, n).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* c = cell.rec;
        const int type = PrimType(c);
        if (type == kPrimText || type == kPrimNumText) {
            // A text that runs past the end is not taken; the search goes on for a later one.
            if (!cells.text && !cell.past()) cells.text = c;
            continue;
        }
        if (type == kKindDimLine && !cells.a) cells.a = c;
        else if (type == kKindDimArc && !cells.b) cells.b = c;
        else if (type == kKindDimExt && !cells.c[0]) cells.c[0] = c;
        else if (type == kKindDimExt && !cells.c[1]) cells.c[1] = c;
        else if (type == kKindDimArrow && !cells.d) cells.d = c;
        else if (type == kKindDimArrowD && !cells.p) cells.p = c;
    }
    return cells;
}

// One extension line; withNormal: an origin on the dimension line takes
// the normal of the line for its direction.
SxfProjectionLine SxfDimExtension(const Cgyz* head, int k, const Cgyz* cell, double px, double py, double nx, double ny,
                                  bool withNormal, double ox, double oy)
{
    SxfProjectionLine l;
    const double qx = sxf_write::D(cell, dimension_ext_cell::kX), qy = sxf_write::D(cell, dimension_ext_cell::kY);
    const double g = sxf_write::D(cell, dimension_ext_cell::kGap), o = sxf_write::D(cell, dimension_ext_cell::kExtend);
    // The distance from the origin point q to the point p on the dimension line. It decides
    // visibility, but the coordinates are filled in even for a hidden line.
    const double e = std::hypot(px - qx, py - qy);
    const bool hiddenBit = (CellU8(head, dimension_record::kFlags) & (k == 0 ? 0x08 : 0x10)) != 0;
    l.flg = e >= sxf_write::kLengthTolerance && !hiddenBit ? 1 : 0;
    double sx = qx, sy = qy, ex = px, ey = py;
    // The gap moves the start away from q and the extension carries the end beyond p. With q (100,
    // 0), p (100, 10), gap 1 and extension 2, the line runs from y 1 to y 12.
    if (e > 0) {
        const double ux = (px - qx) / e, uy = (py - qy) / e;
        if (g != 0) {
            sx = qx + g * ux;
            sy = qy + g * uy;
        }
        if (o != 0) {
            ex = px + o * ux;
            ey = py + o * uy;
        }
    } else if (withNormal && (nx != 0 || ny != 0)) {
        if (g != 0) {
            sx = qx + g * nx;
            sy = qy + g * ny;
        }
        if (o != 0) {
            ex = px + o * nx;
            ey = py + o * ny;
        }
    }
    double bx = qx, by = qy;
    // A reversed line is based at p, starts at the extended end and finishes at q itself, without
    // the gap. The start must take over the old end before the end is overwritten.
    if (CellU8(cell, dimension_ext_cell::kReversed) & 1) {
        bx = px;
        by = py;
        sx = ex;
        sy = ey;
        ex = qx;
        ey = qy;
    }
    l.x0 = bx - ox;
    l.y0 = by - oy;
    l.x1 = sx - ox;
    l.y1 = sy - oy;
    l.x2 = ex - ox;
    l.y2 = ey - oy;
    return l;
}

// Builds the arrow of one end, 0 for the first and 1 for the second. Without an arrow cell both
// codes and the size are 0.
SxfArrow SxfDimArrow(const CStepDoc& s, const Cgyz* head, const SxfDimCells& cells, int which, double x, double y,
                     double ox, double oy, double factor)
{
    SxfArrow a;
    a.code1 = a.code2 = 0;
    a.r = 0;
    if (!cells.d) return a;
    const int shape = CellU8(head, which == 0 ? dimension_record::kArrow1 : dimension_record::kArrow2);
    const int dir = CellU8(head, which == 0 ? dimension_record::kPlace1 : dimension_record::kPlace2);
    a.code1 = sxf_write::ArrowCode(shape);
    // Shape 0 carries no direction, whatever the place byte says.
    a.code2 = shape != 0 ? dir : 0;
    a.x = x - ox;
    a.y = y - oy;
    // The second size cell is used only when the flag bit is set and the cell exists; otherwise
    // the sizes come from the ordinary arrow cell. The same choice is passed on to
    // ArrowSizeForSxf.
    const bool paper = (CellU8(head, dimension_record::kFlags) & 0x80) && cells.p;
    const Cgyz* src = paper ? cells.p : cells.d;
    using namespace dimension_arrow_cell;
    const double width = sxf_write::D(src, which == 0 ? kWidth1 : kWidth2);
    const double length = sxf_write::D(src, which == 0 ? kLength1 : kLength2);
    a.r = s.ArrowSizeForSxf(paper ? 1 : 0, shape, width, length, factor);
    return a;
}

// The plain records of a dimension's expansion, each written (fills
// cleared); the last result.
int SxfDimWriteShown(CStepDoc& s, RecordArea a, int* out, double ox, double oy)
{
    // An empty expansion returns 0 and leaves *out as it was.
    if (!a || a.count() < 1) return 0;
    int n = sxf_write::Cells(a.data());
    if (n > a.count()) n = a.count();
    for (auto& m : WalkMembers(a.data(), n).AtPastEnd(PastEnd::MeetLast)) {
        // The fill bits are cleared in the expansion's own cells, so the area passed in is
        // changed.
        Cgyz* c = m.rec;
        const int k = m.at;
        if (PrimType(c) == kPrimPolyline)
            SetCellU8(c, polyline_record::kFlags, CellU8(c, polyline_record::kFlags) & ~0x04);
        if (PrimType(c) == kPrimCircle)
            SetCellU8(c, circle_record::kFillFlags, CellU8(c, circle_record::kFillFlags) & ~0x04);
        if (PrimType(c) == kPrimPackage) {
            // A package is not written itself: the walk steps into it and its members are handled
            // one by one.
            m.StepIn();
            continue;
        }
        if (PrimIsDrawable(c)) {
            // A record that fails with a negative result has its message dropped, and the
            // remaining records are still written.
            if (s.WriteRecord(out, a.data(), a.count(), k, ox, oy, 1.0, 1.0) != 0 && *out < 0) s.DropSxfMessage();
        }
    }
    return *out;
}

// The leader of an ordinate dimension as lines in its attributes: from the
// feature across the measured direction to the leader's end, with a jog
// when the end lies beside that line (legs of the text's height at both
// ends, as drafting programs draw it).  Its measure line holds the feature
// and the leader's end, its centre cell the direction it measures along
// (start angle 0 along x, 90 along y).
std::vector<Cgyz> SxfDimOrdinateLeader(const CTovwinDoc& doc, const Cgyz* head, const SxfDimCells& cells)
{
    std::vector<Cgyz> lines;
    if (!cells.a) return lines;
    const double ax = sxf_write::D(cells.a, dimension_line_cell::kX1), ay = sxf_write::D(cells.a, dimension_line_cell::kY1);
    const double bx = sxf_write::D(cells.a, dimension_line_cell::kX2), by = sxf_write::D(cells.a, dimension_line_cell::kY2);
    const double dx = bx - ax, dy = by - ay;
    if (std::hypot(dx, dy) < sxf_write::kLengthTolerance) return lines;
    // The leader runs across the measured direction: up or down for an
    // ordinate of x, sideways for one of y.
    bool alongX = std::fabs(dy) >= std::fabs(dx);
    if (cells.b) {
        // The angle is folded to 0 up to 180, so 180 counts like 0 and -90 like 90. This cell
        // overrides the guess from the leader's slope above.
        const double a = std::fmod(std::fabs(sxf_write::D(cells.b, dimension_arc_cell::kStartAngle)), 180.0);
        alongX = a < 45.0 || a > 135.0;
    }
    double ux = alongX ? 0.0 : 1.0, uy = alongX ? 1.0 : 0.0;
    double run = dx * ux + dy * uy;
    // The unit direction is turned round to point from the feature towards the leader's end, so
    // the lengths below can be treated as positive.
    if (run < 0) {
        ux = -ux, uy = -uy;
        run = -run;
    }
    const double side = std::fabs(dx * uy - dy * ux);
    auto add = [&](double x1, double y1, double x2, double y2) {
        // Pieces of no length are skipped, so a leader with a jog may yield fewer than three
        // lines.
        if (std::hypot(x2 - x1, y2 - y1) < sxf_write::kLengthTolerance) return;
        Cgyz l{};
        doc.MakeLine(&l, x1, y1, x2, y2, 0, 0);
        PrimCopyAttributes(&l, head);
        lines.push_back(l);
    };
    if (side < sxf_write::kLengthTolerance) {
        add(ax, ay, bx, by);
        return lines;
    }
    double leg = cells.text ? std::fabs(sxf_write::D(cells.text, text_record::kHeight)) : 0.0;
    // Without a usable text height, or when two legs do not fit in the run, the legs become a
    // third of it. After this 2 * leg never exceeds run, so the jog cannot run backwards.
    if (!(leg > 0) || 2 * leg > run) leg = run / 3;
    // From (20, 50) to (60, 58) along x with text height 3, the run is 40 and d0 is 34. The
    // corners are then (54, 50) and (57, 58).
    const double d0 = std::max(leg, run - 2 * leg);
    const double p1x = ax + ux * d0, p1y = ay + uy * d0;
    const double p2x = bx - ux * leg, p2y = by - uy * leg;
    add(ax, ay, p1x, p1y);
    add(p1x, p1y, p2x, p2y);
    add(p2x, p2y, bx, by);
    return lines;
}

// Turns direction codes 1 and 2 into each other and leaves other codes alone.
int SxfDimFlip(int code) { return code == 1 ? 2 : (code == 2 ? 1 : code); }

// Shape, position and size change places, but each direction code stays in its slot and is
// flipped. Codes 1 and 0 therefore become 2 and 0, not 0 and 2.
void SxfDimExchange(SxfArrow& a1, SxfArrow& a2)
{
    SxfArrow t = a1;
    a1.code1 = a2.code1;
    a1.x = a2.x;
    a1.y = a2.y;
    a1.r = a2.r;
    a2.code1 = t.code1;
    a2.x = t.x;
    a2.y = t.y;
    a2.r = t.r;
    a1.code2 = SxfDimFlip(a1.code2);
    a2.code2 = SxfDimFlip(a2.code2);
}

// A template because it serves the different feature structs, which need only share these four
// field names.
template <class F>
void SxfDimHead(const CStepDoc& s, const Cgyz* r, F& f)
{
    f.layer = s.SxfLayerNumber(r);
    f.color = s.SxfColourNumber(CellU8(r, kCellColor));
    f.type = s.SxfLineTypeNumber(r);
    f.line_width = s.SxfWidthNumber(r);
}

}  // namespace

// Returns the result of the write, or 0 when nothing was written for a degenerate length, a
// missing document or an unknown kind. f1 affects only the arrow sizes.
int CStepDoc::WriteDimension(int* out, Cgyz* recs, int count, int index, double ox, double oy, double f1, double /*f2*/)
{
    Cgyz* r = recs + index;
    const int type = CellU8(r, dimension_record::kKind);
    const SxfDimCells cells = SxfDimFind(r, count - index);
    const bool textShown = (CellU8(r, dimension_record::kFlags) & 0x04) == 0;
    const bool exchange = (CellU8(r, dimension_record::kFlags2) & 1) != 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, s1 = 0, s2 = 0;
    if (cells.a) {
        using namespace dimension_line_cell;
        x1 = sxf_write::D(cells.a, kX1);
        y1 = sxf_write::D(cells.a, kY1);
        x2 = sxf_write::D(cells.a, kX2);
        y2 = sxf_write::D(cells.a, kY2);
        s1 = sxf_write::D(cells.a, kOver1);
        s2 = sxf_write::D(cells.a, kOver2);
    }
    const double dx = x2 - x1, dy = y2 - y1, L = std::hypot(dx, dy);
    switch (type) {
    case 1:
    case 2:
    case 5: {
        if (cells.a && L < sxf_write::kLengthTolerance) return 0;
        double lx1 = x1, ly1 = y1, lx2 = x2, ly2 = y2;
        // A positive overrun lengthens the line outward: from (0, 0) to (100, 0) with s1 of 5, it
        // starts at x -5. The arrows below still use the unextended points.
        if (cells.a && s1 > 0) {
            lx1 -= dx * s1 / L;
            ly1 -= dy * s1 / L;
        }
        if (cells.a && s2 > 0) {
            lx2 += dx * s2 / L;
            ly2 += dy * s2 / L;
        }
        SxfArrow a1 = SxfDimArrow(*this, r, cells, 0, x1, y1, ox, oy, f1);
        SxfArrow a2 = SxfDimArrow(*this, r, cells, 1, x2, y2, ox, oy, f1);
        SxfTextBlock text;
        sxf_write::BuildTextBlock(*this, cells.text, textShown, ox, oy, text);
        // A diameter takes neither extension lines nor the arrow exchange.
        if (type == 5) {
            SxfDiameterDim f;
            SxfDimHead(*this, r, f);
            if (cells.a) {
                f.sun_x1 = lx1 - ox;
                f.sun_y1 = ly1 - oy;
                f.sun_x2 = lx2 - ox;
                f.sun_y2 = ly2 - oy;
            }
            f.arr1 = a1;
            f.arr2 = a2;
            f.text = text;
            *out = SxfWriteNextFeature("DIAMETER_DIMENSION", &f);
            return *out;
        }
        SxfLinearDim f;
        SxfDimHead(*this, r, f);
        if (cells.a) {
            f.sun_x1 = lx1 - ox;
            f.sun_y1 = ly1 - oy;
            f.sun_x2 = lx2 - ox;
            f.sun_y2 = ly2 - oy;
        }
        // The unit normal for an origin lying on the dimension line. For a line from (0, 10) to
        // (100, 10) it is (0, 1), so gap 1 and extension 2 at the first end give y 11 and y 12.
        // Without a line cell L is 0 and the normal stays zero.
        const double nx = L > 0 ? -dy / L : 0, ny = L > 0 ? dx / L : 0;
        if (cells.c[0]) f.ho1 = SxfDimExtension(r, 0, cells.c[0], x1, y1, nx, ny, true, ox, oy);
        if (cells.c[1]) f.ho2 = SxfDimExtension(r, 1, cells.c[1], x2, y2, nx, ny, true, ox, oy);
        if (exchange) SxfDimExchange(a1, a2);
        f.arr1 = a1;
        f.arr2 = a2;
        f.text = text;
        *out = SxfWriteNextFeature("LINEAR_DIMENSION", &f);
        return *out;
    }
    case 3: {
        SxfArcDim f;
        f.angular = true;
        SxfDimHead(*this, r, f);
        f.sun_radius = 0;
        f.sun_angle0 = f.sun_angle1 = 0;
        if (cells.a && cells.b) {
            const double cx = sxf_write::D(cells.b, dimension_arc_cell::kCenterX);
            const double cy = sxf_write::D(cells.b, dimension_arc_cell::kCenterY);
            // The radius is measured to the first point; the second contributes only its angle.
            const double radius = std::hypot(x1 - cx, y1 - cy);
            if (radius < sxf_write::kLengthTolerance) return 0;
            const double a1 = VectorAngleDeg(x1 - cx, y1 - cy);
            const double a2 = VectorAngleDeg(x2 - cx, y2 - cy);
            // The overruns are lengths along the arc, so they are converted to degrees. At radius
            // 10 an overrun of about 1.745 is 10 degrees, which moves a start angle of 0 to 350.
            const double perDegree = 360.0 / (2 * M_PI * radius);
            f.sun_x = cx - ox;
            f.sun_y = cy - oy;
            f.sun_radius = radius;
            f.sun_angle0 = sxf_write::Angle(s1 > 0 ? a1 - s1 * perDegree : a1);
            f.sun_angle1 = sxf_write::Angle(s2 > 0 ? a2 + s2 * perDegree : a2);
        }
        // No normal is given here, so an extension line whose origin lies on its arc point is
        // hidden and collapses to that point.
        if (cells.c[0]) f.ho1 = SxfDimExtension(r, 0, cells.c[0], x1, y1, 0, 0, false, ox, oy);
        if (cells.c[1]) f.ho2 = SxfDimExtension(r, 1, cells.c[1], x2, y2, 0, 0, false, ox, oy);
        SxfArrow a1 = SxfDimArrow(*this, r, cells, 0, x1, y1, ox, oy, f1);
        SxfArrow a2 = SxfDimArrow(*this, r, cells, 1, x2, y2, ox, oy, f1);
        if (exchange) SxfDimExchange(a1, a2);
        f.arr1 = a1;
        f.arr2 = a2;
        sxf_write::BuildTextBlock(*this, cells.text, textShown, ox, oy, f.text);
        *out = SxfWriteNextFeature("ANGULAR_DIMENSION", &f);
        return *out;
    }
    case 4: {
        if (cells.a && L < sxf_write::kLengthTolerance) return 0;
        SxfRadiusDim f;
        SxfDimHead(*this, r, f);
        if (cells.a) {
            f.sun_x1 = x1 - ox;
            f.sun_y1 = y1 - oy;
            f.sun_x2 = (s2 > 0 ? x2 + dx * s2 / L : x2) - ox;
            f.sun_y2 = (s2 > 0 ? y2 + dy * s2 / L : y2) - oy;
        }
        // A radius has one arrow, taken from the second end, and only the second overrun lengthens
        // its line.
        f.arr = SxfDimArrow(*this, r, cells, 1, x2, y2, ox, oy, f1);
        sxf_write::BuildTextBlock(*this, cells.text, textShown, ox, oy, f.text);
        *out = SxfWriteNextFeature("RADIUS_DIMENSION", &f);
        return *out;
    }
    case 6: {
        CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
        if (!doc) return 0;
        return SxfDimWriteShown(*this, doc->ExpandDimension(r, 0, false), out, ox, oy);
    }
    case 7: {
        // SXF has no ordinate dimension: its leader and its text go out as
        // the lines and the text it shows.
        CTovwinDoc* doc = m_pTargetDoc ? m_pTargetDoc : m_pMainDoc;
        if (!doc) return 0;
        // Marks the export as approximate, which the save then reports in its notice.
        m_bMadeNearest = true;
        std::vector<Cgyz> leader = SxfDimOrdinateLeader(*doc, r, cells);
        for (int k = 0; k < static_cast<int>(leader.size()); ++k)
            if (WriteRecord(out, leader.data(), static_cast<int>(leader.size()), k, ox, oy, 1.0, 1.0) != 0 && *out < 0)
                DropSxfMessage();
        // The leader's result is kept because writing the text reuses *out. It is returned if the
        // expansion gives 0.
        const int written = *out;
        const int text = SxfDimWriteShown(*this, doc->ExpandDimension(r, 0, false), out, ox, oy);
        return text != 0 ? text : written;
    }
    default: return 0;
    }
}
