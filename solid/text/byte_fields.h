// Fixed-width byte fields (names in records, buffers of a given size)
// turned into texts.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"

// The first byte c among the first n bytes of s, searching as strchr does
// (a zero byte ends the text, so c = 0 finds that zero); null when there is
// none.  Only s[0] .. s[n - 1] are read and nothing is written, so s may
// be a field of exactly n bytes.
SOLIDCORE_API char* Strnchr(char* s, int c, long n);
SOLIDCORE_API const char* Strnchr(const char* s, int c, long n);
// The text of a field of n bytes: empty for n <= 0 (or a null s), the
// bytes up to the first zero byte, or all n bytes when there is none.
SOLIDCORE_API CString GetCString(const unsigned char* s, int n);
