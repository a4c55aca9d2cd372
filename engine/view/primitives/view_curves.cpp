// Circles, arcs and ellipses on the device: through the device's own curve
// calls while their device box stays within the signed 16-bit range, else
// stepped as polylines only where they cross the clip rectangle.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/distances.h"
#include "engine/geometry/plane/ranged_intersections.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

constexpr double kCurvePi = 3.14159265358979323846;
constexpr double kCurveMaxStep = 0.2617993877991494;  // pi / 12
// Steps of one visible piece; a piece inside the clip rectangle never
// needs more at ten pixels a step on any device the engine draws on.
constexpr double kCurveMaxStepsPerPiece = 1e6;

// A place where the curve starts, ends or meets a clip edge. The point is kept beside its angle so
// that a piece ends on the edge itself and not on a recomputed neighbour.
struct CurveBreak {
    double x, y, angle;  // angle in radians
};

// Brings the crossings (entries 1 .. n - 2) into ascending angle order;
// equal angles keep their order.
void CurveSortCrossings(std::vector<CurveBreak>& list)
{
    const std::size_t n = list.size();
    // Fewer than four entries means at most one crossing, which is in order already.
    if (n < 4) return;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // The first and last entries are the curve's own ends and stay put. The smallest remaining
        // crossing is moved down to i by shifting the others up, not by a swap, which is what
        // keeps equal angles in order.
        std::size_t m = i;
        for (std::size_t j = i + 1; j + 1 < n; ++j)
            if (list[j].angle < list[m].angle) m = j;
        if (m != i) {
            const CurveBreak t = list[m];
            for (std::size_t k = m; k > i; --k) list[k] = list[k - 1];
            list[i] = t;
        }
    }
}

// The selected brush swapped for the stock hollow one while a curve call
// draws.
class CurveNullBrush {
public:
    // Selecting a brush hands back the one it replaces; the destructor selects that one again when
    // the scope ends, on an early return too.
    explicit CurveNullBrush(platform::DeviceContext* dc)
        : dc_(dc),
          old_(dc->select_brush(static_cast<platform::Brush*>(
              platform::stock_object(platform::StockObject::NullBrush))))
    {
    }
    ~CurveNullBrush() { dc_->select_brush(old_); }
    CurveNullBrush(const CurveNullBrush&) = delete;
    CurveNullBrush& operator=(const CurveNullBrush&) = delete;

private:
    platform::DeviceContext* dc_;
    platform::Brush* old_;
};

bool CurveCirclesAsPolylines(const platform::DeviceContext* dc)
{
    return (dc->is_printing() ? engineSettings.m_bCirclePolygonPrint : engineSettings.m_bCirclePolygonScreen) != 0;
}

// Only the value 1 asks for polylines here, while circles take any nonzero setting.
bool CurveArcsAsPolylines(const platform::DeviceContext* dc)
{
    return (dc->is_printing() ? engineSettings.m_bArcPolygonPrint : engineSettings.m_bArcPolygonScreen) == 1;
}

}  // namespace

// Returns the visibility: 0 outside, 1 wholly inside, -1 crossing the clip rectangle. The device's
// ellipse call is tried first where range and settings allow, and DrawArcPolyline takes the rest.
int CTovwinView::DrawCircle2D(platform::DeviceContext* dc, double cx, double cy, double r)
{
    const int v = IsCircleVisible(cx, cy, r);
    int px, py;
    DrawingToScreen(cx, cy, &px, &py, 0);
    const int64_t e = TruncateToInt32(r * m_dScaleX);
    // The sum |p - e| + |p + e| is twice the larger of |p| and |e|. Radius 400 at 500 gives 100 +
    // 900 = 1000 and passes; radius 20000 gives 19500 + 20500 = 40000 and is stepped. The radius
    // is 64 bits wide so that the sums can't overflow.
    const bool overflow = std::llabs(px - e) + std::llabs(px + e) > 32767 || std::llabs(py + e) + std::llabs(py - e) > 32767;
    if (v == 0) return 0;
    if (v == 1) {
        // A radius that truncates to zero pixels would give no usable box, so the circle becomes a
        // line one pixel long.
        if (e == 0) {
            dc->move_to(px, py);
            dc->line_to(px + 1, py);
            return v;
        }
        if (!overflow && !CurveCirclesAsPolylines(dc)) {
            CurveNullBrush hollow(dc);
            const int ie = static_cast<int>(e);
            // The device leaves out the right and bottom edge of the box, hence the extra 1:
            // centre 500 and radius 400 give 100..901.
            dc->ellipse(px - ie, py - ie, px + ie + 1, py + ie + 1);
            return v;
        }
    } else if (!overflow && !CurveCirclesAsPolylines(dc)) {
        CurveNullBrush hollow(dc);
        const int ie = static_cast<int>(e);
        // A circle crossing the window gets a box one pixel larger on each side. If the device
        // refuses the call, the circle is stepped instead.
        if (!dc->ellipse(px - ie - 1, py - ie - 1, px + ie + 2, py + ie + 2)) DrawArcPolyline(dc, cx, cy, r, 0, 360);
        return v;
    }
    DrawArcPolyline(dc, cx, cy, r, 0, 360);
    return v;
}

int CTovwinView::DrawArc2D(platform::DeviceContext* dc, double cx, double cy, double r, double start, double end)
{
    const int v = IsArcVisible(cx, cy, r, start, end);
    // An arc whose end is not above its start runs on through 360: 350 to 10 sweeps 20 degrees,
    // and equal angles count as a full turn.
    const double sweep = start < end ? end - start : end + 360 - start;
    if (v == 0) return 0;
    int x1, y1, x2, y2, sx, sy, tx, ty;
    // The drawing's y goes up and the device's goes down, so cy + r gives the top of the device
    // box.
    DrawingToScreen(cx - r, cy + r, &x1, &y1, 0);
    DrawingToScreen(cx + r, cy - r, &x2, &y2, 0);
    const double a = start * kCurvePi / 180, b = end * kCurvePi / 180;
    DrawingToScreen(cx + r * std::cos(a), cy + r * std::sin(a), &sx, &sy, 0);
    DrawingToScreen(cx + r * std::cos(b), cy + r * std::sin(b), &tx, &ty, 0);
    // With both ends on one pixel the device would draw a closed circle. A sweep under 180 degrees
    // tells a tiny arc from a nearly full one, which may still go to the device.
    const bool sameEnds = sx == tx && sy == ty;
    if (v == 1) {
        if (x1 == x2 && y1 == y2) return v;
        if (sameEnds && sweep < 180) {
            DrawArcPolyline(dc, cx, cy, r, start, end);
            return v;
        }
    } else if (x1 == x2 || (sameEnds && sweep < 180)) {
        return v;
    }
    // The box must fit the same 16-bit limit as for circles. A NaN radius fails the first
    // comparison and falls through to DrawArcPolyline, which draws nothing for it.
    if (!CurveArcsAsPolylines(dc) && r * m_dScaleY <= 2147483647.0 &&
        std::llabs(int64_t{x1}) + std::llabs(int64_t{x2}) <= 32767 &&
        std::llabs(int64_t{y1}) + std::llabs(int64_t{y2}) <= 32767) {
        CurveNullBrush hollow(dc);
        // On a refusal the block ends first, so the caller's brush is selected again before the
        // polyline is drawn.
        if (dc->arc(x1, y1, x2 + 1, y2 + 1, sx, sy, tx, ty)) return v;
    }
    DrawArcPolyline(dc, cx, cy, r, start, end);
    return v;
}

// Ellipses are stepped whatever the settings say. The result is the visibility, not proof of
// drawing: a radius below the length tolerance can return 1 and leave the device untouched.
int CTovwinView::DrawEllipse2D(platform::DeviceContext* dc, double cx, double cy, double rx, double ry,
                               double rotation)
{
    const int v = IsEllipseVisible(cx, cy, rx, ry, rotation);
    if (v != 0) DrawEllipticArcPolyline(dc, cx, cy, rx, ry, 0, 360, rotation);
    return v;
}

int CTovwinView::DrawEllipticArc2D(platform::DeviceContext* dc, double cx, double cy, double rx, double ry,
                                   double start, double end, double rotation)
{
    const int v = IsEllipticArcVisible(cx, cy, rx, ry, start, end, rotation);
    if (v != 0) DrawEllipticArcPolyline(dc, cx, cy, rx, ry, start, end, rotation);
    return v;
}

namespace {

// Draws the visible pieces between consecutive breaks: the probe gives the
// point at a parameter, the step is in the same parameter.
template <typename Probe>
void CurveDrawPieces(const CTovwinView& view, platform::DeviceContext* dc, const std::vector<CurveBreak>& list,
                     double step, Probe point)
{
    bool drewInner = false;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const CurveBreak& p = list[i];
        const CurveBreak& q = list[i + 1];
        double mx, my;
        // No clip edge is crossed between two neighbouring breaks, so the middle of a piece tells
        // whether the whole piece is visible. This holds only while the list is sorted.
        point((p.angle + q.angle) / 2, &mx, &my);
        if (ClipOutCode2D(mx, my, view.m_dClipLeft, view.m_dClipRight, view.m_dClipBottom, view.m_dClipTop) != 0)
            continue;
        int fx, fy;
        view.DrawingToScreen(p.x, p.y, &fx, &fy, 0);
        dc->move_to(fx, fy);
        int lx = fx, ly = fy;
        // Very short pieces and those needing too many steps become one straight line. The two
        // bounds also keep the step above 1e-13, large enough to advance an angle of a few turns,
        // so the loop ends.
        if (q.angle - p.angle > 1e-7 && (q.angle - p.angle) / step < kCurveMaxStepsPerPiece) {
            for (double a = p.angle + step; a < q.angle; a += step) {
                double x, y;
                point(a, &x, &y);
                int sx, sy;
                view.DrawingToScreen(x, y, &sx, &sy, 0);
                // Steps that stay on the last pixel are dropped, which avoids lines of no length.
                if (sx == lx && sy == ly) continue;
                dc->line_to(sx, sy);
                lx = sx, ly = sy;
                drewInner = true;
            }
        }
        int ex, ey;
        view.DrawingToScreen(q.x, q.y, &ex, &ey, 0);
        // With no step drawn so far and both ends on one pixel, the end moves one pixel right so
        // that something shows: 600,499 to 601,499.
        if (!drewInner && ex == fx && ey == fy) ++ex;
        dc->line_to(ex, ey);
    }
}

}  // namespace

void CTovwinView::DrawArcPolyline(platform::DeviceContext* dc, double cx, double cy, double r, double start,
                                  double end)
{
    if (r == 0 || start == end) return;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || !std::isfinite(start) ||
        !std::isfinite(end))
        return;
    // Angles must ascend for the stepping: 350 to 10 becomes 350 to 370.
    if (start > end) end += 360;
    // Ten pixels along the curve, turned into radians, but at most 15 degrees. At one unit a
    // pixel, radius 200 gives 0.05; radius 20 would give 0.5 and is held to about 0.262.
    const double step = std::fmin(m_dInvScaleX * 10 / std::fabs(r), kCurveMaxStep);
    if (!(step > 0)) return;
    std::vector<CurveBreak> list;
    const double a0 = start * kCurvePi / 180, a1 = end * kCurvePi / 180;
    list.push_back({cx + r * std::cos(a0), cy + r * std::sin(a0), a0});
    auto consider = [&](double x, double y, double lo, double hi, double along) {
        // The crossing must lie on the side of the rectangle itself, not on its extension.
        if (!(lo < along && along < hi)) return;
        const double dir = VectorAngleRad(x - cx, y - cy);
        const double deg = dir * 180 / kCurvePi;
        if (AngleInArc(start, end, deg, 0, 0) == 0) return;
        // A crossing past the zero direction gets a full turn added so that it sorts between the
        // arc's ends: with a start of 350, one at 5 degrees counts as 365.
        list.push_back({x, y, start > deg ? dir + 2 * kCurvePi : dir});
    };
    const double L = m_dClipLeft, R = m_dClipRight, B = m_dClipBottom, T = m_dClipTop;
    // The test keeps the root's argument positive; a circle that merely touches the edge adds no
    // crossing. Centre (1000, 500), radius 200 and R = 1000 give j = 200 and crossings at y 300
    // and 700.
    if (cx - r < R && R < cx + r) {
        const double j = std::sqrt(r * r - (R - cx) * (R - cx));
        consider(R, cy - j, B, T, cy - j);
        consider(R, cy + j, B, T, cy + j);
    }
    if (cy - r < T && T < cy + r) {
        const double j = std::sqrt(r * r - (T - cy) * (T - cy));
        consider(cx + j, T, L, R, cx + j);
        consider(cx - j, T, L, R, cx - j);
    }
    if (cx - r < L && L < cx + r) {
        const double j = std::sqrt(r * r - (L - cx) * (L - cx));
        consider(L, cy + j, B, T, cy + j);
        consider(L, cy - j, B, T, cy - j);
    }
    if (cy - r < B && B < cy + r) {
        const double j = std::sqrt(r * r - (B - cy) * (B - cy));
        consider(cx - j, B, L, R, cx - j);
        consider(cx + j, B, L, R, cx + j);
    }
    list.push_back({cx + r * std::cos(a1), cy + r * std::sin(a1), a1});
    // The crossings were gathered edge by edge, so they are not yet in the order of the curve.
    CurveSortCrossings(list);
    CurveDrawPieces(*this, dc, list, step, [&](double a, double* x, double* y) {
        *x = cx + r * std::cos(a);
        *y = cy + r * std::sin(a);
    });
}

void CTovwinView::DrawEllipticArcPolyline(platform::DeviceContext* dc, double cx, double cy, double rx, double ry,
                                          double start, double end, double rotation)
{
    // Written as negated comparisons so that NaN is turned away as well.
    if (!(rx >= engineSettings.m_dTolerance) || !(ry >= engineSettings.m_dTolerance)) return;
    if (!(std::fabs(start - end) >= engineSettings.m_dAngleTolerance)) return;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry) ||
        !std::isfinite(rotation))
        return;
    if (start > end) end += 360;
    // The larger radius sets the step, so the flat sides of the ellipse keep to about ten pixels.
    const double step = std::fmin(m_dInvScaleX * 10 / std::fmax(rx, ry), kCurveMaxStep);
    if (!(step > 0)) return;
    const double w = rotation * kCurvePi / 180, cw = std::cos(w), sw = std::sin(w);
    // The parameter t is not the direction seen from the centre: with radii 300 and 100 and no
    // rotation, t = 45 degrees gives (212, 71), which lies at about 18 degrees. The start and end
    // angles are taken as values of t.
    auto point = [&](double t, double* x, double* y) {
        *x = cx + rx * std::cos(t) * cw - ry * std::sin(t) * sw;
        *y = cy + rx * std::cos(t) * sw + ry * std::sin(t) * cw;
    };
    const double t0 = start * kCurvePi / 180, t1 = end * kCurvePi / 180;
    std::vector<CurveBreak> list;
    double x, y;
    point(t0, &x, &y);
    list.push_back({x, y, t0});
    const double L = m_dClipLeft, R = m_dClipRight, B = m_dClipBottom, T = m_dClipTop;
    // Two points on each edge: right, top, left, bottom. Crossings are not checked against the
    // length of the side; one beyond it merely splits a piece, and the midpoint test still decides
    // what is drawn.
    const double edges[4][4] = {{R, 0, R, 1}, {0, T, 1, T}, {L, 0, L, 1}, {0, B, 1, B}};
    for (const auto& e : edges) {
        double ox[2], oy[2];
        const int n = IntersectEarcWithLine2D(cx, cy, rx, ry, rotation, start, end, e[0], e[1], e[2], e[3], &ox[0],
                                              &oy[0], &ox[1], &oy[1]);
        for (int k = 0; k < n && k < 2; ++k) {
            const double dir = VectorAngleRad(ox[k] - cx, oy[k] - cy);
            // The direction of the crossing is converted to the parameter t, since sorting and
            // stepping both work in t.
            double t = ConvertEllipseAngleRotated(rx, ry, rotation, dir, 0, 1);
            // Puts the crossing on the same turn as the arc, at or after its start.
            if (t < t0) t += 2 * kCurvePi;
            list.push_back({ox[k], oy[k], t});
        }
    }
    point(t1, &x, &y);
    list.push_back({x, y, t1});
    CurveSortCrossings(list);
    CurveDrawPieces(*this, dc, list, step, point);
}
