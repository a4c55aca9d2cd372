// Drawing state beyond the named values: the keyword operations of
// xtov_function, the active attributes, free layer, group and link numbers,
// the layer-in-use table, delimit codes, layer and layer-group names, the
// font names of the text font slots and the drawing's working folder and
// file name.
#pragma once

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/zumen_record.h"

// ---- keyword operations and active attributes (drawing_functions.cpp) ----
// Keywords (any case): "PushLayer", "PopLayer", "AllLayerOff", "AllLayerOn",
// "AllLockLayer" (value = lock state), "Delete_Pen", "SetFontType",
// "SetFileName" (text = path).  -1 for an unknown keyword.
double xtov_function(ZumenRecord* z, const char* keyword, double value, const char* text);
// Sets each valid value: layer 0..255, group 1..32000, colour 1..15, style
// 1..8; returns 0.
int xtov_set_active(ZumenRecord* z, int layer, int group, int color, int style);
// Copies the path into `exec_path` (cut at a character boundary to fit);
// returns 0.
int xtov_set_execpath(ZumenRecord* z, const char* path);
// The drawing's full path from drive, folder, name and extension; the buffer
// holds at least 1024 bytes.  Returns 1.
int xtov_get_last_file_name(ZumenRecord* z, char* buffer);
// The value when the handle can be locked, else -1.
int ymor_test(ZumenHandle h, int value);

// How the font slots are bound to the stroke fonts ("SetFontType"); set by
// the text code.  Without a binder the operation does nothing.
using DrawlibFontBinder = void (*)(ZumenRecord* z);
void drawlib_set_font_binder(DrawlibFontBinder binder);
void drawlib_bind_fonts(ZumenRecord* z);

// ---- free numbers (free_numbers.cpp) ----
// A free number of the kind "layer" (1..255), "group" or "segment"
// (1..32000) or "link" (1..65534), searched from start; 1 when every number
// is taken; -1 for an unknown kind name.
int xtov_get_aki(ZumenRecord* z, const char* kind, int start);
// Rebuilds `layer_exist` from the live primitives from first on; returns 1.
int xtov_make_layer_exist(ZumenRecord* z, int first);

// ---- delimit codes (delimit_codes.cpp) ----
// Clears the delimit codes from first to last (last < 0: to the end
// marker); returns how many were cleared.
int xtov_delete_delimit_code(ZumenRecord* z, int first, int last);

// ---- layer and layer-group names (layer_names.cpp) ----
int xtov_set_layer_name(ZumenRecord* z, int layer, const char* text);
int xtov_set_layer_group(ZumenRecord* z, int entry, const char* text);
// With set 0 the name is copied into the buffer (which must hold it), with
// set non-zero it is set from the buffer; the length of the buffer's text,
// 0 for an index outside 0..255 or a handle that cannot be locked.
int ymor_layer_name(ZumenHandle h, int layer, char* buffer, int set);
int ymor_layer_group(ZumenHandle h, int entry, char* buffer, int set);
// The layer-name file ".LAY" beside the drawing file of the path.
int ymor_read_layer_file(ZumenHandle h, const char* path, int clear);
int ymor_write_layer_file(ZumenHandle h, const char* path);

// ---- font names (font_names.cpp) ----
// Kind words: "text..." or "kanji..." the double-byte fonts, "ank..." the
// single-byte fonts (any case).  Names are cut to the 32-byte fields at a
// character boundary; setting binds the fonts again.  0 for an unknown kind
// word or a slot outside 0..15, else 1.
int xtov_set_string(ZumenRecord* z, const char* kind, int slot, const char* name);
// Copies the font name into the buffer (32 bytes); 0 as above.
int xtov_get_string(ZumenRecord* z, const char* kind, int slot, char* buffer);
