// The number reader of UT1_SUM on its own: decimal form only, commas
// removed, never through the locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "cmake/test_needs.h"
#include "plugins/utility/textdraft/text/number_reading.h"

namespace {

struct NumberCase {
    const char* text;
    double value;
};

TEST(NumberReading, OnlyADecimalNumberAtTheStartCounts)
{
    // The expected values pin the rule for malformed input: the longest valid decimal prefix
    // counts. "1e" gives 1 because an exponent without digits is dropped, "1e999" gives 0 because
    // it overflows a double, and " 5" gives 0 because a leading blank is not skipped.
    const NumberCase cases[] = {
        {"1,234", 1234}, {"12mm", 12},   {"-2.5e1", -25}, {"+7", 7},      {"3.", 3},    {".5", 0.5},
        {"1e", 1},       {"2e+", 2},     {"nan", 0},      {"inf", 0},     {"0x10", 0},  {"", 0},
        {"-", 0},        {".", 0},       {"abc1", 0},     {"1e999", 0},   {" 5", 0},    {"1,000.5", 1000.5},
    };
    for (const NumberCase& c : cases) EXPECT_DOUBLE_EQ(textdraft::leading_number(c.text), c.value) << c.text;
}

TEST(NumberReading, ALocaleWithADecimalCommaChangesNothing)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the returned string, so it is copied before the locale
    // changes.
    const std::string saved = old != nullptr ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr)
        QV_TEST_MISSING(QvTestNeed::package) << "no locale with a decimal comma";
    EXPECT_DOUBLE_EQ(textdraft::leading_number("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(textdraft::leading_number("2,5"), 25);  // a thousands comma, removed
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
