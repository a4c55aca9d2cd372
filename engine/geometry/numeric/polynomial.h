// Polynomials with complex coefficients: equations of degree 1 to 4 solved
// in closed form, and polynomial functions built from their roots, with
// antiderivatives and evaluation.
//
// Coefficient i multiplies x^i; the coefficient count is handled as a byte
// (at most 255).  A complex number counts as zero when both of its parts
// lie within 1e-10 of 0.  Errors are thrown as Japanese texts (see
// numeric_errors.h); a constructor that throws leaves no object.
#pragma once

#include "engine/geometry/numeric/complex_number.h"
#include "solid/base/engine_arrays.h"

class CPolynomial {
public:
    // count coefficients, all 0.
    explicit CPolynomial(int count);
    CPolynomial(const CPolynomial&) = default;
    CPolynomial& operator=(const CPolynomial&) = default;
    virtual ~CPolynomial() = 0;

    int GetCoefficientCount() const { return m_coefficients.GetSize(); }
    const CComplex& Coefficient(int i) const { return m_coefficients.At(i); }
    CComplex& Coefficient(int i) { return m_coefficients.At(i); }
    // Resizes the coefficients to n (taken as a byte), new ones 0.
    void SetCoefficientCount(int n);
    // Drops leading zero coefficients; throws "全ての係数が０" when no
    // coefficient of index 1 or more is non-zero.
    void Normalize();

protected:
    CDynamic1D<CComplex> m_coefficients;
};

// An equation p(x) = 0 solved when it is made.  The roots come in a fixed
// order per degree (see the solvers); the count of roots is the degree
// left after leading zero coefficients are dropped.
class CPolynomialEquation : public CPolynomial {
public:
    // Coefficients highest power first.
    CPolynomialEquation(CComplex c1, CComplex c0);
    CPolynomialEquation(CComplex c2, CComplex c1, CComplex c0);
    CPolynomialEquation(CComplex c3, CComplex c2, CComplex c1, CComplex c0);
    CPolynomialEquation(CComplex c4, CComplex c3, CComplex c2, CComplex c1, CComplex c0);
    ~CPolynomialEquation() override;

    // Normalize, then one root slot per degree.
    void Prepare();
    void SetRootCount(int n);
    // Solves by the coefficient count (2 to 5); any other count throws
    // "適用外の次数".
    void Solve();

    int GetRootCount() const { return m_roots.GetSize(); }
    // Root i; an index outside the roots throws.
    const CComplex& Root(unsigned char i) const { return m_roots.At(i); }
    // b^2 - 4ac of a quadratic; throws "２次式ではない" unless there are
    // exactly 3 coefficients.
    CComplex Discriminant() const;

private:
    void Start();
    void SolveLinear();
    void SolveQuadratic();
    void SolveCubic();
    void SolveQuartic();

    CDynamic1D<CComplex> m_roots;
};

// (x + w_0)(x + w_1) ... (x + w_(n-1)) for the given values w.
class CPolynomialFunction : public CPolynomial {
public:
    explicit CPolynomialFunction(const CStatic1D<CComplex>& values);
    ~CPolynomialFunction() override;

    // The m-fold antiderivative with every integration constant 0.
    void Integrate(unsigned char m);
    // The sum of c_i x^i.
    CComplex Evaluate(double x) const;
};
