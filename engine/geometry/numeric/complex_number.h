// CComplex: a complex number that keeps its cartesian and its polar form
// side by side.  After every operation both forms describe the same number:
// setting the cartesian form recomputes modulus and argument (atan2, -pi ..
// pi; 0 when the modulus is at most 1e-10), setting the polar form stores
// fmod(argument, 2 pi) (its sign kept) and recomputes the cartesian form.
//
// Division by a number whose parts both lie within 1e-10 of 0 throws
// "除数が０" and leaves the number unchanged.
#pragma once

class CComplex {
public:
    CComplex() = default;
    // cartesian set: a + b i; clear: modulus a, argument b.
    CComplex(double a, double b, int cartesian = 1);
    CComplex(const CComplex&) = default;
    CComplex& operator=(const CComplex&) = default;
    virtual ~CComplex() = default;

    void SetCartesian(double re, double im);
    void SetPolar(double modulus, double argument);
    void UpdatePolar();
    void UpdateCartesian();

    double Real() const { return m_re; }
    double Imag() const { return m_im; }
    double Argument() const { return m_arg; }
    double Modulus() const { return m_mod; }

    void Assign(const CComplex& other) { *this = other; }
    void Add(const CComplex& other);
    void Subtract(const CComplex& other);
    void Multiply(const CComplex& other);
    void Divide(const CComplex& other);

    // 1 when both parts differ by at most 1e-10.
    int IsEqual(const CComplex& other) const;
    int IsNotEqual(const CComplex& other) const { return !IsEqual(other); }
    // Both parts within 1e-10 of 0.
    int IsZero() const;

    // modulus^x with argument * x, built in polar form.
    CComplex Power(double x) const;
    // modulus^(1/n) with argument / n: the principal root for an argument
    // that came from the cartesian form.
    CComplex Root(double n) const;
    CComplex Negated() const;

private:
    double m_re = 0.0;
    double m_im = 0.0;
    double m_arg = 0.0;
    double m_mod = 0.0;
};

CComplex ComplexSum(const CComplex& a, const CComplex& b);
CComplex ComplexDifference(const CComplex& a, const CComplex& b);
CComplex ComplexProduct(const CComplex& a, const CComplex& b);
CComplex ComplexQuotient(const CComplex& a, const CComplex& b);

// A real number as a complex one.
inline CComplex RealComplex(double x) { return CComplex(x, 0.0, 1); }

// Operators over the named operations, for the solvers' formulas.
inline CComplex operator+(const CComplex& a, const CComplex& b) { return ComplexSum(a, b); }
inline CComplex operator-(const CComplex& a, const CComplex& b) { return ComplexDifference(a, b); }
inline CComplex operator*(const CComplex& a, const CComplex& b) { return ComplexProduct(a, b); }
inline CComplex operator/(const CComplex& a, const CComplex& b) { return ComplexQuotient(a, b); }
inline CComplex operator-(const CComplex& a) { return a.Negated(); }
