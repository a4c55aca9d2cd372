// Numbers read from the texts of a drawing (the sum of UT1_SUM), apart
// from any host so that tests and the fuzz target use it too.
#pragma once

#include <string>

namespace textdraft {

// The number a single-byte text begins with once its thousands commas are
// removed, read in decimal form only (sign, digits, one point, an
// exponent) and never through the user's locale; 0 when it does not begin
// with such a number ("nan", "inf" and hexadecimal count 0) or the number
// is too large for a double.
double leading_number(const std::string& single_byte_text);

}  // namespace textdraft
