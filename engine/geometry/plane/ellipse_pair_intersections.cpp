// The two whole-curve relations that go through the ellipse classes.  Any
// exception of those classes ends the call with the result 0; every object
// made for the call is owned here and freed on every path.
#include <memory>

#include "engine/geometry/conics/tov_ellipse.h"
#include "engine/geometry/plane/curve_intersections.h"

namespace {

int EllipsePairIntersectionsCopyOut(const C2DVList& list, double* xs, double* ys)
{
    const int n = list.GetSize() < 4 ? list.GetSize() : 4;
    for (int i = 0; i < n; ++i) {
        xs[i] = list.At(i).x;
        ys[i] = list.At(i).y;
    }
    return n;
}

}  // namespace

int IntersectEllipses2D(double cx1, double cy1, double rx1, double ry1, double rot1, double cx2, double cy2,
                        double rx2, double ry2, double rot2, double* xs, double* ys)
{
    try {
        const CTovEllipse e1(rx1, ry1, rot1, C2DV(cx1, cy1), 0.0, 360.0);
        const CTovEllipse e2(rx2, ry2, rot2, C2DV(cx2, cy2), 0.0, 360.0);
        const std::unique_ptr<C2DVList> points = IntersectEllipseArcs(e1.Arc(), e2.Arc());
        return EllipsePairIntersectionsCopyOut(*points, xs, ys);
    } catch (...) {
        return 0;
    }
}

int NearestPointOnEllipse(double px, double py, double cx, double cy, double rx, double ry, double rotation,
                          double* xs, double* ys)
{
    try {
        const CTovEllipse e(rx, ry, rotation, C2DV(cx, cy), 0.0, 360.0);
        const std::unique_ptr<C2DVList> points = EllipseArcNormalPoints(e.Arc(), C2DV(px, py));
        return EllipsePairIntersectionsCopyOut(*points, xs, ys);
    } catch (...) {
        return 0;
    }
}
