// Path and text helpers shared by the file code and the basic utilities.
#include "main/base/path_text.h"

#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"

namespace {

inline bool is_lead(char c)
{
    return host_sjis_byte_class(static_cast<unsigned char>(c)) == SJIS_LEAD;
}

// Normalised form of a path (never longer than the path).
std::string normalized(const char* path)
{
    std::string s(path != nullptr ? path : "");
    for (char& c : s)
        if (c == '/') c = '\\';  // "/" is never a trail byte
    // Fold "\..\" (not at position 0) into the folder before it, back to the
    // nearest separator; stop when no separator precedes it.
    for (;;) {
        int p = host_find_substring2(1, s.c_str(), "\\..\\");
        if (p < 0) break;
        long q = -1;
        for (long i = 0; i < p; i += is_lead(s[i]) && s[i + 1] != '\0' ? 2 : 1)
            if (s[i] == '\\') q = i;
        if (q < 0) break;
        s.erase(static_cast<size_t>(q) + 1, static_cast<size_t>(p + 4 - (q + 1)));
    }
    for (;;) {
        int p = host_find_substring2(0, s.c_str(), "\\.\\");
        if (p < 0) break;
        s.erase(static_cast<size_t>(p) + 1, 2);  // keep the first separator only
    }
    if (s.size() >= 2 && s[0] == '.' && s[1] == '\\') s.erase(0, 2);
    return s;
}

}  // namespace

char* path_normalize(char* old_result, const char* path)
{
    std::string s = normalized(path);
    return host_string_assign(old_result, s.c_str(), nullptr, 0);
}

char* path_normalize_in_place(char* buffer)
{
    std::string s = normalized(buffer);
    std::memcpy(buffer, s.c_str(), s.size() + 1);
    return nullptr;
}

void str_replace_all(char* buffer, const char* text, const char* replacement, int capacity)
{
    if (text == nullptr || replacement == nullptr || text[0] == '\0' || replacement[0] == '\0')
        return;
    if (host_compare_nocase(text, replacement) == 0) return;
    std::string s(buffer);
    const size_t text_len = std::strlen(text);
    const size_t repl_len = std::strlen(replacement);
    // The buffer holds at least the text it came with.
    const size_t room = capacity > 0 && static_cast<size_t>(capacity) > s.size() + 1
                            ? static_cast<size_t>(capacity)
                            : s.size() + 1;
    // A replacement that contains the text would be found again forever:
    // then the search goes on after each replacement instead of from the
    // start.
    const bool self_containing = host_find_substring2(0, replacement, text) >= 0;
    // A backstop against a text and replacement that keep re-forming each
    // other; far beyond what any real buffer needs.
    size_t rounds_left = room * 4 + 64;
    int from = 0;
    while (rounds_left-- > 0) {
        int p = host_find_substring2(from, s.c_str(), text);
        if (p < 0) break;
        if (s.size() - text_len + repl_len + 1 > room) break;  // would not fit
        s.replace(static_cast<size_t>(p), text_len, replacement);
        from = self_containing ? p + static_cast<int>(repl_len) : 0;
    }
    std::memcpy(buffer, s.c_str(), s.size() + 1);
}

void str_convert_marked_halfwidth(char* buffer)
{
    static const char MARK[] = "\x81\x5E";  // ／
    std::string s(buffer);
    for (;;) {
        int open = host_find_substring2(0, s.c_str(), MARK);
        if (open < 0) break;
        int close = host_find_substring2(open + 2, s.c_str(), MARK);
        if (close < 0) break;
        std::string inner = s.substr(static_cast<size_t>(open) + 2,
                                     static_cast<size_t>(close - open - 2));
        host_to_halfwidth_into(inner.c_str(), inner.data());  // never longer
        inner.resize(std::strlen(inner.c_str()));
        s.replace(static_cast<size_t>(open), static_cast<size_t>(close + 2 - open), inner);
    }
    std::memcpy(buffer, s.c_str(), s.size() + 1);
}
