// Numbers read from files (the doubles of a header block, the values of a
// DXF group, the numbers of a settings text) become integers only through
// these helpers: a plain conversion of a value beyond the integer's range
// (9.2e19 in a damaged header) or of NaN is undefined behaviour.  Each
// reader picks the rule it needs: refuse the value, or hold it to the
// range (a huge format number then still reads as "the latest format").
#pragma once

#include <climits>
#include <cstdlib>

// The integer part of v when it fits an int; false for NaN, infinities and
// values beyond the range (*out is then left alone).
inline bool file_number_to_int(double v, int* out)
{
    // Every double in (INT_MIN - 1, INT_MAX + 1) truncates into range; the
    // comparisons are false for NaN.
    if (!(v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0))
        return false;
    *out = static_cast<int>(v);
    return true;
}

// The integer part of v held to the range of int: beyond it the nearest
// end, NaN `if_nan`.
inline int file_number_clamped(double v, int if_nan = 0)
{
    int n = 0;
    if (file_number_to_int(v, &n)) return n;
    if (v != v) return if_nan;
    return v > 0 ? INT_MAX : INT_MIN;
}

// A whole number written in a file's text, by atoi's rules (blanks, a sign,
// digits up to the first other byte; none gives 0), beyond the range of int
// the nearest end (atoi itself is undefined there).
inline int file_text_to_int(const char* text)
{
    if (text == nullptr) return 0;
    const long long v = std::strtoll(text, nullptr, 10);  // saturates, never undefined
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}
