// Clipping of the engine view: lines against the clip rectangle
// (Cohen-Sutherland), eye-space lines against the perspective pyramid, and
// the quick visibility of curves and texts by their boxes.
#include <cfloat>
#include <cmath>
#include <utility>

#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/distances.h"
#include "engine/geometry/records/text_outlines.h"
#include "engine/view/mapping/tovwin_view.h"

void SwapInts(int* a, int* b)
{
    if (a == b) return;
    const int t = *a;
    *a = *b;
    *b = t;
}

// Returns 1 for a line left as it is, -1 for one that was cut and 0 when nothing is left. The ends
// are written as they are cut, so a 0 can still come back with a moved end: (-1, 0.5)-(0.5, 2)
// against the unit square first becomes (0, 1.5)-(0.5, 2), and then both ends lie above the top.
// Callers must not go on using the ends after a 0.
int CTovwinView::ClipLine2D(double* x1, double* y1, double* x2, double* y2) const
{
    // Ends that are not finite have no place on the device.
    if (!std::isfinite(*x1) || !std::isfinite(*y1) || !std::isfinite(*x2) || !std::isfinite(*y2)) return 0;
    const double l = m_dClipLeft, r = m_dClipRight, b = m_dClipBottom, t = m_dClipTop;
    int c1 = ClipOutCode2D(*x1, *y1, l, r, b, t);
    int c2 = ClipOutCode2D(*x2, *y2, l, r, b, t);
    bool clipped = false;
    // Each round moves one end onto an edge it was outside of, so four
    // rounds per end settle every finite line; the bound keeps lines with
    // values that are not numbers from going round for ever.
    for (int round = 0; (c1 != 0 || c2 != 0); ++round) {
        // A shared bit means both ends lie beyond the same edge, so no point between them can be
        // inside.
        if ((c1 & c2) != 0 || round >= 8) return 0;
        const int c = c1 != 0 ? c1 : c2;
        double x, y;
        // The other end is not beyond this edge, or the shared-bit test would have ended the loop.
        // The two x values (or y values below) therefore differ and the division is not by zero.
        if (c & 3) {
            x = (c & 1) ? l : r;
            y = *y1 + (x - *x1) / (*x2 - *x1) * (*y2 - *y1);
        } else {
            y = (c & 4) ? b : t;
            x = *x1 + (y - *y1) / (*y2 - *y1) * (*x2 - *x1);
        }
        // c equals c1 just when the first end was chosen: if c1 is 0, c is the nonzero c2.
        if (c == c1) {
            *x1 = x, *y1 = y;
            c1 = ClipOutCode2D(x, y, l, r, b, t);
        } else {
            *x2 = x, *y2 = y;
            c2 = ClipOutCode2D(x, y, l, r, b, t);
        }
        clipped = true;
    }
    return clipped ? -1 : 1;
}

// The window is scaled by z, so its sides become planes through the eye; the x sides are also
// divided by the aspect. A point on a plane counts as inside. Behind the eye the sides change
// places: with a window of -1 to 1, the point (0, 0, -10) fails all four tests and gets 15.
int CTovwinView::ClipCode3D(double x, double y, double z) const
{
    int code = 0;
    if (z * m_dWinLeft / m_dAspect > x) code |= 1;
    if (z * m_dWinRight / m_dAspect < x) code |= 2;
    if (z * m_dWinBottom > y) code |= 4;
    if (z * m_dWinTop < y) code |= 8;
    return code;
}

// Unlike ClipLine2D this works on copies, so a 0 leaves the caller's ends untouched. With 1 or -1
// both ends come back perspective-divided, even if neither was cut.
int CTovwinView::ClipLinePerspective(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2) const
{
    double a[3] = {*x1, *y1, *z1}, e[3] = {*x2, *y2, *z2};
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(a[k]) || !std::isfinite(e[k])) return 0;
    // The direction is taken once and stays valid after cuts and swaps, because a moved end is
    // still on the same line; after a swap v just changes its sign.
    const double dx = e[0] - a[0], dy = e[1] - a[1], dz = e[2] - a[2];
    int c1 = ClipCode3D(a[0], a[1], a[2]), c2 = ClipCode3D(e[0], e[1], e[2]);
    bool clipped = false, swapped = false;
    for (int round = 0; c1 != 0 || c2 != 0; ++round) {
        if ((c1 & c2) != 0 || round >= 8) return 0;
        // The end to cut is brought into a, so one cutting branch serves both ends. The swap is
        // undone before the results are written, which keeps the caller's order.
        if (c1 == 0) {
            std::swap(a, e);
            std::swap(c1, c2);
            swapped = !swapped;
        }
        clipped = true;
        if (c1 & 3) {
            const double X = ((c1 & 1) ? m_dWinLeft : m_dWinRight) / m_dAspect;
            // Solves a.x + v * dx = (a.z + v * dz) * X for v. With X = 1 and the line (0, 0,
            // 10)-(30, 0, 10), the outer end is in a, v is (10 - 30) / 30 = -2/3 and x comes to
            // 10, the same as z.
            const double v = (a[2] * X - a[0]) / (dx - dz * X);
            a[2] += v * dz;
            a[0] = a[2] * X;
            a[1] += v * dy;
        } else {
            const double Y = (c1 & 4) ? m_dWinBottom : m_dWinTop;
            const double v = (a[2] * Y - a[1]) / (dy - dz * Y);
            a[2] += v * dz;
            a[1] = a[2] * Y;
            a[0] += v * dx;
        }
        c1 = ClipCode3D(a[0], a[1], a[2]);
    }
    if (swapped) std::swap(a, e);
    // Dividing has to wait until the cutting is done, since the plane tests need the undivided z
    // and a point behind the eye would divide to a mirrored place.
    PerspectiveDivide(&a[0], &a[1], &a[2]);
    PerspectiveDivide(&e[0], &e[1], &e[2]);
    *x1 = a[0], *y1 = a[1], *z1 = a[2];
    *x2 = e[0], *y2 = e[1], *z2 = e[2];
    return clipped ? -1 : 1;
}

// Returns 0 for a box wholly outside, 1 for one strictly inside and -1 for the rest, including a
// box that just touches an edge.
int CTovwinView::BoxVisibility(double minX, double minY, double maxX, double maxY) const
{
    if (maxX < m_dClipLeft || minX > m_dClipRight || maxY < m_dClipBottom || minY > m_dClipTop) return 0;
    if (m_dClipLeft < minX && maxX < m_dClipRight && m_dClipBottom < minY && maxY < m_dClipTop) return 1;
    return -1;
}

// A -1 means only that the box gives no answer: a circle of radius 500 around the middle of a 100
// x 100 rectangle gets it although the curve never enters the rectangle.
int CTovwinView::IsCircleVisible(double cx, double cy, double r) const
{
    return BoxVisibility(cx - r, cy - r, cx + r, cy + r);
}

int CTovwinView::IsArcVisible(double cx, double cy, double r, double start, double end) const
{
    // The whole circle holds the arc, so the fallback's 0 and 1 are right for the arc too; it may
    // just give -1 more often.
    if (!m_pDocument) return IsCircleVisible(cx, cy, r);
    // The extents routines widen the box given: start empty.
    double x0 = DBL_MAX, y0 = DBL_MAX, z0 = DBL_MAX, x1 = -DBL_MAX, y1 = -DBL_MAX, z1 = -DBL_MAX;
    m_pDocument->ArcExtents(cx, cy, r, start, end, 0, 0, &x0, &y0, &z0, &x1, &y1, &z1, 0);
    return BoxVisibility(x0, y0, x1, y1);
}

int CTovwinView::IsEllipseVisible(double cx, double cy, double rx, double ry, double rotation) const
{
    // A circle with the longer half-axis holds the ellipse at every rotation, so the rotation can
    // be left out here.
    if (!m_pDocument) return IsCircleVisible(cx, cy, std::fmax(std::fabs(rx), std::fabs(ry)));
    double x0 = DBL_MAX, y0 = DBL_MAX, z0 = DBL_MAX, x1 = -DBL_MAX, y1 = -DBL_MAX, z1 = -DBL_MAX;
    m_pDocument->EllipseExtents(cx, cy, rx, ry, rotation, &x0, &y0, &z0, &x1, &y1, &z1);
    return BoxVisibility(x0, y0, x1, y1);
}

int CTovwinView::IsEllipticArcVisible(double cx, double cy, double rx, double ry, double start, double end,
                                      double rotation) const
{
    if (!m_pDocument) return IsCircleVisible(cx, cy, std::fmax(std::fabs(rx), std::fabs(ry)));
    double x0 = DBL_MAX, y0 = DBL_MAX, z0 = DBL_MAX, x1 = -DBL_MAX, y1 = -DBL_MAX, z1 = -DBL_MAX;
    m_pDocument->EllipticArcExtents(cx, cy, rx, ry, rotation, start, end, &x0, &y0, &z0, &x1, &y1, &z1);
    return BoxVisibility(x0, y0, x1, y1);
}

int CTovwinView::IsTextVisible(const Cgyz* text) const
{
    double x0 = DBL_MAX, y0 = DBL_MAX, z0 = DBL_MAX, x1 = -DBL_MAX, y1 = -DBL_MAX, z1 = -DBL_MAX;
    GetTextBounds(text, m_pDocument ? m_pDocument->m_dScale : 1.0, &x0, &y0, &z0, &x1, &y1, &z1);
    return BoxVisibility(x0, y0, x1, y1);
}
