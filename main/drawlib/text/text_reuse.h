// What drawing texts keeps from one text to the next while a display runs
// (a TextReuseScope lives on the thread): the fonts of the logical fonts
// texts asked for, so that a face is looked up once rather than once a
// text, and the extents texts measured on image device contexts, which
// measure by the font and the text alone, so that the characters many texts
// share are measured once.  Everything kept goes when the outermost scope
// ends; without a scope nothing is kept.
#pragma once

#include "main/drawlib/display/view_window.h"

class TextReuseScope {
public:
    TextReuseScope();
    ~TextReuseScope();
    TextReuseScope(const TextReuseScope&) = delete;
    TextReuseScope& operator=(const TextReuseScope&) = delete;
};

// The font of a logical font: a kept one inside a scope, else a new one.
// Give it back with text_reuse_release.
platform::Font* text_reuse_font(const platform::LogFont& lf);
// Deletes a font text_reuse_font made outside a scope; kept ones stay.
void text_reuse_release(platform::Font* font);
// The extent of text in font on dc, measured once per font and text on
// image device contexts inside a scope.  False when dc cannot measure it.
bool text_reuse_extent(DrawDC* dc, platform::Font* font, const char* text, int* cx, int* cy);
