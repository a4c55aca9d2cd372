// The SHX font a text came in, kept with the text: the face of a text
// drawn in the engine's stroke font (font kind 0) may name the shape font
// file of its DWG or DXF style and, after a comma, its big font file
// ("romans.shx", "txt,extfont.shx"), as drafting programs write a font
// with its big font.  The export writes such a text in a style of those
// files again, so that it keeps the font it had.  And the FontWidth
// definition whose height factor sizes a text: a text of single-byte
// characters is drawn in the style's font, one holding double-byte
// characters in its big font.
#pragma once

#include <string>
#include <string_view>

class DwgFontWidth;
class DwgFontWidthList;

// The face for the font files, or "" when it does not fit a text record's
// face (31 bytes): the big font is left out first.
std::string MakeShapeFontSpec(const std::string& font, const std::string& bigFont);

// The font files a stroke-font text's face names; false when the face
// names none (empty, the engine's own vector font, or a name that is
// neither an ".shx" file nor a shape font of the definitions).
bool SplitShapeFontSpec(std::string_view face, const DwgFontWidthList& fonts, std::string* font,
                        std::string* bigFont);

// Puts the face of the style the text was made in (its shape font files)
// into a stroke-font text record, whose maker leaves the face empty.
struct Cgyz;
void KeepShapeFontSpec(Cgyz* text, const std::string& spec);

// Whether the CP932 text holds a double-byte character.
bool TextHoldsDoubleByte(std::string_view text);

// The definition whose height factor sizes the text: the big font's for a
// text holding double-byte characters, the main font's for one of
// single-byte characters, each taking the other when it has none.
const DwgFontWidth* TextHeightDefinition(const DwgFontWidth* main, const DwgFontWidth* big, std::string_view text);
