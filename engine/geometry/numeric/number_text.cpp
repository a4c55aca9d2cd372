/*
 * Writes doubles and singles as decimal text through std::to_chars, which ignores the locale, and
 * hands MBF singles to the drawing codec. The two public formatters choose by magnitude between
 * General, which ignores the decimal mode, and Fixed, which applies it. A null text buffer is left
 * alone.
 */
#include "engine/geometry/numeric/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "main/files/format/codec/gyp_header.h"

namespace {

// to_chars writes no terminator, so the range passed to it holds back one byte for it.
void General(double value, int digits, char* buf)
{
    const auto r = std::to_chars(buf, buf + kNumberTextBytes - 1, value, std::chars_format::general, digits);
    *r.ptr = '\0';
}

// The fixed-point text of value with the significant digits given.
void Fixed(double value, int digits, char* buf, int mode)
{
    // The scientific form does the rounding to the wanted significant digits, one before the point
    // and digits - 1 after it. The sign is left out here and put back at the end.
    char sci[64];
    const auto r = std::to_chars(sci, sci + sizeof sci - 1, std::fabs(value), std::chars_format::scientific,
                                 digits - 1);
    *r.ptr = '\0';
    // d.ddddde±XX
    std::string mantissa;
    const char* p = sci;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') mantissa.push_back(*p);
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // 1.23457e+03 gives the digits 123457 and point 4, hence 1234.57. 1.25e-04 gives point -3, so
    // three zeros go between the decimal point and the digits.
    const int point = exponent + 1;  // digits before the decimal point
    std::string text;
    if (point > 0) {
        std::string whole = mantissa;
        while (static_cast<int>(whole.size()) < point) whole.push_back('0');
        text = whole.substr(0, static_cast<std::size_t>(point)) + "." + whole.substr(static_cast<std::size_t>(point));
    } else {
        text = "0." + std::string(static_cast<std::size_t>(-point), '0') + mantissa;
    }
    const std::size_t dot = text.find('.');
    // A text with fewer decimals than the mode asks for is not padded.
    if (mode >= 0) {
        if (text.size() - dot - 1 > static_cast<std::size_t>(mode)) text.resize(dot + 1 + static_cast<std::size_t>(mode));
    } else if (mode == -1) {
        text.resize(dot);
    } else {
        while (text.size() > dot + 1 && text.back() == '0') text.pop_back();
        // The loop above stops at the point, so zeros of the whole part survive: 100 becomes
        // "100." and, in mode -3, "100".
        if (mode <= -3 && text.back() == '.') text.pop_back();
    }
    // The sign follows the value and not the cut text: -0.001 in mode 2 becomes "-0.00", while a
    // negative zero gets no sign.
    if (std::signbit(value) && value != 0) text.insert(text.begin(), '-');
    if (text.size() >= static_cast<std::size_t>(kNumberTextBytes)) text.resize(kNumberTextBytes - 1);
    std::memcpy(buf, text.c_str(), text.size() + 1);
}

}  // namespace

void DoubleToText(double value, char* buf, int mode)
{
    if (!buf) return;
    const double a = std::fabs(value);
    // Written as a negated test so that NaN, which fails every ordered comparison, also takes this
    // branch.
    if (!(a <= 1e50)) {
        General(value, 15, buf);
        return;
    }
    // a keeps the old magnitude, so the next test still holds and the text is "0" in any mode.
    if (a < 1e-20) value = 0;
    if (a < 1e-10) {
        General(value, 15, buf);
        return;
    }
    Fixed(value, 14, buf, mode);
}

void FloatToText(float value, char* buf, int mode)
{
    if (!buf) return;
    if (!std::isfinite(value)) {
        General(value, 6, buf);
        return;
    }
    // Unlike a double, a zero single goes through the mode: mode 2 gives "0.00" here and "0" in
    // DoubleToText.
    if (value == 0) {
        Fixed(0.0, 6, buf, mode);
        return;
    }
    Fixed(value, 6, buf, mode);
}

void MbfToIeeeFloat(const uint8_t mbf[4], float* out)
{
    if (out) *out = static_cast<float>(mbf_single_to_double(mbf));
}

void IeeeToMbfFloat(float value, uint8_t mbf[4]) { double_to_mbf_single(value, mbf); }
