// The display options of the settings (read into the host state at
// start-up) copied into a drawing before it is drawn on the screen: text
// origin marks, last-window dots, fill frames, link lines, the largest text
// drawn, the font height type, the screen resolution, extended pens and the
// layer-order drawing with its direction.
#pragma once

#include "main/drawlib/store/zumen_record.h"
#include "main/host/table/xval.h"

// Extended (geometric) pens: square end caps and mitred joins.
constexpr int32_t EXT_PEN_ENDCAP = 256;
constexpr int32_t EXT_PEN_JOIN = 8192;

// The screen pass's options ("ext_pen_sw" 0 clears only the drawing's
// extended-pen flag).
void copy_screen_display_options(const Xval* x, ZumenRecord* z);
// The extended-pen switch alone.
void copy_extended_pen_option(const Xval* x, ZumenRecord* z);
// "c_SETBL_LAYERJUNNDISP" as the drawing's layer-order switch (rounded).
int32_t layer_order_option(const Xval* x);
