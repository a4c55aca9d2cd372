// The rectangle or ellipse drawn round a leader's text, and the leader's
// lines cut where they meet it.
#include <cmath>
#include <limits>

#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/ranged_intersections.h"

namespace {

// Sizes a rectangle or an ellipse round a leader's text box and ends the leader's lines on that
// frame. Both frame methods expect five corners, with corner 0 to 3 as the width and 0 to 1 as the
// height, and write the grown corners back into the caller's arrays. Trimming is a separate step
// on line and frame records that already exist. Lengths and margins are compared with the engine's
// tolerance setting.
constexpr double kDegrees = 180.0 / M_PI;

double Length(double dx, double dy) { return std::hypot(dx, dy); }

// Degrees of the edge from corner 0 to corner 3. An edge shorter than the tolerance in both x and
// y has no usable direction and counts as angle 0.
double FrameAngle(const double* xs, const double* ys)
{
    const double dx = xs[3] - xs[0], dy = ys[3] - ys[0];
    const double t = engineSettings.m_dTolerance;
    if (std::fabs(dx) < t && std::fabs(dy) < t) return 0.0;
    return std::atan2(dy, dx) * kDegrees;
}

// Grows the five corners by the margins in the box's own axes.
void GrowCorners(double* xs, double* ys, double mx, double my, double angleDeg)
{
    // Signs that push each corner outward; corner 4 repeats corner 0 so the outline stays closed.
    // At angle 0 a box from (0,0) to (10,4) with margins 1 and 2 becomes (-1,-2) to (11,6).
    static const int sx[5] = {-1, -1, 1, 1, -1};
    static const int sy[5] = {-1, 1, 1, -1, -1};
    // Corner 0 is the pivot and is itself moved in the first pass, so its old position has to be
    // saved before the loop.
    const double ox = xs[0], oy = ys[0];
    const double a = angleDeg / kDegrees, c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < 5; ++i) {
        const double x = xs[i] - ox, y = ys[i] - oy;
        // Into the box's axes (rotated by minus the angle), grown, and back.
        const double u = x * c + y * s + sx[i] * mx;
        const double v = -x * s + y * c + sy[i] * my;
        xs[i] = u * c - v * s + ox;
        ys[i] = u * s + v * c + oy;
    }
}

}  // namespace

int CTovwinDoc::LeaderRectFrame(double* xs, double* ys, double mx, double my, double* outX, double* outY,
                                double* width, double* height, double* angle)
{
    *outX = xs[0];
    *outY = ys[0];
    *width = Length(xs[3] - xs[0], ys[3] - ys[0]) + 2 * mx;
    *height = Length(xs[1] - xs[0], ys[1] - ys[0]) + 2 * my;
    *angle = FrameAngle(xs, ys);
    const double t = engineSettings.m_dTolerance;
    // With both margins under the tolerance the corners stay untouched and the sizes computed
    // above stand.
    if (mx < t && my < t) return 0;
    GrowCorners(xs, ys, mx, my, *angle);
    *outX = xs[0];
    *outY = ys[0];
    *width = Length(xs[3] - xs[0], ys[3] - ys[0]);
    *height = Length(xs[1] - xs[0], ys[1] - ys[0]);
    return 0;
}

int CTovwinDoc::LeaderEllipseFrame(double* xs, double* ys, double mx, double my, double* cx, double* cy,
                                   double* rx, double* ry, double* angle)
{
    *cx = (xs[0] + xs[2]) / 2;
    *cy = (ys[0] + ys[2]) / 2;
    double w = Length(xs[3] - xs[0], ys[3] - ys[0]) + 2 * mx;
    double h = Length(xs[1] - xs[0], ys[1] - ys[0]) + 2 * my;
    *angle = FrameAngle(xs, ys);
    const double t = engineSettings.m_dTolerance;
    if (mx > t || my > t) {
        // Growth is the same on opposite sides, so the centre taken above still holds.
        GrowCorners(xs, ys, mx, my, *angle);
        w = Length(xs[3] - xs[0], ys[3] - ys[0]);
        h = Length(xs[1] - xs[0], ys[1] - ys[0]);
    }
    const double d = Length(xs[2] - *cx, ys[2] - *cy);
    double x1, y1, x2, y2;
    // On entry rx and ry give the ellipse's proportions. The box diagonal is cut with that
    // ellipse, and both radii are scaled until it passes through corner 2. For an 8 by 4 box and
    // radii 2 and 1, the cut lies 1.58 out and the corner 4.47, so the radii become 5.66 and 2.83.
    // Without a cut they keep the values passed in.
    if (IntersectLineEllipseAxes2D(w, h, 0, 0, *rx, *ry, &x1, &y1, &x2, &y2) < 1) return 0;
    const double along = Length(x1, y1);
    if (along <= 0) return 0;
    *rx = *rx * d / along;
    *ry = *ry * d / along;
    return 0;
}

// Returns how many line records were looked at, up to and including the one that was cut.
int CTovwinDoc::TrimLinesToFrame(int n, Cgyz* lines, int frameKind, int frameCount, const Cgyz* frame)
{
    const double tol = engineSettings.m_dTolerance;
    const bool ellipse = frameKind == 3;
    const Cgyz* shape = nullptr;
    if (ellipse) {
        for (int i = 0; i < frameCount && !shape; ++i)
            if (PrimType(frame + i) == kPrimEllipse) shape = frame + i;
    }
    // The point of the frame on the line nearest its start: on the segment
    // (segment) or on the infinite line (extend); false when none.
    auto meet = [&](const Cgyz* line, bool segment, double* px, double* py) {
        const double x1 = CellF64(line, 16), y1 = CellF64(line, 24), x2 = CellF64(line, 32), y2 = CellF64(line, 40);
        double best = std::numeric_limits<double>::infinity();
        auto take = [&](double x, double y) {
            // Strictly nearer wins, so of two equally distant hits the first one found is kept.
            const double d = Length(x - x1, y - y1);
            if (d < best) {
                best = d;
                *px = x;
                *py = y;
            }
        };
        if (ellipse) {
            if (!shape) return false;
            double ax, ay, bx, by;
            const double cx = CellF64(shape, 16), cy = CellF64(shape, 24), rx = CellF64(shape, 32),
                         ry = CellF64(shape, 40), rot = CellF64(shape, 80);
            const int k = segment ? IntersectEllipseSegment2D(cx, cy, rx, ry, rot, x1, y1, x2, y2, &ax, &ay, &bx, &by)
                                  : IntersectLineEllipse2D(cx, cy, rx, ry, rot, x1, y1, x2, y2, &ax, &ay, &bx, &by);
            if (k >= 1) take(ax, ay);
            if (k >= 2) take(bx, by);
        } else {
            for (int i = 0; i < frameCount; ++i) {
                const Cgyz* f = frame + i;
                if (PrimType(f) != kPrimLine) continue;
                const double fx1 = CellF64(f, 16), fy1 = CellF64(f, 24), fx2 = CellF64(f, 32), fy2 = CellF64(f, 40);
                double x, y;
                if (segment) {
                    if (IntersectLines2D(x1, y1, x2, y2, fx1, fy1, fx2, fy2, &x, &y, 0, 0) == 1) take(x, y);
                } else {
                    if (Length(fx2 - fx1, fy2 - fy1) < tol) continue;
                    // The leader line counts as infinite here, but the hit must still lie on the
                    // frame's edge, hence the extra test. In segment mode result 1 alone is
                    // accepted.
                    if (IntersectLines2D(x1, y1, x2, y2, fx1, fy1, fx2, fy2, &x, &y, 0, 0) != 0 &&
                        PointOnSegment2D(x, y, fx1, fy1, fx2, fy2))
                        take(x, y);
                }
            }
        }
        return best < std::numeric_limits<double>::infinity();
    };

    int seen = 0;
    int last = -1;
    for (int i = 0; i < n; ++i) {
        Cgyz* line = lines + i;
        if (PrimType(line) != kPrimLine) continue;
        ++seen;
        last = i;
        double x, y;
        if (meet(line, true, &x, &y)) {
            SetCellF64(line, 32, x);
            SetCellF64(line, 40, y);
            // The leader ends at the frame, so all records behind the cut are marked deleted,
            // whatever their type.
            for (int j = i + 1; j < n; ++j) SetCellU8(lines + j, kCellType, kPrimDeleted);
            return seen;
        }
    }
    double x, y;
    // No line reaches the frame: the last one is extended. A line from (0,0) to (5,0) facing edges
    // at x = 8 and x = 12 then ends at (8,0).
    if (last >= 0 && meet(lines + last, false, &x, &y)) {
        SetCellF64(lines + last, 32, x);
        SetCellF64(lines + last, 40, y);
    }
    return seen;
}
