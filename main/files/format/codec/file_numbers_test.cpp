/*
 * Runs the number conversions over tables of edge values, such as the ends of the int range,
 * fractions just beyond them, infinities and NaN, and texts that are empty, malformed or far too
 * long. The double conversions are tested on the same cases, so that refusing a value and clamping
 * it are compared side by side.
 */
#include "main/files/format/codec/file_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(FileNumbers, ConversionsStayDefinedAtEveryEdge)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double v;
        bool fits;
        // Where the value fits, this is also the plain converted result; for NaN it is the default
        // fallback of 0.
        int clamped;
    } cases[] = {
        {0.0, true, 0},
        {-0.9, true, 0},
        {5.99, true, 5},
        {-5.99, true, -5},
        {2147483647.0, true, INT_MAX},
        {2147483647.75, true, INT_MAX},
        {2147483648.0, false, INT_MAX},
        {-2147483648.0, true, INT_MIN},
        {-2147483648.75, true, INT_MIN},
        {-2147483649.0, false, INT_MIN},
        {9.2e19, false, INT_MAX},  // the first header number of a damaged drawing
        {-1e300, false, INT_MIN},
        {inf, false, INT_MAX},
        {-inf, false, INT_MIN},
        {nan, false, 0},
    };
    for (const Case& c : cases) {
        // A marker that no case converts to, so that a refused value can be seen to leave the
        // output alone.
        int out = 12345;
        EXPECT_EQ(file_number_to_int(c.v, &out), c.fits) << c.v;
        if (c.fits)
            EXPECT_EQ(out, c.clamped) << c.v;
        else
            EXPECT_EQ(out, 12345) << c.v;
        EXPECT_EQ(file_number_clamped(c.v), c.clamped) << c.v;
    }
    EXPECT_EQ(file_number_clamped(nan, -1), -1);
}

TEST(FileNumbers, TextsOfWholeNumbersClampInsteadOfOverflowing)
{
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"42", 42},       {"  -7 apples", -7}, {"+3", 3},  {"", 0},
                 {"x12", 0},       {"2147483647", INT_MAX},       {"2147483648", INT_MAX},
                 {"-2147483649", INT_MIN},                        {"99999999999999999999999", INT_MAX},
                 {"-99999999999999999999999", INT_MIN},           {"1e5", 1}};
    // "1e5" gives 1 because the text is read as an integer and stops at the letter.
    for (const Case& c : cases) EXPECT_EQ(file_text_to_int(c.text), c.value) << c.text;
    EXPECT_EQ(file_text_to_int(nullptr), 0);
}

}  // namespace
