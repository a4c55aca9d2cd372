// The drawing settings file ".ZMN" (line styles, pens, text styles and the
// two width modes) and the built-in defaults of the drawing settings block.
// "NewDraw.ZMN" of the system folder holds what every new drawing starts
// with.  Paths are stored paths (CP932, "\" separators).
#pragma once

#include <string>

#include "main/drawlib/store/zumen_record.h"
#include "main/host/table/xval.h"

namespace qv_settings {

// The built-in defaults: black print colours, the drawing's system colours
// and dot widths, 0.1 mm, not bold, no Win幅 and fill flags, the faces
// "ＭＳ Ｐゴシック" (ANK) and "ＭＳ Ｐ明朝" (Kanji), the standard dash
// patterns (only their leading entries); the width modes stay.
void set_default_pen_text_settings(Xval* x, const ZumenRecord* current);

// Reads a ".ZMN" file into the block; the underlay widths of its "PenColor"
// lines go into `current`.  A file that cannot be opened (a null path
// included) sets the built-in defaults and gives 0; else 1.  Numbers are
// kept within the ranges of the settings pages.
int read_pen_text_settings(Xval* x, ZumenRecord* current, const char* stored_path);

// Reads a ".ZMN" file the user chose: false, with nothing changed, when it
// cannot be opened.
bool load_pen_text_settings(Xval* x, ZumenRecord* current, const char* stored_path);

// The file's text (CR LF line ends) for the block and the underlay widths of
// `current`.
std::string pen_text_settings_text(Xval* x, const ZumenRecord* current);

// Writes the block as a ".ZMN" file; 0 after the rewrite-failure message
// when it cannot be written (nothing changes then), else 1.
int write_pen_text_settings(Xval* x, const ZumenRecord* current, const char* stored_path);

// "NewDraw.ZMN" of the system folder: to read, the per-user copy when it
// exists (found ignoring case), else the install tree's; to write, always
// the per-user copy.
std::string new_drawing_settings_read_path();
std::string new_drawing_settings_write_path();

}  // namespace qv_settings
