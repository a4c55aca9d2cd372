// Inside the Qt device contexts: logical fonts resolved to window-system
// fonts, and text measured and drawn with them.  Only the platform's Qt code
// includes this header.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <cstdint>
#include <memory>
#include <QString>
#include <unordered_map>

#include "platform/gfx/device_context.h"

class QPainter;

namespace platform {

struct FontResolved {
    QFont font;
    double ascent = 0;     // pixels above the baseline
    double cell = 0;       // cell height in pixels (ascent + descent)
    double scale_x = 1.0;  // horizontal scale for the width request
    bool vertical = false; // "@" face: full-width glyphs turned for vertical text
    std::unique_ptr<QFontMetricsF> metrics;  // of font, made with it
    QString key;           // font.key(): the texts shaped with it are kept by it
    // Advances of single characters already measured with this window-
    // system font (before the width request), shared by every logical font
    // that resolves to it; found on the first measured character.
    mutable std::shared_ptr<std::unordered_map<std::uint32_t, double>> advances;
};

// The resolved form of a font, made on first use and kept with it.
const FontResolved& resolve_font(const Font& font);

// One CP932 character of a text: its UTF-16 form and whether it was a
// double-byte (full-width) character.
struct TextChar {
    QString text;
    bool wide = false;
};
std::vector<TextChar> split_cp932(const char* text, int length);
// The characters of UTF-16 code units: a surrogate pair is one character,
// a lone surrogate is dropped; wide = not a single-byte character of CP932
// (ASCII and the half-width katakana are narrow).
std::vector<TextChar> split_utf16(const char16_t* text, int length);

// Width of a text in pixels with the font (width request applied).
double text_width(const FontResolved& f, const std::vector<TextChar>& chars);

// Draws a text with its cell's top-left at (x, y), turned by the font's
// escapement; the opaque background (when asked) fills the cells.
void draw_text(QPainter& p, const FontResolved& f, const LogFont& lf, int x, int y,
               const std::vector<TextChar>& chars, ColorRef color, bool opaque,
               ColorRef background);

}  // namespace platform
