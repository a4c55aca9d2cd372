/*
 * Checks that numbers keep a decimal point after the process has moved to a locale with a decimal
 * comma. Each test saves LC_NUMERIC, tries several locale names, and puts the saved value back at
 * its end; on a machine with none of them the same checks run in the current locale.
 */
#include "platform/text/numeric_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace platform {
namespace {

TEST(NumericLocale, PutsNumbersBackToTheCLocale)
{
    // Copied into a string, because a later setlocale call may overwrite the text it returned.
    std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // A locale with a decimal comma, when the machine has one.
    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = true;
            break;
        }
    use_c_numeric_locale();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", 1.5);
    EXPECT_STREQ(buf, "1.50") << (comma ? "after a decimal-comma locale" : "");
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(NumericLocale, FormatsAndParsesInTheCLocaleWhateverTheProcessLocale)
{
    std::string before = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    // The commas here are literal; width 6 pads 12.35 with one blank.
    EXPECT_EQ(format_c("%f,%6.2f,%d", 0.5, 12.345, 7), "0.500000, 12.35,7");
    EXPECT_DOUBLE_EQ(parse_double_c("  2.75mm"), 2.75);
    EXPECT_DOUBLE_EQ(parse_double_c("x"), 0);
    EXPECT_DOUBLE_EQ(parse_double_c(nullptr), 0);
    std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
}  // namespace platform
