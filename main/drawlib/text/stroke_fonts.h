// Stroke fonts: glyphs made of straight strokes in a design cell of 194 x
// 194 units (y upwards), read whole from the font files of one folder into
// one store per program run: up to 64 single-byte (ANK) fonts and up to 64
// double-byte (kanji) fonts.
//
// Glyph stroke list: one byte n, then n strokes of four bytes x1, y1, x2, y2.
//
// ANK glyph data (in memory and the whole of a ".ank" file): 256 16-bit
// little-endian offsets from the start of the data, one per character code
// (0 = no glyph), then the stroke lists.  A ".bin" file (160 offsets counted
// from its byte 2 for codes 0x20-0x7F and 0xA0-0xDF, stroke lists from byte
// 322) is converted into that layout when loaded.
//
// Kanji glyph data (in memory and the whole of a ".fnt" file): a 32-bit
// index size T, the low-byte range (bytes 4, 5) and the high-byte range
// (bytes 6, 7) of the JIS codes it covers, zeros up to byte 30, the index
// (one 32-bit entry per code cell, row by row) and the glyph area; an entry
// e != 0 names the stroke list at glyph-area offset e - 1.  An ".idx" file
// (the bare index of the full 94 x 94 square) with its ".dat" partner (the
// bare glyph area) is converted into that layout when loaded.
//
// Every font is checked when it is loaded: offsets and sizes that point
// outside the data make the font a font without data (drawn as cells).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/files/memory_blocks.h"

constexpr int STROKE_FONT_MAX = 64;
constexpr int STROKE_CELL = 194;
constexpr int STROKE_ANK_TABLE = 512;
constexpr int STROKE_KANJI_HEADER = 30;
constexpr int STROKE_IDX_SIZE = 94 * 94 * 4;  // 35,344

// One font: its glyph data (null when the file could not be read or was
// refused) and its file name (name and extension, CP932).
struct StrokeFontRecord {
    std::uint8_t* data;
    char name[512];
    std::int32_t size;  // bytes of data
};

struct StrokeFontStore {
    char kanji_folder[512];  // ends with a path separator
    std::int32_t kanji_count;
    StrokeFontRecord* kanji[STROKE_FONT_MAX];
    char ank_folder[512];
    std::int32_t ank_count;
    StrokeFontRecord* ank[STROKE_FONT_MAX];
};

using TovFontHandle = platform::MemHandle;

// ---- the store (stroke_font_store.cpp) ----
TovFontHandle tovfont_open();
// 1 after releasing every font and the store; 0 for a null or unlockable
// handle.
int tovfont_close(TovFontHandle h);
// Copies the folder (a stored path ending with a separator) and loads every
// font of that kind from it: 0, or 1 when the store cannot be locked.
int tovfont_load_ank(TovFontHandle h, const char* folder);
int tovfont_load_kanji(TovFontHandle h, const char* folder);
StrokeFontStore* tovfont_lock(TovFontHandle h);
void tovfont_unlock(TovFontHandle h);
void tovfont_scan_ank(StrokeFontStore* store);
void tovfont_scan_kanji(StrokeFontStore* store);
void tovfont_free_ank(StrokeFontStore* store);
void tovfont_free_kanji(StrokeFontStore* store);

// ---- font data (stroke_font_data.cpp): pure functions on bytes ----
// True when every offset of ANK glyph data names a whole stroke list inside
// the data.
bool stroke_ank_data_valid(const std::uint8_t* data, std::size_t size);
// True when the header, the index and every entry of kanji glyph data lie
// inside the data.
bool stroke_kanji_data_valid(const std::uint8_t* data, std::size_t size);
// ANK glyph data in memory layout from the bytes of a ".bin" file; empty
// when the file is too short or its offsets do not fit.
std::vector<std::uint8_t> tovfont_convert_bin(const std::uint8_t* bytes, std::size_t size);
// Kanji glyph data from the bytes of an ".idx" and a ".dat" file; empty when
// either is empty.  Only the 35,344 bytes of the full square are taken from
// the index.
std::vector<std::uint8_t> stroke_join_idx_dat(const std::uint8_t* idx, std::size_t idx_size,
                                             const std::uint8_t* dat, std::size_t dat_size);

// ---- glyph lookup (stroke_font_data.cpp) ----
// The stroke list of a character, or null when the font has none for it.
const std::uint8_t* stroke_ank_glyph(const StrokeFontRecord* font, unsigned char code);
// A JIS X 0208 code (high byte row, low byte cell): 1 with the stroke list,
// 0 when the cell has no glyph, -1 when the code lies outside the font's
// ranges.
int stroke_kanji_glyph(const StrokeFontRecord* font, unsigned jis, const std::uint8_t** strokes);

// ---- reading files (stroke_font_store.cpp) ----
// The whole file (POSIX path); empty when it is missing, empty or unreadable.
std::vector<std::uint8_t> tovfont_read_file(std::string_view posix_path);
