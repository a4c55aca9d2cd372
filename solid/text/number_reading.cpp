// Locale-independent number reading for engine texts.
#include "solid/text/number_reading.h"

#include <charconv>
#include <climits>
#include <limits>

namespace SolidText {

namespace {

// The six bytes isspace accepts in the C locale, compared directly, so neither the locale nor a
// negative char from a Shift-JIS byte matters.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Gives text.size() for a text of blanks only, so callers test the index before they read a byte.
std::size_t SkipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    return i;
}

}  // namespace

int ReadInteger(std::string_view text) { return ReadInteger(text, nullptr); }

int ReadInteger(std::string_view text, bool* negative) {
    std::size_t i = SkipSpace(text);
    bool minus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        minus = text[i] == '-';
        ++i;
    }
    // Set before any digit is read, so "-x" reports a minus although its value is 0.
    if (negative) *negative = minus;
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Once v is above 2147483648 further digits are passed over without being added. v thus
        // stays at or below 21474836489 and cannot overflow however long the text is.
        if (v <= static_cast<long long>(INT_MAX) + 1) v = v * 10 + (text[i] - '0');
    }
    if (minus) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double ReadReal(std::string_view text) {
    std::size_t i = SkipSpace(text);
    bool minus = false;
    // from_chars accepts no leading "+", so the sign is taken off here and put back at the end.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        minus = text[i] == '-';
        ++i;
    }
    // from_chars takes no sign of its own here and never skips blanks, so
    // "- 5" stays 0 as it does for atof.
    if (i >= text.size() || text[i] == '+' || text[i] == '-') return 0.0;
    double v = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const auto r = std::from_chars(first, last, v, std::chars_format::general);
    // On this error from_chars leaves v as it was but still sets r.ptr behind the number, so the
    // result has to be judged from the spelling.
    if (r.ec == std::errc::result_out_of_range) {
        // As strtod: too large gives infinity, too small zero.
        const std::string_view digits(first, static_cast<std::size_t>(r.ptr - first));
        const std::size_t e = digits.find_first_of("eE");
        const std::string_view whole = digits.substr(0, digits.find_first_of(".eE"));
        const bool tiny = (e != std::string_view::npos && digits.find('-', e) != std::string_view::npos) ||
                          whole.find_first_not_of('0') == std::string_view::npos;
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (r.ec != std::errc()) {
        // No number was found, as in "abc"; the sign is dropped too.
        return 0.0;
    }
    return minus ? -v : v;
}

}  // namespace SolidText
