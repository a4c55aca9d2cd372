// The caret codes of JW-CAD texts ("^u" raised, "^d" lowered, "^!" bold,
// "^/" italic, "^_" underlined, "^-" overlined, "^#" end of a run) and the
// engine's inline fields ({\sup"x"} ...) they stand for, in both
// directions, from one table.  Texts are CP932 bytes; every scan steps over
// double-byte characters, so a trail byte 0x5E is never taken for "^".
#pragma once

#include <cstddef>
#include <string>

// The text with the codes from the "^" at byte n on rewritten into engine
// fields; the part before n stays.  An unknown code stops the rewriting and
// leaves the rest as it stands.
std::string ConvertJwwTextCodes(const std::string& text, std::size_t n);
// The text without any code: the characters after "^u" and "^d" and the
// runs stay.
std::string StripJwwTextCodes(const std::string& text);
// The jww form of one engine field: its code word ("{\sup" ...) and value.
// A code word the table lacks gives nothing.
std::string JwwTextOfField(const std::string& codeWord, const std::string& value);
// The byte position of the first "^" that starts a character at or after
// byte from; npos when none.
std::size_t FindJwwCaret(const std::string& text, std::size_t from);
