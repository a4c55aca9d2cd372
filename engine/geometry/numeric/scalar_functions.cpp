/*
 * Tolerance sign test, degree conversion, integer power and falling product; the polynomial code
 * uses the last two.
 */
#include "engine/geometry/numeric/scalar_functions.h"

#include "engine/geometry/numeric/numeric_constants.h"
#include "engine/geometry/numeric/numeric_errors.h"

int SignTol(double a, double t)
{
    if (a > t) return 1;
    if (a < -t) return -1;
    return 0;
}

double DegToRad(double degrees) { return degrees * kNumericPi / 180.0; }

double PowerInt(double x, int n)
{
    double result = 1.0;
    double base = x;
    // |n| as unsigned so that the smallest int has a magnitude too.
    unsigned e = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    // Each set bit of e multiplies in the matching square: 2^10 takes 2^2 and 2^8, giving 1024.
    for (;;) {
        if (e & 1u) result *= base;
        if (e < 2u) break;
        e >>= 1;
        base *= base;
    }
    return n < 0 ? 1.0 / result : result;
}

double FactorialRange(int n, int m)
{
    // Tested before the range checks, so m is ignored when n is 0.
    if (n == 0) return 1.0;
    if (m < 1) ThrowNumeric(NumericError::FactorialEndBelowOne);
    if (n < m) ThrowNumeric(NumericError::FactorialStartBelowEnd);
    double product = 1.0;
    for (int k = n; k >= m; --k) product *= k;
    return product;
}
