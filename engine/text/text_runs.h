// Coded texts: ordinary characters with inline codes of the engine's own
// form, {\name"value"} ({\sup"2"} a superscript, {\sub"1"} a subscript,
// {\uni"3042"} one UTF-16 character (a character beyond the basic plane
// is the two codes of its halves, {\uni"D842"}{\uni"DFB7"}, as the
// imports write one that has no CP932 form), {\b"..."}, {\i"..."}, {\u"..."},
// {\o"..."} bold, italic, underlined and struck-out parts).  Each code
// becomes a text record of its own when the text is expanded.  The ratios
// of super- and subscripts are the settings [General] SuperScriptRatio and
// SubScriptRatio of the engine's settings file (0.5 each), read on every
// use.
#pragma once

#include <string>

#include "engine/records/record_cell.h"

// Splits a text at its first code (from "{\" to the first "\"}" after it):
// the length of the code, 0 when there is none (before then holds the
// whole text).
int SplitTextControlCode(const std::string& text, std::string* before, std::string* code, std::string* after);
// The name (up to the first double quote, "{\" included) and the value
// (between the first two double quotes) of a code; 0, or -1 when it holds
// fewer than two double quotes.
int SplitCodeNameValue(const std::string& code, std::string* name, std::string* value);
// The length of the two codes at the start of the text when they are the
// halves of one character ({\uni"D8xx"}{\uni"DCxx"}), which expand into
// one record; 0 otherwise.
int SurrogatePairCodeLength(const char* text);
// The record cells expanding the text needs: four head cells and the
// characters of each piece between line breaks and of each code.
int CountCodedTextCells(const std::string& text);
// Fills a run record from the text record's four head cells (template) and
// one part of a coded text: the part's value with the code's look.  The
// record's cell count; 4 for a UTF-16 character in a system font (of one
// code, or of the two codes of a pair's halves, or of a code beyond the
// basic plane, {\uni"20BB7"}, stored as its pair); 0 when
// the part is a code of no known name (the record keeps the part).  The
// record must hold the part's cells.
int StoreCodedTextRun(const std::string& part, Cgyz* run, const Cgyz* templ, double scale);

// The fields of a font code's argument ("Farial|b1|c128" up to a ";"): face,
// character set, pitch and family, bold, italic, underline, strike-out.
struct TextFontSpec {
    bool bold = false, italic = false, underline = false, strikeOut = false;
    std::string face;
    int charSet = 0, pitchAndFamily = 0;
};
enum TextFontSpecBits {
    kSpecFace = 1, kSpecCharSet = 2, kSpecPitch = 4, kSpecBold = 8,
    kSpecItalic = 16, kSpecUnderline = 32, kSpecStrikeOut = 64,
};
// 1 with the fields found and their bits in the mask; 0 for a null
// argument, and with nothing set for an empty one.
int ParseFontSpec(const char* spec, TextFontSpec* font, int* mask);
