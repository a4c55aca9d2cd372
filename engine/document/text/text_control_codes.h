// Inline control codes of text strings: a code is written "{\" name, a
// value between double quotes and a closing brace ("{\sup"2"}").  Strings
// are cp932 bytes; a code starts only at a character boundary, so a "{\"
// made of the trail byte of a double-byte character is no code.
#pragma once

#include <string>

// Splits the text at its first control code: the text before it, the code
// ("{\" up to the first double quote followed by "}" after it, both
// included) and the rest.  The outs are emptied first.  The code's length,
// or 0 when the text holds none (before then holds the whole text).
int SplitTextControlCode(const char* text, std::string& before, std::string& code, std::string& after);
// The name of a code (after "{\" up to the first double quote) and its
// value (between the first and the second double quote); 1, or -1 when
// the code holds fewer than two double quotes (both outs then empty).
int SplitCodeNameValue(const std::string& code, std::string& name, std::string& value);
