#include "engine/support/number_pictures.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberPictures, FormatsByPicture)
{
    struct Case {
        double value;
        const char* picture;
        const char* text;
    } cases[] = {
        {1818, "#,##0.00", "1,818.00"}, {3.5, "#,##0.##", "3.5"},  {3, "000", "003"},
        {3, "???", "  3"},              {-3, "???", "  -3"},        {1.21, "0.0U", "1.3"},
        {1.29, "0.0D", "1.2"},          {1.25, "0.0", "1.3"},      {2.5, "0mm", "2.5"},
        {1234567.891, "###,###.00", "1,234,567.89"},               {0.5, "###.0", "0.5"},
        {1000, "###,###", "1,000"},     {999.5, "###,###", "1,000"}, {12.34, "###.00U", "12.34"},
        {12.341, "###.00U", "12.35"},   {-12.349, "###.00D", "-12.34"}, {0.4, "###", "0"},
        {-0.4, "###", "0"},             {123456, "###", "123456"}, {2.5, "###", "3"},
        {-2.5, "###", "-3"},            {1.005, "###.00", "1.01"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumberPattern(c.value, c.picture), c.text) << c.value << " " << c.picture;
}

TEST(NumberPictures, PlainText)
{
    EXPECT_EQ(PlainNumberText(2.5), "2.5");
    EXPECT_EQ(PlainNumberText(1000), "1000");
    EXPECT_EQ(PlainNumberText(1e-30), "0");
    EXPECT_EQ(FormatNumberPattern(7.25, ""), "7.25");
}

}  // namespace
