// Settings kept in drawings as control texts: pen, font, line-style and
// layer settings written into the file as single-byte texts of a fixed form
// after the primitives, and taken back (and removed) on reading.
//
// A text counts as a control text only when it has the form the writer
// gives every control text (single-byte text, spacing 0, angle 0, slant 0,
// alignment top-start, horizontal writing) and its values after the keyword
// are well formed; so a user's text that merely begins with a keyword stays
// in the drawing.  The older "&VOQ." forms are recognised by their values
// alone.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// Appends the control texts from the index on the layer; returns 0.
int control_texts_write(ZumenRecord* z, int index, int layer);
// From the start index to the end marker: mode 1 applies and deletes the
// control texts, any other mode only deletes them; then packs the list from
// the start index.  Sets the drawing's control-texts-found flag.  Returns 1.
int control_texts_read(ZumenRecord* z, int start, int mode);

// True when the text at the index is a control text (see above).
bool control_text_at(ZumenRecord* z, int index);

// The value of count hexadecimal characters from the position (a character
// that is not a hexadecimal digit counts as 0).
int hex_field_value(const char* text, int position, int count);
// The value as upper-case hexadecimal of width digits, zero-padded.
char* hex_byte_text(char* buffer, int value, int width);
