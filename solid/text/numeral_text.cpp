// Numbers in fixed-width fields and filler texts.
#include "solid/text/numeral_text.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Counts of zero and below give an empty text, so callers can pass a width without checking it.
CString Repeat(char c, int n) { return n > 0 ? CString(c, n) : CString(); }

}  // namespace

CString MakeNumeralText(int value, int width) {
    // The longest int, "-2147483648", has 11 bytes. to_chars adds no terminating zero, so the
    // length comes from r.ptr.
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    const int n = static_cast<int>(r.ptr - buf);
    if (width <= 0) return CString(buf, n);
    if (n > width) return Repeat('*', width);
    return Repeat(' ', width - n) + CString(buf, n);
}

CString MakeNumeralText(double value, int width, int decimals, int plus) {
    if (decimals < 0) decimals = 0;
    // A value that cannot be written never fits a field.
    if (!std::isfinite(value)) return Repeat('*', width) + "." + Repeat('*', decimals);
    // Digits of the rounded magnitude (to_chars rounds to nearest and never
    // looks at the locale).  The largest double has 309 integer digits.
    std::vector<char> buf(static_cast<std::size_t>(decimals) + 320);
    // Works on the magnitude, since the sign can only be chosen once it is known whether rounding
    // left anything but zeros.
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::fixed,
                                 decimals);
    const std::string digits(buf.data(), r.ptr);
    // With 0 decimals to_chars writes no point; whole then takes all the digits and the point is
    // added below.
    const std::size_t point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    // "-" only when something non-zero is left after rounding.
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    // -0.001 with two decimals rounds to 0.00 and so counts as not negative: it gets "+" when plus
    // is 1, otherwise no sign.
    const char* sign = (value < 0.0 && !zero) ? "-" : (plus == 1 ? "+" : "");
    const int n = static_cast<int>(whole.size() + std::char_traits<char>::length(sign));
    // Compares the digits after rounding: 9.999 with two decimals is "10.00" and needs two bytes
    // before the point, so a width of 1 gives "*.**".
    if (width < n) return Repeat('*', width) + "." + Repeat('*', decimals);
    CString out = Repeat(' ', width - n);
    out += sign;
    out += CString(whole);
    out += '.';
    out += CString(fraction);
    return out;
}

CString MakeDummyText(int n, int m, char c) {
    if (m < 1) return CString();
    return Repeat(c, n) + "." + Repeat(c, m);
}

CString MakeNormalizedText(CString text, int width, const CString& fill, int align) {
    const int n = width - text.GetLength();
    if (n <= 0) return text;
    auto times = [&fill](int k) {
        CString s;
        for (int i = 0; i < k; ++i) s += fill;
        return s;
    };
    switch (align) {
    case -1: return text + times(n);
    // For an odd n the extra fill goes behind: 3 splits into 1 in front and 2 after.
    case 0: return times(n / 2) + text + times(n - n / 2);
    case 1: return times(n) + text;
    default: return text;
    }
}

int HowManyIn(CString text, CString pattern) {
    if (pattern.IsEmpty()) return 0;
    int count = 0;
    // Goes on behind each match, so "aaaa" holds "aa" twice, not three times. The step is the
    // pattern's length, which is why an empty pattern is turned away first.
    for (int at = text.Find(pattern, 0); at >= 0; at = text.Find(pattern, at + pattern.GetLength())) ++count;
    return count;
}
