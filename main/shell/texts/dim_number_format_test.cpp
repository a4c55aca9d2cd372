#include "main/shell/texts/dim_number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "cmake/test_needs.h"
#include "main/base/host_strings.h"

namespace {

struct Case {
    double value;
    int rounding_code;  // kind x 2 + on
    int decimals, unit, comma, area, no_zero_fill;
    const char* text;
};

// Every worked example of the formatting rules.
const Case kCases[] = {
    {1234.567, 0, 0, 0, 0, 0, 0, "1234.567"},
    {1234.567, 0, 0, 0, 1, 0, 0, "1,234.567"},
    {1234.567, 1, 2, 0, 0, 0, 0, "1234.57"},    // half up
    {1234.567, 3, 2, 0, 0, 0, 0, "1234.56"},    // down
    {1234.567, 5, 2, 0, 0, 0, 0, "1234.57"},    // up
    {1500, 1, 2, 2, 0, 0, 0, "1.50"},           // metres
    {1500, 1, 2, 2, 0, 0, 1, "1.5"},            // without zero fill
    {1500, 1, 0, 2, 0, 0, 0, "2"},
    {-1500, 1, 0, 2, 0, 0, 0, "-2"},
    {1234, 1, -1, 0, 0, 0, 0, "1230"},
    {1234, 1, -2, 0, 0, 0, 0, "1200"},
    {12.99999, 3, 2, 0, 0, 0, 0, "13.00"},      // down, within 0.001 of the next step
    {12.9995, 3, 2, 0, 0, 0, 0, "12.99"},
    {12.0, 5, 2, 0, 0, 0, 0, "12.00"},
    {12.001, 5, 2, 0, 0, 0, 0, "12.01"},
    {2.675, 1, 2, 0, 0, 0, 0, "2.68"},          // noise below the step is not lost
    {0.5, 1, 0, 0, 0, 0, 0, "1"},
    {-0.5, 1, 0, 0, 0, 0, 0, "-1"},
    {999.5, 1, 0, 0, 1, 0, 0, "1,000"},
    {2500000, 0, 0, 2, 0, 1, 0, "2.5"},         // square millimetres as square metres
    {-1234567.5, 0, 0, 0, 1, 0, 0, "-1,234,567.5"},
    {123, 0, 0, 0, 1, 0, 0, "123"},
    {0, 0, 0, 0, 0, 0, 0, "0"},
    {0, 1, 2, 0, 0, 0, 0, "0.00"},
    {15, 0, 0, 1, 0, 0, 0, "1.5"},              // centimetres
    {2500000, 0, 0, 3, 0, 0, 0, "2.5"},         // kilometres
    {1500, 0, 0, 9, 0, 0, 0, "1500"},           // an unknown unit counts as mm
    {1234.3, 7, 0, 0, 0, 0, 0, "1235"},         // last digit 0 or 5
    {1232.4, 7, 0, 0, 0, 0, 0, "1230"},
    {12.37, 7, 1, 0, 0, 0, 0, "12.5"},
};

void check_all(const char* where)
{
    for (const Case& c : kCases) {
        char* made = dim_format_number(nullptr, c.value, c.rounding_code, c.decimals, c.unit, c.comma,
                                       c.area, c.no_zero_fill);
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made, c.text) << where << ": " << c.value << " code " << c.rounding_code << " decimals "
                                   << c.decimals << " unit " << c.unit;
        host_string_free(made);
    }
}

TEST(DimFormatNumber, FormatsEveryExample) { check_all("C locale"); }

TEST(DimFormatNumber, IgnoresACommaDecimalLocale)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    const char* set = nullptr;
    for (const char* n : names)
        if ((set = std::setlocale(LC_NUMERIC, n)) != nullptr) break;
    if (set == nullptr) QV_TEST_MISSING(QvTestNeed::package) << "no comma-decimal locale installed";
    check_all(set);
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(DimFormatNumber, ReplacesThePreviousText)
{
    char* first = dim_format_number(nullptr, 1, 0, 0, 0, 0, 0, 0);
    // The sanitizer catches a previous text that is not freed, or freed twice.
    char* second = dim_format_number(first, 2, 0, 0, 0, 0, 0, 0);
    EXPECT_STREQ(second, "2");
    host_string_free(second);
}

}  // namespace
