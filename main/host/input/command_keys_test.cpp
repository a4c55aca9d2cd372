#include "main/host/input/command_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "main/base/host_strings.h"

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
    EXPECT_EQ(keys("|41x|42yC"), "AxByC");  // the character after the digits is kept
    EXPECT_EQ(keys("A|41|42"), "AAB");       // a second bar is read, not swallowed
    EXPECT_EQ(keys("A|41|B"), "AA\xB0");     // "|B" at the end: B and a supplied 0
    EXPECT_EQ(keys("|0D|41"), "\rA");
    EXPECT_EQ(keys("a|zzqb"), "a");         // non-digits count 0: a zero byte ends the keys
    EXPECT_EQ(keys("|4"), "@");             // a string that ends early supplies zeros
    EXPECT_EQ(keys("|"), "");
    EXPECT_EQ(keys("M0_L*_"), "M0\rL*\r");
    EXPECT_EQ(keys(nullptr), "");
}

TEST(CommandKeys, TrailBytesOfDoubleByteCharactersAreNoKeys)
{
    // Double-byte characters whose trail bytes are 0x5F ("_"), 0x7C ("|")
    // and 0x5C (as in "ソ") stay whole.
    EXPECT_EQ(keys("\x83\x5F_"), "\x83\x5F\r");
    EXPECT_EQ(keys("\x83\x7C" "41"), "\x83\x7C" "41");
    EXPECT_EQ(keys("\x83\x5C|41"), "\x83\x5C" "A");
    // A lead byte at the very end is copied as it is.
    EXPECT_EQ(keys("x\x83"), "x\x83");
}

TEST(CommandKeys, ReplacesTheTarget)
{
    char* k = command_string_to_keys(nullptr, "J1_");
    k = command_string_to_keys(k, "J2_");
    EXPECT_STREQ(k, "J2\r");
    host_string_free(k);
}

}  // namespace
