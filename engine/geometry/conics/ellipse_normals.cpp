// Normal points of an ellipse: the points whose normal passes through a
// given point (the candidates for the nearest point), and the parametric
// angle of a point.
#include <cmath>

#include "engine/geometry/conics/arc_of_ellipse.h"
#include "engine/geometry/numeric/numeric_constants.h"
#include "engine/geometry/numeric/numeric_errors.h"
#include "engine/geometry/numeric/polynomial.h"

namespace {

// Real roots in root order that can be a cosine or a sine.
bool Usable(const CComplex& root)
{
    return std::fabs(root.Imag()) <= Epsilon && std::fabs(root.Real()) <= 1.0 + Epsilon;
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
    const CPolynomialEquation sines(RealComplex(1), RealComplex(-2 * n), RealComplex(mid), RealComplex(2 * n),
                                    RealComplex(-n * n));

    list->SetSize(4, C2DV(0, 0));
    int found = 0;
    bool taken[4] = {false, false, false, false};
    for (int i = 0; i < cosines.GetRootCount() && found < 4; ++i) {
        const CComplex& cr = cosines.Root(static_cast<unsigned char>(i));
        if (!Usable(cr)) continue;
        const double c = cr.Real();
        for (int j = 0; j < sines.GetRootCount() && j < 4; ++j) {
            const CComplex& sr = sines.Root(static_cast<unsigned char>(j));
            if (taken[j] || !Usable(sr)) continue;
            const double s = sr.Real();
            if (std::fabs((c * s + s * m - c * n) * k) <= Epsilon) {
                list->At(found++) = C2DV(m_a * c, m_b * s);
                taken[j] = true;
                break;
            }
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
