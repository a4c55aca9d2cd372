/*
 * Pins down the text for each decimal mode, the switch to the general form for tiny, huge and NaN
 * values, and the independence from the C locale. The MBF tests convert known values in both
 * directions and then try values outside the format's range.
 */
#include "engine/geometry/numeric/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Returning buf builds the string before the local array goes away.
std::string D(double v, int mode)
{
    char buf[kNumberTextBytes];
    DoubleToText(v, buf, mode);
    return buf;
}

TEST(NumberText, DecimalModes)
{
    struct Case {
        double v;
        int mode;
        const char* text;
    };
    // 1/3 shows 14 digits after the point because the leading 0 is not a significant digit. 1e20
    // has more places than digits kept, so Fixed fills up with zeros.
    const Case cases[] = {
        {1.5, -3, "1.5"},   {2.0, -3, "2"},       {100, -3, "100"},        {-0.25, -3, "-0.25"},
        {1.0 / 3, -3, "0.33333333333333"},         {1.23456, 2, "1.23"},    {1.23456, 0, "1."},
        {1.23456, -1, "1"}, {2.0, -2, "2."},      {1.999, 2, "1.99"},       // cut, not rounded
        {0.000125, -3, "0.000125"},                {1e20, -3, "100000000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(D(c.v, c.mode), c.text) << c.v << " mode " << c.mode;
}

TEST(NumberText, TinyAndHugeValuesInTheGeneralForm)
{
    EXPECT_EQ(D(1e-12, -3), "1e-12");
    // Zero lies below 1e-10 and so takes the general form, where mode 2 adds no decimals. 5e-21 is
    // first taken as 0, while 1e-12 keeps its value.
    EXPECT_EQ(D(0.0, 2), "0");
    EXPECT_EQ(D(5e-21, -3), "0");
    EXPECT_EQ(D(2e51, -3), "2e+51");
    EXPECT_EQ(D(std::numeric_limits<double>::quiet_NaN(), -3), "nan");
}

TEST(NumberText, CLocaleWhateverTheUsersLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    const std::string saved = old ? old : "C";
    // Where this locale is not installed, setlocale returns null and the test passes without
    // having checked anything. Its decimal sign is a comma, which must not appear in the text.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(D(1.5, -3), "1.5");
        std::setlocale(LC_NUMERIC, saved.c_str());
    }
}

TEST(NumberText, Singles)
{
    char buf[kNumberTextBytes];
    // As a double, 0.1f is about 0.1000000015; rounding to six significant digits removes the
    // excess.
    FloatToText(0.1f, buf, -3);
    EXPECT_STREQ(buf, "0.1");
    FloatToText(1234.5678f, buf, 2);
    EXPECT_STREQ(buf, "1234.57");  // six significant digits, rounded, then cut
    FloatToText(std::numeric_limits<float>::infinity(), buf, -3);
    EXPECT_STREQ(buf, "inf");
}

TEST(MbfSingles, KnownBytes)
{
    struct Case {
        float v;
        uint8_t mbf[4];
    };
    const Case cases[] = {{1.0f, {0, 0, 0, 0x81}}, {-1.0f, {0, 0, 0x80, 0x81}}, {10.0f, {0, 0, 0x20, 0x84}},
                          {0.0f, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        uint8_t out[4];
        IeeeToMbfFloat(c.v, out);
        EXPECT_EQ(std::vector<uint8_t>(out, out + 4), std::vector<uint8_t>(c.mbf, c.mbf + 4)) << c.v;
        // Starts from a value that no row expects, so a conversion that wrote nothing would be
        // noticed.
        float back = -99;
        MbfToIeeeFloat(c.mbf, &back);
        EXPECT_EQ(back, c.v);
    }
    // Tiny, NaN and too large: zero and the largest value, never another exponent.
    uint8_t out[4];
    IeeeToMbfFloat(1e-40f, out);
    EXPECT_EQ(out[3], 0);
    IeeeToMbfFloat(std::numeric_limits<float>::quiet_NaN(), out);
    EXPECT_EQ(out[3], 0);
    IeeeToMbfFloat(std::numeric_limits<float>::max(), out);
    EXPECT_EQ(out[3], 255);
    float v;
    // Reads back the bytes that the conversion of max() left in out, so this has to follow it
    // directly.
    MbfToIeeeFloat(out, &v);
    EXPECT_GT(v, 1e38f);
}

}  // namespace
