// What measuring a text asks of the font selected into a device context,
// by the same font engine that draws it (qt_fonts.cpp), so that a text
// measured character by character is as wide as text_out draws it.  Sizes
// are in the device's logical units, after the font's width request.
#pragma once

#include "platform/gfx/device_context.h"

namespace platform {

// The advance of one character: a CP932 code (a single byte, or lead byte
// << 8 | trail byte), or with utf16 a Unicode code point (a code unit of
// the basic plane, or the point a pair's two halves make).  abc_total is the whole
// advance (leading bearing, glyph and trailing bearing), plain the cell
// width; both are the same for the fonts drawn here.  false without a font
// or for a code that is no character (a surrogate half alone among them).
bool char_advance(DeviceContext& dc, unsigned code, bool utf16, double* abc_total, double* plain);

struct FontTextMetrics {
    double average_char_width = 0;
    double max_char_width = 0;
    double height = 0;  // ascent + descent
    double ascent = 0;
    double descent = 0;
};
// The metrics of the selected font; false without one.
bool font_text_metrics(DeviceContext& dc, FontTextMetrics* out);
// The metrics a logical font has on a device of 96 dpi, without a device
// context (the engine's font list is made before it has one).
bool log_font_metrics(const LogFont& lf, FontTextMetrics* out);

}  // namespace platform
