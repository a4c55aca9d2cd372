// Normal points of an ellipse: the points whose normal passes through a
// given point (the candidates for the nearest point), and the parametric
// angle of a point.
#include <cmath>

#include "engine/geometry/conics/arc_of_ellipse.h"
#include "engine/geometry/numeric/numeric_constants.h"
#include "engine/geometry/numeric/numeric_errors.h"
#include "engine/geometry/numeric/polynomial.h"

namespace {

// Newton steps on the real quartic t^4 + k3 t^3 + k2 t^2 + k1 t + k0 from
// a root of the closed form.  The closed form judges numbers of modulus
// 1e-10 or less as real and positive, so roots that lie close together
// (points near the ellipse's evolute) come out off by far more than
// rounding, and with a small false imaginary part.
double PolishQuarticRoot(double k3, double k2, double k1, double k0, double t)
{
    auto value = [&](double x) { return (((x + k3) * x + k2) * x + k1) * x + k0; };
    double f = value(t);
    for (int step = 0; step < 100 && f != 0.0; ++step) {
        const double slope = ((4 * t + 3 * k3) * t + 2 * k2) * t + k1;
        if (slope == 0.0 || !std::isfinite(slope)) break;
        const double next = t - f / slope;
        const double f_next = value(next);
        if (!(std::fabs(f_next) < std::fabs(f))) break;
        t = next, f = f_next;
    }
    return t;
}

// Newton steps on the normal condition cos t sin t + m sin t - n cos t = 0
// in the parametric angle, from an angle near a solution.
double PolishAngle(double m, double n, double t)
{
    auto value = [&](double x) { return std::cos(x) * std::sin(x) + m * std::sin(x) - n * std::cos(x); };
    double f = value(t);
    for (int step = 0; step < 100 && f != 0.0; ++step) {
        const double slope = std::cos(2 * t) + m * std::cos(t) + n * std::sin(t);
        if (slope == 0.0 || !std::isfinite(slope)) break;
        const double next = t - f / slope;
        const double f_next = value(next);
        if (!(std::fabs(f_next) < std::fabs(f))) break;
        t = next, f = f_next;
    }
    return t;
}

}  // namespace

std::unique_ptr<C2DVList> CEllipseTT::NormalPointsLocal(const C2DV& point) const
{
    auto list = std::make_unique<C2DVList>();
    if (std::fabs(m_a - m_b) <= Epsilon) {
        // A circle: the two ends of the diameter through the point.
        C2DV unit;
        try {
            unit = point.Unit();
        } catch (const platform::CString&) {
            return list;  // the centre: every point is a normal point
        }
        list->SetSize(2, C2DV(0, 0));
        list->At(0) = unit.Scaled(m_a);
        list->At(1) = unit.Scaled(-m_a);
        return list;
    }

    // With k = b/a - a/b, m = x / b / k and n = y / a / k the normal
    // condition is cos t sin t + m sin t - n cos t = 0; the cosines and the
    // sines of its solutions are roots of two quartics.
    const double k = m_b / m_a - m_a / m_b;
    const double m = point.x / m_b / k, n = point.y / m_a / k;
    const double mid = m * m + n * n - 1.0;
    const CPolynomialEquation cosines(RealComplex(1), RealComplex(2 * m), RealComplex(mid), RealComplex(-2 * m),
                                      RealComplex(-m * m));

    // Each cosine root, refined on its quartic, gives the angles +-acos c;
    // each is refined on the normal condition and kept when it meets it.
    // (Cosines and sines taken from two quartics and paired do not survive
    // roots that lie close together: points near the evolute, flat
    // ellipses, points near the centre.)
    list->SetSize(4, C2DV(0, 0));
    int found = 0;
    double angles[4] = {0, 0, 0, 0};
    for (int i = 0; i < cosines.GetRootCount() && found < 4; ++i) {
        const CComplex& root = cosines.Root(static_cast<unsigned char>(i));
        if (!(std::fabs(root.Imag()) <= 1e-4)) continue;
        double c = PolishQuarticRoot(2 * m, mid, -2 * m, -m * m, root.Real());
        if (!(std::fabs(c) <= 1.0 + 1e-6)) continue;
        c = std::fmax(-1.0, std::fmin(1.0, c));
        for (int sign = 1; sign >= -1 && found < 4; sign -= 2) {
            const double t = PolishAngle(m, n, std::atan2(sign * std::sqrt(1.0 - c * c), c));
            const double residual = std::cos(t) * std::sin(t) + m * std::sin(t) - n * std::cos(t);
            if (!(std::fabs(residual * k) <= 1e-9)) continue;
            bool seen = false;
            for (int j = 0; j < found && !seen; ++j)
                seen = std::fabs(std::remainder(t - angles[j], kNumericTwoPi)) <= 1e-9;
            if (seen) continue;
            angles[found] = t;
            list->At(found++) = C2DV(m_a * std::cos(t), m_b * std::sin(t));
        }
    }
    list->SetSize(found, C2DV(0, 0));
    return list;
}

double CEllipseTT::ParamOfPoint(const C2DV& point) const
{
    C2DV p(point);
    if (Classify(p) != 0) {
        const CArcOfEllipse whole(*this, -kNumericPi, kNumericPi);
        const std::unique_ptr<C2DVList> candidates = EllipseArcNormalPoints(whole, p);
        if (candidates->GetSize() == 0) ThrowNumeric(NumericError::PointAtCircleCentre);
        C2DV nearest = candidates->At(0);
        double best = nearest.Minus(point).Length();
        for (int i = 1; i < candidates->GetSize(); ++i) {
            const double d = candidates->At(i).Minus(point).Length();
            if (d < best) {
                best = d;
                nearest = candidates->At(i);
            }
        }
        p = nearest;
    }
    ToLocal(p);
    return std::atan2(p.y / m_b, p.x / m_a);
}

std::unique_ptr<C2DVList> EllipseArcNormalPoints(const CArcOfEllipse& arc, const C2DV& point)
{
    // Work at the origin, unrotated, with lengths divided by the extent of
    // the ellipse and the point, so that the fixed tolerances are relative.
    CArcOfEllipse local(arc);
    local.SetRotation(0.0);
    local.SetCentre(C2DV(0, 0));
    C2DV q = arc.LocalOf(point);
    const double s = local.ExtentDiagonalWith(q);
    local.SetAxes(local.A() / s, local.B() / s);
    q = q.Scaled(1.0 / s);

    std::unique_ptr<C2DVList> list = local.NormalPointsLocal(q);
    local.RemovePointsOffArc(*list);
    for (int i = 0; i < list->GetSize(); ++i) list->At(i) = arc.WorldOf(list->At(i).Scaled(s));
    return list;
}
