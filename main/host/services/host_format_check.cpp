// Caller-supplied printf formats: a plug-in hands a format for one number
// or one text.  Only a format with exactly one conversion of the expected
// kind is used; anything else (a second conversion, a conversion of another
// type, "*" widths, "%n", length modifiers that change the argument type)
// falls back to the plain form, so a format can never read arguments that
// were not passed or write through them.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "main/host/services/host_services.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Skips at most three digits; false when there are more.
bool skip_digits(const char*& p)
{
    int n = 0;
    while (is_digit(*p)) {
        ++p;
        if (++n > 3) return false;
    }
    return true;
}

template <class T>
std::string formatted(const char* format, T value)
{
    const int n = std::snprintf(nullptr, 0, format, value);
    if (n < 0) return {};
    std::vector<char> out(static_cast<size_t>(n) + 1);
    std::snprintf(out.data(), out.size(), format, value);
    return std::string(out.data(), static_cast<size_t>(n));
}

}  // namespace

bool host_format_is_safe(const char* format, HostFormatKind kind)
{
    if (format == nullptr) return false;
    const char* flags = kind == HostFormatKind::Number ? "-+ #0" : "-";
    int conversions = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p != '\0' && std::strchr(flags, *p) != nullptr) ++p;
        if (!skip_digits(p)) return false;
        if (*p == '.') {
            ++p;
            if (!skip_digits(p)) return false;
        }
        if (kind == HostFormatKind::Number) {
            if (*p == 'l') ++p;
            if (*p == '\0' || std::strchr("fFeEgG", *p) == nullptr) return false;
        } else if (*p != 's') {
            return false;
        }
        ++conversions;
    }
    return conversions == 1;
}

std::string host_format_double(const char* format, double value)
{
    if (!host_format_is_safe(format, HostFormatKind::Number)) format = "%f";
    return formatted(format, value);
}

std::string host_format_text(const char* format, const char* text)
{
    if (!host_format_is_safe(format, HostFormatKind::Text)) format = "%s";
    return formatted(format, text != nullptr ? text : "");
}
