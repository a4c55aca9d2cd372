// The codes of DWG and DXF texts turned into engine text: the percent codes
// of single-line texts ("%%c" a diameter sign, "%%065" a letter ...), the
// Unicode escapes ("\U+XXXX") and, in plain mode, the formatting codes of
// multi-line texts (paragraphs, fonts, heights, stacked fractions, braces).
// Texts are CP932 bytes; every search goes by whole characters, so the
// trail byte of a double-byte character is never taken for a code
// character.  Every helper works on a growing string: nothing is written
// beyond it and nothing is read beyond its end.  The import's encoders and
// the dimension texts share them.
#pragma once

#include <string>
#include <string_view>

// Mode 1 (plain): multi-line formatting removed, paragraphs as CR LF;
// any other mode keeps the formatting codes.  Percent codes and Unicode
// escapes are turned into characters in both.
std::string ConvertMTextCodes(std::string_view source, int mode);
// Every "\U+XXXX" (four hexadecimal digits) as its CP932 character, or as
// the engine's Unicode code {\uni"XXXX"} (the digits as written) when the
// code page has none.  An escape without four digits stays as it is.
void ConvertUnicodeEscapes(std::string& text);
// The percent codes alone turned into characters (step one of
// ConvertMTextCodes): "%%c" a diameter sign, "%%d" a degree sign ...
std::string ConvertPercentCodes(std::string_view source);
// The CP932 character of the Unicode escape at i ("\U+" and four
// hexadecimal digits); false when it is none or the code page has no
// such character (cp932 then untouched).
bool UnicodeEscapeAsCp932(std::string_view text, size_t i, std::string* cp932);

// The font code of a multi-line text fragment: "\Ffile;" or
// "\fface|b1|i0|c128|p34;".  1 when one was found.
struct MTextFontCode {
    std::string face, file;
    int bold = 0, italic = 0, charSet = 128, pitch = 0;
};
int ParseMTextFontCode(std::string_view text, MTextFontCode* out);

// Every occurrence of oldText replaced by newText, the search going on
// after each inserted text; how many were replaced.
int ReplaceAll(std::string& text, std::string_view oldText, std::string_view newText);
// Every single-byte occurrence of the character (never a byte of a
// double-byte character) replaced by newText, which may be empty.
int ReplaceChar(std::string& text, char c, std::string_view newText);
// Every occurrence of code removed together with everything up to and
// including the next terminator after it; only the code itself when the
// terminator is empty or does not follow.
int RemoveCodes(std::string& text, std::string_view code, std::string_view terminator);

// The first occurrence of the needle at a character boundary at or after
// from (itself a boundary), or npos.
size_t MbFind(std::string_view text, std::string_view needle, size_t from = 0);
