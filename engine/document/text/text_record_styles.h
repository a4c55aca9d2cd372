// The look of a text record read back as a text style, the font kind its
// face name stands for, and the number a numeric text (type 20) shows.
#pragma once

#include <string>

#include "engine/records/record_cell.h"
#include "engine/records/style_tables.h"

// Fills the style from the engine's default text style, then with every
// field of the record (sizes divided by the scale unless they are absolute),
// the font type from the face name, the name cleared when the record names
// no style.  The record's style number as a signed byte (255 gives -1); -1
// when the record is no text, -2 for a scale below 1e-9.
int GetTextRecordStyle(const Cgyz* rec, TEXT_STYLE* style, double scale);
// 0 for the built-in vector font ("TOV-CAD", or a name that is empty once
// trimmed, which is then made "TOV-CAD"), 1 for a system font.  The name is
// a zero-terminated field of size bytes.
int ResolveTextFontType(char* fontName, int size);

// The quantity kind of a unit code: 1 lengths, 2 areas, 6 volumes, else 0.
int GetUnitItem(int unitCode);
// The value of a numeric text by the style's number fields (unit and its
// suffix, decimals, rounding to fives, trailing zeros, digit grouping and
// the two symbols); also sets the style's quantity kind.  0; 1 (out
// untouched) for a null style.
int FormatStyledNumber(double value, std::string& out, TEXT_STYLE* style);
