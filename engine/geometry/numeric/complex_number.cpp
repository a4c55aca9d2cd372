/*
 * Does arithmetic on a number held in cartesian and polar form at once. The four basic operations
 * compute on the cartesian parts and then rebuild the polar ones, while powers and roots compute
 * on modulus and argument and build their result from those. The free functions copy the first
 * operand and run the member operation on the copy, so neither operand changes.
 */
#include "engine/geometry/numeric/complex_number.h"

#include <cmath>

#include "engine/geometry/numeric/numeric_constants.h"
#include "engine/geometry/numeric/numeric_errors.h"

CComplex::CComplex(double a, double b, int cartesian)
{
    if (cartesian)
        SetCartesian(a, b);
    else
        SetPolar(a, b);
}

void CComplex::SetCartesian(double re, double im)
{
    m_re = re;
    m_im = im;
    UpdatePolar();
}

void CComplex::SetPolar(double modulus, double argument)
{
    m_mod = modulus;
    // Only whole turns are removed, so the result may lie outside -pi .. pi: 7 becomes about
    // 0.717, but 4 stays 4, where UpdatePolar would give 4 - 2 pi for the same number.
    m_arg = std::fmod(argument, kNumericTwoPi);
    UpdateCartesian();
}

void CComplex::UpdatePolar()
{
    m_mod = std::sqrt(m_re * m_re + m_im * m_im);
    // A zero part counts as +0, so that a negative real number has the
    // argument pi whatever sign its zero imaginary part carries.
    m_arg = m_mod <= Epsilon ? 0.0 : std::atan2(m_im + 0.0, m_re + 0.0);
}

void CComplex::UpdateCartesian()
{
    m_re = m_mod * std::cos(m_arg);
    m_im = m_mod * std::sin(m_arg);
}

void CComplex::Add(const CComplex& other)
{
    m_re += other.m_re;
    m_im += other.m_im;
    UpdatePolar();
}

void CComplex::Subtract(const CComplex& other)
{
    m_re -= other.m_re;
    m_im -= other.m_im;
    UpdatePolar();
}

void CComplex::Multiply(const CComplex& other)
{
    // All four parts are read before SetCartesian writes, so a number can be multiplied by itself:
    // 1 + i gives 0 + 2i.
    const double a = m_re, b = m_im, c = other.m_re, d = other.m_im;
    SetCartesian(a * c - b * d, a * d + b * c);
}

void CComplex::Divide(const CComplex& other)
{
    // Tested before any member changes, which is what keeps the number intact when this throws.
    if (other.IsZero()) ThrowNumeric(NumericError::DivisorZero);
    const double a = m_re, b = m_im, c = other.m_re, d = other.m_im;
    const double den = c * c + d * d;
    SetCartesian((a * c + b * d) / den, (b * c - a * d) / den);
}

// Being equal within a tolerance does not carry over: 0 and 8e-11 are equal, so are 8e-11 and
// 1.6e-10, but 0 and 1.6e-10 are not.
int CComplex::IsEqual(const CComplex& other) const
{
    return std::fabs(m_re - other.m_re) <= Epsilon && std::fabs(m_im - other.m_im) <= Epsilon;
}

int CComplex::IsZero() const { return std::fabs(m_re) <= Epsilon && std::fabs(m_im) <= Epsilon; }

CComplex CComplex::Power(double x) const { return CComplex(std::pow(m_mod, x), m_arg * x, 0); }

// Gives one root of the n: -8 has modulus 8 and argument pi, so n = 3 yields modulus 2 and
// argument pi / 3, about 1 + 1.732i, and not -2.
CComplex CComplex::Root(double n) const { return CComplex(std::pow(m_mod, 1.0 / n), m_arg / n, 0); }

CComplex CComplex::Negated() const { return CComplex(-m_re, -m_im, 1); }

CComplex ComplexSum(const CComplex& a, const CComplex& b)
{
    CComplex r(a);
    r.Add(b);
    return r;
}

CComplex ComplexDifference(const CComplex& a, const CComplex& b)
{
    CComplex r(a);
    r.Subtract(b);
    return r;
}

CComplex ComplexProduct(const CComplex& a, const CComplex& b)
{
    CComplex r(a);
    r.Multiply(b);
    return r;
}

CComplex ComplexQuotient(const CComplex& a, const CComplex& b)
{
    CComplex r(a);
    r.Divide(b);
    return r;
}
