// The engine's display palette and its shared pens and brushes.  Every
// record is drawn with a pen and a brush taken from g_EnginePens and
// g_EngineBrushes (engine/support/drawing_tables.h): slot 0 the background,
// 1..256 the document's colours (a record's colour 0 uses 256), 257 the
// selection, 258 the grips, 259..262 the application's further colours;
// each slot has the five cosmetic style pens (solid, dash, dot, dash-dot,
// dash-dot-dot) and the null pen, and one solid brush.
//
// Colours taken from a colour table are palette-relative (0x02 in the top
// byte); the device contexts here have no palettes and draw them as their
// RGB.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kEnginePaletteEntries = 232;
constexpr uint32_t kEnginePaletteRelative = 0x02000000;

// The 232 colours (0x00BBGGRR) of the display palette: the 6 x 6 x 6 cube
// (levels 0, 51, .. 255; entry 36 r + 6 g + b) and sixteen greys k x 17
// (the last clamped to 255); with print mode 1 the greys (i, i, i).
std::vector<uint32_t> MakeEnginePalette(int printMode);
// Makes the application's palette (engineSettings.m_Palette); the ...Ex form for a
// print colour mode (1: the grey palette).
void CreateDisplayPalette();
void CreateDisplayPaletteEx(int printMode);

// The colour a slot of 1..256 is drawn in, from the colour table (257
// entries of 64 bytes; null: black): when printing by the print mode (0
// black, 1 the grey of the print colour, else the print colour); on screen
// the display colour, or black or white for a colour equal to the
// background while background substitution is on.  Palette-relative.
uint32_t ResolveDisplayColour(const uint8_t* colorTable, int slot, int printFlag, int printMode);

// Makes the fixed slots (0, 257..262): their six pens and brush from the
// application's colours.  The optional colours 259 and 260 at -1 take the
// greys 0x808080 and 0xC0C0C0 (palette-relative; the Plain form gives the
// pens the plain greys, as the print pass and the image export want).
void CreateColorPens(const uint8_t* colorTable, int printFlag, int printMode);
void CreateColorPensPlain(int printMode, const uint8_t* colorTable);
// Releases every pen and brush of every slot.
void DeleteColorPens();
// Pen `style` (0..5) of a slot of 1..256, made anew in the slot's colour;
// the brush the same.  0 for a slot or style outside the table, else 1.
int SetPenColor(const uint8_t* colorTable, int slot, int style, int printFlag, int printMode);
int SetBrushColor(const uint8_t* colorTable, int slot, int printFlag, int printMode);
