#include "main/host/command_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "main/host/host_strings.h"

namespace {

std::string keys(const char* command)
{
    char* k = command_string_to_keys(nullptr, command);
    std::string s = k != nullptr ? k : "<null>";
    host_string_free(k);
    return s;
}

TEST(CommandKeys, UnderscoreIsEnterAndBarsAreCodes)
{
    EXPECT_EQ(keys("J96_"), "J96\r");
    EXPECT_EQ(keys("|41x|42yC"), "ABC");    // the character after the digits is skipped
    EXPECT_EQ(keys("a|zzqb"), "a");         // non-digits count 0: a zero byte ends the keys
    EXPECT_EQ(keys("|4"), "@");             // a string that ends early supplies zeros
    EXPECT_EQ(keys("|"), "");
    EXPECT_EQ(keys("M0_L*_"), "M0\rL*\r");
    EXPECT_EQ(keys(nullptr), "");
}

TEST(CommandKeys, ReplacesTheTarget)
{
    char* k = command_string_to_keys(nullptr, "J1_");
    k = command_string_to_keys(k, "J2_");
    EXPECT_STREQ(k, "J2\r");
    host_string_free(k);
}

}  // namespace
