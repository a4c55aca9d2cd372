// Texts shaped once: the glyphs and advances of a text in a window-system
// font, kept by the font and the text's own bytes, so that a text drawn
// again (the same characters in later bands and pages, a character drawn
// one at a time thousands of times) is neither split, converted, measured
// nor shaped again.  Only the platform's Qt code includes this header.
#pragma once

#include <QGlyphRun>
#include <QList>
#include <vector>

#include "platform/gfx/qt_font_engine.h"

class QPainter;

namespace platform {

// A text laid out in one line with a font, left to right, its baseline at
// y = 0 and its pen starting at x = 0; sizes before the width request.
struct ShapedText {
    bool empty = true;     // no character to draw
    double advance = 0;    // the whole text's advance
    // The glyph runs of the whole text (plain faces), or of each character
    // (vertical faces, whose full-width characters are turned one by one).
    struct Piece {
        bool wide = false;
        double advance = 0;
        QList<QGlyphRun> runs;
    };
    bool shaped = false;   // runs/pieces made (on first drawing)
    bool drawable = true;  // false: the text is drawn by the painter's own text path
    QList<QGlyphRun> runs;
    std::vector<Piece> pieces;
    std::vector<TextChar> chars;  // kept only when not drawable
};

// The shaped form of CP932 bytes or UTF-16 code units with the font,
// made on first use.  The reference stays valid until the next call on the
// same thread.
const ShapedText& shaped_cp932(const FontResolved& f, const char* text, int length);
const ShapedText& shaped_utf16(const FontResolved& f, const char16_t* text, int length);

// Draws a shaped text as draw_text draws its characters (same pixels).
void draw_shaped_text(QPainter& p, const FontResolved& f, const LogFont& lf, int x, int y,
                      const ShapedText& text, ColorRef color, bool opaque, ColorRef background);

}  // namespace platform
