// The drawing library's string toolkit: thin exports over the basic
// utilities, and the token splitters of the comma-separated text files.
#include "main/drawlib/primitives/library_strings.h"

#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"

namespace {

// The heap strings of the *_new_* functions are host strings: callers (also
// plug-ins) release them with host_string_free, so they are entered in the
// host's registry like every other host string.
template <typename Build>
char* rebuild_tracked(char* old, Build build)
{
    host_untrack_block(old);
    char* made = build(old);
    host_track_block(made);
    return made;
}

}  // namespace

char* xtov_str_string(double value, int leading_mode, char* buffer)
{
    return host_format_number_into(value, leading_mode, buffer);
}

char* xtov_mid_string(const char* text, int start, int count, char* buffer)
{
    return host_mid_string_into(text, start, count, buffer);
}

char* xtov_right_string(const char* text, int count, char* buffer)
{
    return host_right_string_into(text, count, buffer);
}

char* xtov_string_string(int count, const char* text, char* buffer)
{
    return host_repeat_string_into(count, text, buffer);
}

char* xtov_new_mid_string(char* old, const char* text, int start, int count)
{
    return rebuild_tracked(old, [&](char* o) { return host_substring_raw(o, text, start, count); });
}

char* xtov_new_right_string(char* old, const char* text, int count)
{
    return rebuild_tracked(old, [&](char* o) { return host_right_string_raw(o, text, count); });
}

char* xtov_new_string_string(char* old, int count, const char* text)
{
    return rebuild_tracked(old, [&](char* o) { return host_repeat_string_raw(o, count, text); });
}

char* xtov_new_string_memory(char* old, int size)
{
    return rebuild_tracked(
        old, [&](char* o) { return static_cast<char*>(host_realloc_zeroed(o, size)); });
}

int xtov_instr(int start, const char* text, const char* pattern)
{
    return host_find_substring2(start, text, pattern);
}

// The conversions work on a buffer sized for the text (a full-width result
// is at most twice as long), so no length limit applies.  The text is
// converted before the old string is released, so it may be the old string.
char* xtov_new_kacnv_string(char* old, const char* text)
{
    return rebuild_tracked(old, [&](char* o) -> char* {
        if (text == nullptr) return static_cast<char*>(host_free(o));
        std::string work(std::strlen(text) + 1, '\0');
        host_to_halfwidth_into(text, work.data());
        char* made = host_string_build(nullptr, work.c_str(), nullptr, 0);
        host_free(o);
        return made;
    });
}

char* xtov_new_akcnv_string(char* old, const char* text)
{
    return rebuild_tracked(old, [&](char* o) -> char* {
        if (text == nullptr) return static_cast<char*>(host_free(o));
        std::string work(2 * std::strlen(text) + 1, '\0');
        host_to_fullwidth_into(text, work.data());
        char* made = host_string_build(nullptr, work.c_str(), nullptr, 0);
        host_free(o);
        return made;
    });
}

int xtov_input_string(char* text, char* token, const char* s1, const char* s2, const char* s3,
                      const char* s4, const char* s5, const char* s6, const char* s7)
{
    return host_split_token(text, token, s1, s2, s3, s4, s5, s6, s7);
}

const char* xtov_strstr(const char* text, const char* pattern)
{
    return std::strstr(text, pattern);
}

int xtov_split_token(char* line, char* token)
{
    // The separators are single bytes below 0x40, so they are never the
    // trail byte of a double-byte character and a byte scan is safe.
    auto is_space = [](char c) {
        return c == ' ' || c == '\t' || c == '\f' || c == '\r' || c == '\n';
    };
    size_t p = 0;
    while (is_space(line[p])) ++p;
    if (line[p] == '\0') {
        line[0] = '\0';
        token[0] = '\0';
        return 0;
    }
    size_t begin;
    size_t end;
    if (line[p] == '"') {
        begin = p + 1;
        end = begin;
        while (line[end] != '\0' && line[end] != '"' && line[end] != '\r' && line[end] != '\n') ++end;
        if (line[end] == '"') line[end] = ' ';  // the closing quote becomes a blank
    } else {
        begin = p;
        end = begin;
        while (line[end] != '\0' && std::strchr(" ,\t\f\r\n\"", line[end]) == nullptr) ++end;
    }
    size_t length = end - begin;
    std::memmove(token, line + begin, length);
    token[length] = '\0';
    if (line[end] == '\0') {
        line[0] = '\0';
        return static_cast<int>(length);
    }
    // From the character that ended the field, pass blanks, tabs and form
    // feeds; one comma met there becomes a blank.
    for (size_t q = end; line[q] != '\0'; ++q) {
        if (line[q] == ' ' || line[q] == '\t' || line[q] == '\f') continue;
        if (line[q] == ',') line[q] = ' ';
        break;
    }
    std::memmove(line, line + end + 1, std::strlen(line + end + 1) + 1);
    return static_cast<int>(length);
}

int xtov_split_token_wide(char* line, char* token)
{
    // The line is read two bytes at a time.
    auto pair_is = [&](size_t p, const char* two) { return line[p] == two[0] && line[p + 1] == two[1]; };
    auto pair_end = [&](size_t p) { return line[p] == '\0'; };
    auto next = [&](size_t p) { return line[p + 1] == '\0' ? p + 1 : p + 2; };
    static const char SPACE[] = "\x81\x40";  // 　
    static const char QUOTE[] = "\x81\x68";  // ”
    static const char COMMA[] = "\x81\x43";  // ，
    static const char TOUTEN[] = "\x81\x41";  // 、

    size_t p = 0;
    while (!pair_end(p) && pair_is(p, SPACE)) p += 2;
    bool quoted = !pair_end(p) && pair_is(p, QUOTE);
    if (quoted) p += 2;
    if (pair_end(p)) {
        line[0] = '\0';
        token[0] = '\0';
        return 0;
    }
    size_t begin = p;
    size_t end = p;
    if (quoted) {
        while (!pair_end(end) && !pair_is(end, QUOTE)) end = next(end);
        if (!pair_end(end)) {  // the closing quote becomes a space
            line[end] = SPACE[0];
            line[end + 1] = SPACE[1];
        }
    } else {
        while (!pair_end(end) && !pair_is(end, SPACE) && !pair_is(end, COMMA) &&
               !pair_is(end, TOUTEN) && !pair_is(end, QUOTE))
            end = next(end);
    }
    size_t length = end - begin;
    std::memmove(token, line + begin, length);
    token[length] = '\0';
    // From the ending pair, pass spaces; one comma met there becomes a space.
    for (size_t q = end; !pair_end(q);) {
        if (pair_is(q, SPACE)) {
            q += 2;
            continue;
        }
        if (pair_is(q, COMMA) || pair_is(q, TOUTEN)) {
            line[q] = SPACE[0];
            line[q + 1] = SPACE[1];
        }
        break;
    }
    std::memmove(line, line + end, std::strlen(line + end) + 1);
    return static_cast<int>(length);
}

void xtov_trim_quotes(char* text)
{
    size_t start = 0;
    while (text[start] == ' ' || text[start] == '"') ++start;
    size_t length = std::strlen(text + start);
    if (start != 0) std::memmove(text, text + start, length + 1);
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '"' || text[length - 1] == '\n'))
        text[--length] = '\0';
}

void xtov_strip_blanks(char* text)
{
    size_t n = 0;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        char c = text[i];
        if (c == '"' || c == ',' || c == ' ') continue;
        text[n++] = c;
    }
    text[n] = '\0';
}
