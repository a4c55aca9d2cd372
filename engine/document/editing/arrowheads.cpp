// Arrowhead records and their plain shapes.
#include <cmath>
#include <cstring>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kArrowheadsDegree = 3.14159265358979323846 / 180.0;
constexpr int kWhite = 0xFFFFFF;

// The shapes of an arrow pointing along +x with its point at the origin,
// turned by the angle and moved to (x, y); fill: the colour code of the
// filled styles (0: the first shape's colour).  The cell count written.
int BuildShapes(const CTovwinDoc& doc, Cgyz* out, double x, double y, double angle, double w, double L, int style,
                int fill)
{
    if (style < 1 || style > 15) return 0;
    const double h = w / 2;
    const double t = engineSettings.m_dAngleTolerance;
    double a = angle;
    NormalizeAngleDeg(&a);
    const bool turned = a > 90 - t && a < 270 + t;
    const double side = turned ? -w : w;
    int n = 0;
    auto line = [&](double x1, double y1, double x2, double y2) { n += doc.MakeLine(out + n, x1, y1, x2, y2, 0, 0); };
    auto polyline = [&](std::initializer_list<double> xy) -> Cgyz* {
        double xs[5], ys[5];
        int k = 0;
        for (auto it = xy.begin(); it != xy.end(); it += 2, ++k) xs[k] = *it, ys[k] = *(it + 1);
        Cgyz* head = out + n;
        n += doc.MakePolyline(head, k, xs, ys, kPolyPlain, kPolyClosed, 0, 0, 0);
        return head;
    };
    auto fill_with = [&](Cgyz* head, bool own_colour) {
        if (own_colour) PrimSetFillColor(head, fill ? fill : PrimGetColor(out), 0);
        else PrimSetFillColor(head, 258, kWhite);
    };
    switch (style) {
    case 1:
    case 2:
    case 3: {
        Cgyz* c = out + n;
        n += doc.MakeCircle(c, 0, 0, h, 0, 0);
        if (style == 2) fill_with(c, false);
        if (style == 3) fill_with(c, true);
        break;
    }
    case 4: line(0, 0, -L, -h), line(0, 0, -L, h); break;
    case 5: line(0, 0, -L, h), line(-L, h, -L, -h), line(-L, -h, 0, 0); break;
    case 6:
    case 7: fill_with(polyline({0, 0, -L, h, -L, -h, 0, 0}), style == 7); break;
    case 8: line(-h, -h, h, -h), line(h, -h, h, h), line(h, h, -h, h), line(-h, h, -h, -h); break;
    case 9:
    case 10: fill_with(polyline({-h, -h, h, -h, h, h, -h, h, -h, -h}), style == 10); break;
    case 11: line(-h, -h, h, h); break;
    case 12:
        n += doc.MakeArc(out + n, h, 0, h, 90, 180, 0, 0);
        n += doc.MakeArc(out + n, -h, 0, h, 270, 360, 0, 0);
        break;
    case 13: line(0, 0, -L, side); break;
    case 14: line(0, 0, -L, side), line(-L, side, -L, 0); break;
    case 15: {
        const double pa = turned ? 0 : w, pb = turned ? -w : 0;
        fill_with(polyline({0, 0, -L, pa, -L, pb, 0, 0}), true);
        break;
    }
    default: break;
    }
    const double c = std::cos(angle * kArrowheadsDegree), s = std::sin(angle * kArrowheadsDegree);
    for (auto& r : WalkRecords(out, n).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
        PrimRotate(r.rec, 0, 0, 0, angle, c, s);
        PrimMove(r.rec, x, y, 0);
    }
    return n;
}

}  // namespace

int CTovwinDoc::MakeArrowhead(Cgyz* out, double x, double y, double dx, double dy, double width, double length,
                              int style, int direction, int paper)
{
    if (!out || direction == 0 || style == 0) return 0;
    if (direction == 2) dx = -dx, dy = -dy;
    std::memset(out, 0, sizeof(Cgyz));
    ApplyCurrentAttribute(out);
    if (engineSettings.m_bSolidArrow) PrimSetLineType(1, out);
    SetCellU8(out, kCellType, kPrimArrowhead);
    PrimSetCellCount(out, 1);
    uint8_t flags = 0;
    if (paper) {
        width *= m_dScale;
        length *= m_dScale;
        flags |= 0x80;
    }
    SetCellF64(out, arrowhead_record::kX, x);
    SetCellF64(out, arrowhead_record::kY, y);
    SetCellF64(out, arrowhead_record::kWidth, width);
    SetCellF64(out, arrowhead_record::kLength, length);
    SetCellF64(out, arrowhead_record::kDirection, VectorAngleDeg(dx, dy));
    SetCellU8(out, arrowhead_record::kStyle, static_cast<uint8_t>(style));
    SetCellU8(out, arrowhead_record::kFlags, flags);
    return 1;
}

int CTovwinDoc::MakeArrowShapes(Cgyz* out, double x, double y, double dx, double dy, double width, double length,
                                int style, int direction)
{
    if (!out || direction == 0 || style < 1 || style > 15) return 0;
    if (direction == 2) dx = -dx, dy = -dy;
    const uint8_t savedLineType = m_CurAttr.ltype;
    if (engineSettings.m_bSolidArrow) m_CurAttr.ltype = 1;
    const int n = BuildShapes(*this, out, x, y, VectorAngleDeg(dx, dy), width, length, style, 0);
    m_CurAttr.ltype = savedLineType;
    return n;
}

int CTovwinDoc::ExpandArrowhead(const Cgyz* arrow, Cgyz* out)
{
    if (!arrow || !out || PrimType(arrow) != kPrimArrowhead) return -1;
    double w = CellF64(arrow, arrowhead_record::kWidth), L = CellF64(arrow, arrowhead_record::kLength);
    if (CellU8(arrow, arrowhead_record::kFlags) & 0x80) {
        double scale = m_dScale;
        double viewScale = 0;
        const auto hook = engine_neighbours().view_scale;
        if (engineSettings.m_bUseViewScale && hook && hook(*this, &viewScale) && viewScale > 0) scale = viewScale;
        if (scale > 0) w /= scale, L /= scale;
    }
    const int n = BuildShapes(*this, out, CellF64(arrow, arrowhead_record::kX), CellF64(arrow, arrowhead_record::kY),
                              CellF64(arrow, arrowhead_record::kDirection), w, L,
                              CellU8(arrow, arrowhead_record::kStyle), PrimGetColor(arrow));
    for (auto& r : WalkRecords(out, n).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) PrimCopyAttributes(r.rec, arrow);
    std::memset(out + n, 0, sizeof(Cgyz));
    SetCellU8(out + n, kCellType, kPrimEnd);
    return n;
}
