/*
 * Runs tables of texts through the integer and real readers and compares values and signs. The
 * rows cover blanks, signs without digits, numbers followed by other bytes, and values outside the
 * range, where integers stop at the int limits and reals go to zero or infinity.
 */
#include "solid/text/number_reading.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

TEST(NumberReading, IntegersAsAtoiReadsThem) {
    const struct {
        const char* text;
        int value;
        bool negative;
    } cases[] = {
        {"12", 12, false},        {"  -7x", -7, true},      {"+5", 5, false},
        {"-", 0, true},           {"", 0, false},           {"x12", 0, false},
        {"-0", 0, true},          {"12.75", 12, false},     {"35\x93\x78", 35, false},
        {"2147483647", INT_MAX, false}, {"2147483648", INT_MAX, false}, {"-2147483648", INT_MIN, true},
        {"-99999999999999999999", INT_MIN, true},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected flag, so a call that fails to write it is noticed
        // in every row.
        bool negative = !c.negative;
        EXPECT_EQ(SolidText::ReadInteger(c.text, &negative), c.value) << c.text;
        EXPECT_EQ(negative, c.negative) << c.text;
    }
}

TEST(NumberReading, RealsWithAPointWhateverTheLocale) {
    // A comma ends the number, so "12,5" gives 12 in any locale.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"3.14", 3.14}, {" +2.5e1", 25.0}, {".5", 0.5},   {"-0.05", -0.05}, {"abc", 0.0},
        {"12,5", 12.0}, {"- 5", 0.0},      {"1e-999", 0.0}, {"  +3.14|", 3.14},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(SolidText::ReadReal(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isinf(SolidText::ReadReal("1e999")));
    // Only the bytes of the view are read: no terminating zero is needed.
    const std::string field = "42.5";
    // The view ends after "42", so the ".5" that follows in memory must not count.
    EXPECT_DOUBLE_EQ(SolidText::ReadReal(std::string_view(field.data(), 2)), 42.0);
    EXPECT_EQ(SolidText::ReadInteger(std::string_view(field.data(), 1)), 4);
}

}  // namespace
