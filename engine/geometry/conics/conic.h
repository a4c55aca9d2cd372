// CConic: the symmetric 3 x 3 matrix of a conic's implicit equation
// A x^2 + B xy + C y^2 + D x + E y + F = 0:
//
//     | A    B/2  D/2 |
//     | B/2  C    E/2 |
//     | D/2  E/2  F   |
//
// CLineTT: a line a x + b y + c = 0.
#pragma once

#include "engine/geometry/conics/ellipse_tt.h"
#include "engine/geometry/numeric/complex_number.h"
#include "engine/geometry/numeric/static_2d.h"

class CConic {
public:
    // The matrix of the ellipse (semi-axes, rotation and centre).
    explicit CConic(const CEllipseTT& ellipse);
    CConic(const CConic& other);
    CConic& operator=(const CConic& other);
    virtual ~CConic() = default;

    double CoefA() const { return m_matrix.At(0, 0); }
    double CoefB() const { return 2.0 * m_matrix.At(0, 1); }
    double CoefC() const { return m_matrix.At(1, 1); }
    double CoefD() const { return 2.0 * m_matrix.At(0, 2); }
    double CoefE() const { return 2.0 * m_matrix.At(1, 2); }
    double CoefF() const { return m_matrix.At(2, 2); }
    double HalfB() const { return m_matrix.At(0, 1); }
    double HalfD() const { return m_matrix.At(0, 2); }
    double HalfE() const { return m_matrix.At(1, 2); }
    void SetA(double v) { m_matrix.At(0, 0) = v; }
    void SetC(double v) { m_matrix.At(1, 1) = v; }
    void SetF(double v) { m_matrix.At(2, 2) = v; }
    void SetHalfB(double v) { m_matrix.At(0, 1) = m_matrix.At(1, 0) = v; }
    void SetHalfD(double v) { m_matrix.At(0, 2) = m_matrix.At(2, 0) = v; }
    void SetHalfE(double v) { m_matrix.At(1, 2) = m_matrix.At(2, 1) = v; }

    const CStatic2D<double>& Matrix() const { return m_matrix; }
    // Every element times k.
    void Scale(double k);
    // Element by element sum with the other conic's matrix.
    void Add(const CConic& other) { m_matrix.Add(other.m_matrix); }
    // The determinant (rule of Sarrus) as a real complex number.
    CComplex Determinant() const;
    // The two lines of a degenerate conic as rows (a, b, c) of a 2 x 3
    // matrix; throws "結果を格納する行列の行の数がおかしい。" or
    // "結果を格納する行列の列の数がおかしい。" for a matrix of another shape.
    // A row of zeros stands for a line that is not there (the line at
    // infinity of a conic that is one line).
    void SplitIntoLines(CStatic2D<CComplex>& lines) const;

private:
    CStatic2D<double> m_matrix;
};

class CLineTT {
public:
    // Throws "ＸＹの係数が共に０" when a and b both lie within 1e-8 of 0.
    CLineTT(double a, double b, double c);
    CLineTT(const CLineTT&) = default;
    virtual ~CLineTT() = default;

    void Check() const;
    double A() const { return m_coefficients.At(0); }
    double B() const { return m_coefficients.At(1); }
    double C() const { return m_coefficients.At(2); }

private:
    CStatic1D<double> m_coefficients;
};
