// Table sheets: a grid of texts given as one delimited string becomes a
// drawn table (outer frame, inner borders left out between merged cells,
// one text per cell placed by its alignment code), returned as a new
// record block rather than added to the document.
//
// The grid holds the cells row after row, each followed by a double quote
// and a comma.  Row 0 gives each column's alignment digit and width (empty:
// sized to its texts); a cell is "text", a digit 1-9 before the quote for
// its own placement (as on a numeric keypad), a lone quote that joins the
// cell with the next cell that has a text, V" that joins it with the cell
// below, and in a row's first cell c-height-"text" for the row height.
#pragma once

#include <string>

#include "engine/records/record_cell.h"
#include "engine/records/style_tables.h"

class CTovwinDoc;

// Text modes: 0 cell texts; 10 the form mode (cell texts, a TAB in empty
// and merged cells, the object-property record keeping the grid, always a
// package); other values draw the borders only.
constexpr int kTableTexts = 0;
constexpr int kTableForm = 10;

// Builds the table of count data rows and n columns with its top-left
// corner at (x, y).  identifier names the table in the form mode; an empty
// one receives a generated "TABLE//..." name.  Returns a block of the
// engine's memory (engine::FreeBlock) ending with an end cell, or null
// when memory is short or the grid is unusable.
Cgyz* MakeTableSheet(CTovwinDoc& doc, int count, int n, const char* grid, const TEXT_STYLE& style, int text_mode,
                     int package_option, std::string& identifier, double x, double y, int* out_cells,
                     double* out_right, double* out_bottom, int* out_status);

// Splits the token before the separator off rest: the token keeps all but
// the separator's last character.  1 when the separator was found, else 0
// and the token is the whole rest.
int SplitToken(std::string& rest, std::string& token, const std::string& separator);

// The alignment code of a placement digit '1'..'9' (0, 1, 2, 4, 5, 6, 8, 9,
// 10); -1 for any other character.
int TableAlignmentOfDigit(char digit);
