/*
 * Turns the target layers of MASS from list text into 256 flag characters and back. Text goes
 * through split_at_delimiter piece by piece; each piece is trimmed, read as a number or a range
 * and marked in the flags, and pieces that cannot be read are passed over without an error. The
 * way back writes single numbers, so "3-5" returns as "3,4,5". The functions share no state, and
 * the flag readers accept strings of any length.
 */
#include "plugins/detail/mass/layer_lists.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace mass {

namespace {

bool layer_list_blank_or_quote(char c) { return c == ' ' || c == '\t' || c == '"'; }

std::string layer_list_trim(std::string s)
{
    size_t a = 0;
    while (a < s.size() && layer_list_blank_or_quote(s[a])) ++a;
    s.erase(0, a);
    while (!s.empty() && (layer_list_blank_or_quote(s.back()) || s.back() == '\r' || s.back() == '\n')) s.pop_back();
    return s;
}

// The first place at or after `from` where the delimiter stands, compared
// without regard to ASCII case; npos when none.
size_t layer_list_find(const std::string& text, const char* delimiter)
{
    const size_t n = std::strlen(delimiter);
    // An empty delimiter would match everywhere, so it counts as not found.
    if (n == 0 || n > text.size()) return std::string::npos;
    for (size_t i = 0; i + n <= text.size(); ++i) {
        size_t k = 0;
        while (k < n && std::tolower(static_cast<unsigned char>(text[i + k])) ==
                            std::tolower(static_cast<unsigned char>(delimiter[k])))
            ++k;
        if (k == n) return i;
    }
    return std::string::npos;
}

// A layer number of a piece, or -1 for an empty part or one outside 0..255.
int layer_list_number(const std::string& part)
{
    const std::string t = layer_list_trim(part);
    if (t.empty()) return -1;
    // Reading stops at the first character that is no digit, so "7 x" gives 7.
    const long v = std::strtol(t.c_str(), nullptr, 10);
    return v >= 0 && v < kLayerFlags ? static_cast<int>(v) : -1;
}

}  // namespace

bool split_at_delimiter(std::string& text, std::string& head, std::initializer_list<const char*> delimiters)
{
    head.clear();
    if (text.empty() || delimiters.size() == 0) return false;
    size_t best = std::string::npos, best_length = 0;
    int count = 0;
    for (const char* d : delimiters) {
        // At most seven delimiters are looked for.
        if (++count > 7 || d == nullptr) break;
        const size_t at = layer_list_find(text, d);
        // The strict comparison keeps the earlier listed delimiter when two start at the same
        // place.
        if (at != std::string::npos && (best == std::string::npos || at < best)) best = at, best_length = std::strlen(d);
    }
    if (best == std::string::npos) {
        head = text;
        text.clear();
    } else {
        head = text.substr(0, best);
        // The delimiter goes together with the head, so repeated calls shorten the text and a loop
        // over it ends.
        text.erase(0, best + best_length);
    }
    head = layer_list_trim(head);
    return true;
}

std::string layer_flags_from_list(const std::string& list)
{
    std::string flags(kLayerFlags, '0');
    std::string text = list.substr(0, kListTextLimit);
    std::string piece;
    while (!text.empty() && split_at_delimiter(text, piece, {","})) {
        if (piece.empty()) continue;
        int first, second;
        // The first dash splits the piece. For "-5" the part before it is empty and reads as -1,
        // so the piece sets nothing.
        const size_t dash = piece.find('-');
        if (dash == std::string::npos) {
            first = second = layer_list_number(piece);
        } else {
            first = layer_list_number(piece.substr(0, dash));
            second = layer_list_number(piece.substr(dash + 1));
        }
        if (first < 0 || second < 0) continue;
        // Puts "9-7" in order, so that the loop sets 7, 8 and 9.
        if (second < first) std::swap(first, second);
        for (int n = first; n <= second; ++n) flags[static_cast<size_t>(n)] = '1';
    }
    return flags;
}

std::string layer_list_from_flags(const std::string& flags)
{
    std::string out;
    // Bounded by both lengths, so a short string is read to its end and characters past the 256th
    // are ignored.
    for (int n = 0; n < kLayerFlags && n < static_cast<int>(flags.size()); ++n) {
        if (flags[static_cast<size_t>(n)] != '1') continue;
        if (!out.empty()) out += ',';
        out += std::to_string(n);
    }
    return out;
}

std::string normalized_flags(const std::string& stored)
{
    std::string flags(kLayerFlags, '0');
    for (int n = 0; n < kLayerFlags && n < static_cast<int>(stored.size()); ++n)
        if (stored[static_cast<size_t>(n)] == '1') flags[static_cast<size_t>(n)] = '1';
    return flags;
}

bool layer_flag_on(const std::string& flags, int layer)
{
    return layer >= 0 && layer < static_cast<int>(flags.size()) && flags[static_cast<size_t>(layer)] == '1';
}

}  // namespace mass
