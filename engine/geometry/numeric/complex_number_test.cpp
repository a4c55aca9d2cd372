/*
 * Checks that the cartesian and polar forms stay in step, the 1e-10 tolerance on both of its
 * sides, and the refusal of a zero divisor. The basic operations are compared with std::complex on
 * random operands, and ExpectFormsAgree is applied to each of those results.
 */
#include "engine/geometry/numeric/complex_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

#include "engine/geometry/geometry_test_support.h"

namespace {

using geometry_test::ThrownText;

// Rebuilds the cartesian parts from modulus and argument. The bound is absolute, which suits the
// moderate magnitudes used here.
void ExpectFormsAgree(const CComplex& z)
{
    EXPECT_NEAR(z.Modulus() * std::cos(z.Argument()), z.Real(), 1e-12);
    EXPECT_NEAR(z.Modulus() * std::sin(z.Argument()), z.Imag(), 1e-12);
}

TEST(Complex, CartesianFormSetsThePolarForm)
{
    // -1 is listed with +0 and with -0.0 as imaginary part; plain atan2 would return -pi for the
    // second, and both must give pi.
    struct Case {
        double re, im, mod, arg;
    } cases[] = {
        {0, 0, 0, 0}, {-1, 0, 1, M_PI}, {-1, -0.0, 1, M_PI}, {0, 2, 2, M_PI / 2}, {3, -4, 5, std::atan2(-4.0, 3.0)},
        {5e-11, 5e-11, std::sqrt(5e-21), 0},  // modulus below 1e-10: argument 0
    };
    for (const Case& c : cases) {
        CComplex z(c.re, c.im);
        EXPECT_DOUBLE_EQ(z.Modulus(), c.mod);
        EXPECT_DOUBLE_EQ(z.Argument(), c.arg) << c.re << " " << c.im;
    }
}

TEST(Complex, PolarFormKeepsTheSignOfTheArgument)
{
    // The last argument 0 selects the polar form. One turn comes off 7, and -7 gains one turn but
    // stays negative, about -0.717.
    CComplex a(2, 7, 0);
    EXPECT_DOUBLE_EQ(a.Argument(), 7 - 2 * M_PI);
    EXPECT_DOUBLE_EQ(a.Modulus(), 2);
    ExpectFormsAgree(a);
    CComplex b(1, -7, 0);
    EXPECT_DOUBLE_EQ(b.Argument(), -7 + 2 * M_PI);
    ExpectFormsAgree(b);
}

TEST(Complex, RootsAndPowers)
{
    // -1 has modulus 1 and argument pi, so the root has argument pi / 2. The cosine of the double
    // nearest pi / 2 is not exactly 0, hence the tolerance on the real part.
    const CComplex i = CComplex(-1, 0).Root(2);
    EXPECT_NEAR(i.Real(), 0, 1e-15);
    EXPECT_DOUBLE_EQ(i.Imag(), 1);
    EXPECT_DOUBLE_EQ(i.Argument(), M_PI / 2);
    const CComplex cube = CComplex(-8, 0).Root(3);  // principal root
    EXPECT_NEAR(cube.Real(), 1, 1e-15);
    EXPECT_NEAR(cube.Imag(), std::sqrt(3.0), 1e-15);
    const CComplex sq = CComplex(1, 1).Power(2);
    EXPECT_NEAR(sq.Real(), 0, 1e-15);
    EXPECT_NEAR(sq.Imag(), 2, 1e-15);
}

TEST(Complex, EqualityWithinOneTenBillionth)
{
    // The differences 5e-11 and 2e-10 keep well clear of 1e-10 itself, where the rounding of 1 + d
    // would decide the outcome.
    EXPECT_TRUE(CComplex(1, 0).IsEqual(CComplex(1 + 5e-11, 0)));
    EXPECT_FALSE(CComplex(1, 0).IsEqual(CComplex(1 + 2e-10, 0)));
    EXPECT_TRUE(CComplex(1, 0).IsNotEqual(CComplex(1, 2e-10)));
}

TEST(Complex, ArithmeticAgreesWithStdComplex)
{
    // The fixed seed makes a failing case come back when the test is run again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-10, 10);
    for (int n = 0; n < 200; ++n) {
        const std::complex<double> a(u(rng), u(rng)), b(u(rng), u(rng));
        const CComplex ca(a.real(), a.imag()), cb(b.real(), b.imag());
        const std::complex<double> expected[] = {a + b, a - b, a * b, a / b};
        const CComplex got[] = {ComplexSum(ca, cb), ComplexDifference(ca, cb), ComplexProduct(ca, cb),
                                ComplexQuotient(ca, cb)};
        for (int k = 0; k < 4; ++k) {
            // The bound grows with the result: a product of two such operands can reach modulus
            // 200, where rounding errors are far larger than near 0.
            EXPECT_NEAR(got[k].Real(), expected[k].real(), 1e-12 * (1 + std::abs(expected[k])));
            EXPECT_NEAR(got[k].Imag(), expected[k].imag(), 1e-12 * (1 + std::abs(expected[k])));
            ExpectFormsAgree(got[k]);
        }
    }
}

TEST(Complex, DivisionByZeroThrowsAndLeavesTheNumber)
{
    // 3 + 4i has modulus exactly 5, so the untouched state can be compared without a tolerance.
    // The divisor is not 0, but both its parts lie within the limit.
    CComplex z(3, 4);
    EXPECT_EQ(ThrownText([&] { z.Divide(CComplex(5e-11, -5e-11)); }), "除数が０");
    EXPECT_EQ(z.Real(), 3);
    EXPECT_EQ(z.Imag(), 4);
    EXPECT_EQ(z.Modulus(), 5);
    EXPECT_EQ(ThrownText([&] { ComplexQuotient(z, CComplex()); }), "除数が０");
    // Just above the tolerance divides.
    EXPECT_EQ(ThrownText([&] { ComplexQuotient(z, CComplex(2e-10, 0)); }), "(nothing thrown)");
}

}  // namespace
