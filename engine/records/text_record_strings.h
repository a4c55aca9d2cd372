// Reading the characters of text records (types 5 and 20) and building the
// string a text shows: line breaks made CR LF, long-text markup translated,
// control bytes dropped, tabs made blanks, field codes expanded (through
// the engine's neighbours; without them the codes show as written).
//
// Characters are cp932 bytes unless the record's wide flag is set.  A text
// record of fewer than its four head cells counts as no text here.
#pragma once

#include <string>

#include "engine/records/record_cell.h"

// Copies at most size character bytes into the buffer (zeroed first), line
// breaks made CR LF unless the text is wide; the count placed (when it
// equals size the buffer holds no terminating zero).  -1 for a null record
// or buffer or a size of 0 or less, -2 when the record is not a text.
int GetTextRecordChars(const Cgyz* rec, char* buffer, int size);
// Writes the text with every CR that is not followed by LF made CR LF into
// out (which must hold twice the text's length and a zero); how many breaks
// it changed.
int NormalizeLineBreaks(const char* text, char* out);
// The characters, translated from long-text markup when the record holds
// it; the length read, or -1 (out then unchanged).
int GetTextRecordLongString(const Cgyz* rec, std::string& out);
// Translates long-text markup into plain text with CR LF breaks; the bytes
// written (never more than out_size, the rest of out zero).  -1 for null
// arguments or a length below 1.
int TranslateLongTextMarkup(const char* markup, int length, char* out, int out_size);
// The text of a record: translated from long-text markup when the record
// holds it and raw is false, else the stored characters with CR LF breaks.
// The length of out; out keeps what it held when nothing was read.  -1
// for a null record, -2 when the record is no text.
int GetTextRecordString(const Cgyz* rec, std::string& out, bool raw = false);
// The string the text shows and its line breaks (a final CR is dropped);
// its length, 0 when the record is not a text or shows nothing, -1 when no
// character could be read.  The context names the document whose values
// field codes read.
int GetTextRecordDisplayString(const Cgyz* rec, std::string& out, int* line_breaks, const void* context = nullptr);
// Index of the first text cell (type 5 or 20) among the record's cells; -1
// when there is none or the record is null.
int FindTextCell(const Cgyz* rec);
// Counts the single- and double-byte characters up to the first CR, LF or
// zero; 0.
int CountLineChars(const char* text, int* single_byte, int* double_byte);
