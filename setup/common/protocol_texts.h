// The small text operations with which the updater reads what the update
// server sends: CP932 byte strings, held in std::string.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace setupkit {

// Removes leading blanks, double quotes and tabs, and trailing blanks,
// double quotes, line feeds, carriage returns and tabs.
void TrimText(std::string& text);
std::string Trimmed(std::string_view text);

// Finds the earliest position in `rest` where one of the delimiters (at
// most seven, of at most 31 bytes each; the others are ignored) occurs,
// compared without regard to ASCII case (at one position the delimiter
// given first wins); puts the text before it, trimmed, into `field`, leaves
// the text after the delimiter in `rest` and returns 1.  Without a
// delimiter the field receives the whole rest trimmed, the rest becomes
// empty and the result is 0.
int SplitField(std::string& rest, std::string& field, std::initializer_list<std::string_view> delimiters);

// `count` bytes of `source` from `start` (a negative count: to the end;
// copying stops at the end of the source).
std::string SubText(std::string_view source, long start, long count);

// Compares without regard to ASCII case: <0, 0, >0; -1 when either text is
// missing (null).
int CompareNoCase(const char* a, const char* b);

// `text` (or, when null, `minimum` zero bytes, at least one) followed by
// `append`; the old value may be a source.
void StrAssign(std::string& old, const char* text, std::string_view append, size_t minimum);
// Empties the text.
void StrFree(std::string& text);
// Appends up to thirteen pieces (null ones skipped); with keep 0 the target
// is emptied first.
void JoinTexts(int keep, std::string& target, std::initializer_list<const char*> pieces);

// The integer at the start of a text as atoi reads it (blanks, a sign, the
// leading digits; 0 when there are none); beyond the range of int it stops
// at the limit.
int LeadingInt(std::string_view text);

}  // namespace setupkit
