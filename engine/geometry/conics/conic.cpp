#include "engine/geometry/conics/conic.h"

#include <cmath>

#include "engine/geometry/numeric/numeric_constants.h"
#include "engine/geometry/numeric/numeric_errors.h"
#include "engine/geometry/numeric/polynomial.h"
#include "engine/geometry/numeric/scalar_functions.h"

CConic::CConic(const CEllipseTT& ellipse) : m_matrix(3, 3, 0.0)
{
    const double a2 = ellipse.A() * ellipse.A(), b2 = ellipse.B() * ellipse.B();
    const double c = std::cos(ellipse.Rotation()), s = std::sin(ellipse.Rotation());
    const double x0 = ellipse.Centre().x, y0 = ellipse.Centre().y;
    const double A = b2 * c * c + a2 * s * s;
    const double h = (b2 - a2) * s * c;
    const double C = b2 * s * s + a2 * c * c;
    SetA(A);
    SetHalfB(h);
    SetHalfD(-(A * x0 + h * y0));
    SetC(C);
    SetHalfE(-(C * y0 + h * x0));
    SetF(2.0 * h * x0 * y0 + A * x0 * x0 + C * y0 * y0 - a2 * b2);
}

CConic::CConic(const CConic& other) : m_matrix(3, 3, 0.0) { m_matrix.Assign(other.m_matrix); }

CConic& CConic::operator=(const CConic& other)
{
    m_matrix.Assign(other.m_matrix);
    return *this;
}

void CConic::Scale(double k)
{
    const int columns = m_matrix.Row(0).GetSize();
    for (int i = 0; i < m_matrix.GetRowCount(); ++i)
        for (int j = 0; j < columns; ++j) m_matrix.At(i, j) *= k;
}

CComplex CConic::Determinant() const
{
    const CStatic2D<double>& m = m_matrix;
    const double d = m.At(0, 0) * m.At(1, 1) * m.At(2, 2) + m.At(0, 1) * m.At(1, 2) * m.At(2, 0) +
                     m.At(0, 2) * m.At(1, 0) * m.At(2, 1) - m.At(0, 2) * m.At(1, 1) * m.At(2, 0) -
                     m.At(0, 1) * m.At(1, 0) * m.At(2, 2) - m.At(0, 0) * m.At(1, 2) * m.At(2, 1);
    return RealComplex(d);
}

void CConic::SplitIntoLines(CStatic2D<CComplex>& lines) const
{
    if (lines.GetRowCount() != 2) ThrowNumeric(NumericError::ResultRowCount);
    if (lines.Row(0).GetSize() != 3) ThrowNumeric(NumericError::ResultColumnCount);
    const double A = CoefA(), B = CoefB(), C = CoefC(), D = CoefD(), E = CoefE(), F = CoefF();
    const bool a_zero = SignTol(A, Epsilon) == 0;
    const bool b_zero = SignTol(B, Epsilon) == 0;
    const bool d_zero = SignTol(D, Epsilon) == 0;

    if (!a_zero) {
        // A (x + b0 y + c') (x + b1 y + c''): b0 + b1 = B/A, b0 b1 = C/A,
        // c' + c'' = D/A, c' c'' = F/A, b0 c'' + b1 c' = E/A.
        const CPolynomialEquation bs(RealComplex(A), RealComplex(-B), RealComplex(C));
        const CPolynomialEquation cs(RealComplex(A), RealComplex(-D), RealComplex(F));
        const CComplex b0 = bs.Root(0), b1 = bs.Root(1), c0 = cs.Root(0), c1 = cs.Root(1);
        const CComplex e = RealComplex(E / A);
        const bool swap = (b0 * c1 + b1 * c0 - e).Modulus() > (b0 * c0 + b1 * c1 - e).Modulus();
        lines.At(0, 0) = RealComplex(1);
        lines.At(0, 1) = b0;
        lines.At(0, 2) = swap ? c1 : c0;
        lines.At(1, 0) = RealComplex(1);
        lines.At(1, 1) = b1;
        lines.At(1, 2) = swap ? c0 : c1;
        return;
    }
    if (b_zero && d_zero) {
        // C y^2 + E y + F: two lines parallel to the x axis (or one).
        const CPolynomialEquation ys(RealComplex(C), RealComplex(-E), RealComplex(F));
        lines.At(0, 0) = CComplex();
        lines.At(0, 1) = RealComplex(1);
        lines.At(0, 2) = ys.Root(0);
        if (ys.GetCoefficientCount() == 3) {
            lines.At(1, 0) = CComplex();
            lines.At(1, 1) = RealComplex(1);
            lines.At(1, 2) = ys.Root(1);
        } else {
            lines.At(1, 0) = lines.At(1, 1) = lines.At(1, 2) = CComplex();
        }
        return;
    }
    // B xy + C y^2 + D x + E y + F = (x + b1 y + c1)(B y + D).  Without B
    // the second factor is the constant D: the conic is one line and the
    // other is the line at infinity, written as zeros.
    lines.At(0, 0) = RealComplex(1);
    lines.At(0, 1) = RealComplex(!b_zero ? C / B : E / D);
    lines.At(0, 2) = RealComplex(!d_zero ? F / D : E / B);
    lines.At(1, 0) = CComplex();
    lines.At(1, 1) = b_zero ? CComplex() : RealComplex(B);
    lines.At(1, 2) = b_zero ? CComplex() : RealComplex(D);
}

CLineTT::CLineTT(double a, double b, double c) : m_coefficients(3, 0.0)
{
    m_coefficients.At(0) = a;
    m_coefficients.At(1) = b;
    Check();
    m_coefficients.At(2) = c;
}

void CLineTT::Check() const
{
    if (SignTol(A(), Epsilon8) == 0 && SignTol(B(), Epsilon8) == 0) ThrowNumeric(NumericError::LineCoefficientsZero);
}
