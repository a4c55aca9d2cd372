// Byte-position substrings, repetition, the double-byte-aware search and the
// case-insensitive comparison.
#include "main/base/basic_utils.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Replaces the block by a new block holding the n bytes at text (which may
// point into the old block).
char* build_bytes(char* block, const char* text, size_t n)
{
    char* made = static_cast<char*>(std::malloc(n + 1));
    if (made != nullptr) {
        if (n != 0) std::memcpy(made, text, n);
        made[n] = '\0';
    }
    std::free(block);
    return made;
}

inline bool substrings_is_lead(char c)
{
    return host_sjis_byte_class(static_cast<unsigned char>(c)) == SJIS_LEAD;
}

// Copies a temporary block to the caller's buffer and releases it.
char* copy_out(char* block, char* out)
{
    if (block == nullptr) {
        out[0] = '\0';
        return out;
    }
    std::strcpy(out, block);
    std::free(block);
    return out;
}

}  // namespace

char* host_substring_raw(char* block, const char* source, int start, int count)
{
    if (source == nullptr || start < 0 || count == 0) return build_bytes(block, "", 0);
    size_t length = std::strlen(source);
    if (static_cast<size_t>(start) >= length) return build_bytes(block, "", 0);
    size_t rest = length - static_cast<size_t>(start);
    size_t n = count < 0 || static_cast<size_t>(count) >= rest ? rest : static_cast<size_t>(count);
    return build_bytes(block, source + start, n);
}

char* host_right_string_raw(char* block, const char* source, int count)
{
    if (source == nullptr || count <= 0) return build_bytes(block, "", 0);
    size_t length = std::strlen(source);
    if (static_cast<size_t>(count) > length) return build_bytes(block, "", 0);
    return build_bytes(block, source + (length - static_cast<size_t>(count)),
                       static_cast<size_t>(count));
}

char* host_mid_string_into(const char* source, int start, int count, char* out)
{
    return copy_out(host_substring_raw(nullptr, source, start, count), out);
}

char* host_right_string_into(const char* source, int count, char* out)
{
    return copy_out(host_right_string_raw(nullptr, source, count), out);
}

char* host_substring_into(const char* source, int start, int count, char* out)
{
    size_t length = std::strlen(source);
    size_t from = 0;
    size_t n = 0;
    if (start < 0) {
        // The first count bytes.
        n = count <= 0 ? 0 : static_cast<size_t>(count);
    } else if (static_cast<size_t>(start) < length) {
        from = static_cast<size_t>(start);
        n = count < 0 ? length - from : static_cast<size_t>(count);
    }
    if (from + n > length) n = length - from;
    std::memmove(out, source + from, n);
    out[n] = '\0';
    return out;
}

char* host_repeat_string_raw(char* block, int count, const char* text)
{
    if (count < 0) count = 0;
    // The text may live in the old block: copy it first.
    std::string unit = text != nullptr ? std::string(text) : std::string(" ");
    size_t total = unit.size() * static_cast<size_t>(count);
    std::string made;
    made.reserve(total);
    for (int i = 0; i < count; ++i) made += unit;
    return build_bytes(block, made.data(), made.size());
}

char* host_repeat_string_into(int count, const char* text, char* out)
{
    return copy_out(host_repeat_string_raw(nullptr, count, text), out);
}

int host_find_substring2(int start, const char* text, const char* pattern)
{
    if (text == nullptr || pattern == nullptr || text[0] == '\0' || pattern[0] == '\0' || start < 0)
        return -1;
    size_t length = std::strlen(text);
    if (static_cast<size_t>(start) >= length) return -1;
    size_t pattern_length = std::strlen(pattern);
    // Walk character by character to the first boundary at or after start,
    // then try every character boundary from there.
    size_t pos = 0;
    auto step = [&](size_t p) { return substrings_is_lead(text[p]) && text[p + 1] != '\0' ? p + 2 : p + 1; };
    while (pos < static_cast<size_t>(start)) pos = step(pos);
    for (; pos < length; pos = step(pos)) {
        if (length - pos < pattern_length) return -1;
        if (std::memcmp(text + pos, pattern, pattern_length) == 0) return static_cast<int>(pos);
    }
    return -1;
}

int host_compare_nocase(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr) return -1;
    // ASCII letters compare ignoring case; the trail byte of a double-byte
    // character is compared as it is (0x41-0x5A and 0x61-0x7A there are parts
    // of different characters, not letters).
    bool trail = false;
    for (size_t i = 0;; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (!trail) {
            if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca + 32);
            if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb + 32);
        }
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
        trail = !trail && host_sjis_byte_class(ca) == SJIS_LEAD;
    }
}
