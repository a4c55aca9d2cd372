// Byte fields to texts.
#include "solid/text/byte_fields.h"

#include <cstring>

const char* Strnchr(const char* s, int c, long n) {
    if (!s) return nullptr;
    const char wanted = static_cast<char>(c);
    for (long i = 0; i < n; ++i) {
        if (s[i] == wanted) return s + i;
        if (s[i] == '\0') return nullptr;
    }
    return nullptr;
}

char* Strnchr(char* s, int c, long n) { return const_cast<char*>(Strnchr(static_cast<const char*>(s), c, n)); }

CString GetCString(const unsigned char* s, int n) {
    if (!s || n <= 0) return CString();
    const void* zero = std::memchr(s, 0, static_cast<std::size_t>(n));
    const int length = zero ? static_cast<int>(static_cast<const unsigned char*>(zero) - s) : n;
    return CString(reinterpret_cast<const char*>(s), length);
}
