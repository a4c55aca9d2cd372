// Small integer functions and the integer rectangle helpers.
#include "solid/base/integer_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solid/base/rect_helpers.h"

namespace {

// Fixes the results of the integer and rectangle helpers for ordinary values and at their edges:
// flags outside the mapped ones, reversed ranges, products past 32 bits, and rectangles of zero or
// very large size. The functions keep no state, so no expectation depends on an earlier one.
TEST(IntegerHelpers, FlagsAndBooleans) {
    EXPECT_EQ(reverse(1), 0);
    EXPECT_EQ(reverse(0), 1);
    // Only 1 maps to 0, so applying reverse twice does not bring 5 back.
    EXPECT_EQ(reverse(5), 1);
    EXPECT_EQ(PointerIsNULL(0), 1);
    EXPECT_EQ(PointerIsNULL(3), 0);
    EXPECT_EQ(IntToBoolean(2), BooleanDifference);
    EXPECT_EQ(IntToBoolean(1), BooleanIntersection);
    EXPECT_EQ(IntToBoolean(0), BooleanUnion);
    EXPECT_EQ(IntToBoolean(-7), BooleanUnion);
    EXPECT_EQ(IntToBoolean(3), BooleanUnion);
    EXPECT_EQ(BooleanToInt(BooleanDifference), 2);
    EXPECT_EQ(BooleanToInt(9), 0);
}

TEST(IntegerHelpers, Combinatorics) {
    // The bounds may come in either order: (3 + 1) * 3 / 2 = 6 both ways.
    EXPECT_EQ(GetSummetion(3, 1), 6);
    EXPECT_EQ(GetSummetion(1, 3), 6);
    EXPECT_EQ(GetSummetion(-2, 2), 0);
    // The sum -1 times the count 4, halved, is -2. An odd sum comes with an even count, so the
    // halving is exact.
    EXPECT_EQ(GetSummetion(-2, 1), -2);
    EXPECT_EQ(GetSummetion(1, 100), 5050);
    EXPECT_EQ(GetCombination(5, 2), 10);
    EXPECT_EQ(GetCombination(5, 0), 0);
    EXPECT_EQ(GetCombination(2, 5), 0);
    EXPECT_EQ(GetPermutation(5, 2), 20);
    EXPECT_EQ(GetPermutation(0, 2), 0);
    EXPECT_EQ(GetFactorial(0), 0);
    EXPECT_EQ(GetFactorial(5), 120);
    EXPECT_EQ(GetFactorial(12), 479001600);
    // Past the 32-bit range the product wraps as the 32-bit one did, and a
    // wrapped zero denominator gives 0 instead of a division by zero.
    EXPECT_EQ(GetFactorial(13), static_cast<int>(6227020800ULL & 0xFFFFFFFFULL));
    // 34! contains the factor 2 exactly 32 times (17 + 8 + 4 + 2 + 1), so its low 32 bits are all
    // zero.
    EXPECT_EQ(GetCombination(40, 34), 0);
}

TEST(RectHelpers, SizeCenterAndDiameter) {
    const SolidRect r{10, 20, 40, 60};
    EXPECT_EQ(GetSize(r).cx, 30);
    EXPECT_EQ(GetSize(r).cy, 40);
    EXPECT_EQ(GetCenter(r).x, 25);
    EXPECT_EQ(GetCenter(r).y, 40);
    EXPECT_EQ(GetCenter(SolidRect{-3, -3, 0, 0}).x, -1);  // rounds towards zero
    EXPECT_EQ(GetDiameter(r), 50.0);
}

TEST(RectHelpers, DiameterDoesNotOverflowAbove46340) {
    // 46341^2 no longer fits 32 bits.
    EXPECT_DOUBLE_EQ(GetDiameter(SolidRect{0, 0, 46341, 0}), 46341.0);
    EXPECT_DOUBLE_EQ(GetDiameter(SolidRect{0, 0, 300000, 400000}), 500000.0);
    // Each side is 4000000000, more than 32 bits signed can hold, so the subtraction has to be
    // done in 64 bits.
    EXPECT_NEAR(GetDiameter(SolidRect{-2000000000, -2000000000, 2000000000, 2000000000}),
                4000000000.0 * std::sqrt(2.0), 1.0);
    EXPECT_EQ(GetCenter(SolidRect{2000000000, 0, 2100000000, 0}).x, 2050000000);
}

TEST(RectHelpers, Similar) {
    // The width needs scale 1 and the height scale 2, so the height decides: the width becomes 100
    // * 100 / 50 = 200, centred on 50.
    const SolidRect wide = GetSimilar(SolidRect{0, 0, 100, 50}, SolidRect{0, 0, 100, 100});
    EXPECT_EQ(wide.left, -50);
    EXPECT_EQ(wide.top, 0);
    EXPECT_EQ(wide.right, 150);
    EXPECT_EQ(wide.bottom, 100);
    const SolidRect tall = GetSimilar(SolidRect{0, 0, 50, 100}, SolidRect{0, 0, 100, 100});
    EXPECT_EQ(tall.left, 0);
    EXPECT_EQ(tall.right, 100);
    EXPECT_EQ(tall.top, -50);
    EXPECT_EQ(tall.bottom, 150);
    // Both scales are 2, so b comes back unchanged.
    const SolidRect same = GetSimilar(SolidRect{0, 0, 10, 10}, SolidRect{5, 5, 25, 25});
    EXPECT_EQ(same.left, 5);
    EXPECT_EQ(same.bottom, 25);
    // A zero width returns b before anything is divided by it.
    const SolidRect degenerate = GetSimilar(SolidRect{0, 0, 0, 10}, SolidRect{1, 2, 3, 4});
    EXPECT_EQ(degenerate.left, 1);
    EXPECT_EQ(degenerate.bottom, 4);
}

}  // namespace
