// Numbers: rounding to the 32-bit range, the grid's floor, the random unit,
// ring-index stepping and the shortest decimal text of a value.
#include "main/base/basic_utils.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/process/random_source.h"

namespace {

constexpr double INT_MAX_D = 2147483647.0;
constexpr double INT_MIN_D = -2147483648.0;

// Truncates toward zero into the int range (NaN gives 0).
int truncate_clamped(double v)
{
    if (std::isnan(v)) return 0;
    if (v >= INT_MAX_D) return 2147483647;
    if (v <= INT_MIN_D) return -2147483647 - 1;
    return static_cast<int>(v);
}

}  // namespace

int host_round_nearest(double value)
{
    // Ties go away from zero; results clamp to the int range.
    if (value >= 0.0) {
        if (value + 0.5 >= INT_MAX_D) return 2147483647;
        return static_cast<int>(value + 0.5);
    }
    if (value < 0.0) {
        if (value - 0.5 <= INT_MIN_D) return -2147483647 - 1;
        return static_cast<int>(value - 0.5);
    }
    return 0;  // NaN
}

int host_floor_int(double value)
{
    // Below zero one is subtracted before truncating, so a whole negative
    // number such as -2.0 gives -3: the grid code relies on that.
    if (value >= 0.0) return truncate_clamped(value);
    return truncate_clamped(value - 1.0);
}

double host_random_unit()
{
    return static_cast<double>(platform::random_next()) / 32768.0;
}

int host_step_index(int index, double direction, int low, int high)
{
    if (direction < 0.0 || direction >= 1.5)
        --index;
    else if (direction > 0.0)
        ++index;
    if (index < low) index = high;
    if (index > high) index = low;
    return index;
}

char* host_format_number_into(double value, int width, char* out)
{
    // Huge, tiny and non-finite values: the plain six-decimal fixed form.
    if (!std::isfinite(value) || value >= 1e100 || value <= -1e100 ||
        (value != 0.0 && value >= -1e-100 && value <= 1e-100)) {
        char buf[400];
        auto r = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::fixed, 6);
        *r.ptr = '\0';
        std::memcpy(out, buf, static_cast<size_t>(r.ptr - buf) + 1);
        return out;
    }

    // Fifteen significant digits and the point position p (value =
    // 0.d1d2... x 10^p), as ecvt gives them.
    char digits[15];
    int point = 0;
    bool negative = value < 0.0;
    if (value == 0.0) {
        std::memset(digits, '0', sizeof digits);
        point = 0;
    } else {
        char sci[64];
        auto r = std::to_chars(sci, sci + sizeof sci - 1, std::fabs(value),
                               std::chars_format::scientific, 14);
        *r.ptr = '\0';
        // d.dddddddddddddde[+-]x
        digits[0] = sci[0];
        std::memcpy(digits + 1, sci + 2, 14);
        const char* e = std::strchr(sci, 'e');
        int exponent = 0;
        std::from_chars(e[1] == '+' ? e + 2 : e + 1, r.ptr, exponent);
        point = exponent + 1;
    }

    // Longest text: sign, "0.", up to 100 leading zeros, 15 digits or up to
    // 101 integer digits.
    char text[256];
    int n = 0;
    text[n++] = negative ? '-' : ' ';
    bool point_written = false;
    int first = point < 0 ? point : 0;
    int last = (point > 15 ? point : 15) - 1;
    for (int i = first; i <= last; ++i) {
        if (i == point) {
            if (n == 1) text[n++] = '0';
            text[n++] = '.';
            point_written = true;
        }
        text[n++] = (i >= 0 && i < 15) ? digits[i] : '0';
    }
    if (point_written) {
        while (text[n - 1] == '0') --n;
        if (text[n - 1] == '.') --n;
    }
    text[n] = '\0';

    const char* start = text;
    if (width != 0 && text[0] == ' ') {
        ++start;
        --n;
    }
    if (width >= 2 && width <= 50) {
        // The last width characters of fifty zeros followed by the text.
        if (n >= width) {
            std::memcpy(out, start + (n - width), static_cast<size_t>(width) + 1);
        } else {
            int pad = width - n;
            std::memset(out, '0', static_cast<size_t>(pad));
            std::memcpy(out + pad, start, static_cast<size_t>(n) + 1);
        }
        return out;
    }
    std::memcpy(out, start, static_cast<size_t>(n) + 1);
    return out;
}
