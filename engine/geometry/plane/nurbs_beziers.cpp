/*
 * Turns a B-spline into a chain of cubic Bezier spans and evaluates single points on it. Both
 * public functions first pass their data through nurbs_make, which checks it and builds
 * homogeneous control points together with those of the first derivative; the other helpers rely
 * on those checks. Points and tangents come from de Boor's algorithm run on both sets, then
 * divided by the weight. Each non-empty knot span becomes one cubic directly when that is exact,
 * and otherwise goes to nurbs_fit, which halves it recursively. The output list begins with the
 * start point and grows by three points per span, so its size also serves as the span count.
 */
#include "engine/geometry/plane/nurbs_beziers.h"

#include <algorithm>
#include <cmath>

namespace {

// A control point in homogeneous form: x, y, z times the weight, and the weight.
struct NurbsHomogeneous {
    double x = 0, y = 0, z = 0, w = 0;
};

NurbsHomogeneous nurbs_mix(const NurbsHomogeneous& a, const NurbsHomogeneous& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// The spline and its first derivative, in homogeneous form.
struct NurbsCurve {
    int degree = 0;
    std::vector<double> knots;
    std::vector<NurbsHomogeneous> points;
    // The knots without their first and last, so a span k of the curve is span k - 1 here.
    std::vector<double> derivativeKnots;
    std::vector<NurbsHomogeneous> derivativePoints;
    // The domain, knots[degree] to knots[n] for n control points; nurbs_make ensures end > start.
    double start = 0, end = 0;
};

// The span of u (knots[k] <= u < knots[k + 1], or knots[k] < u <=
// knots[k + 1] from the left) among the spans of a curve of n points.
int nurbs_span(const std::vector<double>& knots, int degree, int n, double u, bool fromLeft)
{
    // The search stays within degree to n - 1, so u at the end of the domain still falls in a span
    // with control points. With degree 3, knots 0 to 8 and 5 points, u = 4 gives k = 4, or k = 3
    // from the left.
    int k = degree;
    if (fromLeft) {
        while (k + 1 < n && knots[static_cast<size_t>(k) + 1] < u) ++k;
    } else {
        while (k + 1 < n && knots[static_cast<size_t>(k) + 1] <= u) ++k;
    }
    return k;
}

// De Boor's algorithm on homogeneous points.
NurbsHomogeneous nurbs_de_boor(const std::vector<double>& knots, const std::vector<NurbsHomogeneous>& points, int degree,
                               double u, bool fromLeft)
{
    const int n = static_cast<int>(points.size());
    const int k = nurbs_span(knots, degree, n, u, fromLeft);
    // Holds degree + 1 points, which is why nurbs_make refuses a degree above 11.
    NurbsHomogeneous d[12];
    for (int j = 0; j <= degree; ++j) d[j] = points[static_cast<size_t>(k - degree + j)];
    // j runs downwards so that d[j - 1] still holds the previous round's value when d[j] is
    // overwritten.
    for (int r = 1; r <= degree; ++r)
        for (int j = degree; j >= r; --j) {
            const size_t i = static_cast<size_t>(k - degree + j);
            const double span = knots[i + static_cast<size_t>(degree - r) + 1] - knots[i];
            // Repeated knots can make the span zero; a = 0 then keeps d[j - 1] instead of dividing
            // by zero.
            const double a = span == 0 ? 0 : (u - knots[i]) / span;
            d[j] = nurbs_mix(d[j - 1], d[j], a);
        }
    return d[degree];
}

// The point and the derivative of the curve at u.
void nurbs_evaluate(const NurbsCurve& c, double u, bool fromLeft, NurbsPoint* point, NurbsPoint* tangent)
{
    const NurbsHomogeneous a = nurbs_de_boor(c.knots, c.points, c.degree, u, fromLeft);
    const NurbsHomogeneous d = nurbs_de_boor(c.derivativeKnots, c.derivativePoints, c.degree - 1, u, fromLeft);
    // The tangent below follows the quotient rule: with C = A / w, C' = (A' - w' C) / w.
    const double w = a.w;
    *point = {a.x / w, a.y / w, a.z / w};
    *tangent = {(d.x - d.w * point->x) / w, (d.y - d.w * point->y) / w, (d.z - d.w * point->z) / w};
}

bool nurbs_make(int degree, const std::vector<double>& knots, const std::vector<NurbsPoint>& controls,
                const std::vector<double>& weights, NurbsCurve* c)
{
    const size_t n = controls.size();
    // These counts keep knots[degree], knots[n] and the knot reads of the derivative loop in
    // bounds.
    if (degree < 1 || degree > 11 || n <= static_cast<size_t>(degree) || knots.size() != n + degree + 1) return false;
    if (!weights.empty() && weights.size() != n) return false;
    for (size_t i = 0; i < knots.size(); ++i)
        if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) return false;
    c->degree = degree;
    c->knots = knots;
    c->start = knots[static_cast<size_t>(degree)];
    c->end = knots[n];
    if (!(c->end > c->start)) return false;
    c->points.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const double w = weights.empty() ? 1.0 : weights[i];
        const NurbsPoint& p = controls[i];
        // Written as !(w > 0) so that a NaN weight is refused too.
        if (!(w > 0) || !std::isfinite(w) || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
        c->points[i] = {p.x * w, p.y * w, p.z * w, w};
    }
    // The derivative: a spline of one degree less on the inner knots.
    c->derivativeKnots.assign(knots.begin() + 1, knots.end() - 1);
    c->derivativePoints.resize(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        const double span = knots[i + static_cast<size_t>(degree) + 1] - knots[i + 1];
        // A zero span would divide by zero; its derivative point is set to zero instead.
        const double f = span == 0 ? 0 : degree / span;
        const NurbsHomogeneous& a = c->points[i];
        const NurbsHomogeneous& b = c->points[i + 1];
        c->derivativePoints[i] = {(b.x - a.x) * f, (b.y - a.y) * f, (b.z - a.z) * f, (b.w - a.w) * f};
    }
    return true;
}

NurbsPoint nurbs_bezier_at(const NurbsPoint* b, double t)
{
    const double s = 1 - t;
    const double w0 = s * s * s, w1 = 3 * t * s * s, w2 = 3 * t * t * s, w3 = t * t * t;
    return {w0 * b[0].x + w1 * b[1].x + w2 * b[2].x + w3 * b[3].x, w0 * b[0].y + w1 * b[1].y + w2 * b[2].y + w3 * b[3].y,
            w0 * b[0].z + w1 * b[1].z + w2 * b[2].z + w3 * b[3].z};
}

// The cubic of the curve's ends and tangents on [s, e] (the curve itself
// where it is a polynomial of degree 3 at most there).
void nurbs_hermite(const NurbsCurve& c, double s, double e, NurbsPoint* b)
{
    NurbsPoint p0, t0, p1, t1;
    nurbs_evaluate(c, s, false, &p0, &t0);
    // Taken from the left, since at a repeated knot the tangent may jump and the one from the
    // right belongs to the next span.
    nurbs_evaluate(c, e, true, &p1, &t1);
    // A cubic Bezier leaves its end at three times the step to the next control point, hence a
    // third of the length: for s = 2 and e = 5, h is 1 and b[1] is p0 + t0.
    const double h = (e - s) / 3;
    b[0] = p0;
    b[1] = {p0.x + t0.x * h, p0.y + t0.y * h, p0.z + t0.z * h};
    b[2] = {p1.x - t1.x * h, p1.y - t1.y * h, p1.z - t1.z * h};
    b[3] = p1;
}

// Spans of [s, e] appended to out, halved until each keeps within the
// tolerance of the curve (at the same parameters); false past maxSpans.
bool nurbs_fit(const NurbsCurve& c, double s, double e, double tolerance, int depth, int maxSpans,
               std::vector<NurbsPoint>* out)
{
    NurbsPoint b[4];
    nurbs_hermite(c, s, e, b);
    double worst = 0;
    // The ends match by construction, so only seven inner parameters are compared.
    for (int k = 1; k < 8; ++k) {
        const double t = k / 8.0;
        NurbsPoint p, tangent;
        nurbs_evaluate(c, s + (e - s) * t, false, &p, &tangent);
        const NurbsPoint q = nurbs_bezier_at(b, t);
        worst = std::max(worst, std::hypot(p.x - q.x, p.y - q.y, p.z - q.z));
    }
    // The depth limit ends the recursion even when the tolerance cannot be reached; the piece is
    // then kept as it is.
    if (worst > tolerance && depth < 40) {
        const double m = (s + e) / 2;
        // The first half goes first, so spans are appended in parameter order.
        return nurbs_fit(c, s, m, tolerance, depth + 1, maxSpans, out) &&
               nurbs_fit(c, m, e, tolerance, depth + 1, maxSpans, out);
    }
    // out must already hold the start point, or size() - 1 would wrap around. Seven points mean
    // two finished spans.
    if (static_cast<int>((out->size() - 1) / 3) >= maxSpans) return false;
    out->push_back(b[1]);
    out->push_back(b[2]);
    out->push_back(b[3]);
    return true;
}

}  // namespace

bool NurbsToCubicBeziers(int degree, const std::vector<double>& knots, const std::vector<NurbsPoint>& controls,
                         const std::vector<double>& weights, double tolerance, std::vector<NurbsPoint>* beziers,
                         int maxSpans)
{
    beziers->clear();
    NurbsCurve c;
    if (!nurbs_make(degree, knots, controls, weights, &c)) return false;
    // Equal weights cancel in the division, so {2, 2, 2, 2} counts as non-rational.
    bool rational = false;
    for (double w : weights) rational = rational || w != weights.front();
    // A polynomial of degree 3 at most on each knot span: one cubic each.
    const bool exact = degree <= 3 && !rational;
    NurbsPoint first, tangent;
    nurbs_evaluate(c, c.start, false, &first, &tangent);
    beziers->push_back(first);
    const size_t n = controls.size();
    for (size_t k = static_cast<size_t>(degree); k < n; ++k) {
        const double s = knots[k], e = knots[k + 1];
        // Repeated knots give empty spans: for degree 3 and knots {0, 0, 0, 0, 2, 2, 2, 2, 2}, k =
        // 3 gives [0, 2] and k = 4 is skipped.
        if (!(e > s)) continue;
        if (exact) {
            // A refusal here leaves the spans already made in the list.
            if (static_cast<int>((beziers->size() - 1) / 3) >= maxSpans) return false;
            NurbsPoint b[4];
            nurbs_hermite(c, s, e, b);
            beziers->push_back(b[1]);
            beziers->push_back(b[2]);
            beziers->push_back(b[3]);
        } else if (!nurbs_fit(c, s, e, tolerance, 0, maxSpans, beziers)) {
            return false;
        }
    }
    return beziers->size() >= 4;
}

NurbsPoint NurbsPointAt(int degree, const std::vector<double>& knots, const std::vector<NurbsPoint>& controls,
                        const std::vector<double>& weights, double u)
{
    NurbsCurve c;
    // Refused data yield the origin, which looks like any other point to the caller.
    if (!nurbs_make(degree, knots, controls, weights, &c)) return {};
    NurbsPoint p, tangent;
    nurbs_evaluate(c, std::clamp(u, c.start, c.end), false, &p, &tangent);
    return p;
}
