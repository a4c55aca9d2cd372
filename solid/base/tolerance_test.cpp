// Tolerance records, getSign, marume and the exponent guard.
#include "solid/base/tolerance.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "solid/base/tolerance_guard.h"
#include "solid/geometry/vector3.h"

namespace {

// Checks the tolerance record, the sign and rounding functions and the scoped guard, largely
// through tables of inputs and expected results. A record has a current and a default exponent;
// Get reads the table by the current one, and the guard puts the current one back. Two tests use
// the process-wide CVector::Tolerance and expect exponent 4; the one that changes it does so
// through a guard, so the other still finds 4 afterwards.
TEST(Tolerance, ConstructionClampsExponent) {
    struct Case {
        int exponent;
        int code;
        double base;
    };
    const Case cases[] = {{-3, 0, 1.0}, {0, 0, 1.0}, {4, 4, 1e-4}, {6, 6, 1e-6}, {10, 10, 1e-10}, {25, 10, 1e-10}};
    for (const Case& c : cases) {
        const Dif::CError e(c.exponent);
        EXPECT_EQ(e.GetCode(), c.code) << c.exponent;
        // Exact comparison works because Get returns a table entry without computing anything.
        EXPECT_EQ(e.Get(0), c.base) << c.exponent;
        EXPECT_EQ(e.GetDefault(), static_cast<double>(c.code)) << c.exponent;
    }
    const Dif::CError by_default;
    EXPECT_EQ(by_default.GetCode(), 10);
    EXPECT_EQ(by_default.Get(0), 1e-10);
}

TEST(Tolerance, OffsetsReadTheTableClamped) {
    const Dif::CError e(4);
    const double expected[] = {1.0, 0.1, 0.01, 0.001, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
    // Exponent 4 plus k runs from 0 to 10, so this reads each table entry once.
    for (int k = -4; k <= 6; ++k) EXPECT_EQ(e.Get(k), expected[k + 4]) << k;
    EXPECT_EQ(e.Get(-20), 1.0);
    EXPECT_EQ(e.Get(20), 1e-10);
    EXPECT_EQ(e.Get(-2147483647), 1.0);
    // Get limits k to 20 before adding it to the exponent; 4 + 2147483647 would overflow an int.
    EXPECT_EQ(e.Get(2147483647), 1e-10);
}

TEST(Tolerance, SetAndResetToDefault) {
    Dif::CError e(4);
    e.Set(7);
    EXPECT_EQ(e.GetCode(), 7);
    // Set(n) moves only the current exponent, so the default is still the one given at
    // construction.
    EXPECT_EQ(e.GetDefault(), 4.0);
    e.Set(-5);
    EXPECT_EQ(e.GetCode(), 0);
    e.Set(99);
    EXPECT_EQ(e.GetCode(), 10);
    e.Set();
    EXPECT_EQ(e.GetCode(), 4);
    Dif::CError copy(e);
    copy.Set(2);
    Dif::CError assigned;
    assigned = copy;
    EXPECT_EQ(assigned.GetCode(), 2);
    // The default 4 came along from e through copy; copy.Set(2) did not touch it.
    EXPECT_EQ(assigned.GetDefault(), 4.0);
}

TEST(Tolerance, VectorToleranceIsExponentFour) {
    EXPECT_EQ(CVector::Tolerance.GetCode(), 4);
    EXPECT_EQ(CVector::Tolerance.Get(0), 1e-4);
    EXPECT_EQ(CVector::Tolerance.Get(2), 1e-6);
    EXPECT_EQ(CVector::Tolerance.Get(4), 1e-8);
    EXPECT_EQ(CVector::Tolerance.GetDefault(), 4.0);
}

TEST(Tolerance, GetSignTable) {
    struct Case {
        double value;
        double tol;
        short sign;
    };
    // A value equal to the tolerance gives 0 on both sides, and with tolerance 0 even 1e-300
    // counts as positive.
    const Case cases[] = {
        {1e-6, 1e-6, 0},  {-1e-6, 1e-6, 0}, {-2e-6, 1e-6, -1}, {2e-6, 1e-6, 1}, {0.0, 0.0, 0},
        {1e-300, 0.0, 1}, {-5.0, 1.0, -1},  {0.5, 1.0, 0},     {-0.0, 1e-6, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(getSign(c.value, c.tol), c.sign) << c.value << " " << c.tol;
    EXPECT_EQ(getSign(7), 1);
    EXPECT_EQ(getSign(-7), -1);
    EXPECT_EQ(getSign(0), 0);
    EXPECT_EQ(getSign(-2147483647 - 1), -1);
}

TEST(Tolerance, MarumeTable) {
    struct Case {
        double value;
        double step;
        double expected;
    };
    // For -2.5 and step 1, floor(-2.5 + 0.5) is -2; for 7 and step 2, floor(3.5 + 0.5) is 4, which
    // gives 8.
    const Case cases[] = {
        {2.5, 1.0, 3.0},   {-2.5, 1.0, -2.0},   {2.4999, 1.0, 2.0},    {-2.5001, 1.0, -3.0},
        {0.26, 0.1, 0.3},  {0.12345678, 1e-4, 0.1235}, {-0.12345678, 1e-4, -0.1235}, {7.0, 2.0, 8.0},
        {0.0, 1e-4, 0.0},  {1234.5, 0.5, 1234.5},
    };
    // Steps such as 0.1 have no exact double, so the product is compared with a small margin.
    for (const Case& c : cases) EXPECT_NEAR(marume(c.value, c.step), c.expected, 1e-12) << c.value << " " << c.step;
    // Halves go up exactly.
    EXPECT_EQ(marume(0.5, 1.0), 1.0);
    EXPECT_EQ(marume(-0.5, 1.0), 0.0);
}

TEST(ToleranceGuard, RestoresExponentOnScopeExit) {
    Dif::CError e(4);
    {
        Dif::CErrorGuard guard(e, 6);
        EXPECT_EQ(e.GetCode(), 6);
        // Changes the record but not the saved exponent, so 4 still comes back at the end of the
        // scope.
        guard.Set(8);
        EXPECT_EQ(e.GetCode(), 8);
        EXPECT_EQ(guard.GetSaved(), 4);
    }
    EXPECT_EQ(e.GetCode(), 4);
}

TEST(ToleranceGuard, RestoresExponentWhenAnExceptionPasses) {
    EXPECT_THROW(
        {
            Dif::CErrorGuard guard(CVector::Tolerance, 7);
            EXPECT_EQ(CVector::Tolerance.GetCode(), 7);
            throw std::runtime_error("passing");
        },
        std::runtime_error);
    // Unwinding destroyed the guard before the handler was entered.
    EXPECT_EQ(CVector::Tolerance.GetCode(), 4);
}

TEST(ToleranceGuard, RestoresTheExponentInEffectNotTheDefault) {
    Dif::CError e(4);
    e.Set(2);
    {
        Dif::CErrorGuard outer(e, 5);
        {
            // This guard saved 5, the exponent set by the outer one, so the record goes from 9
            // back to 5 and then to 2.
            Dif::CErrorGuard inner(e, 9);
        }
        EXPECT_EQ(e.GetCode(), 5);
    }
    EXPECT_EQ(e.GetCode(), 2);
}

}  // namespace
