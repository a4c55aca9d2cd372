// Writing lines, circles, arcs and texts into a drawing, rewriting a text,
// reading a text back, byte strings in continuation slots and the ring of
// active attributes.
//
// Index arguments: a positive index writes at that slot as it stands (the
// caller keeps room and the list's end marker intact); 0 or a negative
// index asks for free slots searched from position 0 or from -index.
// Coordinates are doubles in stored units, rounded half away from zero and
// clamped to 32 bits; angles are degrees.
#pragma once

#include <string>

#include "main/drawlib/store/zumen_record.h"

// ---- lines and arcs (line_arc_write.cpp) ----
// Both return the index written, or -1 when no slot could be reserved.
int xtov_line_set(ZumenRecord* z, int index, double x1, double y1, double x2, double y2);
int xtov_line_set_d(ZumenRecord* z, void* dc, int index, int layer, int group, int color,
                    int style, double x1, double y1, double x2, double y2, int mode);
int xtov_en_set(ZumenRecord* z, int index, double cx, double cy, double radius, double start,
                double end);
int xtov_arc_write(ZumenRecord* z, int index, int layer, int group, int color, int style,
                   double cx, double cy, double radius, double start, double end);

// ---- texts (text_write.cpp) ----
int xtov_moji_set(ZumenRecord* z, int index, const char* text, double x, double y, double packed,
                  double width, double height, double spacing, double rotation, double slant);
int xtov_text_set_active(ZumenRecord* z, int index, const char* text, double x, double y,
                         double width, double height, double spacing, double rotation,
                         double slant, int alignment, int vertical);
int xtov_text_set_attr(ZumenRecord* z, int start, double layer, double group, double color,
                       double style, double x, double y, double width, double height,
                       double spacing, double rotation, double slant, int alignment,
                       const char* text, int vertical);
int xtov_text_write(ZumenRecord* z, int index, int kind, int layer, int group, int color,
                    int style, double x, double y, double width, double height, double spacing,
                    double rotation, double slant, int alignment, const char* text, int vertical);
// Number of slots a text needs (head, attribute slot, character slots), and
// its kind (5 or 6) with the converted text; 0 when the text is refused.
int xtov_text_layout(const char* text, int* kind, char* converted, int converted_size);

// ---- text rewrite and read-back (text_rewrite.cpp, text_read.cpp) ----
int xtov_moji_change(ZumenRecord* z, int index, const char* text, int mode);
int xtov_text_make_room(ZumenRecord* z, int index, int count);
int xtov_getchar(ZumenRecord* z, int index, char* buffer);
// The text of a text primitive as CP932 bytes, without touching the drawing.
std::string zumen_text_bytes(const ZumenRecord* z, int index);

// ---- byte strings in continuation slots (char_data.cpp) ----
int xtov_get_char_dat(ZumenRecord* z, int index, char* buffer);
int xtov_set_char_dat(ZumenRecord* z, int index, const char* bytes);

// ---- writing with explicit attributes (explicit_write.cpp) ----
int xtov_set_line(ZumenRecord* z, void* dc, int mode, int index, double x1, double y1, double x2,
                  double y2, int layer, int group, int color, int style);
int xtov_set_arc(ZumenRecord* z, void* dc, int mode, int index, double cx, double cy,
                 double radius, double start, double end, int layer, int group, int color,
                 int style);
int xtov_set_text(ZumenRecord* z, void* dc, int mode, int index, const char* text, int text_type,
                  double x, double y, double width, double height, double spacing,
                  double rotation, double slant, int packed, int layer, int group, int color,
                  int style);

// ---- active attributes (active_attributes.cpp) ----
void xtov_push_pop_active(ZumenRecord* z, int operation, int layer, int group, int color,
                          int style);
void xtov_save_active(ZumenRecord* z);
void xtov_restore_active(ZumenRecord* z);

// ---- angles (angles.cpp) ----
// Brings an angle into 0..360: 360 is subtracted while it is above 360, then
// added while it is below 0 (360 stays 360).
double normalize_angle_deg(double angle);
// Folds a slant angle so that it lies within 80 degrees of upright.
double xtov_readable_angle(double angle);

// Immediate drawing of a newly written primitive on a device context, set
// by the display code.  Without it nothing is drawn.
using DrawlibDrawOne = int (*)(ZumenRecord* z, void* dc, int index, int mode);
void drawlib_set_draw_one(DrawlibDrawOne draw_one);
int drawlib_draw_one(ZumenRecord* z, void* dc, int index, int mode);
