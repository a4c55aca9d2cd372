// Reading and writing the fixed text buffers of Xval.  Plug-ins write these
// buffers in place, so a reader never relies on a terminating zero.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "main/base/basic_utils.h"

// Copies the text into a buffer of n bytes: at most n - 1 bytes, never
// ending inside a double-byte character, then a zero byte.
inline void xval_copy_text(char* field, size_t n, std::string_view text)
{
    if (field == nullptr || n == 0) return;
    size_t limit = n - 1;
    size_t used = 0;
    while (used < text.size()) {
        size_t len = host_sjis_byte_class(static_cast<unsigned char>(text[used])) == SJIS_LEAD &&
                             used + 1 < text.size()
                         ? 2
                         : 1;
        if (used + len > limit) break;
        used += len;
    }
    std::memmove(field, text.data(), used);
    field[used] = '\0';
}

template <size_t N>
void xval_set_text(char (&field)[N], std::string_view text)
{
    xval_copy_text(field, N, text);
}

template <size_t N>
void xval_set_text(char (&field)[N], const char* text)
{
    xval_copy_text(field, N, text != nullptr ? std::string_view(text) : std::string_view());
}

template <size_t N>
void xval_set_text(char (&field)[N], const std::string& text)
{
    xval_copy_text(field, N, std::string_view(text));
}

// The text of a buffer, up to its first zero byte or its end.
template <size_t N>
std::string xval_text(const char (&field)[N])
{
    const void* end = std::memchr(field, '\0', N);
    return std::string(field, end != nullptr ? static_cast<const char*>(end) - field : N);
}
