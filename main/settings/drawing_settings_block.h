// The drawing settings block of the host state by the names of the settings
// pages and the ".ZMN" file: the line-style patterns, the sixteen pens, the
// sixteen text styles and the two width modes.  The block lives in Xval
// under the names of the plug-in interface; this header maps them once.
#pragma once

#include "main/host/table/xval.h"

namespace qv_settings {

constexpr int kLineStyles = 9;
constexpr int kPatternValues = 16;
constexpr int kPens = 16;

// Magnitudes of the dash pattern of line style s in printing millimetres.
inline double* line_style_pattern(Xval* x, int s) { return x->line_style_patterns[s]; }
// Colour of pen n on paper and on the screen (0x00BBGGRR).
inline int32_t& print_colour(Xval* x, int n) { return x->pen_values[0][n]; }
inline int32_t& display_colour(Xval* x, int n) { return x->pen_values[1][n]; }
// Width of pen n on the screen in pixels and on paper in millimetres.
inline int32_t& dot_width(Xval* x, int n) { return x->pen_values[2][n]; }
inline double& mm_width(Xval* x, int n) { return x->pen_widths[n]; }
// Text style n drawn bold.
inline int32_t& bold(Xval* x, int n) { return x->pen_extra[n]; }
// "Win幅" and "塗" of the single-byte (ANK) and double-byte (Kanji) font of
// text style n, and their faces (host strings, CP932).
inline int32_t& ank_win_width(Xval* x, int n) { return x->ank_font_values[0][n]; }
inline int32_t& ank_fill(Xval* x, int n) { return x->ank_font_values[1][n]; }
inline int32_t& kanji_win_width(Xval* x, int n) { return x->kanji_font_values[0][n]; }
inline int32_t& kanji_fill(Xval* x, int n) { return x->kanji_font_values[1][n]; }
inline char*& ank_face(Xval* x, int n) { return x->ank_font_faces[n]; }
inline char*& kanji_face(Xval* x, int n) { return x->kanji_font_faces[n]; }
// 0 the screen draws pens by dot widths, 1 by millimetre widths; the same
// choice for the white underlay.
inline int32_t& pen_width_mode(Xval* x) { return x->param_i; }
inline int32_t& underlay_width_mode(Xval* x) { return x->param_i2; }

}  // namespace qv_settings
