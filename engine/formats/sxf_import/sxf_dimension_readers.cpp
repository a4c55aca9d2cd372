// Linear, angular, radius and diameter dimensions into dimension records
// (type 26): head, dimension line cell, the arc cell of an angle, the
// extension line cells, the arrow sizes, the value text and the cell of
// the arrow sizes on paper.  Arrow sizes stay SXF sizes until the whole
// file is read (sxf_arrow_sizes.cpp).
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/formats/sxf_import/sxf_import_geometry.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kSxfDimPi = 3.14159265358979323846;

// Cells before the text: linear 5, angular 6, radius and diameter 3.
constexpr int kSxfDimRoomExtra = 16;

struct SxfDimPoint {
    double x = 0, y = 0;
};

double SxfDimDistance(SxfDimPoint a, SxfDimPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The intersection of the infinite lines a-b and c-d; false when parallel.
bool SxfDimIntersect(SxfDimPoint a, SxfDimPoint b, SxfDimPoint c, SxfDimPoint d, SxfDimPoint* out)
{
    return SxfIntersectLines(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, &out->x, &out->y);
}

// Fills the head's own fields; the callers put the attributes in before it. The arrow codes become
// engine types here, while the place codes are stored as the file gives them.
// ScaleRecordArrowSizes later reads the types back to choose its factors.
void SxfDimHead(Cgyz* head, int kind, int flags, int arrow1, int flag1, int arrow2, int flag2)
{
    SetCellU8(head, kCellType, kPrimDimension);
    SetCellU8(head, dimension_record::kKind, static_cast<uint8_t>(kind));
    // 0x20 and 0x80 are set for every kind; the caller's bits mark what is absent: 0x04 the text,
    // 0x08 and 0x10 the first and second extension line. A linear dimension without text and
    // second line passes 0x14 and stores 0xB4.
    SetCellU8(head, dimension_record::kFlags, static_cast<uint8_t>(flags | 0x20 | 0x80));
    SetCellU8(head, dimension_record::kArrow1, static_cast<uint8_t>(SxfArrowType(arrow1)));
    SetCellU8(head, dimension_record::kPlace1, static_cast<uint8_t>(flag1));
    SetCellU8(head, dimension_record::kArrow2, static_cast<uint8_t>(SxfArrowType(arrow2)));
    SetCellU8(head, dimension_record::kPlace2, static_cast<uint8_t>(flag2));
    SetCellU8(head, dimension_record::kTextCode, 51);
}

// SXF has a single size per arrow, so width and length start equal; they part only when
// ScaleArrowSizes applies different factors for types 4 to 7.
void SxfDimSizes(Cgyz* cell, uint8_t type, double r1, double r2)
{
    SetCellU8(cell, kCellType, type);
    SetCellF64(cell, dimension_arrow_cell::kWidth1, r1);
    SetCellF64(cell, dimension_arrow_cell::kLength1, r1);
    SetCellF64(cell, dimension_arrow_cell::kWidth2, r2);
    SetCellF64(cell, dimension_arrow_cell::kLength2, r2);
}

// The zeroed cells of a dimension read from a feature, with room for its
// text; null when memory is short.
template <class Feature>
Cgyz* SxfDimCells(CStepDoc& doc, const Feature& f, int* room)
{
    // Must not fall below the cell count BuildSxfText works out for the same text, or that refuses
    // the text and the whole dimension is lost.
    const int textCells = static_cast<int>(SxfNameView(f.text.str).size()) / kTextCharsPerCell + 4;
    *room = textCells + kSxfDimRoomExtra;
    Cgyz* out = doc.ReadCells(*room);
    if (out) std::memset(out, 0, static_cast<std::size_t>(*room) * sizeof(Cgyz));
    return out;
}

// The end every dimension shares after its n cells of geometry: the arrow
// sizes, the text with the feature's attributes, the sizes again; the
// dimension's cell count, or 0 when its text cannot be made.
template <class Feature>
int SxfDimFinish(CStepDoc& doc, const Feature& f, Cgyz* out, int n, int room, double r1, double r2, double value)
{
    SxfDimSizes(out + n++, kKindDimArrow, r1, r2);
    doc.ApplyAttributes(out + n, f.layer, f.color, f.type, f.line_width);
    // One cell is held back from the room for the paper sizes that follow the text.
    const int t = doc.BuildSxfText(out + n, room - n - 1, f.text, true, value);
    if (t < 1) return 0;
    n += t;
    SxfDimSizes(out + n++, kKindDimArrowD, r1, r2);
    // The count can be set only now, since the length of the text record is known once it is made.
    PrimSetCellCount(out, n);
    return n;
}

}  // namespace

// Maps the SXF arrow codes 0 to 11 to engine types, for example 1 to 6 and 8 to 12; other codes
// give 0. ScaleArrowSizes tests the resulting types, so a change to this table must be matched
// there.
int SxfArrowType(int code)
{
    static const int kTypes[12] = {0, 6, 9, 2, 1, 10, 7, 3, 12, 4, 11, 5};
    return code >= 0 && code <= 11 ? kTypes[code] : 0;
}

// Describes the extension line a-b by the point m it starts from and two signed lengths measured
// along the way from m to p, the point on the dimension line. With m (0,0), p (0,10), a (0,2) and
// b (0,12) the gap is 2 and the extension 2: the line starts 2 after m and ends 2 beyond p. With b
// at (0,9) the extension is -1, as the line stops short of p.
void CStepDoc::FillExtensionLine(Cgyz* cell, double mx, double my, double ax, double ay, double bx, double by,
                                 double px, double py)
{
    const double t = engineSettings.m_dTolerance;
    SetCellU8(cell, kCellType, kKindDimExt);
    // A negative dot product means a-b runs against m-p. The ends are exchanged so that a is the
    // one towards m; the signs below depend on it.
    if ((bx - ax) * (px - mx) + (by - ay) * (py - my) < 0) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const double dx = bx - ax, dy = by - ay;
    // A line without length has no direction to measure along and would divide by zero in param.
    if (std::hypot(dx, dy) <= t) {
        SetCellF64(cell, dimension_ext_cell::kX, px);
        SetCellF64(cell, dimension_ext_cell::kY, py);
        SetCellF64(cell, dimension_ext_cell::kGap, 0.0);
        SetCellF64(cell, dimension_ext_cell::kExtend, 0.0);
        return;
    }
    // Dividing by the larger component keeps param usable for upright and level lines alike.
    const bool useX = std::fabs(dx) >= std::fabs(dy);
    // Position along the line, 0 at a and 1 at b. Values within the tolerance snap to exactly 0 or
    // 1, which the exact comparisons further down rely on.
    auto param = [&](double x, double y) {
        double v = useX ? (x - ax) / dx : (y - ay) / dy;
        if (std::fabs(v) < t) v = 0.0;
        if (std::fabs(v - 1.0) < t) v = 1.0;
        return v;
    };
    const double u = param(px, py), v = param(mx, my);
    SetCellF64(cell, dimension_ext_cell::kX, mx);
    SetCellF64(cell, dimension_ext_cell::kY, my);
    SetCellF64(cell, dimension_ext_cell::kGap, 0.0);
    SetCellF64(cell, dimension_ext_cell::kExtend, 0.0);
    const double am = std::hypot(ax - mx, ay - my);
    // Here m and p coincide and give no direction, so the far end b is stored instead and byte 15
    // marks the case. With m and p at (0,0), a (0,2) and b (0,10), v is -0.25 and the extension
    // -2; with a at (0,-3) m lies within the line and the extension is 3.
    if (std::hypot(px - mx, py - my) <= t && v != 1.0) {
        SetCellF64(cell, dimension_ext_cell::kX, bx);
        SetCellF64(cell, dimension_ext_cell::kY, by);
        SetCellF64(cell, dimension_ext_cell::kExtend, v < 0.0 || v > 1.0 ? -am : am);
        SetCellU8(cell, 15, 1);
        return;
    }
    // A positive v means the line begins before m, hence the negative gap. At v 0 it begins at m
    // and the gap stays 0.
    if (v != 0.0) SetCellF64(cell, dimension_ext_cell::kGap, v > 0.0 ? -am : am);
    if (u != 1.0) {
        const double bp = std::hypot(bx - px, by - py);
        SetCellF64(cell, dimension_ext_cell::kExtend, u > 1.0 ? -bp : bp);
    }
}

int CStepDoc::ReadDimensionLinear(const SxfLinearDim& in)
{
    // A copy, because the projection lines and arrows may be exchanged below.
    SxfLinearDim f = in;
    int room = 0;
    Cgyz* out = SxfDimCells(*this, f, &room);
    if (!out) return 0;
    const SxfDimPoint S{f.sun_x1, f.sun_y1}, E{f.sun_x2, f.sun_y2};
    auto lineStart = [](const SxfProjectionLine& l) { return SxfDimPoint{l.x1, l.y1}; };
    auto lineEnd = [](const SxfProjectionLine& l) { return SxfDimPoint{l.x2, l.y2}; };
    // Puts the projection line that meets the dimension line nearer to S first, so that ho1
    // belongs to S and ho2 to E. If either is parallel to the dimension line there is no meeting
    // point and the file's order stays.
    if (f.ho1.flg && f.ho2.flg) {
        SxfDimPoint i1, i2;
        if (SxfDimIntersect(S, E, lineStart(f.ho1), lineEnd(f.ho1), &i1) &&
            SxfDimIntersect(S, E, lineStart(f.ho2), lineEnd(f.ho2), &i2) && SxfDimDistance(S, i1) > SxfDimDistance(S, i2))
            std::swap(f.ho1, f.ho2);
    }
    int exchanged = 0;
    // The same ordering for the arrows, done only when both have a place code, since only then are
    // their positions used.
    if (f.arr1.code2 && f.arr2.code2 &&
        SxfDimDistance(S, {f.arr1.x, f.arr1.y}) > SxfDimDistance(S, {f.arr2.x, f.arr2.y})) {
        std::swap(f.arr1.code1, f.arr2.code1);
        std::swap(f.arr1.x, f.arr2.x);
        std::swap(f.arr1.y, f.arr2.y);
        std::swap(f.arr1.r, f.arr2.r);
        // The place codes are turned over in place, not exchanged: 1 and 2 become 2 and 1, but 1
        // and 1 become 2 and 2. Other codes stay.
        for (SxfArrow* a : {&f.arr1, &f.arr2}) a->code2 = a->code2 == 1 ? 2 : a->code2 == 2 ? 1 : a->code2;
        exchanged = 1;
    }
    // The measured point of one end: the arrow's position if it has a place code, else where the
    // projection line crosses the dimension line, else the end of the dimension line itself.
    auto dimPoint = [&](SxfDimPoint end, const SxfArrow& arrow, const SxfProjectionLine& line) {
        SxfDimPoint p = end;
        if (arrow.code2) return SxfDimPoint{arrow.x, arrow.y};
        SxfDimPoint i;
        if (line.flg && SxfDimIntersect(S, E, lineStart(line), lineEnd(line), &i)) p = i;
        return p;
    };
    const SxfDimPoint P1 = dimPoint(S, f.arr1, f.ho1), P2 = dimPoint(E, f.arr2, f.ho2);

    ApplyAttributes(out, f.layer, f.color, f.type, f.line_width);
    m_pTargetDoc->ApplyCurrentAttribute(out);
    const int flags = (f.ho1.flg ? 0 : 0x08) | (f.ho2.flg ? 0 : 0x10) | (f.text.flg ? 0 : 0x04);
    SxfDimHead(out, 1, flags, f.arr1.code1, f.arr1.code2, f.arr2.code1, f.arr2.code2);
    // Records that the arrows no longer stand in the file's order.
    SetCellU8(out, dimension_record::kFlags2, static_cast<uint8_t>(exchanged));
    SetCellU8(out + 1, kCellType, kKindDimLine);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kX1, P1.x);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kY1, P1.y);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kX2, P2.x);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kY2, P2.y);
    // How far the drawn line runs from each measured point to its own end; 0 when the two
    // coincide.
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kOver1, SxfDimDistance(S, P1));
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kOver2, SxfDimDistance(E, P2));
    int n = 2;
    for (int k = 0; k < 2; ++k, ++n) {
        const SxfProjectionLine& l = k == 0 ? f.ho1 : f.ho2;
        const SxfDimPoint P = k == 0 ? P1 : P2;
        if (l.flg) {
            FillExtensionLine(out + n, l.x0, l.y0, l.x1, l.y1, l.x2, l.y2, P.x, P.y);
        } else {
            SetCellU8(out + n, kCellType, kKindDimExt);
            SetCellF64(out + n, dimension_ext_cell::kX, P.x);
            SetCellF64(out + n, dimension_ext_cell::kY, P.y);
        }
    }
    return SxfDimFinish(*this, f, out, n, room, f.arr1.r, f.arr2.r, SxfDimDistance(P1, P2));
}

int CStepDoc::ReadDimensionAngular(const SxfArcDim& f)
{
    int room = 0;
    Cgyz* out = SxfDimCells(*this, f, &room);
    if (!out) return 0;
    const double cx = f.sun_x, cy = f.sun_y, r = f.sun_radius;
    const double s = f.sun_angle0, e = f.sun_angle1;
    auto onCircle = [&](double a) {
        const double rad = a * kSxfDimPi / 180.0;
        return SxfDimPoint{cx + r * std::cos(rad), cy + r * std::sin(rad)};
    };
    auto dimPoint = [&](double angle, const SxfArrow& arrow, const SxfProjectionLine& line) {
        const SxfDimPoint on = onCircle(angle);
        if (arrow.code2) return SxfDimPoint{arrow.x, arrow.y};
        if (!line.flg) return on;
        double xs[2], ys[2];
        // The projection line can cut the arc twice; the crossing nearer to the arc's nominal end
        // is taken, and without a crossing the end itself.
        const int k = SxfIntersectArcSegment(cx, cy, r, s, e, line.x1, line.y1, line.x2, line.y2, xs, ys);
        if (k == 1) return SxfDimPoint{xs[0], ys[0]};
        if (k == 2) {
            const SxfDimPoint a{xs[0], ys[0]}, b{xs[1], ys[1]};
            return SxfDimDistance(b, on) < SxfDimDistance(a, on) ? b : a;
        }
        return on;
    };
    const SxfDimPoint P1 = dimPoint(s, f.arr1, f.ho1), P2 = dimPoint(e, f.arr2, f.ho2);
    const double a1 = SxfDirectionDeg(P1.x - cx, P1.y - cy), a2 = SxfDirectionDeg(P2.x - cx, P2.y - cy);

    ApplyAttributes(out, f.layer, f.color, f.type, f.line_width);
    m_pTargetDoc->ApplyCurrentAttribute(out);
    const int flags = (f.ho1.flg ? 0 : 0x08) | (f.ho2.flg ? 0 : 0x10) | (f.text.flg ? 0 : 0x04);
    SxfDimHead(out, 3, flags, f.arr1.code1, f.arr1.code2, f.arr2.code1, f.arr2.code2);
    SetCellU8(out + 1, kCellType, kKindDimLine);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kX1, P1.x);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kY1, P1.y);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kX2, P2.x);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kY2, P2.y);
    const double tol = engineSettings.m_dAngleTolerance;
    // Arc length from the drawn start to the measured point, with 360 added when the way passes 0
    // degrees: s 350, a1 10 and radius 100 give 20 degrees, about 34.9. Without the tolerance test
    // an a1 a hair below s would wrap to almost a full circle.
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kOver1,
               std::fabs(a1 - s) >= tol ? ((a1 < s ? a1 + 360 : a1) - s) / 180 * r * kSxfDimPi : 0.0);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kOver2,
               std::fabs(e - a2) >= tol ? ((e < a2 ? e + 360 : e) - a2) / 180 * r * kSxfDimPi : 0.0);
    SetCellU8(out + 2, kCellType, kKindDimArc);
    SetCellF64(out, record_cells::kThirdCell + dimension_arc_cell::kCenterX, cx);
    SetCellF64(out, record_cells::kThirdCell + dimension_arc_cell::kCenterY, cy);
    SetCellF64(out, record_cells::kThirdCell + dimension_arc_cell::kRadius, r);
    // The arc cell spans the measured angles; what the drawn arc has beyond them is kept only in
    // kOver1 and kOver2.
    SetCellF64(out, record_cells::kThirdCell + dimension_arc_cell::kStartAngle, a1);
    SetCellF64(out, record_cells::kThirdCell + dimension_arc_cell::kEndAngle, a2);
    int n = 3;
    for (int k = 0; k < 2; ++k, ++n) {
        const SxfProjectionLine& l = k == 0 ? f.ho1 : f.ho2;
        const SxfDimPoint P = k == 0 ? P1 : P2;
        if (l.flg) {
            FillExtensionLine(out + n, l.x0, l.y0, l.x1, l.y1, l.x2, l.y2, P.x, P.y);
        } else {
            SetCellU8(out + n, kCellType, kKindDimExt);
            SetCellF64(out + n, dimension_ext_cell::kX, P.x);
            SetCellF64(out + n, dimension_ext_cell::kY, P.y);
        }
    }
    return SxfDimFinish(*this, f, out, n, room, f.arr1.r, f.arr2.r, 0.0);
}

int CStepDoc::ReadDimensionRadius(const SxfRadiusDim& f)
{
    int room = 0;
    Cgyz* out = SxfDimCells(*this, f, &room);
    if (!out) return 0;
    const SxfDimPoint S{f.sun_x1, f.sun_y1}, E{f.sun_x2, f.sun_y2};
    // Only the second end has an arrow, so the first is always the start of the dimension line and
    // its overrun is 0.
    const SxfDimPoint P1 = S, P2 = f.arr.code2 ? SxfDimPoint{f.arr.x, f.arr.y} : E;
    ApplyAttributes(out, f.layer, f.color, f.type, f.line_width);
    m_pTargetDoc->ApplyCurrentAttribute(out);
    SxfDimHead(out, 4, f.text.flg ? 0 : 0x04, 0, 1, f.arr.code1, f.arr.code2);
    SetCellU8(out, dimension_record::kArrow1, 0);
    SetCellU8(out + 1, kCellType, kKindDimLine);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kX1, P1.x);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kY1, P1.y);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kX2, P2.x);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kY2, P2.y);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kOver1, 0.0);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kOver2, SxfDimDistance(E, P2));
    int n = 2;
    // There are no extension cells, so the sizes follow the line cell directly. The one arrow's
    // size fills both pairs.
    return SxfDimFinish(*this, f, out, n, room, f.arr.r, f.arr.r, SxfDimDistance(P1, P2));
}

int CStepDoc::ReadDimensionDiameter(const SxfDiameterDim& f)
{
    int room = 0;
    Cgyz* out = SxfDimCells(*this, f, &room);
    if (!out) return 0;
    const SxfDimPoint S{f.sun_x1, f.sun_y1}, E{f.sun_x2, f.sun_y2};
    // Each end is taken from its arrow on its own; unlike the linear reader, this one never
    // exchanges the arrows.
    const SxfDimPoint P1 = f.arr1.code2 ? SxfDimPoint{f.arr1.x, f.arr1.y} : S;
    const SxfDimPoint P2 = f.arr2.code2 ? SxfDimPoint{f.arr2.x, f.arr2.y} : E;
    ApplyAttributes(out, f.layer, f.color, f.type, f.line_width);
    m_pTargetDoc->ApplyCurrentAttribute(out);
    SxfDimHead(out, 5, f.text.flg ? 0 : 0x04, f.arr1.code1, f.arr1.code2, f.arr2.code1, f.arr2.code2);
    SetCellU8(out + 1, kCellType, kKindDimLine);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kX1, P1.x);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kY1, P1.y);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kX2, P2.x);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kY2, P2.y);
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kOver1, SxfDimDistance(S, P1));
    SetCellF64(out, record_cells::kSecondCell + dimension_line_cell::kOver2, SxfDimDistance(E, P2));
    int n = 2;
    return SxfDimFinish(*this, f, out, n, room, f.arr1.r, f.arr2.r, SxfDimDistance(P1, P2));
}
