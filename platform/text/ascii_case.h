// ASCII case folding for names that are compared ignoring case the way the
// Windows file system and profile calls do: only the letters A-Z fold.  The
// plain forms fold every byte in A-Z (right for ASCII and UTF-8 text); the
// CP932 forms leave the second byte of a double-byte character alone, whose
// values 0x41-0x5A and 0x61-0x7A are no letters ("ア" 83 41 and "ヂ" 83 61
// are two names): use them for names the drawing holds as CP932 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/cp932.h"

namespace platform {

inline unsigned char ascii_lower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

inline unsigned char ascii_upper(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// The text with A-Z folded to a-z (to_ascii_lower) or a-z to A-Z
// (to_ascii_upper), every other byte kept.
inline std::string to_ascii_lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(ascii_lower(static_cast<unsigned char>(c)));
    return text;
}

inline std::string to_ascii_upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(ascii_upper(static_cast<unsigned char>(c)));
    return text;
}

inline bool equal_ascii_nocase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(static_cast<unsigned char>(a[i])) !=
            ascii_lower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The CP932 name with A-Z folded to a-z outside double-byte characters.
inline std::string to_cp932_lower(std::string_view name)
{
    std::string key(name);
    for (std::size_t i = 0; i < key.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        if (cp932_is_lead(c) && i + 1 < key.size())
            ++i;
        else
            key[i] = static_cast<char>(ascii_lower(c));
    }
    return key;
}

inline bool equal_cp932_nocase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (cp932_is_lead(x) && i + 1 < a.size()) {
            // A double-byte character: both bytes as they are.
            if (x != y || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (ascii_lower(x) != ascii_lower(y)) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
