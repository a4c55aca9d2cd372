// The text form of the ".DIM" companion of a Gyw drawing, as the engine
// reads it: lines normalised (blanks outside double quotes removed, never
// half a double-byte character), blocks of lines whose "{" and "}" outside
// quotes balance, sub-blocks inside them, their names and their
// "key = value" lines.  Pure: bytes in, lines and pieces out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dim_text {

// Limits of the reader: lines kept of one block and of one sub-block (the
// rest of a longer one is read past and dropped).
constexpr size_t kBlockLines = 200;
constexpr size_t kSubBlockLines = 100;

// Every space, tab, CR and LF outside double quotes removed; quoted text
// and the quote marks kept.
std::string NormalizeLine(std::string_view line);
// How often the character occurs outside double quotes.
int CountUnquoted(std::string_view text, char c);
int CountOpen(std::string_view text);
int CountClose(std::string_view text);
int CountEquals(std::string_view text);

// The file cut into blocks of normalised, non-empty lines: a block ends
// after the line that brings its running "{" minus "}" sum to 0 or below,
// or at the end of the file.
std::vector<std::vector<std::string>> ReadBlocks(std::string_view bytes);

// The sub-blocks of a block, from its second line: lines are taken until
// their own brace sum falls below 1.
std::vector<std::vector<std::string>> CollectSubBlocks(const std::vector<std::string>& block);

// The name of a sub-block: its first line up to its last "{" (the whole
// line when it has none).
std::string GetBlockName(const std::string& line);
// The text before the first "=" outside quotes and the rest, with every
// quote mark dropped from both; false without such an "=".
bool SplitKeyValue(const std::string& line, std::string& key, std::string& value);

}  // namespace dim_text
