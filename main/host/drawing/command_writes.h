// What a running command writes into a drawing through the host: lines,
// arcs and texts with the bookkeeping of the last written primitive
// (last_written, last_text_end) and the modified flag; reading a text
// primitive back; the slot count and copy of a primitive.
#pragma once

#include "main/host/table/xval.h"

// Slots 478-480: a null drawing is the current one; a non-null device
// context also draws the new primitive; the index chooses the slot as the
// drawing library's writers do.  The result is the index written (negative
// when nothing was written).
int host_add_line(ZumenRecord* z, HostDC dc, int index, double x1, double y1, double x2,
                  double y2, int layer, int group, int color, int style);
int host_add_arc(ZumenRecord* z, HostDC dc, int index, double cx, double cy, double radius,
                 double start, double end, int layer, int group, int color, int style);
// conversion 5: to single-byte characters first, 6: to double-byte; the
// font word holds the font number in bits 0..3 and vertical writing in
// bit 8.
int host_add_text(ZumenRecord* z, HostDC dc, int index, const char* text, int conversion,
                  double x, double y, double width, double height, double spacing,
                  double angle_a, double angle_s, int font_word, int layer, int group, int color,
                  int style);

// The "use the current value" marks of slot 185.
constexpr double HOST_TEXT_DEFAULT = 1.7976931348623157e308;
constexpr int HOST_TEXT_DEFAULT_FONT = 2147483647;

// Slot 185: a text in the current drawing with the active attributes; a
// double argument of HOST_TEXT_DEFAULT and a font word of
// HOST_TEXT_DEFAULT_FONT take the base point and the host's text settings.
int host_add_text_with_defaults(const char* text, int index, int conversion, double x, double y,
                                double width, double height, double spacing, double angle_a,
                                double angle_s, int font_word);
// Slot 186: the text of a parameter set with its attributes and link
// values; returns last_written.
int host_add_text_from_param_set(TextParamSet* set, int index);
// Slot 187: the text of a text primitive (-99: last_written) into the
// buffer and its values into the out-pointers that are not null; the text
// length, 0 for a negative index, a null buffer or a primitive without text.
int host_get_text_primitive(char* buffer, int index, int* kind, double* x, double* y,
                            double* width, double* height, double* spacing, double* angle_a,
                            double* angle_s, int* flags);

// Slot 510: slot count of the primitive.
int host_primitive_span(ZumenRecord* z, int index);
// Slot 509: a copy of the primitive in free slots at or after the start
// index; the copy's index, -1 when there is no room.
int host_copy_primitive(ZumenRecord* z, int index, int start);
