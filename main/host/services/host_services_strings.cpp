// String services of the host library: joining, substrings by byte
// position, replacement, searches, repetition, half-width and full-width
// conversion and plain tracked buffers.  Ring results live in the result
// ring; "_alloc" results are tracked host strings replacing the caller's
// old one.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "main/base/basic_utils.h"
#include "main/host/services/host_services.h"
#include "main/base/host_strings.h"
#include "main/base/result_ring.h"

namespace {

// A new tracked host string holding the text (the old one freed).
char* replace_with(char* old, const std::string& text)
{
    return host_string_assign(old, text.c_str(), nullptr, 0);
}

// A block made by the basic string helpers, as a string; the block is freed.
std::string taken(char* block)
{
    std::string made = block != nullptr ? block : "";
    std::free(block);
    return made;
}

// Bytes, so a double-byte character may be cut; the rules are those of
// host_substring_raw and host_right_string_raw.
std::string substring(const char* text, int start, int n)
{
    return taken(host_substring_raw(nullptr, text, start, n));
}

std::string right_part(const char* text, int n) { return taken(host_right_string_raw(nullptr, text, n)); }

// The replacement rule: the old text's first `start` bytes, the
// replacement, then the old text from start + n on (both limited to the old
// text's length).  A negative start counts as 0 and a negative n as 0, so
// the replacement is inserted.
std::string replaced(const char* old, int start, int n, const char* text)
{
    const size_t length = std::strlen(old);
    const size_t from = std::min(static_cast<size_t>(std::max(start, 0)), length);
    const size_t to = std::min(from + static_cast<size_t>(std::max(n, 0)), length);
    std::string made(old, from);
    made += text;
    made.append(old + to);
    return made;
}

// A null text repeats a blank.
std::string repeated(int n, const char* text) { return taken(host_repeat_string_raw(nullptr, n, text)); }

std::string fullwidth(const char* text)
{
    std::vector<char> out(std::strlen(text) * 2 + 1);
    host_to_fullwidth_into(text, out.data());
    return out.data();
}

std::string halfwidth(const char* text)
{
    std::vector<char> out(std::strlen(text) + 1);
    host_to_halfwidth_into(text, out.data());
    return out.data();
}

}  // namespace

char* host_append_in_place(char* buffer, const char* text)
{
    if (buffer == nullptr || text == nullptr) return nullptr;
    std::memmove(buffer + std::strlen(buffer), text, std::strlen(text) + 1);
    return buffer;
}

char* host_concat_to_ring(const char* text1, const char* text2)
{
    if (text1 == nullptr) return nullptr;
    std::string joined = text1;
    if (text2 != nullptr) joined += text2;
    return host_ring_store(joined.c_str());
}

char* host_to_fullwidth(const char* text)
{
    return text == nullptr ? nullptr : host_ring_store(fullwidth(text).c_str());
}

char* host_to_fullwidth_alloc(char* old, const char* text)
{
    if (text == nullptr) {
        host_string_free(old);
        return nullptr;
    }
    return replace_with(old, fullwidth(text));
}

char* host_to_halfwidth(const char* text)
{
    return text == nullptr ? nullptr : host_ring_store(halfwidth(text).c_str());
}

char* host_to_halfwidth_alloc(char* old, const char* text)
{
    if (text == nullptr) {
        host_string_free(old);
        return nullptr;
    }
    return replace_with(old, halfwidth(text));
}

int host_char_code(const char* text)
{
    return text == nullptr ? 0 : static_cast<unsigned char>(text[0]);
}

int host_string_length(const char* text)
{
    return text == nullptr ? -1 : static_cast<int>(std::strlen(text));
}

char* host_left_string(const char* text, int n)
{
    return host_ring_store(substring(text, 0, n).c_str());
}

char* host_left_string_alloc(char* old, const char* text, int n)
{
    return replace_with(old, substring(text, 0, n));
}

char* host_mid_string(const char* text, int start, int n)
{
    return host_ring_store(substring(text, start, n).c_str());
}

char* host_substring_alloc(char* old, const char* text, int start, int n)
{
    return replace_with(old, substring(text, start, n));
}

char* host_right_string(const char* text, int n)
{
    return host_ring_store(right_part(text, n).c_str());
}

char* host_right_string_alloc(char* old, const char* text, int n)
{
    return replace_with(old, right_part(text, n));
}

char* host_replace_in_place(char* buffer, int start, int n, const char* text)
{
    if (buffer == nullptr || text == nullptr) return buffer;
    const std::string made = replaced(buffer, start, n, text);
    std::memcpy(buffer, made.c_str(), made.size() + 1);
    return buffer;
}

char* host_replace_substring_alloc(char* old, int start, int n, const char* text)
{
    if (old == nullptr || text == nullptr) return old;
    return replace_with(old, replaced(old, start, n, text));
}

int host_find_substring(int start, const char* text, const char* pattern)
{
    return host_find_substring2(start, text, pattern);
}

int host_find_substring_nocase(int start, const char* text, const char* pattern)
{
    if (text == nullptr || pattern == nullptr || text[0] == '\0' || pattern[0] == '\0' ||
        start < 0)
        return -1;
    const size_t length = std::strlen(text);
    const size_t pattern_length = std::strlen(pattern);
    if (static_cast<size_t>(start) > length || length - static_cast<size_t>(start) < pattern_length)
        return -1;
    auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    };
    for (size_t p = static_cast<size_t>(start); p + pattern_length <= length; ++p) {
        size_t i = 0;
        while (i < pattern_length && lower(text[p + i]) == lower(pattern[i])) ++i;
        if (i == pattern_length) return static_cast<int>(p);
    }
    return -1;
}

char* host_repeat_string(int n, const char* text)
{
    return host_ring_store(repeated(n, text).c_str());
}

char* host_repeat_string_alloc(char* old, int n, const char* text)
{
    return replace_with(old, repeated(n, text));
}

char* host_spaces_alloc(char* old, int n)
{
    return replace_with(old, repeated(n, nullptr));
}

char* host_alloc_buffer(char* old, int n)
{
    const long long size = n < 0 ? 1 : static_cast<long long>(n) + 1;
    return host_string_assign(old, nullptr, nullptr, static_cast<int>(std::min(size, 0x7FFFFFFFLL)));
}
