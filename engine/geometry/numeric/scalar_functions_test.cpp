/*
 * Checks the numeric constants and the scalar functions, with tables of cases and the texts thrown
 * for bad ranges.
 */
#include "engine/geometry/numeric/scalar_functions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/geometry_test_support.h"
#include "engine/geometry/numeric/numeric_constants.h"

namespace {

using geometry_test::ThrownText;

TEST(NumericConstants, TolerancesAreTheNearestDoubles)
{
    // Plain equality, so even a neighbouring double would fail.
    EXPECT_EQ(Epsilon, 1e-10);
    EXPECT_EQ(NegEpsilon, -1e-10);
    EXPECT_EQ(Epsilon8, 1e-8);
    EXPECT_EQ(kNumericPi, M_PI);
}

TEST(ScalarFunctions, SignTolCountsTheToleranceAsZero)
{
    // Values equal to t in either direction must give 0, and a tolerance of 0 is accepted.
    struct Case {
        double a, t;
        int sign;
    } cases[] = {{1e-3, 1e-3, 0}, {-1e-3, 1e-3, 0}, {2e-3, 1e-3, 1}, {-2e-3, 1e-3, -1}, {0.0, 0.0, 0}};
    for (const Case& c : cases) EXPECT_EQ(SignTol(c.a, c.t), c.sign) << c.a << " " << c.t;
}

TEST(ScalarFunctions, PowerIntBySquaring)
{
    // The last case is the smallest int: its magnitude 2147483648 has no int form, and -1 to that
    // even power is 1.
    struct Case {
        double x;
        int n;
        double expected;
    } cases[] = {
        {2, 10, 1024}, {2, -2, 0.25}, {0, 0, 1}, {-3, 3, -27}, {1.5, 1, 1.5}, {10, -3, 1e-3}, {-1, -2147483647 - 1, 1},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(PowerInt(c.x, c.n), c.expected) << c.x << "^" << c.n;
    // Half of 0.1 to the number of decimals: the rounding step of number texts.
    EXPECT_DOUBLE_EQ(0.5 * PowerInt(0.1, 3), 0.0005);
}

TEST(ScalarFunctions, FactorialRangeAndItsErrors)
{
    EXPECT_EQ(FactorialRange(5, 1), 120);
    EXPECT_EQ(FactorialRange(5, 3), 60);
    EXPECT_EQ(FactorialRange(0, 7), 1);  // 0 is tested first
    EXPECT_EQ(FactorialRange(4, 4), 4);
    // 20! holds 18 factors of 2, so a double stores it exactly and equality can be demanded.
    EXPECT_EQ(FactorialRange(20, 1), 2432902008176640000.0);  // past any int
    EXPECT_EQ(ThrownText([] { FactorialRange(3, 0); }), "階乗の終了値が１未満");
    EXPECT_EQ(ThrownText([] { FactorialRange(2, 3); }), "階乗の初期値が終了値より小さい");
}

TEST(ScalarFunctions, DegToRad)
{
    EXPECT_DOUBLE_EQ(DegToRad(180), M_PI);
    EXPECT_DOUBLE_EQ(DegToRad(-90), -M_PI / 2);
}

}  // namespace
