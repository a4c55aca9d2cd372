/*
 * Builds number pictures, writes values through them and reads such texts back, so that a
 * calculation can continue with the rounded figure as printed.
 */
#include "engine/document/area_table/sansya_param.h"

#include "engine/support/number_pictures.h"

#include <charconv>

std::string SansyaPicture(int decimals, int rounding, int thousands)
{
    std::string picture = thousands ? "###,###" : "###";
    // Two decimals, rounding 1 and thousands give "###,###.00U". Without decimals the rounding
    // code has no effect.
    if (decimals >= 1) {
        picture += '.';
        picture.append(static_cast<std::size_t>(decimals), '0');
        if (rounding == 1) picture += 'U';
        if (rounding == 2) picture += 'D';
    }
    return picture;
}

std::string SansyaFormat(double value, int decimals, int rounding, int thousands)
{
    return FormatNumberPattern(value, SansyaPicture(decimals, rounding, thousands));
}

double SansyaReadBack(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    // Stays 0 when no number can be read; "1,234.50" gives 1234.5.
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

double SansyaUnitDivisor(int unit)
{
    switch (unit) {
    case 1:
        return 10.0;
    case 2:
        return 1000.0;
    case 3:
        return 1000000.0;
    default:
        return 1.0;
    }
}
