/*
 * Trims, splits, cuts, joins and compares byte strings and reads numbers from them. SplitField is
 * meant for repeated calls on the same string: it takes one field off the front, finding
 * delimiters with texts_match_at and cutting the field's edges with Trimmed. No state is kept
 * between calls; what is still to be read stays in the caller's string.
 */
#include "setup/common/protocol_texts.h"

#include <climits>
#include <cstring>
#include <strings.h>

namespace setupkit {
namespace {

// Line ends are trimmed only at the tail, so a leading newline stays.
bool texts_lead_trim(char c) { return c == ' ' || c == '"' || c == '\t'; }
bool texts_tail_trim(char c) { return c == ' ' || c == '"' || c == '\n' || c == '\r' || c == '\t'; }

char texts_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool texts_match_at(std::string_view text, size_t at, std::string_view what)
{
    if (what.empty() || at + what.size() > text.size()) return false;
    for (size_t i = 0; i < what.size(); ++i)
        if (texts_lower(text[at + i]) != texts_lower(what[i])) return false;
    return true;
}

}  // namespace

std::string Trimmed(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && texts_lead_trim(text[b])) ++b;
    while (e > b && texts_tail_trim(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

void TrimText(std::string& text) { text = Trimmed(text); }

// The delimiter found earliest wins, and on a tie the one listed first. "a; b" split at ";" gives
// the field "a", leaves " b" and returns 1.
int SplitField(std::string& rest, std::string& field, std::initializer_list<std::string_view> delimiters)
{
    size_t best = std::string::npos, best_length = 0;
    int used = 0;
    for (std::string_view d : delimiters) {
        // Skipped delimiters count towards the seven as well.
        if (used++ >= 7) break;
        if (d.empty() || d.size() > 31) continue;
        for (size_t at = 0; at < rest.size() && at < best; ++at) {
            if (texts_match_at(rest, at, d)) {
                best = at;
                best_length = d.size();
                break;
            }
        }
    }
    // The last field comes with a return of 0, so a caller must use it before it stops.
    if (best == std::string::npos) {
        field = Trimmed(rest);
        rest.clear();
        return 0;
    }
    field = Trimmed(std::string_view(rest).substr(0, best));
    rest.erase(0, best + best_length);
    return 1;
}

// A negative start becomes 0 without shortening count, and a count past the end is clipped:
// "abcdef" from 2 for 10 gives "cdef".
std::string SubText(std::string_view source, long start, long count)
{
    if (start < 0) start = 0;
    if (static_cast<size_t>(start) >= source.size()) return {};
    const size_t from = static_cast<size_t>(start);
    const size_t n = count < 0 ? source.size() - from : static_cast<size_t>(count);
    return std::string(source.substr(from, n));
}

int CompareNoCase(const char* a, const char* b)
{
    // Null equals nothing, not even another null.
    if (a == nullptr || b == nullptr) return -1;
    return strcasecmp(a, b);
}

void StrAssign(std::string& old, const char* text, std::string_view append, size_t minimum)
{
    // Built apart from old, so text and append may point into it. Without text, minimum NUL bytes,
    // at least one, stand before the appended part.
    std::string value = text != nullptr ? std::string(text) : std::string(minimum > 0 ? minimum : 1, '\0');
    value.append(append);
    old = std::move(value);
}

void StrFree(std::string& text)
{
    text.clear();
    text.shrink_to_fit();
}

void JoinTexts(int keep, std::string& target, std::initializer_list<const char*> pieces)
{
    if (keep == 0) target.clear();
    int used = 0;
    for (const char* p : pieces) {
        // A null piece adds nothing but uses up one of the 13 places.
        if (used++ >= 13) break;
        if (p != nullptr) target += p;
    }
}

int LeadingInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Held at 2147483648, one above INT_MAX, so a long run of digits cannot overflow and
        // -2147483648 still comes out exactly.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace setupkit
