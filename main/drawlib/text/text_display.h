// Text geometry and text display: the box of a text primitive (exact or
// rough), the binding of the drawing's sixteen font slots to stroke fonts or
// window-system faces, and the drawers: stroke fonts as segments, faces
// through the device context, small or huge texts as character cells.
//
// One font slot per colour: the text's colour number (0..15; others use
// slot 5) selects its pen and its font slot.  Each slot has an ANK font
// (kind 5 texts) and a kanji font (kind 6 texts); a slot's font kind is 0
// for a face name, 1 for an ANK stroke file, 2 for a kanji stroke file.
// The font data fields of a slot hold the bound StrokeFontRecord.
#pragma once

#include <string>

#include "main/drawlib/display/view_window.h"

// The stored values of a text primitive.
struct TextValues {
    int kind = 0;  // 5 or 6
    int layer = 0, color = 0, style = 0;
    double x = 0, y = 0;
    int count = 0;
    double width = 0, height = 0, spacing = 0;
    double rotation = 0, slant = 0;  // degrees
    int mode = 0;                    // alignment bits 0-3
    int vertical = 0;
};
// False when the slot is not the head of a live text (kinds 5 and 6).
bool text_values_of(const ZumenRecord* z, int index, TextValues& t);
// The font slot of a colour number.
int text_font_slot_of(int color);

// ---- boxes (text_box.cpp); a box is x0, y0, x1, y1, x2, y2, x3, y3:
// p0 bottom-left, p1 top-left, p2 top-right, p3 bottom-right before rotation.
void xtov_text_box_from_values(double x, double y, int count, double width, double height,
                               double spacing, double rotation, double slant, int mode,
                               double box[8]);
int xtov_text_box_raw(ZumenRecord* z, int index, double box[8]);
// 1 when exact, 0 when estimated (a face with natural width).
int xtov_text_box_rough(ZumenRecord* z, int index, double box[8], int estimate_mode);
// The exact box; text (or null for the stored one) replaces the characters.
int xtov_text_box(ZumenRecord* z, int index, double box[8], const char* text);
// The exact box through the drawing transform, the slant dropped unless
// keep_slant is non-zero; 0 when the slot is not a live text.
int xtov_text_box_view(ZumenRecord* z, int index, double box[8], double keep_slant);
int xtov_get_text_4point(ZumenRecord* z, int index, double* x0, double* y0, double* x1, double* y1,
                         double* x2, double* y2, double* x3, double* y3);
int xtov_get_oozappa_text_area(ZumenRecord* z, int index, double* box, int estimate_mode);

// ---- font slots (text_fonts.cpp) ----
void xtov_bind_text_fonts(ZumenRecord* z);
int xtov_set_text_font(ZumenRecord* z, int slot, const char* name);
int xtov_get_text_font(ZumenRecord* z, int slot, char* buffer);
int xtov_get_font(ZumenRecord* z, int index, char* buffer);
// Font kind, natural-width flag and font name of a text's slot; 0 when the
// slot is not a text.
int xtov_text_font_slot(ZumenRecord* z, int index, int* kind, int* natural, char* name);
platform::LogFont xtov_logfont_default();
// Width of a text divided by the pixel height (null text: "G").
double xtov_measure_text_ratio(DrawDC* dc, const char* face, const char* text, int pixel_height,
                               int width_request, int bold, int height_type, int italic);
double xtov_text_width_ratio(DrawDC* dc, const char* text, platform::Font* font, int pixel_height);
int xtov_text_extent(DrawDC* dc, const char* text, platform::Font* font, int* cx, int* cy);

// ---- drawing (text_drawing.cpp, stroke_text.cpp) ----
void xtov_draw_text(ZumenRecord* z, DrawDC* dc, int index);
void xtov_draw_text_gdi(ZumenRecord* z, DrawDC* dc, double x, double y, double height_px,
                        double width_px, double spacing_px, double rotation, double slant,
                        platform::ColorRef color, const char* text, const char* face,
                        int bk_mode, int natural, int kind, int slot, int vertical);
void xtov_draw_text_cells(ZumenRecord* z, DrawDC* dc, const double box[8], int index, int count);
// Strokes of a text from (x0, y0); with write_lines each stroke also
// becomes a line primitive like the text at index `source`, written from
// *target on.  0 when the slot has no glyph data.
int xtov_draw_ank_strokes(ZumenRecord* z, DrawDC* dc, const char* text, double x0, double y0,
                          double width, double height, double spacing, double rotation,
                          double slant, int slot, int write_lines, int source, int* target,
                          int vertical);
int xtov_draw_kanji_strokes(ZumenRecord* z, DrawDC* dc, const char* text, double x0, double y0,
                            double width, double height, double spacing, double rotation,
                            double slant, int slot, int write_lines, int source, int* target,
                            int vertical);
// Turns a stroke-font text into line primitives (also drawn when dc is
// given): 1 done, 0 no stroke font.
int xtov_make_text_line(ZumenRecord* z, void* dc, int index, int target, int rop);
