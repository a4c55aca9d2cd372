// Shift-JIS (code page 932) in the program: the class of the byte at a
// position and the marked form of paths that mix single-byte and double-byte
// characters.  The character tables and the JIS code arithmetic live in
// platform/text/sjis_chars.h, shared with the engine.
#include "main/base/basic_utils.h"

#include <cstring>

#include "main/base/path_text.h"

namespace {

inline unsigned char byte_at(const char* p) { return static_cast<unsigned char>(*p); }

// True when the text holds at least one complete double-byte character.
bool has_double_byte(const char* text)
{
    for (const char* p = text; *p != '\0'; ++p) {
        if (host_sjis_byte_class(byte_at(p)) == SJIS_LEAD) {
            if (p[1] == '\0') return false;
            return true;
        }
    }
    return false;
}

}  // namespace

int host_sjis_char_class(const char* text, int position)
{
    if (position < 0) return SJIS_NEGATIVE;
    return host_sjis_byte_class(byte_at(text + position));
}

char* host_mark_halfwidth_runs(char* buffer)
{
    if (!has_double_byte(buffer)) return buffer;
    // Built in a 1024-byte work buffer; a marked form longer than 1023 bytes
    // leaves the text as it is.
    constexpr int LIMIT = 1023;
    char work[LIMIT + 1];
    int n = 0;
    bool last_double = true;
    auto put = [&](unsigned code) {
        if (n + 2 > LIMIT) return false;
        work[n++] = static_cast<char>(code >> 8);
        work[n++] = static_cast<char>(code & 0xFF);
        return true;
    };
    constexpr unsigned MARK = 0x815E;  // ／
    for (const char* p = buffer; *p != '\0'; ++p) {
        unsigned char c = byte_at(p);
        if (host_sjis_byte_class(c) == SJIS_LEAD) {
            if (p[1] == '\0') break;  // a lead byte without its trail is dropped
            if (!last_double && !put(MARK)) return buffer;
            if (!put((unsigned{c} << 8) | byte_at(p + 1))) return buffer;
            last_double = true;
            ++p;
        } else {
            unsigned full = host_fullwidth_of(c);
            if (full == 0) continue;  // a byte without a full-width form is dropped
            if (last_double && !put(MARK)) return buffer;
            if (!put(full)) return buffer;
            last_double = false;
        }
    }
    if (!last_double && !put(MARK)) return buffer;
    work[n] = '\0';
    std::memcpy(buffer, work, static_cast<size_t>(n) + 1);
    return buffer;
}

char* host_normalize_path_chars(char* buffer)
{
    if (!has_double_byte(buffer)) return buffer;
    str_convert_marked_halfwidth(buffer);
    // Every replacement below shortens the text.
    int room = static_cast<int>(std::strlen(buffer)) + 1;
    str_replace_all(buffer, "\x81\x8F", "\\", room);  // ￥
    str_replace_all(buffer, "\x81\x46", ":", room);   // ：
    str_replace_all(buffer, "\x81\x44", ".", room);   // ．
    return buffer;
}
