// The colours of V3PAINT apart from any host: the 25-colour palette on its
// four bases and five pages, the group fill text "&VOQ.RGB& r,g,b" and the
// mapping of a click in the palette to its cell.  A colour is 0x00BBGGRR;
// built from components it keeps the low 8 bits of each.
#pragma once

#include <string>

namespace chamfill {

constexpr int kPaintPaletteSide = 5;  // columns and rows
constexpr int kPaintPages = 5;
constexpr int kPaintBaseGrey = 3;  // bases 0 R, 1 G, 2 B, 3 W

int paint_colour(int red, int green, int blue);
inline int paint_red(int colour) { return colour & 0xFF; }
inline int paint_green(int colour) { return (colour >> 8) & 0xFF; }
inline int paint_blue(int colour) { return (colour >> 16) & 0xFF; }

// The colour of the palette cell in column `column` and row `row` (0..4)
// for the base and page; a base, page or cell outside its range is held to
// the nearest one.  Under the grey base the page does not count.
int paint_palette_colour(int base, int page, int column, int row);

// The cell under a click `dx`, `dy` pixels from the palette's top-left
// pixel (rounded, then divided by four cells' width and one cell's height,
// truncating), held within the palette.
void paint_palette_cell(double dx, double dy, int cell_width, int cell_height, int& column, int& row);

// The group fill text of a colour, and whether a text is one (its first
// nine characters "&voq.rgb&" in any letter case).
std::string paint_group_text(int colour);
bool paint_is_group_text(const char* text);

// The colour of a group fill text: the keyword, then red, green and blue
// as decimal integers taken by the host's token splitter (separators
// commas, blanks, tabs), each masked to 8 bits, missing ones 0.
using PaintTakeToken = int (*)(char* line, char* token);
int paint_group_text_colour(const char* text, PaintTakeToken take_token);

}  // namespace chamfill
