// ASCII case folding for names that are compared ignoring case the way the
// Windows file system and profile calls do: only the letters A-Z fold, so
// bytes of CP932 double-byte characters and UTF-8 sequences never change.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

inline unsigned char ascii_lower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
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
