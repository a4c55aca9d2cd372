/*
 * Cuts companion text into lines, blocks, sub-blocks and key/value pairs by finding braces and
 * equals signs outside double quotes. ReadBlocks normalises each line and closes a block once its
 * brace sum falls to 0 or below; CollectSubBlocks then divides one such block, while GetBlockName
 * and SplitKeyValue take single lines. The counts and both splitters rest on the scan in
 * dim_text_unquoted_at. No state outlives a call, so in ReadBlocks a quote left open ends with its
 * line.
 */
#include "engine/formats/drawings/dim_file_text.h"

#include "platform/text/cp932.h"

namespace dim_text {

namespace {

std::string dim_text_unquoted(std::string_view s)
{
    std::string out;
    // Going byte by byte is enough here: the quote mark is 0x22, and second bytes in CP932 start
    // at 0x40.
    for (char c : s)
        if (c != '"') out += c;
    return out;
}

int dim_text_brace_sum(std::string_view line) { return CountOpen(line) - CountClose(line); }

// Where the character stands outside double quotes (a double-byte
// character's second byte is never taken for it).
std::vector<size_t> dim_text_unquoted_at(std::string_view text, char c)
{
    std::vector<size_t> at;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // "{" (0x7B) and "}" (0x7D) can be second bytes in CP932, so a pair is stepped over whole.
        // A lead byte that ends the text has no partner and counts as a single character.
        if (platform::cp932_is_lead(b) && i + 1 < text.size()) {
            ++i;
            continue;
        }
        if (b == '"') quoted = !quoted;
        else if (!quoted && text[i] == c) at.push_back(i);
    }
    return at;
}

}  // namespace

std::string NormalizeLine(std::string_view line)
{
    std::string out;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (platform::cp932_is_lead(c) && i + 1 < line.size()) {
            out += line[i];
            out += line[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) continue;
        out += static_cast<char>(c);
    }
    return out;
}

int CountUnquoted(std::string_view text, char c) { return static_cast<int>(dim_text_unquoted_at(text, c).size()); }

int CountOpen(std::string_view text) { return CountUnquoted(text, '{'); }
int CountClose(std::string_view text) { return CountUnquoted(text, '}'); }
int CountEquals(std::string_view text) { return CountUnquoted(text, '='); }

std::vector<std::vector<std::string>> ReadBlocks(std::string_view bytes)
{
    std::vector<std::vector<std::string>> blocks;
    std::vector<std::string> block;
    int sum = 0;
    bool open = false;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string line = NormalizeLine(bytes.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty()) continue;
        // Lines past the cap are still counted, so a long block ends at its own closing brace.
        // "A{", "B{", "}", "}" run through 1, 2, 1, 0 and give one block; a line without braces
        // met at 0 is a block by itself.
        sum += dim_text_brace_sum(line);
        if (block.size() < kBlockLines) block.push_back(line);
        open = true;
        if (sum <= 0) {
            blocks.push_back(std::move(block));
            block.clear();
            sum = 0;
            open = false;
        }
    }
    if (open) blocks.push_back(std::move(block));
    return blocks;
}

// The block's own closing brace comes out as a last piece: "A{", "B{", "k=1", "}", "}" gives "B{",
// "k=1", "}" and then "}" alone, whose sum is -1.
std::vector<std::vector<std::string>> CollectSubBlocks(const std::vector<std::string>& block)
{
    std::vector<std::vector<std::string>> subs;
    size_t i = 1;
    while (i < block.size()) {
        std::vector<std::string> sub;
        int sum = 0;
        while (i < block.size()) {
            const std::string& line = block[i++];
            sum += dim_text_brace_sum(line);
            if (sub.size() < kSubBlockLines) sub.push_back(line);
            if (sum < 1) break;
        }
        subs.push_back(std::move(sub));
    }
    return subs;
}

std::string GetBlockName(const std::string& line)
{
    const std::vector<size_t> at = dim_text_unquoted_at(line, '{');
    return at.empty() ? line : line.substr(0, at.back());
}

// Later equals signs stay in the value: a=b=c gives a and b=c. On false both outputs keep what
// they held. The key must not be the same string as the line, because it is assigned before the
// value is cut.
bool SplitKeyValue(const std::string& line, std::string& key, std::string& value)
{
    const std::vector<size_t> at = dim_text_unquoted_at(line, '=');
    if (at.empty()) return false;
    key = dim_text_unquoted(std::string_view(line).substr(0, at.front()));
    value = dim_text_unquoted(std::string_view(line).substr(at.front() + 1));
    return true;
}

}  // namespace dim_text
