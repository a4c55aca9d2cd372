// The rows the panels of BMAKE and MAKE_BMP_DATA share: headings, check
// boxes, the file-type buttons with the chosen type's description, the
// colour-depth and quality buttons, the name field, the resolution row,
// the background swatch and the reference filter.
#pragma once

#include <cstdint>

#include "plugins/common/state_fields.h"
#include "plugins/sheets/pageimage/images/image_elements.h"

namespace pageimage {

// The panel of rows x columns at a point of the window (x < 0: at the
// pointer).
void image_panel_begin(int rows, int columns, plugkit::Point at);
// A label (style 98: the panels' heading colour, 1 the normal state).
void image_heading(int row, int first, int last, const char* text, int key, int style = 98);
void image_button(int row, int first, int last, const char* label, int key);
void image_check(int row, int first, int last, const char* label, int32_t* value, int key);
// ".bmp" .. ".gif" on first..last, the description on the columns after.
void image_type_row(int row, int first, int last, int description_first, int description_last,
                    ImageCommandSettings& s, int key);
// "白黒" (1), "16色" (4), "256" (8), "Hi" (16), "Full" (24) in columns 5-22.
void image_depth_buttons(int row, ImageCommandSettings& s, int key);
// "なし" (0), "標準" (1), "大" (2) from the column on.
void image_quality_buttons(int row, int first, ImageCommandSettings& s, int key);
void image_name_field(int row, int first, int last, ImageCommandSettings& s, int key);
// The number row "DPI": 0 .. 12000.
void image_dpi_row(int row, int first, int last, ImageCommandSettings& s, int key, const char* label = "DPI");
void image_swatch(int row, int first, int last, int32_t* colour, int key);
// "貼付枠" (1), "作成枠" (2), "両方" (3).
void image_reference_buttons(int row, int first, int last, ImageCommandSettings& s, int key);

}  // namespace pageimage
