// The scan order and the case folding of the search commands.
#include "plugins/sheets/pageimage/text_search.h"

#include <cstdlib>

namespace pageimage {

int scan_primitives(int start, int direction, int end, const std::function<bool(int)>& matches)
{
    if (end <= 0) return -1;
    // Direction 0 counts as forward. With end 5 and start 3 the order is 3, 4, 0, 1, 2, and no
    // index is tried twice.
    if (direction >= 0) {
        if (start < 0 || start > end - 1) start = 0;
        for (int i = start; i < end; ++i)
            if (matches(i)) return i;
        for (int i = 0; i < start; ++i)
            if (matches(i)) return i;
        return -1;
    }
    // With end 5 and start 3 the backward order is 3, 2, 1, 0, 4.
    if (start < 0 || start > end - 1) start = end - 1;
    for (int i = start; i >= 0; --i)
        if (matches(i)) return i;
    for (int i = end - 1; i > start; --i)
        if (matches(i)) return i;
    return -1;
}

bool cp932_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

std::string fold_ascii_letters(const std::string& text)
{
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        // In the pair 0x83 0x43 the second byte is the code of 'C', and lowering it would give
        // another character. A lead byte ending the text has no partner and passes the letter test
        // unchanged.
        if (cp932_lead_byte(c) && i + 1 < out.size()) {
            ++i;  // the trail byte stays as it is
            continue;
        }
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::array<bool, 256> layers_of_list(const std::string& list)
{
    std::array<bool, 256> mask{};
    size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && (list[i] == ',' || list[i] == ' ' || list[i] == '\t')) ++i;
        const size_t start = i;
        while (i < list.size() && list[i] != ',' && list[i] != ' ' && list[i] != '\t') ++i;
        // Reached when only separators were left after the last token.
        if (i == start) break;
        const std::string token = list.substr(start, i - start);
        // Looking from index 1 leaves a leading minus as a sign: "-3" is no range and adds no
        // layer.
        const size_t dash = token.find('-', 1);
        long first = std::strtol(token.c_str(), nullptr, 10), last = first;
        if (dash != std::string::npos) last = std::strtol(token.c_str() + dash + 1, nullptr, 10);
        // Both limits keep the index inside the mask: "250-300" sets 250 to 255.
        for (long n = first < 0 ? 0 : first; n <= last && n <= 255; ++n) mask[static_cast<size_t>(n)] = true;
    }
    return mask;
}

}  // namespace pageimage
