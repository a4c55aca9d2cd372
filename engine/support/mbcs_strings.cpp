#include "engine/support/mbcs_strings.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/text/cp932.h"
#include "platform/text/sjis_chars.h"

namespace {

bool MbcsStringsIsLead(char c) { return platform::cp932_is_lead(static_cast<unsigned char>(c)); }

// Length in bytes of the character at p: 2 for a lead byte followed by
// another byte, else 1.
int CharLength(const char* p) { return MbcsStringsIsLead(p[0]) && p[1] != '\0' ? 2 : 1; }

}  // namespace

char* CopyMbcsString(char* destination, const char* source, int n)
{
    if (destination == nullptr) return destination;
    if (n < 0) n = 0;
    int i = 0;
    if (source != nullptr) {
        while (source[i] != '\0' && i < n) {
            if (MbcsStringsIsLead(source[i])) {
                if (source[i + 1] == '\0' || i + 2 > n) break;
                destination[i] = source[i];
                destination[i + 1] = source[i + 1];
                i += 2;
            } else {
                destination[i] = source[i];
                ++i;
            }
        }
    }
    destination[i] = '\0';
    if (i + 1 < n) std::memset(destination + i + 1, 0, static_cast<std::size_t>(n - i - 1));
    return destination;
}

int GetLastMbChar(const char* text, char* out)
{
    if (out == nullptr) return 0;
    out[0] = '\0';
    if (text == nullptr || text[0] == '\0') return 0;
    const char* last = text;
    for (const char* p = text; *p != '\0'; p += CharLength(p)) last = p;
    int n = CharLength(last);
    std::memcpy(out, last, static_cast<std::size_t>(n));
    out[n] = '\0';
    return 1;
}

int FindLastBackslash(const char* text)
{
    if (text == nullptr) return -1;
    int found = -1;
    for (int i = 0; text[i] != '\0'; i += CharLength(text + i))
        if (text[i] == '\\') found = i;
    return found;
}

int RemoveTrailingBackslash(char* path)
{
    if (path == nullptr) return 0;
    int length = static_cast<int>(std::strlen(path));
    if (length <= 3) return 0;
    int last = FindLastBackslash(path);
    if (last != length - 1) return 0;
    path[last] = '\0';
    return 1;
}

char* FormatZeroPadded(char* buffer, int value, int n)
{
    if (buffer == nullptr) return buffer;
    if (n > 500) n = 500;
    if (n <= 0) {
        buffer[0] = '\0';
        return buffer;
    }
    std::string text(static_cast<std::size_t>(n), '0');
    text += std::to_string(value);
    std::memcpy(buffer, text.data() + text.size() - static_cast<std::size_t>(n), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return buffer;
}

int ParseCommaDoubles(const char* text, double* values, int count)
{
    if (text == nullptr || values == nullptr || count < 1) return 0;
    int written = 0;
    const char* piece = text;
    for (;;) {
        const char* comma = std::strchr(piece, ',');
        std::string part = comma != nullptr ? std::string(piece, comma) : std::string(piece);
        values[written++] = std::atof(part.c_str());
        if (comma == nullptr || written >= count) break;
        piece = comma + 1;
    }
    return written;
}

int ToFullWidth(const char* source, char* destination)
{
    if (source == nullptr || destination == nullptr) return 0;
    return platform::sjis_to_fullwidth(source, destination);
}
