// Intersections of an ellipse with a line and with a second ellipse, the
// latter through the pencil of the two conics: a degenerate member of the
// pencil is a pair of lines through the common points.
#include <cmath>

#include "engine/geometry/conics/arc_of_ellipse.h"
#include "engine/geometry/conics/conic.h"
#include "engine/geometry/numeric/numeric_constants.h"
#include "engine/geometry/numeric/polynomial.h"

namespace {

// The implicit value x^2/a^2 + y^2/b^2 - 1 of a world point in the
// ellipse's frame, and its gradient in world coordinates.
double Implicit(const CEllipseTT& e, const C2DV& p, C2DV* gradient)
{
    const C2DV l = e.LocalOf(p);
    const double a2 = e.A() * e.A(), b2 = e.B() * e.B();
    const double gx = 2 * l.x / a2, gy = 2 * l.y / b2;
    const double c = std::cos(e.Rotation()), s = std::sin(e.Rotation());
    *gradient = C2DV(c * gx - s * gy, s * gx + c * gy);
    return l.x * l.x / a2 + l.y * l.y / b2 - 1.0;
}

// Newton steps on both implicit equations from a candidate common point.
// The closed form leaves its points a little off both curves (and far off
// when a coefficient of the line pair falls just under the zero tolerance);
// a candidate within 1e-3 of both curves (lengths relative to the figures)
// is moved onto them.  Tangent points, where the equations are singular,
// and candidates far from a curve stay as they are.
C2DV PolishCommonPoint(const CEllipseTT& e1, const CEllipseTT& e2, C2DV p)
{
    C2DV g1, g2;
    double f1 = Implicit(e1, p, &g1), f2 = Implicit(e2, p, &g2);
    if (!(std::fabs(f1) < 1e-3 * g1.Length() && std::fabs(f2) < 1e-3 * g2.Length())) return p;
    const C2DV start = p;
    for (int step = 0; step < 8; ++step) {
        const double det = g1.x * g2.y - g1.y * g2.x;
        if (!(std::fabs(det) > 1e-9 * g1.Length() * g2.Length())) break;
        const C2DV next(p.x - (f1 * g2.y - f2 * g1.y) / det, p.y - (g1.x * f2 - g2.x * f1) / det);
        C2DV n1, n2;
        const double nf1 = Implicit(e1, next, &n1), nf2 = Implicit(e2, next, &n2);
        if (!(std::fmax(std::fabs(nf1), std::fabs(nf2)) < std::fmax(std::fabs(f1), std::fabs(f2)))) break;
        p = next, f1 = nf1, f2 = nf2, g1 = n1, g2 = n2;
    }
    return p.Minus(start).Length() < 1e-3 ? p : start;
}

// Newton steps on the real cubic k[3] u^3 + k[2] u^2 + k[1] u + k[0] from
// a root of the closed form.  The closed form judges numbers of modulus
// 1e-10 or less as real and positive, so when the cubic's roots lie close
// together (ellipses of a small size relative to each other, nearly
// touching curves) its roots are off by far more than rounding, and the
// conic built from such a root is no line pair at all.
double PolishRealRoot(const double k[4], double u)
{
    auto value = [&](double x) { return ((k[3] * x + k[2]) * x + k[1]) * x + k[0]; };
    double f = value(u);
    for (int step = 0; step < 100 && f != 0.0; ++step) {
        const double slope = (3 * k[3] * u + 2 * k[2]) * u + k[1];
        if (slope == 0.0 || !std::isfinite(slope)) break;
        const double next = u - f / slope;
        const double f_next = value(next);
        if (!(std::fabs(f_next) < std::fabs(f))) break;
        u = next, f = f_next;
    }
    return u;
}

// Drops the candidates that lie off either curve: the real parts of a
// complex line pair (two curves without common real points) give lines
// whose points belong to neither.
void RemovePointsOffBoth(const CEllipseTT& e1, const CEllipseTT& e2, C2DVList& list)
{
    for (int i = 0; i < list.GetSize();) {
        C2DV g1, g2;
        const double f1 = Implicit(e1, list.At(i), &g1), f2 = Implicit(e2, list.At(i), &g2);
        if (std::fabs(f1) <= 1e-6 * g1.Length() && std::fabs(f2) <= 1e-6 * g2.Length()) {
            ++i;
            continue;
        }
        list.At(i) = list.At(list.GetSize() - 1);
        list.SetSize(list.GetSize() - 1, C2DV(0, 0));
    }
}

}  // namespace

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
    // The first real root.  A cubic with real coefficients always has one;
    // when rounding leaves no root within the tolerance of the real axis,
    // the one nearest to it stands for it.
    int chosen = -1;
    for (int i = 0; i < cubic.GetRootCount(); ++i) {
        const double im = std::fabs(cubic.Root(static_cast<unsigned char>(i)).Imag());
        if (im <= Epsilon) {
            chosen = i;
            break;
        }
        if (chosen < 0 || im < std::fabs(cubic.Root(static_cast<unsigned char>(chosen)).Imag())) chosen = i;
    }
    if (chosen < 0) {
        result->SetSize(0, C2DV(0, 0));
        return result;
    }
    const double u = PolishRealRoot(k, cubic.Root(static_cast<unsigned char>(chosen)).Real());

    CConic degenerate(m2);
    degenerate.Scale(u);
    degenerate.Add(m1);
    // The zero tests of the split are absolute (1e-10): with the largest
    // element made 1 they judge every coefficient against the others.
    double largest = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) largest = std::fmax(largest, std::fabs(degenerate.Matrix().At(i, j)));
    if (largest > 0.0) degenerate.Scale(1.0 / largest);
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
    for (int i = 0; i < list->GetSize(); ++i) list->At(i) = PolishCommonPoint(e1, e2, list->At(i));
    RemovePointsOffBoth(e1, e2, *list);
    e1.RemovePointsOffArc(*list);
    e2.RemovePointsOffArc(*list);
    for (int i = 0; i < list->GetSize(); ++i) list->At(i) = arc1.WorldOf(list->At(i).Scaled(s));
    return list;
}
