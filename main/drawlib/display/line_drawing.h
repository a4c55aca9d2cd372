// Drawing lines, arcs and rectangle frames on a prepared device context
// (view_window.h): visibility of primitives, the line-pattern drawer that
// draws dashes in true millimetres at the device's resolution, and the
// drawers of lines (kind 2), arcs and circles (kind 3) and frames (kind 15).
#pragma once

#include "main/drawlib/display/view_window.h"

// ---- line patterns (line_pattern.cpp) ----
// Draws one straight piece (device pixels) with the pattern of
// pattern_style; continuing: the pattern runs on from the previous piece;
// last_piece: the piece's end is the end of the whole line.
void xtov_draw_pattern_line(ZumenRecord* z, DrawDC* dc, double x1, double y1, double x2,
                            double y2, int continuing, int last_piece);

// ---- visibility (line_arc_drawing.cpp) ----
int xtov_disp_or_not(ZumenRecord* z, int index);
// Sets (or with value -1 toggles) the shown flag of layers first..last.
int xtov_set_layer(ZumenRecord* z, int first, int last, int value);

// ---- drawers (line_arc_drawing.cpp) ----
void xtov_draw_line(ZumenRecord* z, DrawDC* dc, int index);
void xtov_draw_box(ZumenRecord* z, DrawDC* dc, int index);
void xtov_draw_arc(ZumenRecord* z, DrawDC* dc, int index);
// A line or arc left out of a band: the line-pattern state (position,
// element, style, last end) becomes what drawing it would have left,
// drawing nothing (discarding draws nothing; it serves when the drawer has
// to run).
void xtov_pass_line_by(ZumenRecord* z, DrawDC* discarding, int index);
void xtov_pass_arc_by(ZumenRecord* z, DrawDC* discarding, int index);
// A world segment with the selected pen: 0 when it lies outside the window.
int xtov_draw_segment(ZumenRecord* z, DrawDC* dc, double x1, double y1, double x2, double y2);
void xtov_draw_arc_gdi(ZumenRecord* z, DrawDC* dc, int sx, int sy, int radius, double a0,
                       double a1);
void xtov_draw_arc_chords(ZumenRecord* z, DrawDC* dc, double sx, double sy, double radius,
                          double a0, double a1);
// A dot at a device pixel, thinned by dot_skip_counter / dot_skip_limit.
void xtov_draw_dot(ZumenRecord* z, DrawDC* dc, int x, int y);
