// Line-type strokes of polylines, ellipses and elliptic arcs: one walk of
// the pattern runs on across the lines and arcs of a polyline, keeping the
// rest of the running element and the pen from one member to the next; an
// ellipse is stroked as a polyline of segments about ten pixels long.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/builders/record_cell_builders.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

constexpr double kPatPolyPi = 3.14159265358979323846;
// Pieces one polyline stroke may cut; past it the rest is drawn solid.
constexpr double kPatPolyMaxPieces = 1e6;

int PatPolyPatternCount(const uint16_t* pattern)
{
    if (!pattern || pattern[0] == 0 || pattern[1] == 0) return 0;
    int n = 0;
    while (pattern[n] != 0 && n < 64) ++n;
    return n;
}

// A device line with the one-pixel rule, after the clip.
void PatPolyClippedLine(const CTovwinView& view, platform::DeviceContext* dc, double x1, double y1, double x2,
                        double y2)
{
    if (view.ClipLine2D(&x1, &y1, &x2, &y2) == 0) return;
    int a, b, c, d;
    view.DrawingToScreen(x1, y1, &a, &b, 0);
    view.DrawingToScreen(x2, y2, &c, &d, 0);
    if (a == c && b == d) ++c;
    dc->move_to(a, b);
    dc->line_to(c, d);
}

// A member of the polyline in the view frame.
struct PatPolyMember {
    bool arc = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;     // line ends
    double cx = 0, cy = 0, r = 0, s = 0, e = 0; // arc, angles in degrees
    bool reversed = false;
};

// The members of a polyline record that are lines or arcs, in the view
// frame; false for coordinates that are not finite.
bool PatPolyMembers(const CTovwinView& view, const Cgyz* rec, std::vector<PatPolyMember>& out)
{
    int count = CellU16(rec, 8);
    if (count == 0) count = 1;
    for (int i = 1; i < count;) {
        const Cgyz* child = rec + i;
        int n = CellU16(child, 8);
        if (n == 0) n = 1;
        const int type = PrimType(child);
        if (type == kPrimLine) {
            PatPolyMember m;
            m.x1 = CellF64(child, 16), m.y1 = CellF64(child, 24), m.x2 = CellF64(child, 32), m.y2 = CellF64(child, 40);
            if (!std::isfinite(m.x1) || !std::isfinite(m.y1) || !std::isfinite(m.x2) || !std::isfinite(m.y2))
                return false;
            if (view.m_bViewRotation != 0) {
                view.RotateToView(m.x1, m.y1, &m.x1, &m.y1);
                view.RotateToView(m.x2, m.y2, &m.x2, &m.y2);
            }
            out.push_back(m);
        } else if (type == kPrimArc && i + 1 < count) {
            PatPolyMember m;
            m.arc = true;
            m.cx = CellF64(child, 16), m.cy = CellF64(child, 24), m.r = CellF64(child, 80);
            m.s = CellF64(child, 88), m.e = CellF64(child, 96);
            m.reversed = (CellU8(child, 1) & 0x10) != 0;
            if (!std::isfinite(m.cx) || !std::isfinite(m.cy) || !std::isfinite(m.r) || !std::isfinite(m.s) ||
                !std::isfinite(m.e))
                return false;
            if (view.m_bViewRotation != 0) {
                view.RotateToView(m.cx, m.cy, &m.cx, &m.cy);
                if (!(m.s == 0 && m.e == 360)) {
                    m.s -= view.m_dViewRotation;
                    m.e -= view.m_dViewRotation;
                    NormalizeAngleDeg(&m.s);
                    NormalizeAngleDeg(&m.e);
                }
            }
            out.push_back(m);
        }
        i += n;
    }
    return true;
}

// The sweep of an arc from start to end, counter-clockwise (a full turn
// for equal angles or 0 to 360).
double PatPolySweep(double s, double e)
{
    if (s == 0 && e == 360) return 360;
    NormalizeAngleDeg(&s);
    NormalizeAngleDeg(&e);
    const double span = e > s ? e - s : 360 - s + e;
    return span > 0 ? span : 360;
}

// The running walk over the members: the element, its rest in drawing
// units and the pen.
struct PatPolyWalk {
    CTovwinView& view;
    platform::DeviceContext* dc;
    const uint16_t* pattern;
    int n;
    double unit;  // drawing units of a hundredth of a paper millimetre
    int element = 0;
    double rest = 0;
    bool down = true;
    // The last piece and its pen, drawn as a closing dash when it was a
    // gap.
    bool lastDown = true;
    bool lastArc = false;
    double l1 = 0, l2 = 0, l3 = 0, l4 = 0, l5 = 0;

    double Length(int i) const { return pattern[i] * unit; }
    void Next()
    {
        ++element;
        if (element >= n) {
            element = 0;
            down = true;
        } else {
            down = !down;
        }
        rest = Length(element);
    }
    void Line(double x1, double y1, double x2, double y2)
    {
        if (down) PatPolyClippedLine(view, dc, x1, y1, x2, y2);
        lastDown = down, lastArc = false, l1 = x1, l2 = y1, l3 = x2, l4 = y2;
    }
    // An arc piece from angle a to b (counter-clockwise).
    void Arc(double cx, double cy, double r, double a, double b)
    {
        NormalizeAngleDeg(&a);
        NormalizeAngleDeg(&b);
        if (down) view.DrawArc2D(dc, cx, cy, r, a, b);
        lastDown = down, lastArc = true, l1 = cx, l2 = cy, l3 = r, l4 = a, l5 = b;
    }
    void Closing()
    {
        if (lastDown || engineSettings.m_bPatternFinish == 0) return;
        if (lastArc)
            view.DrawArc2D(dc, l1, l2, l3, l4, l5);
        else
            PatPolyClippedLine(view, dc, l1, l2, l3, l4);
    }
};

}  // namespace

void CTovwinView::DrawPatternPolyline(platform::DeviceContext* dc, const Cgyz* rec, const uint16_t* pattern)
{
    if (!dc || !rec) return;
    std::vector<PatPolyMember> members;
    if (!PatPolyMembers(*this, rec, members)) return;
    const int n = PatPolyPatternCount(pattern);
    const double scale = m_pDocument && m_pDocument->m_dScale > 0 ? m_pDocument->m_dScale : 1.0;
    const double unit = 1.0 / 100.0 / scale;
    // The pieces the walk would cut: too many, and the pattern is far
    // below a pixel; the members are drawn solid.
    bool solid = n == 0;
    if (!solid) {
        double total = 0, length = 0;
        for (int i = 0; i < n; ++i) total += pattern[i] * unit;
        for (const PatPolyMember& m : members)
            length += m.arc ? (m.r > 0 ? m.r * PatPolySweep(m.s, m.e) * kPatPolyPi / 180 : 0)
                            : std::hypot(m.x2 - m.x1, m.y2 - m.y1);
        solid = !(total > 0) || (length / total + 1) * n > kPatPolyMaxPieces;
    }
    if (solid) {
        for (const PatPolyMember& m : members) {
            if (m.arc)
                DrawArc2D(dc, m.cx, m.cy, m.r, m.s, m.e);
            else
                PatPolyClippedLine(*this, dc, m.x1, m.y1, m.x2, m.y2);
        }
        return;
    }
    PatPolyWalk w{*this, dc, pattern, n, unit};
    w.rest = w.Length(0);
    for (const PatPolyMember& m : members) {
        if (!m.arc) {
            const double len = std::hypot(m.x2 - m.x1, m.y2 - m.y1);
            if (!(len > 0)) continue;
            const double ux = (m.x2 - m.x1) / len, uy = (m.y2 - m.y1) / len;
            double at = 0;
            while (true) {
                const double sx = m.x1 + at * ux, sy = m.y1 + at * uy;
                if (at + w.rest < len) {
                    at += w.rest;
                    w.Line(sx, sy, m.x1 + at * ux, m.y1 + at * uy);
                    w.Next();
                } else {
                    // The element runs past the member's end: the rest goes
                    // on in the next member.
                    w.rest -= len - at;
                    w.Line(sx, sy, m.x2, m.y2);
                    if (!(w.rest > 1e-12 * len)) w.Next();
                    break;
                }
            }
            continue;
        }
        if (!(m.r > 0)) continue;
        const double sweep = PatPolySweep(m.s, m.e);
        const double degPerUnit = 180 / (kPatPolyPi * m.r);
        // Walked from the start upwards, or from the end back (0x10).
        const double from = m.reversed ? m.e : m.s;
        const double dir = m.reversed ? -1 : 1;
        double done = 0;  // degrees of the arc covered
        while (true) {
            const double piece = w.rest * degPerUnit;
            const double a = from + dir * done;
            if (done + piece < sweep) {
                const double b = a + dir * piece;
                if (dir > 0)
                    w.Arc(m.cx, m.cy, m.r, a, b);
                else
                    w.Arc(m.cx, m.cy, m.r, b, a);
                done += piece;
                w.Next();
            } else {
                const double b = from + dir * sweep;
                w.rest -= (sweep - done) / degPerUnit;
                if (dir > 0)
                    w.Arc(m.cx, m.cy, m.r, a, b);
                else
                    w.Arc(m.cx, m.cy, m.r, b, a);
                if (!(w.rest > 1e-12 * m.r)) w.Next();
                break;
            }
        }
    }
    w.Closing();
}

void CTovwinView::DrawPatternEllipticArc(platform::DeviceContext* dc, double cx, double cy, double rx, double ry,
                                         double start, double end, double rotation, const uint16_t* pattern)
{
    if (PatPolyPatternCount(pattern) == 0) {
        DrawEllipticArc2D(dc, cx, cy, rx, ry, start, end, rotation);
        return;
    }
    const double tol = engineSettings.m_dTolerance > 0 ? engineSettings.m_dTolerance : 1e-6;
    if (!(rx > tol) || !(ry > tol)) return;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry) ||
        !std::isfinite(start) || !std::isfinite(end) || !std::isfinite(rotation))
        return;
    const double segments = 2 * kPatPolyPi * std::max(rx, ry) * m_dScaleX / 10;
    const int n = !(segments > 24) ? 24 : (segments > 1800 ? 1800 : static_cast<int>(segments));
    // The polyline stroke turns its points into the view frame itself.
    if (m_bViewRotation != 0) {
        RotateFromView(cx, cy, &cx, &cy);
        rotation += m_dViewRotation;
        NormalizeAngleDeg(&rotation);
    }
    Cgyz arc[2] = {};
    std::vector<Cgyz> cells(static_cast<std::size_t>(n) + 10);
    const bool whole = start == 0 && end == 360;
    if (whole) {
        PrimInitEllipseCells(arc, cx, cy, rx, ry, rotation, 0, 0);
        if (EllipseToPolylineCells(cells.data(), arc, n) <= 0) return;
    } else {
        PrimInitEllipticArcCells(arc, cx, cy, rx, ry, rotation, start, end, 0, 0);
        if (EllipticArcToPolylineCells(cells.data(), arc, n) <= 0) return;
    }
    DrawPatternPolyline(dc, cells.data(), pattern);
}

void CTovwinView::DrawPatternEllipse(platform::DeviceContext* dc, double cx, double cy, double rx, double ry,
                                     double rotation, const uint16_t* pattern)
{
    DrawPatternEllipticArc(dc, cx, cy, rx, ry, 0, 360, rotation, pattern);
}
