/*
 * Commas are dropped first, then one forward scan copies sign, digits, point and exponent into a
 * second string, and std::from_chars converts only that copy. Whatever follows the number is
 * ignored, so "1,234.5m" gives 1234.5.
 */
#include "plugins/utility/textdraft/text/number_reading.h"

#include <charconv>
#include <cmath>

namespace textdraft {

double leading_number(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    size_t i = 0;
    std::string number;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) number += digits[i++];
    bool any = false;
    while (i < digits.size() && digits[i] >= '0' && digits[i] <= '9') {
        number += digits[i++];
        any = true;
    }
    if (i < digits.size() && digits[i] == '.') {
        number += digits[i++];
        while (i < digits.size() && digits[i] >= '0' && digits[i] <= '9') {
            number += digits[i++];
            any = true;
        }
    }
    // Digits on either side of the point are enough: ".5" gives 0.5, while "-" or "." alone counts
    // 0.
    if (!any) return 0;
    // An exponent only when digits follow it.
    if (i < digits.size() && (digits[i] == 'e' || digits[i] == 'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < digits.size() && (digits[j] == '+' || digits[j] == '-')) exponent += digits[j++];
        bool exponent_digits = false;
        while (j < digits.size() && digits[j] >= '0' && digits[j] <= '9') {
            exponent += digits[j++];
            exponent_digits = true;
        }
        // In "12em" no digit follows the "e", so the exponent is dropped and 12 remains.
        if (exponent_digits) number += exponent;
    }
    // The number is read from the C form assembled above, never through
    // the locale; an overflow counts 0.
    bool negative = false;
    size_t k = 0;
    // std::from_chars accepts no leading plus, so the sign is taken off here and applied at the
    // end.
    if (number[0] == '+' || number[0] == '-') {
        negative = number[0] == '-';
        k = 1;
    }
    double value = 0;
    const auto r = std::from_chars(number.data() + k, number.data() + number.size(), value);
    if (r.ec != std::errc() || !std::isfinite(value)) return 0;
    return negative ? -value : value;
}

}  // namespace textdraft
