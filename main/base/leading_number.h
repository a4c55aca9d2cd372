// The decimal integer at the start of a text, as the C library's integer
// conversion reads it (blanks, one sign, digits), clamped to the int range;
// 0 when there are no digits.
#pragma once

inline int host_leading_int(const char* p)
{
    if (p == nullptr) return 0;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        if (v > 2147483648LL) v = 2147483648LL;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) v = 2147483647LL;
    return static_cast<int>(v);
}
