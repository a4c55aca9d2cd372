// Copying a CP932 text into a fixed byte field of the drawing record: the
// text is cut so that it fits with its terminating zero and no double-byte
// character is split.
#pragma once

#include <cstddef>
#include <cstring>

#include "main/base/basic_utils.h"

inline void drawlib_copy_field(char* field, std::size_t size, const char* text)
{
    if (size == 0) return;
    if (!text) text = "";
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    std::size_t n = 0;
    while (s[n]) {
        const std::size_t step = host_sjis_byte_class(s[n]) == SJIS_LEAD && s[n + 1] ? 2 : 1;
        if (n + step >= size) break;
        n += step;
    }
    std::memmove(field, text, n);
    field[n] = 0;
}
