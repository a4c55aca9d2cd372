// Shift-JIS (code page 932) characters: the class of a byte, the full-width
// form of a single-byte character and back, the Shift-JIS <-> JIS X 0208
// code arithmetic, and whole-text width conversion.  Pure functions over
// bytes, shared by the program and the engine.
#pragma once

namespace platform {

// Class of one byte of a Shift-JIS text.
enum SjisByteClass : int {
    SJIS_BYTE_END = 0,      // the terminating zero
    SJIS_BYTE_SINGLE = 1,   // 0x20-0x7E, 0xA0-0xDF
    SJIS_BYTE_LEAD = 2,     // 0x81-0x9F, 0xE0-0xFC
    SJIS_BYTE_CONTROL = 3,  // 0x01-0x1F
    SJIS_BYTE_OTHER = 4,    // 0x7F, 0x80, 0xFD-0xFF
};

constexpr int sjis_byte_class(unsigned char c)
{
    if (c == 0) return SJIS_BYTE_END;
    if (c < 0x20) return SJIS_BYTE_CONTROL;
    if (c <= 0x7E || (c >= 0xA0 && c <= 0xDF)) return SJIS_BYTE_SINGLE;
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) return SJIS_BYTE_LEAD;
    return SJIS_BYTE_OTHER;
}

// Full-width (double-byte) code of one single-byte character, 0 when it has
// none (controls, 0x7F-0xA0, 0xE0-0xFF).  The double quote, apostrophe,
// backslash, grave accent and tilde take the typographic quotes, the yen
// sign and the overline, as the code page maps them.
unsigned sjis_fullwidth_of(unsigned char c);
// Single-byte form of one double-byte code, 0 when it has none.  Voiced and
// semi-voiced kana give their unmarked letter, hiragana the half-width
// katakana.
unsigned char sjis_halfwidth_of(unsigned code);

// Shift-JIS <-> JIS X 0208 code of one double-byte character; 0 when the
// code lies outside the convertible range.
unsigned sjis_to_jis(unsigned sjis);
unsigned jis_to_sjis(unsigned jis);

// Writes every character of source as its full-width form (double-byte
// characters unchanged); single bytes without a full-width form and control
// bytes are dropped, a lead byte without its trail ends the text.  out
// receives the text and a zero and must hold twice the source's length plus
// one byte.  Returns the bytes written; 0 for null arguments.
int sjis_to_fullwidth(const char* source, char* out);
// Writes every character as its single-byte form, "." for a double-byte
// character without one; controls and other bytes are dropped.  Never
// longer than the source, so out may be the source itself.
int sjis_to_halfwidth(const char* source, char* out);

}  // namespace platform
