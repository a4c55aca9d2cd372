/*
 * Checks the number functions of basic_utils.h against exact results, chiefly at the edges: ties,
 * int limits, NaN, ring ends and text widths. The table loops use EXPECT and print the input, so
 * one bad row does not hide the others. The random test reseeds the generator that
 * host_random_unit() draws from, and leaves it advanced.
 */
#include "main/base/basic_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/process/random_source.h"

namespace {

TEST(RoundNearest, TiesAwayFromZeroAndClamps)
{
    struct Case {
        double value;
        int expected;
    };
    // Half is added away from zero and the sum cut: -2.5 becomes -3.0 and gives -3, -0.49 becomes
    // -0.99 and gives 0. NaN fails both sign tests and reaches the final return of 0.
    const Case cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {0.49, 0},
        {-0.49, 0},
        {0.5, 1},
        {-0.5, -1},
        {1.4999999, 1},
        {0.0, 0},
        {-0.0, 0},
        {123456.5, 123457},
        {1e300, 2147483647},
        {-1e300, -2147483647 - 1},
        {2147483646.4, 2147483646},
        {2147483646.5, 2147483647},  // value + 0.5 reaches the limit
        {2147483647.0, 2147483647},
        {-2147483647.4, -2147483647},
        {-2147483647.5, -2147483647 - 1},
        {std::numeric_limits<double>::infinity(), 2147483647},
        {-std::numeric_limits<double>::infinity(), -2147483647 - 1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(host_round_nearest(c.value), c.expected) << c.value;
}

TEST(FloorInt, NegativeWholeNumbersGoOneFurther)
{
    struct Case {
        double value;
        int expected;
    };
    // A negative value loses one before the cut: -2.5 becomes -3.5 and gives -3, as a true floor
    // would, but -2.0 becomes -3.0 and also gives -3.
    const Case cases[] = {
        {2.7, 2},  {0.0, 0},   {2.0, 2},   {-0.5, -1}, {-2.5, -3},
        {-2.0, -3},  // the grid relies on this
        {-1.0, -2}, {1e300, 2147483647}, {-1e300, -2147483647 - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(host_floor_int(c.value), c.expected) << c.value;
}

TEST(StepIndex, WrapsWithinBounds)
{
    struct Case {
        int index;
        double direction;
        int expected;
    };
    // The direction is a code, not a step size: below 0 or from 1.5 up steps back, between 0 and
    // 1.5 steps on, and 0 only brings the index into range. An index outside lands on the opposite
    // end, not on a remainder: 20 gives 0, not 4, and -3 gives 15, not 13.
    const Case cases[] = {
        {15, 1.0, 0},  {0, -1.0, 15}, {7, 2.0, 6},  {20, 0.0, 0},  {-3, 0.0, 15},
        {7, 1.49, 8},  {7, 1.5, 6},   {7, 0.0, 7},  {7, -0.1, 6},  {7, 0.01, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host_step_index(c.index, c.direction, 0, 15), c.expected)
            << c.index << " " << c.direction;
    // The ring bounds of other callers.
    EXPECT_EQ(host_step_index(5, 1.0, 1, 5), 1);
    // 2.0 steps back from 1 to 0, which is below the low bound, so the index becomes 5.
    EXPECT_EQ(host_step_index(1, 2.0, 1, 5), 5);
    EXPECT_EQ(host_step_index(3, 0.0, 1, 5), 3);
}

TEST(FormatNumber, ShortestTextAndWidths)
{
    struct Case {
        double value;
        int width;
        const char* expected;
    };
    // Width 0 keeps a blank in the sign's place, and other widths drop it. Widths 2 to 50 pad with
    // zeros in front of the minus too, or keep only the last characters, so 12345 at 3 loses its
    // leading digits. The tiny values take the fixed form, which has no blank and ignores the
    // width.
    const Case cases[] = {
        {0.1, 0, " 0.1"},
        {0.1, 1, "0.1"},
        {7.0, 3, "007"},
        {12345.0, 3, "345"},
        {2e-101, 0, "0.000000"},
        {2e-101, 5, "0.000000"},
        {-2e-101, 0, "-0.000000"},
        {1.5, 0, " 1.5"},
        {100.0, 0, " 100"},
        {0.00001, 0, " 0.00001"},
        {-0.5, 0, "-0.5"},
        {0.0, 0, " 0"},
        {0.0, 1, "0"},
        {-0.0, 0, " 0"},
        {1e20, 0, " 100000000000000000000"},
        {123.456, 0, " 123.456"},
        {-0.001, 0, "-0.001"},
        {-5.0, 4, "00-5"},
        {-12.0, 5, "00-12"},
        {5.0, 3, "005"},
        {5.0, -1, "5"},
        {5.0, 51, "5"},  // widths above 50 only drop the blank
        {5.0, 50, "00000000000000000000000000000000000000000000000005"},
        {1.0 / 3.0, 0, " 0.333333333333333"},
        {2.0 / 3.0, 0, " 0.666666666666667"},
        {123456789012345678.0, 0, " 123456789012346000"},
        {0.1 + 0.2, 0, " 0.3"},  // fifteen digits hide the binary error
        {1e-100, 0, "0.000000"},
    };
    for (const Case& c : cases) {
        char out[512];
        EXPECT_STREQ(host_format_number_into(c.value, c.width, out), c.expected)
            << c.value << " width " << c.width;
    }
}

TEST(FormatNumber, LongestDigitTexts)
{
    char out[512];
    // Just above the tiny limit: 99 zeros after the point, then the digits.
    EXPECT_EQ(std::string(host_format_number_into(1.1e-100, 0, out)),
              " 0." + std::string(99, '0') + "11");
    // Just below the huge limit: 100 integer digits, no point.
    EXPECT_EQ(std::string(host_format_number_into(9.99999999999999e99, 0, out)),
              " 999999999999999" + std::string(85, '0'));
    // The point position is 100, so the loop writes the fifteen digits and 85 filling zeros and
    // never reaches a point. Width 1 drops only a blank, so the minus stays.
    EXPECT_EQ(std::string(host_format_number_into(-1e99, 1, out)), "-1" + std::string(99, '0'));
}

TEST(FormatNumber, HugeValuesUseTheFixedForm)
{
    // The function is given no buffer size, so the caller must provide the room. The longest text
    // here has 1 + 309 + 7 = 317 characters before its zero.
    char out[512];
    host_format_number_into(-1e100, 0, out);
    // Only the ends and the length are compared: the fixed form prints the double's exact value,
    // and the one nearest 1e100 is not a 1 followed by zeros alone.
    std::string text(out);
    EXPECT_EQ(text.substr(0, 2), "-1");
    EXPECT_EQ(text.size(), 1u + 101u + 7u);  // sign, 101 digits, ".000000"
    EXPECT_EQ(text.substr(text.size() - 7), ".000000");
    host_format_number_into(1e100, 3, out);
    EXPECT_EQ(std::string(out).size(), 101u + 7u);
    EXPECT_STREQ(host_format_number_into(std::numeric_limits<double>::infinity(), 0, out), "inf");
    host_format_number_into(-1.7976931348623157e308, 0, out);
    EXPECT_EQ(std::string(out).size(), 1u + 309u + 7u);
}

TEST(RandomUnit, StaysBelowOneAndFollowsTheGenerator)
{
    // Seeding twice with the same number makes host_random_unit() draw the value random_next() has
    // just returned.
    platform::random_seed(1);
    int first = platform::random_next();
    platform::random_seed(1);
    EXPECT_DOUBLE_EQ(host_random_unit(), first / 32768.0);
    for (int i = 0; i < 1000; ++i) {
        double r = host_random_unit();
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
}

}  // namespace
