// Intersections of an ellipse with a line and with a second ellipse, the
// latter through the pencil of the two conics: a degenerate member of the
// pencil is a pair of lines through the common points.
#include <cmath>

#include "engine/geometry/conics/arc_of_ellipse.h"
#include "engine/geometry/conics/conic.h"
#include "engine/geometry/numeric/numeric_constants.h"
#include "engine/geometry/numeric/polynomial.h"

std::unique_ptr<C2DVList> CEllipseTT::IntersectLine(const CLineTT& line) const
{
    const double P = m_a * m_a, Q = m_b * m_b;
    const double a = line.A(), b = line.B(), c = line.C();
    const bool solve_y = std::fabs(b) <= std::fabs(a);
    const CPolynomialEquation equation = solve_y
        ? CPolynomialEquation(RealComplex(P * a * a / Q + b * b), RealComplex(2 * b * c), RealComplex(c * c - P * a * a))
        : CPolynomialEquation(RealComplex(Q * b * b / P + a * a), RealComplex(2 * a * c), RealComplex(c * c - Q * b * b));
    const double disc = equation.Discriminant().Real();

    auto list = std::make_unique<C2DVList>(2, C2DV(0, 0));
    int found = 0;
    for (int i = 0; i < 2; ++i) {
        if (i == 0 ? !(disc > NegEpsilon) : !(disc > Epsilon)) break;
        const double r = equation.Root(static_cast<unsigned char>(i)).Real();
        list->At(found++) = solve_y ? C2DV(-(c + b * r) / a, r) : C2DV(r, -(c + a * r) / b);
    }
    list->SetSize(found, C2DV(0, 0));
    return list;
}

std::unique_ptr<C2DVList> CEllipseTT::IntersectConic(const CEllipseTT& other) const
{
    const CConic m1(*this), m2(other);
    const double A1 = m1.CoefA(), C1 = m1.CoefC(), F1 = m1.CoefF();
    const double A2 = m2.CoefA(), C2 = m2.CoefC(), F2 = m2.CoefF();
    const double hb = m2.HalfB(), hd = m2.HalfD(), he = m2.HalfE();

    // det(M1 + u M2) = k3 u^3 + k2 u^2 + k1 u + k0.
    double k[4];
    k[3] = A2 * C2 * F2 + 2 * hb * hd * he - A2 * he * he - C2 * hd * hd - F2 * hb * hb;
    k[2] = A2 * C2 * F1 + A2 * C1 * F2 + A1 * C2 * F2 - A1 * he * he - C1 * hd * hd - F1 * hb * hb;
    k[1] = A1 * C1 * F2 + A1 * C2 * F1 + A2 * C1 * F1;
    k[0] = A1 * C1 * F1;
    double g = 1e10;
    for (double v : k)
        if (std::fabs(v) > 1e-30 && std::fabs(v) < g) g = std::fabs(v);
    if (g < 1e-9)
        for (double& v : k) v *= 1e-9 / g;

    auto result = std::make_unique<C2DVList>(4, C2DV(0, 0));
    int found = 0;
    const CPolynomialEquation cubic(RealComplex(k[3]), RealComplex(k[2]), RealComplex(k[1]), RealComplex(k[0]));
    int chosen = -1;
    for (int i = 0; i < cubic.GetRootCount(); ++i) {
        if (std::fabs(cubic.Root(static_cast<unsigned char>(i)).Imag()) <= Epsilon) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        result->SetSize(0, C2DV(0, 0));
        return result;
    }
    const double u = cubic.Root(static_cast<unsigned char>(chosen)).Real();

    CConic degenerate(m2);
    degenerate.Scale(u);
    degenerate.Add(m1);
    CStatic2D<CComplex> lines(2, 3, CComplex());
    degenerate.SplitIntoLines(lines);

    for (int row = 0; row < 2; ++row) {
        const double a = lines.At(row, 0).Real(), b = lines.At(row, 1).Real(), c = lines.At(row, 2).Real();
        if (std::fabs(a) <= Epsilon && std::fabs(b) <= Epsilon && std::fabs(c) <= Epsilon) continue;
        const std::unique_ptr<C2DVList> points = IntersectLine(CLineTT(a, b, c));
        for (int i = 0; i < points->GetSize() && found < 4; ++i) result->At(found++) = points->At(i);
    }
    result->SetSize(found, C2DV(0, 0));
    return result;
}

std::unique_ptr<C2DVList> IntersectEllipseArcs(const CArcOfEllipse& arc1, const CArcOfEllipse& arc2)
{
    // The first ellipse at the origin, unrotated; the second placed relative
    // to it.
    CArcOfEllipse e1(arc1);
    e1.SetRotation(0.0);
    e1.SetCentre(C2DV(0, 0));
    CArcOfEllipse e2(arc2);
    SetRotationKeepingArc(e2, arc2.Rotation() - arc1.Rotation());
    e2.SetCentre(arc1.LocalOf(arc2.Centre()));

    const C2DV lo1 = e1.MinCorner(), hi1 = e1.MaxCorner(), lo2 = e2.MinCorner(), hi2 = e2.MaxCorner();
    if (hi1.x < lo2.x || hi1.y < lo2.y || lo1.x > hi2.x || lo1.y > hi2.y) return std::make_unique<C2DVList>();

    // Lengths relative to the extent of both, for the fixed tolerances.
    const double s = e1.ExtentDiagonalUnion(e2);
    e1.SetAxes(e1.A() / s, e1.B() / s);
    e2.SetAxes(e2.A() / s, e2.B() / s);
    e2.SetCentre(e2.Centre().Scaled(1.0 / s));

    std::unique_ptr<C2DVList> list = e1.IntersectConic(e2);
    e1.RemovePointsOffArc(*list);
    e2.RemovePointsOffArc(*list);
    for (int i = 0; i < list->GetSize(); ++i) list->At(i) = arc1.WorldOf(list->At(i).Scaled(s));
    return list;
}
