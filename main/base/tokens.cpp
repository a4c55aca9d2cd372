// Token splitting at delimiter texts, trimming, and line reading.
#include "main/base/basic_utils.h"

#include <cstring>

namespace {

inline bool tokens_is_lead(char c)
{
    return host_sjis_byte_class(static_cast<unsigned char>(c)) == SJIS_LEAD;
}

// Position of the first match of the delimiter outside double quotes, on a
// character boundary; -1 when there is none.  An empty delimiter matches at 0.
long find_delimiter(const char* source, const char* delimiter)
{
    size_t dlen = std::strlen(delimiter);
    if (dlen == 0) return 0;
    bool quoted = false;
    for (size_t pos = 0; source[pos] != '\0';) {
        char c = source[pos];
        bool try_match = true;
        if (c == '"') {
            if (!quoted) {
                quoted = true;  // entering quotes: no match at this byte
                try_match = false;
            } else {
                quoted = false;  // leaving quotes: a match is tried here
            }
        } else if (quoted) {
            try_match = false;
        }
        if (try_match && std::strncmp(source + pos, delimiter, dlen) == 0)
            return static_cast<long>(pos);
        if (tokens_is_lead(c)) {
            if (source[pos + 1] == '\0') break;  // a lead byte without its trail ends the scan
            pos += 2;
        } else {
            ++pos;
        }
    }
    return -1;
}

}  // namespace

int host_split_token(char* source, char* token, const char* d1, const char* d2, const char* d3,
                     const char* d4, const char* d5, const char* d6, const char* d7)
{
    token[0] = '\0';
    if (source[0] == '\0') return 0;
    const char* given[7] = {d1, d2, d3, d4, d5, d6, d7};
    bool any = false;
    for (const char* d : given) {
        if (d == nullptr) continue;
        any = true;
        long m = find_delimiter(source, d);
        if (m < 0) continue;
        // The first delimiter given that occurs wins.
        std::memcpy(token, source, static_cast<size_t>(m));
        token[m] = '\0';
        size_t after = static_cast<size_t>(m) + std::strlen(d);
        std::memmove(source, source + after, std::strlen(source + after) + 1);
        host_trim_blanks_quotes(token);
        return 1;
    }
    size_t length = std::strlen(source);
    std::memcpy(token, source, length + 1);
    source[0] = '\0';
    if (any) host_trim_blanks_quotes(token);
    return 0;
}

void host_trim_blanks_quotes(char* buffer)
{
    size_t start = 0;
    while (buffer[start] == ' ' || buffer[start] == '\t' || buffer[start] == '"') ++start;
    size_t length = std::strlen(buffer + start);
    if (start != 0) std::memmove(buffer, buffer + start, length + 1);
    while (length > 0) {
        char c = buffer[length - 1];
        if (c != ' ' && c != '\t' && c != '"' && c != '\r' && c != '\n') break;
        buffer[--length] = '\0';
    }
}

void host_cut_at_line_end(char* buffer)
{
    for (int i = 0; i < 32000 && buffer[i] != '\0'; ++i) {
        if (buffer[i] == '\r' || buffer[i] == '\n') {
            buffer[i] = '\0';
            return;
        }
    }
}

char* host_read_trimmed_line(char* buffer, int size, std::FILE* stream)
{
    if (size < 1 || std::fgets(buffer, size, stream) == nullptr) return nullptr;
    host_trim_blanks_quotes(buffer);
    return buffer;
}
