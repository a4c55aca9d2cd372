// ASCII case folding for names that are compared ignoring case the way the
// Windows file system and profile calls do: only the letters A-Z fold, so
// bytes of CP932 double-byte characters and UTF-8 sequences never change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

}  // namespace platform
