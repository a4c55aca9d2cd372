// The strings of a DXF file as drawing texts (CP932).  Files of R2007 and
// later ($ACADVER AC1021 on) hold UTF-8; older files the code page named by
// $DWGCODEPAGE ("ANSI_932", "ANSI_1252" ...), and without one the program
// takes Shift-JIS, as its own files and older Japanese files have it.  The
// escapes \U+XXXX (a Unicode character) and \M+NXXXX (a double-byte
// character of an Asian code page) and the control codes %%c (diameter),
// %%d (degree), %%p (plus-minus) and %%% (percent) are decoded; %%u, %%o
// and %%k (underline, overline, strike-through switches) are dropped.  A
// character without a CP932 form becomes "?", so nothing is lost without a
// trace.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct DxfTextEncoding {
    enum class Kind { kCp932, kUtf8, kCodePage } kind = Kind::kCp932;
    std::string code_page;  // iconv name for kCodePage ("CP1252" ...)
    // Characters without a CP932 form become "\U+XXXX" instead of "?".
    bool escape_unmappable = false;
};

// The encoding of a file from its $ACADVER and $DWGCODEPAGE values (either
// may be empty) and whether it began with a UTF-8 byte-order mark.
DxfTextEncoding dxf_text_encoding(std::string_view acadver, std::string_view dwgcodepage,
                                  bool utf8_bom);

// A DXF string decoded into CP932.
std::string dxf_decode_text(std::string_view raw, const DxfTextEncoding& encoding);

// A drawing text (CP932) as a DXF string of a Shift-JIS file: a run of two
// or more "%" is written as "%%%" each, so that it is not read as a
// control code.
std::string dxf_encode_text(std::string_view cp932);

// UTF-8 as CP932, a character without a CP932 form as "\U+XXXX" (beyond
// the basic plane, two escapes of its UTF-16 halves); invalid UTF-8 bytes
// become "?".
std::string dxf_utf8_to_cp932_escaped(std::string_view utf8);
// Appends the UTF-8 bytes of a code point (at most U+10FFFF).
void dxf_append_utf8(std::string& out, uint32_t cp);

// The same for another code page (an iconv name such as "CP1252"); an
// unknown code page keeps ASCII and escapes everything else.
std::string dxf_utf8_to_code_page_escaped(std::string_view utf8, const char* code_page);
