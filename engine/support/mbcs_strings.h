// Shift-JIS (code page 932) strings of the engine: copies and inspections
// that never split a double-byte character, zero-padded numbers for made-up
// names, comma-separated numbers of settings and the full-width form that
// the stroke font draws.  Every text is zero-terminated CP932 bytes; a lead
// byte always takes the next byte with it.
#pragma once

// Copies at most n bytes of source into destination, never half a
// double-byte character, then a zero; the bytes after the zero up to index
// n - 1 are zero too.  When exactly n bytes are copied the zero stands at
// index n, so destination holds n + 1 bytes (callers pass size - 1).  A lead
// byte that ends the source is not copied.  Returns destination.
char* CopyMbcsString(char* destination, const char* source, int n);

// Copies the last character (1 or 2 bytes) of text and a zero into out (3
// bytes); 1 when text has a character, else 0 with out empty.
int GetLastMbChar(const char* text, char* out);

// Removes a final backslash when the path is longer than 3 bytes (a root
// such as C:\ keeps it); the trail byte 0x5C of a double-byte character is
// not a backslash.  1 when one was removed, else 0.
int RemoveTrailingBackslash(char* path);

// Byte index of the last backslash outside double-byte characters, -1 when
// there is none.
int FindLastBackslash(const char* text);

// The last n characters of n zeros followed by the decimal value (42 with
// n = 5 gives 00042, 123456 with n = 3 gives 456); n of 0 or less gives an
// empty text, n above 500 counts as 500.  buffer holds n + 1 bytes.
// Returns buffer.
char* FormatZeroPadded(char* buffer, int value, int n);

// Splits text at commas and converts each piece as atof does (an empty
// piece is 0) into values, stopping after count values or at the end of the
// text.  Returns the number of values written: at least 1 for a count of 1
// or more, 0 for a count below 1 or a null argument.
int ParseCommaDoubles(const char* text, double* values, int count);

// Writes every character of source as two bytes: double-byte characters
// unchanged, single-byte characters as their full-width forms (bytes
// without one are dropped).  destination holds twice the source's length
// plus one byte.  Returns the bytes written, 0 for an empty source.
int ToFullWidth(const char* source, char* destination);
