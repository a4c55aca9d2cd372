// Texts of the utility commands as CP932 bytes: character walks that read
// every byte as unsigned, never step past the end and never part a lead
// byte from its trail byte, and the length limit of one text primitive.
#pragma once

#include <cstddef>
#include <string>

namespace utilkit {

// A text handled by the text commands holds at most 1023 bytes; no command
// writes one of 1024 bytes or more.
constexpr size_t kTextLimit = 1024;
inline bool fits_one_text(size_t bytes) { return bytes < kTextLimit; }

// Lead bytes of double-byte characters: 0x81..0x9F and 0xE0..0xFC.
constexpr bool lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// Bytes of the character starting at `at` (1 or 2; 1 for a lone lead byte
// at the end, 0 at or past the end).
size_t char_bytes(const std::string& text, size_t at);
// The character boundary at or before `at` (never inside a character).
size_t boundary_at_or_before(const std::string& text, size_t at);
// The bytes cut at a character boundary so that they hold fewer than
// `limit` bytes.
std::string cut_to_fit(const std::string& text, size_t limit = kTextLimit);

}  // namespace utilkit
