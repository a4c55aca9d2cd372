// The engine's own stroke font for full-width characters.  Its image is
// compiled into the engine (made at build time from the same Hershey glyphs
// as the program's stroke fonts) and loaded once when the engine starts; the
// view asks it for the strokes of one character at a time.
//
// Image layout (little-endian):
//   0    uint32  byte length L of the offset table
//   4    uint8   first cell (low byte of a JIS X 0208 code), 0x21
//   5    uint8   last cell, 0x7E
//   6    uint8   first row (high byte), 0x21
//   7    uint8   last row, 0x73
//   8    uint8   1
//   9-29         0
//   30   L bytes offset table: one uint32 per code, row by row from (first
//                row, first cell); 0 = no glyph, else the 1-based offset of
//                the glyph in the glyph area
//   30+L         glyph area: per glyph a stroke count n and n strokes of 4
//                bytes x1, y1, x2, y2 on a 194-unit grid, y upward from the
//                lower left of the character box (values may reach past 194)
#pragma once

#include <cstddef>
#include <cstdint>

// Size of the buffer VectorFontGetGlyph fills: a count and up to 255 strokes.
constexpr int kVectorGlyphBytes = 1 + 4 * 255;

// Loads the built-in font image and reads its header; 1, or 0 when the
// image is missing or malformed (the font then stays unloaded and no glyph
// is ever returned).
int LoadVectorFont();
// The same for a font image the caller keeps alive while the font is loaded.
int LoadVectorFontFrom(const uint8_t* image, std::size_t size);
// Back to the state at start: unloaded, use count 0.
void UnloadVectorFont();

// When the font is loaded: the use count rises by one, 1; otherwise 0.
int VectorFontAcquire();
// When the use count is above 0: it falls by one, 1; otherwise 0.
int VectorFontRelease();

// The glyph of a double-byte Shift-JIS code: 1 with the stroke count and the
// strokes copied to out (kVectorGlyphBytes), or 0 when there is none, the
// font is not loaded or not acquired.  A few codes are drawn with the glyph
// of another (symbols of the extension rows, variant forms of kanji).
int VectorFontGetGlyph(unsigned code, uint8_t* out);
