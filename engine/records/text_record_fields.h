// Fields of text records (types 5 and 20) and the routines that fill them
// from a text style and a text.  The record is four head cells (position,
// sizes, font, flags, number format) followed by the characters, 48 bytes in
// each cell from byte 208 on, every cell after the first marked 254.
#pragma once

#include "engine/records/record_cell.h"
#include "engine/records/style_tables.h"
#include "engine/records/layouts/text_record_layout.h"

// The cells a record's own fields reach, by its type (texts by their
// length, whose word lies in the second cell): a record with fewer cells is
// neither drawn nor picked, since its fields would lie past its cells.
int RecordCellsNeeded(const Cgyz* rec);

// Writes the text into the character cells (each new cell marked 254), its
// terminating zero, the length and the cell count (length / 48 + 4).  The
// cells must have been zeroed and sized by the caller.  0, or -1 for a null
// record or a text longer than 65535 bytes.
int SetTextRecordChars(Cgyz* rec, const char* text);
// Fills the head cells of a text record from a style: sizes multiplied by
// the scale unless the style's sizes are absolute, font bytes for system
// fonts only, unit and number bytes when asked.  0; -2 when the scale is
// below 1e-9; -1 for a null record.
int SetTextRecordStyle(const TEXT_STYLE& style, Cgyz* rec, double scale, int withNumberFields);
