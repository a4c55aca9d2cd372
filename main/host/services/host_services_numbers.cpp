// Number services of the host library: text to number and back, rounding,
// degree trigonometry, random numbers and the four user integers.
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include "main/base/basic_utils.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "main/base/result_ring.h"
#include "platform/process/random_source.h"

namespace {

// Converts between text and numbers, rounds, does trigonometry in degrees and keeps four integers
// in the shared state. Degree conversions in both directions go through host_pi_value, so a pi
// held in the shared state affects them alike. Hexadecimal and octal texts are built once by a
// helper, then stored either in the ring or in a tracked string that replaces the caller's old
// one. Null text reads as zero.
double radians(double degrees) { return degrees / 180.0 * host_pi_value(); }

std::string hex_of(int value)
{
    char text[16];
    // The cast shows negative values as their bit pattern: -1 gives FFFFFFFF, eight digits for a
    // 32-bit int.
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    return text;
}

std::string octal_of(int value)
{
    char text[16];
    // A 32-bit -1 gives 37777777777, eleven digits, which fits with the terminator.
    std::snprintf(text, sizeof text, "%o", static_cast<unsigned>(value));
    return text;
}

int host_services_numbers_hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;  // any other byte counts as 0 and the scan goes on
}

}  // namespace

double host_pi_value()
{
    const Xval* x = host_xval();
    // A stored value of 0.0 counts as not set and selects the built-in constant.
    return x != nullptr && x->pi_value != 0.0 ? x->pi_value : 3.14159265358979323846;
}

int host_to_int(const char* text)
{
    if (text == nullptr) return 0;
    // atoi's rules, with values beyond the int range clamped.
    const long long v = std::strtoll(text, nullptr, 10);
    // strtoll stops at its own limits on longer digit strings, so those are clamped here too;
    // "3000000000" gives 2147483647.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double host_to_double(const char* text)
{
    return text == nullptr ? 0.0 : std::strtod(text, nullptr);
}

double host_to_float(const char* text)
{
    const double v = host_to_double(text);
    // A finite value too large for float becomes an infinity of the same sign before the cast,
    // whose result would otherwise be undefined; 1e39 takes this way.
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return v > 0 ? HUGE_VAL : -HUGE_VAL;
    // The trip through float drops the extra precision, so "0.1" comes back as about 0.100000001.
    return static_cast<double>(static_cast<float>(v));
}

double host_parse_number(const char* text)
{
    if (text == nullptr) return 0.0;
    // The prefix must be the first two characters. text[1] is read only after text[0] has matched,
    // so an empty string stays within bounds.
    const bool hex = (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) ||
                     (text[0] == '&' && (text[1] == 'h' || text[1] == 'H'));
    if (!hex) return std::strtod(text, nullptr);
    double value = 0.0;
    // "0x1F" runs 1, then 1 * 16 + 15 = 31. The sum is a double and unsigned in effect:
    // "&HFFFFFFFF" gives 4294967295, not -1, and very long inputs lose low digits instead of
    // wrapping.
    for (const char* p = text + 2; *p != '\0'; ++p) value = value * 16.0 + host_services_numbers_hex_digit(*p);
    return value;
}

char* host_hex_text(int value) { return host_ring_store(hex_of(value).c_str()); }

char* host_hex_text_alloc(char* old, int value)
{
    return host_string_assign(old, hex_of(value).c_str(), nullptr, 0);
}

char* host_octal_text(int value) { return host_ring_store(octal_of(value).c_str()); }

char* host_octal_text_alloc(char* old, int value)
{
    return host_string_assign(old, octal_of(value).c_str(), nullptr, 0);
}

char* host_format_number(double value, int width)
{
    char text[512];
    return host_ring_store(host_format_number_into(value, width, text));
}

char* host_number_to_string_alloc(char* old, double value)
{
    char text[512];
    return host_string_assign(old, host_format_number_into(value, 0, text), nullptr, 0);
}

int host_round_to_int(double value) { return host_round_nearest(value); }

int host_floor_to_int(double value) { return host_floor_int(value); }

double host_truncate(double value)
{
    // Truncation toward zero.  Values beyond the 32-bit range keep their
    // own whole part instead of collapsing to -2147483648.
    return std::trunc(value);
}

double host_abs(double value) { return std::fabs(value); }

// NaN fails both comparisons and gives 0.
int host_sign(double value) { return value > 0.0 ? 1 : value < 0.0 ? -1 : 0; }

int host_swap_ints(int* a, int* b)
{
    // If either pointer is null neither value changes, and the result is still 1.
    if (a != nullptr && b != nullptr) std::swap(*a, *b);
    return 1;
}

int host_swap_doubles(double* a, double* b)
{
    if (a != nullptr && b != nullptr) std::swap(*a, *b);
    return 1;
}

double host_cos_degrees(double degrees) { return std::cos(radians(degrees)); }
double host_sin_degrees(double degrees) { return std::sin(radians(degrees)); }
double host_tan_degrees(double degrees) { return std::tan(radians(degrees)); }

double host_atan_degrees(double y, double x)
{
    double r;
    // Without x, y is the tangent itself, so 1 gives 45 degrees. With both given, atan2 picks the
    // quadrant: y = 1, x = -1 gives 135.
    if (x == HOST_MISSING_D)
        r = std::atan(y);
    else if (y == 0.0 && x == 0.0)
        r = 0.0;
    else
        r = std::atan2(y, x);
    return r * 180.0 / host_pi_value();
}

double host_atan2_radians(double y, double x)
{
    // atan2 looks at the sign of a zero, so without this test y = 0 with x = -0.0 would give pi.
    return y == 0.0 && x == 0.0 ? 0.0 : std::atan2(y, x);
}

int host_seed_random(int seed)
{
    // Seed 0 takes the time in seconds, so two such calls within one second use the same seed.
    platform::random_seed(seed == 0 ? static_cast<unsigned>(std::time(nullptr))
                                    : static_cast<unsigned>(seed));
    return 1;
}

double host_random(int) { return host_random_unit(); }

int host_access_user_ints(int a, int b, int c, int d)
{
    Xval* x = host_xval();
    // A missing b turns the call into a read, with a as the index from 0 to 3. A bad index or
    // absent state gives 1, which looks the same as a stored 1.
    if (b == HOST_MISSING) {
        if (x == nullptr || a < 0 || a > 3) return 1;
        return x->user_ints[a];
    }
    if (x != nullptr) {
        x->user_ints[0] = a;
        x->user_ints[1] = b;
        x->user_ints[2] = c;
        x->user_ints[3] = d;
    }
    return 1;
}
